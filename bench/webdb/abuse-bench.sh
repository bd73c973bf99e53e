#!/usr/bin/env bash
# tavora-webdb under slow, idle and many clients, over loopback:
#   1. the time of a good request (a fresh connection each) while 64 slow-loris connections (a
#      header line every 2 s) and 1,000 idle ones are open;
#   2. wrk with 256 connections for SECONDS (default 30), its latency distribution and its
#      slowest answer;
#   3. wrk with 8 connections, as bench/webdb/wrk-bench.sh does.
#   bench/webdb/abuse-bench.sh [BUILD_DIR] [SECONDS]
# The server gets a fresh catalogue in a temporary folder, listens on a free loopback port and is
# stopped at the end.
set -euo pipefail
build=${1:-build}
seconds=${2:-30}
program="$build/bin/tavora-webdb"
[ -x "$program" ] || { echo "no $program: build first (scripts/build.sh $build)" >&2; exit 1; }
command -v wrk >/dev/null 2>&1 || { echo "wrk is missing (Debian package wrk)" >&2; exit 1; }
ulimit -n "$(ulimit -Hn)"

# shellcheck source=bench/webdb/start-server.sh
source "$(dirname "$0")/start-server.sh"
human="Interface/Human_Item.aspx?gender=0&nation=%20%20China&breast=88.000000&waist=74.000000&hip=90.000000"

echo "== a good request with 64 slow and 1,000 idle connections open"
/usr/bin/python3 - "$port" "$human" <<'EOF'
import socket, sys, time
port, path = int(sys.argv[1]), sys.argv[2]
def connect():
    s = socket.create_connection(("127.0.0.1", port))
    s.setblocking(False)
    return s
idle = [connect() for _ in range(1000)]
slow = [connect() for _ in range(64)]
for s in slow:
    s.send(b"GET /" + path.encode() + b" HTTP/1.1\r\nHost: 127.0.0.1\r\n")
def still_open(conns):
    n = 0
    for s in conns:
        try:
            n += 1 if s.recv(1) else 0
        except BlockingIOError:
            n += 1
        except OSError:
            pass
    return n
times = []
start = time.monotonic()
line = 0
while time.monotonic() - start < 4:
    if time.monotonic() - start > 2 * line:
        for s in slow:
            try:
                s.send(b"X-Line-%d: a\r\n" % line)
            except OSError:
                pass
        line += 1
    t = time.monotonic()
    g = socket.create_connection(("127.0.0.1", port), timeout=10)
    g.sendall(b"GET /" + path.encode() + b" HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
    answer = b""
    while True:
        chunk = g.recv(65536)
        if not chunk:
            break
        answer += chunk
    g.close()
    times.append(time.monotonic() - t)
    assert answer.startswith(b"HTTP/1.1 200") and b"CN-M-" in answer, answer[:200]
    time.sleep(0.05)
times.sort()
print("  %d good requests: median %.2f ms, slowest %.2f ms; still open at the end: %d idle, %d slow"
      % (len(times), 1000 * times[len(times) // 2], 1000 * times[-1], still_open(idle), still_open(slow)))
EOF

run() {
  local connections=$1 threads=$2
  echo "== wrk, $connections connections, $threads threads, ${seconds} s: human query by measurements"
  wrk --latency -t"$threads" -c"$connections" -d"${seconds}s" --timeout 5s "http://127.0.0.1:$port/$human" |
    grep -E 'Requests/sec|Latency|50%|75%|90%|99%|requests in|Non-2xx|Socket errors'
}
run 256 8
run 8 4

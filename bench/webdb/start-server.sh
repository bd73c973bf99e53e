# Sourced by the benchmarks: starts $program (set by the caller) with a fresh catalogue in a
# temporary folder on a free loopback port, sets $port, and stops it when the caller's shell ends.
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$program" --host 127.0.0.1 --port 0 --db "$work/webdb.sqlite" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 1 100); do
  grep -q 'listening on' "$work/server.log" && break
  sleep 0.1
done
port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/server.log")
[ -n "$port" ] || { cat "$work/server.log" >&2; exit 1; }

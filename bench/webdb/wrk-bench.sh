#!/usr/bin/env bash
# Requests per second and latency of tavora-webdb over loopback HTTP, measured with wrk:
# the human query by measurements and one garment picture.
#   bench/webdb/wrk-bench.sh [BUILD_DIR] [SECONDS] [CONNECTIONS] [THREADS]
# Installs wrk (Debian) when it is missing. The server gets a fresh catalogue in a temporary
# folder, listens on a free loopback port and is stopped at the end.
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
connections=${3:-8}
threads=${4:-4}
program="$build/bin/tavora-webdb"
[ -x "$program" ] || { echo "no $program: build first (scripts/build.sh $build)" >&2; exit 1; }

if ! command -v wrk >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends wrk >/dev/null
  else
    echo "wrk is missing: sudo apt-get install -y wrk" >&2
    exit 1
  fi
fi

# shellcheck source=bench/webdb/start-server.sh
source "$(dirname "$0")/start-server.sh"
base="http://127.0.0.1:$port"

run() {
  local name=$1 path=$2
  echo "== $name: $path ($seconds s, $connections connections, $threads threads)"
  wrk --latency -t"$threads" -c"$connections" -d"${seconds}s" --timeout 5s "$base/$path" |
    grep -E 'Requests/sec|Transfer/sec|Latency|99%|90%|50%|requests in|Non-2xx|Socket errors'
}
run "human query by measurements" \
  "Interface/Human_Item.aspx?gender=0&nation=%20%20China&breast=88.000000&waist=74.000000&hip=90.000000"
run "one garment picture" "Picture.aspx?productID=TSH-CN-M-170-88A"

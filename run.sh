#!/usr/bin/env bash
# Installs what is missing, builds Tavora and starts it; the program starts its bundled web
# database.
# Arguments are passed to the program (for example --base-url http://host:port/).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tavora_install_deps
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo

bin=build/bin
pids=()
cleanup() { for p in "${pids[@]:-}"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  for n in $(seq 90 120); do [ -e "/tmp/.X11-unix/X$n" ] || break; done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=":$n"
  sleep 1
  echo "No display found: Tavora runs on the virtual X server $DISPLAY (Xvfb)."
  echo "A screenshot: DISPLAY=$DISPLAY import -window root tavora.png"
fi

# The program starts its bundled web database (build/bin/tavora-webdb) itself when the
# default address does not answer.
"$bin/tavora" "$@"

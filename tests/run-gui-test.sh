#!/bin/sh
# Runs one GUI test on the X display in force, or on a virtual one of its own when there is none.
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"

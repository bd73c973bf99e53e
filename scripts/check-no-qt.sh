#!/usr/bin/env bash
# Fails when a program or library in DIR needs a Qt library, directly or through another one
# (ldd follows the whole chain): the headless build must run where Qt is not installed.
#   scripts/check-no-qt.sh DIR
set -euo pipefail
dir=$1
checked=0 bad=0
for f in "$dir"/*; do
  [ -f "$f" ] && [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  checked=$((checked + 1))
  qt=$(ldd "$f" 2>/dev/null | awk '/libQt/ { print $1 }' | tr '\n' ' ')
  if [ -n "$qt" ]; then
    echo "$(basename "$f") needs $qt"
    bad=$((bad + 1))
  fi
done
[ "$checked" -gt 0 ] || { echo "no programs in $dir"; exit 1; }
echo "headless: $checked programs and libraries in $dir, $bad of them need Qt"
[ "$bad" -eq 0 ]

#!/bin/bash
# Makes the web app's icons (web/icon-192.png, web/icon-512.png) from the desktop icon, drawn
# by headless Chromium. Run again when desktop/lumbrix.svg changes; the PNGs are kept in the
# repository so that the web build needs no image converter.
set -euo pipefail
cd "$(dirname "$0")/../.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for size in 192 512; do
  cat >"$work/icon.html" <<HTML
<html><body style="margin:0;background:transparent">
<img src="file://$PWD/desktop/lumbrix.svg" width="$size" height="$size" style="display:block"></body></html>
HTML
  chromium --headless=new --no-sandbox --disable-gpu --hide-scrollbars --default-background-color=00000000 \
    --window-size="$size,$size" --screenshot="$work/icon-$size.png" "file://$work/icon.html" >/dev/null 2>&1
  cp "$work/icon-$size.png" "web/icon-$size.png"
done

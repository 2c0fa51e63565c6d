#!/usr/bin/env bash
# Installs what the web build and its browser test need beside the desktop's packages:
# Debian's emscripten and chromium, the tools that unpack and prepare Debian source packages
# (dpkg-dev, tcl for SQLite's amalgamation) and node with npm when there is none.
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
packages=(emscripten chromium dpkg-dev tcl)
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
[ "${#missing[@]}" -eq 0 ] && exit 0
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
"${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

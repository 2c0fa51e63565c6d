#!/usr/bin/env bash
# Builds the Debian package and tries it where no source tree has ever been: a fresh minimal
# Debian system (debootstrap) in a chroot, apt installs the .deb with its dependencies, and the
# installed game renders a headless screenshot from its installed path.
#   tools/package/check-deb.sh [SHOT.png]     (default build-release/package/chroot-shot.png)
# With DISPLAY set it also starts the game in a window on that X display for 200 frames.
# Needs root, debootstrap and the Debian mirror. LUMBRIX_CHROOT_CACHE=DIR keeps an untouched
# base system in DIR and copies it for each run instead of bootstrapping again; JOBS=N limits
# the build. Takes about two minutes with the base system cached.
set -euo pipefail
cd "$(dirname "$0")/../.."
shot=$(realpath -m "${1:-build-release/package/chroot-shot.png}")
jobs="${JOBS:-$(nproc)}"
# The same Debian release the package is built on, so its library versions exist there.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
rm -f build-release/package/lumbrix_*.deb
cpack --preset deb >/dev/null
deb=$(ls build-release/package/lumbrix_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Depends

root=$(mktemp -d /tmp/lumbrix-chroot.XXXXXX)
cleanup() {
  umount "$root/tmp/.X11-unix" "$root/proc" 2>/dev/null || true
  # Never delete through a mount that is still there (the X socket folder is the host's).
  if mountpoint -q "$root/tmp/.X11-unix" || mountpoint -q "$root/proc"; then
    echo "left $root in place: a mount in it did not come off" >&2
  else
    rm -rf "$root"
  fi
}
trap cleanup EXIT
cache="${LUMBRIX_CHROOT_CACHE:-}"
if [ -n "$cache" ] && [ -x "$cache/bin/sh" ]; then
  cp -a "$cache/." "$root/"
else
  debootstrap --variant=minbase "$suite" "$root" >/dev/null
  if [ -n "$cache" ]; then mkdir -p "$cache" && cp -a "$root/." "$cache/"; fi
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
# SDL finds the program's own folder (and so its resources) through /proc/self/exe.
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/lumbrix.deb"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get -qq update
in_root apt-get -qq install -y --no-install-recommends /tmp/lumbrix.deb >/dev/null 2>&1
in_root sh -c 'for f in $(dpkg -L lumbrix); do [ -f "$f" ] && echo "$f"; done' | grep -E '^/usr/(bin|share/applications|share/icons)/'

# From / of the new system, by the command name, nothing set up by hand.
in_root sh -c 'cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy lumbrix --headless --frames 60 --dt 0.01 --screenshot /tmp/shot.png'
in_root sh -c 'cd / && lumbrix-levels check --lang en' >/dev/null
mkdir -p "$(dirname "$shot")"
cp "$root/tmp/shot.png" "$shot"
# The packaged game draws exactly what the build it was made from draws.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build-release/apps/lumbrix --headless --frames 60 --dt 0.01 \
  --screenshot "$root/tmp/built.png" >/dev/null 2>&1
cmp -s "$shot" "$root/tmp/built.png" || { echo "the installed game's screenshot differs from the build's" >&2; exit 1; }
if [ -n "${DISPLAY:-}" ] && [ -d /tmp/.X11-unix ]; then
  mkdir -p "$root/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy \
    sh -c 'cd / && lumbrix --window 540x960 --frames 200 --screenshot /tmp/window.png'
  cp "$root/tmp/window.png" "${shot%.png}-window.png"
  echo "and in a window on $DISPLAY: ${shot%.png}-window.png"
fi
echo "the game installed from $deb ran in a fresh $suite chroot: $shot"

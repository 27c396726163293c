#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the application need.
# Safe to run again: apt skips what is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev libx264-dev
  libzip-dev zip unzip
  ffmpeg poppler-utils img2pdf python3-pil
  libopencv-dev
  fonts-comic-neue fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"

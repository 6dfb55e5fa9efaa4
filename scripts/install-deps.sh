#!/usr/bin/env bash
# Installs the Debian 12 packages Glimmerdraw builds and tests with. Idempotent.
# With --if-missing it does nothing when every package is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake
  qt6-base-dev
  libgtest-dev libbenchmark-dev
  libpng-dev qt6-image-formats-plugins
  xvfb xauth xdotool imagemagick openbox x11-utils
  clang clang-tidy
  desktop-file-utils libx11-dev help2man
  pasmo libspectrum-dev libz80ex-dev
  fuse-emulator-sdl fuse-emulator-utils opense-basic
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ "${1:-}" = "--if-missing" ] && [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
[ ${#missing[@]} -eq 0 ] && missing=("${PACKAGES[@]}")

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"

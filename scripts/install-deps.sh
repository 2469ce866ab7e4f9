#!/usr/bin/env bash
# Installs the Debian 12 packages the suite builds and tests with; does nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev lld
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-serialport-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools qt6-translations-l10n qt6-qpa-plugins libqt6opengl6-dev libgl-dev libgl1-mesa-dri
  libavcodec-dev libavutil-dev libswscale-dev libavformat-dev
  zlib1g-dev libminizip-dev libcrypt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-webengine-dev fonts-noto-cjk fonts-liberation
  ffmpeg sox socat xvfb xauth x11-apps xdotool gdb imagemagick libxml2-utils zip unzip curl openssl coreutils python3 file
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs the Debian packages the build needs
# (only those missing) and builds into build/: the targets named as arguments
# (run.sh: the program and its two tools), or everything. Safe to run again
# and again.
set -euo pipefail

PACKAGES=(cmake ninja-build g++ ccache pkg-config
          qt6-base-dev libqt6sql6-sqlite qt6-charts-dev libgl-dev
          libgtest-dev libbenchmark-dev libsqlite3-dev fonts-nanum fonts-nanum-extra qt6-translations-l10n
          libxlsxwriter-dev unzip)

missing=()
for package in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [ $# -gt 0 ]; then
  cmake --build "$BUILD" --target "$@" -- -j"$(nproc)"
else
  cmake --build "$BUILD" -- -j"$(nproc)"
fi

#!/bin/sh
# Installs the Debian packages the program and its tests need (only those
# missing), then configures and builds with CMake into ./build (or
# $TORVEN_BUILD_DIR): every target (the program, its manual, the tests), or
# only the targets named:
#   sh scripts/setup.sh torven manual
# `--packages` installs the packages only.  CMAKE_BUILD_PARALLEL_LEVEL sets
# the number of build jobs (default: one per processor).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PKGS="cmake g++ make pkg-config libgtest-dev libbenchmark-dev \
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-translations-l10n \
  libsqlite3-dev libzint-dev libfreexl-dev libarchive-dev fonts-dejavu-core fonts-liberation2 fonts-comic-neue \
  zbar-tools poppler-utils qpdf python3 python3-xlwt xvfb xauth zip unzip openbox xdotool x11-utils"

missing=""
for p in $PKGS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
fi

if [ "${1:-}" = "--packages" ]; then
  exit 0
fi

BUILD="${TORVEN_BUILD_DIR:-$ROOT/build}"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" \
  -DTORVEN_WERROR="${TORVEN_WERROR:-OFF}" >/dev/null
JOBS="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if [ $# -gt 0 ]; then
  cmake --build "$BUILD" -j"$JOBS" --target "$@"
else
  cmake --build "$BUILD" -j"$JOBS"
fi

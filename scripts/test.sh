#!/bin/sh
# Installs what is missing, builds, and runs every test (headless).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# The tests build with warnings as errors, in a folder of their own: the
# program's build (scripts/run.sh, build/) keeps its own flags, so going
# from one command to the other rebuilds nothing.
export TORVEN_BUILD_DIR="${TORVEN_BUILD_DIR:-$ROOT/build-tests}"
TORVEN_WERROR=ON sh "$ROOT/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
export LANG="${LANG:-C.UTF-8}"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
cd "$TORVEN_BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" "$@"

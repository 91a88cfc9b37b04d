#!/bin/sh
# Installs what is missing, builds, and starts the program.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
sh "$ROOT/scripts/setup.sh"
exec "${TORVEN_BUILD_DIR:-$ROOT/build}/torven" "$@"

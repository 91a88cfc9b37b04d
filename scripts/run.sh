#!/bin/sh
# Installs what is missing, builds the program and what it needs beside it
# (its manual; not the tests), and starts it.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
sh "$ROOT/scripts/setup.sh" torven manual
exec "${TORVEN_BUILD_DIR:-$ROOT/build}/torven" "$@"

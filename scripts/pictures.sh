#!/bin/sh
# Takes the pictures of the windows and vouchers (the *Pictures.*, *.Picture
# and *.Pictures tests and the road) on an offscreen screen of an office's
# size, to look at them and for the manual:
#
#   sh scripts/pictures.sh              # both sizes into a new folder under /tmp
#   sh scripts/pictures.sh 1920x1080 /tmp/otra
#
# Without arguments the 1366x768 pictures the manual's pages name
# (manual/*.md, "img/<name>.png") are then copied into manual/img.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${TORVEN_BUILD_DIR:-$ROOT/build-tests}"
FILTER='*Pictures.*:*.Picture:*.Pictures:Road*'

toma() {   # toma <width>x<height> <folder>
  w=${1%x*}
  h=${1#*x}
  mkdir -p "$2"
  conf=$(mktemp)
  cat >"$conf" <<JSON
{ "screens": [ { "name": "Oficina", "x": 0, "y": 0, "width": $w, "height": $h,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] }
JSON
  (cd "$ROOT" && QT_QPA_PLATFORM="offscreen:configfile=$conf" TORVEN_PICTURES="$2" \
     "$BUILD/torven_tests" --gtest_filter="$FILTER" >/dev/null) || echo "$1: some picture tests failed" >&2
  rm -f "$conf"
  echo "$1: $2"
}

if [ $# -eq 2 ]; then
  toma "$1" "$2"
else
  base=$(mktemp -d /tmp/torven-pictures.XXXXXX)
  toma 1366x768 "$base/1366x768"
  toma 1920x1080 "$base/1920x1080"
  for f in $(grep -ho 'img/[A-Za-z0-9_.-]*\.png' "$ROOT"/manual/*.md | sort -u); do
    if [ -f "$base/1366x768/${f#img/}" ]; then
      cp "$base/1366x768/${f#img/}" "$ROOT/manual/$f"
    else
      echo "no picture for manual/$f" >&2
    fi
  done
fi

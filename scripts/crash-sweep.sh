#!/bin/sh
# Crash sweep (not a test of ctest: it takes long).  Ends the program at
# every point of two writes and starts it again each time:
#   creation  the first start on an empty data folder (both files made);
#   upgrade   a start on the files of an older release with a newer
#             version file (schema upgrade, migration, version record).
# A point is every statement that may write, every file the program makes,
# moves or removes, and every write, truncation, sync and removal SQLite
# makes on the disk (tests/corte counts them).  After each kill it checks
# that the files are as they were or complete (upgrade), that the next
# start is clean, and that the folder then holds exactly what an
# uninterrupted start leaves.  Prints the points tried and those that
# started cleanly; exits 1 when one did not.
#
#   sh scripts/crash-sweep.sh [creation|upgrade|all] [--step N] [--jobs J]
#
# --step N tries every N-th statement and every other point (each disk
# write, sync, file made, moved or removed); the default is every point.
# Needs a build: cmake --build build --target torven_corte
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${TORVEN_BUILD_DIR:-$ROOT/build}"
CORTE="$BUILD/torven_corte"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

# One point: sh crash-sweep.sh --point <kind> <k> <work folder>
if [ "${1:-}" = "--point" ]; then
  kind=$2; k=$3; W=$4
  d="$W/p$k"
  rm -rf "$d"
  if [ "$kind" = upgrade ]; then cp -a "$W/template" "$d"; fi
  rc=0
  TORVEN_CORTE_EN=$k "$CORTE" iniciar "$d" "$W/prog" >/dev/null 2>&1 || rc=$?
  if [ "$rc" -ne 9 ]; then echo "FAIL $k: not ended at the point (exit $rc)"; rm -rf "$d"; exit 0; fi
  if [ "$kind" = upgrade ]; then
    "$CORTE" foto "$d" 2>/dev/null | tail -n +2 > "$d.now" || true
    if ! cmp -s "$d.now" "$W/before" && ! cmp -s "$d.now" "$W/after.tables"; then
      echo "FAIL $k: files neither as they were nor upgraded"; rm -rf "$d" "$d.now"; exit 0
    fi
    rm -f "$d.now"
  fi
  rc=0
  "$CORTE" iniciar "$d" "$W/prog" >/dev/null 2>"$d.err" || rc=$?
  if [ "$rc" -ne 0 ]; then echo "FAIL $k: next start failed (exit $rc): $(head -c 300 "$d.err" | tr '\n' ' ')"; rm -rf "$d" "$d.err"; exit 0; fi
  "$CORTE" foto "$d" > "$d.snap" 2>/dev/null || true
  if cmp -s "$d.snap" "$W/expected"; then echo "OK $k"; else echo "FAIL $k: folder differs from an uninterrupted start"; fi
  rm -rf "$d" "$d.err" "$d.snap"
  exit 0
fi

KINDS=all; STEP=1; JOBS=2
while [ $# -gt 0 ]; do
  case "$1" in
    creation|upgrade|all) KINDS=$1 ;;
    --step) STEP=$2; shift ;;
    --jobs) JOBS=$2; shift ;;
    *) echo "unknown argument $1"; exit 2 ;;
  esac
  shift
done
[ "$KINDS" = all ] && KINDS="creation upgrade"
if [ ! -x "$CORTE" ]; then echo "build first: cmake --build build --target torven_corte"; exit 2; fi

status=0
for kind in $KINDS; do
  W=$(mktemp -d)
  mkdir "$W/prog"
  printf '7\n1.10.0\n15/01/2027\n' > "$W/prog/version.txt"
  ref="$W/ref"
  if [ "$kind" = upgrade ]; then
    printf '1\n1.0.0\n01/12/2026\n' > "$W/prog/version.txt"
    "$CORTE" iniciar "$W/template" "$W/prog" >/dev/null 2>&1
    "$CORTE" envejecer "$W/template" >/dev/null 2>&1
    printf '7\n1.10.0\n15/01/2027\n' > "$W/prog/version.txt"
    "$CORTE" foto "$W/template" 2>/dev/null | tail -n +2 > "$W/before"
    cp -a "$W/template" "$ref"
  fi
  TORVEN_CORTE_LISTA=1 "$CORTE" iniciar "$ref" "$W/prog" 2> "$W/list" >/dev/null
  total=$(sed -n 's/^PUNTOS //p' "$W/list")
  "$CORTE" foto "$ref" > "$W/expected" 2>/dev/null
  tail -n +2 "$W/expected" > "$W/after.tables"
  awk -v step="$STEP" '$1 == "P" && (step <= 1 || $3 != "sql" || $2 % step == 0) { print $2 }' "$W/list" > "$W/points"
  sql=$(grep -c ' sql$' "$W/list" || true)
  start=$(date +%s)
  xargs -P "$JOBS" -I{} sh "$0" --point "$kind" {} "$W" < "$W/points" > "$W/results"
  tried=$(wc -l < "$W/results")
  clean=$(grep -c '^OK' "$W/results" || true)
  echo "$kind: $total points in an uninterrupted run ($sql statements, $((total - sql)) disk and file steps); tried $tried; started cleanly with complete or unchanged files: $clean ($(( $(date +%s) - start )) s)"
  grep '^FAIL' "$W/results" | sort -t' ' -k2 -n | head -20 || true
  [ "$tried" -eq "$clean" ] || status=1
  rm -rf "$W"
done
exit $status

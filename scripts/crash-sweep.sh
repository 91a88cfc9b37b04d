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
# uninterrupted start leaves.  Prints the points tried, those that started
# cleanly with their files unchanged or complete, and those whose folder was
# then identical to an uninterrupted start's; exits 1 when one point was not.
# The runs are forked from one helper process per job (torven_corte barrer),
# so a point costs its own work, not a program's start; a work folder under
# /dev/shm when there is one spares the disk (TMPDIR chooses another).
#
#   sh scripts/crash-sweep.sh [creation|upgrade|all] [--step N] [--jobs J]
#
# --step N tries every N-th statement and every other point (each disk
# write, sync, file made, moved or removed); the default is every point.
# Needs the tests' build (sh scripts/test.sh, build-tests/).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${TORVEN_BUILD_DIR:-$ROOT/build-tests}"
CORTE="$BUILD/torven_corte"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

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
if [ ! -x "$CORTE" ]; then echo "build first: sh scripts/test.sh"; exit 2; fi

status=0
for kind in $KINDS; do
  if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then W=$(mktemp -d -p /dev/shm); else W=$(mktemp -d); fi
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
  # The points in a spread order (a sweep stopped early has tried points of
  # the whole run); each job takes every JOBS-th of them.
  awk -v step="$STEP" '$1 == "P" && (step <= 1 || $3 != "sql" || $2 % step == 0) { print ($2 * 2654435761) % 4294967296, $2 }' "$W/list" |
    sort -n | cut -d' ' -f2 > "$W/points"
  sql=$(grep -c ' sql$' "$W/list" || true)
  start=$(date +%s)
  j=0
  while [ "$j" -lt "$JOBS" ]; do
    nice -n "${TORVEN_NICE:-10}" "$CORTE" barrer "$kind" "$W" "$j" "$JOBS" > "$W/results.$j" 2>/dev/null &
    j=$((j + 1))
  done
  wait
  cat "$W"/results.* > "$W/results"
  tried=$(wc -l < "$W/results")
  identical=$(grep -c '^OK' "$W/results" || true)
  clean=$((identical + $(grep -c '^DIFF' "$W/results" || true)))
  echo "$kind: $total points in an uninterrupted run ($sql statements, $((total - sql)) disk and file steps); tried $tried; started cleanly with complete or unchanged files: $clean; then identical to an uninterrupted start: $identical ($(( $(date +%s) - start )) s)"
  grep -v '^OK' "$W/results" | sort -t' ' -k2 -n | head -20 || true
  [ "$tried" -eq "$identical" ] || status=1
  rm -rf "$W"
done
exit $status

#!/bin/sh
# Checks that every #include in src/ points down the layers (or within its
# own folder).  The folders, lowest first; a folder may include itself and
# any folder before it, never one after it:
LAYERS="platform shell registry computation voucherdata planmodel declarations vouchers fines plans planpayments reprogramming maintenance app"
# Prints each include that points up, or names a folder not in the list, and
# exits 1 when there is any.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT/src"
find . -type f \( -name '*.h' -o -name '*.cpp' \) | sort | LAYERS="$LAYERS" awk '
BEGIN {
    n = split(ENVIRON["LAYERS"], names, " ")
    for (i = 1; i <= n; i++) rank[names[i]] = i
    bad = 0
}
{
    file = substr($0, 3)
    split(file, parts, "/")
    from = parts[1]
    if (!(from in rank)) {
        if (index(file, "/") == 0) next          # a file at the top of src/
        printf "%s: folder \"%s\" is not in the layer list\n", file, from
        bad = 1
        next
    }
    line = 0
    while ((getline text < $0) > 0) {
        line++
        if (text !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
        target = text
        sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", target)
        sub(/".*/, "", target)
        if (index(target, "/") == 0) continue     # same folder
        split(target, tparts, "/")
        to = tparts[1]
        if (!(to in rank)) {
            printf "%s:%d: includes \"%s\", whose folder is not in the layer list\n", file, line, target
            bad = 1
        } else if (rank[to] > rank[from]) {
            printf "%s:%d: %s includes \"%s\": %s is above %s\n", file, line, from, target, to, from
            bad = 1
        }
    }
    close($0)
}
END {
    if (bad) exit 1
    print "layers: every include points down"
}'

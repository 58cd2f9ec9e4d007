#!/bin/sh
# A committed file generated from the code (the page's protocol module from
# the command table, the schema from the migrations) must be exactly what its
# tool prints now.
# Usage: generato.sh TOOL COMMITTED_FILE MAKE_TARGET
set -eu
GENERATORE=$1
FILE=$2
OBIETTIVO=$3
generato=$(mktemp)
trap 'rm -f "$generato"' EXIT
"$GENERATORE" >"$generato"
nome=$(basename "$FILE")
if ! diff -u "$FILE" "$generato"; then
    echo "$nome does not match what $(basename "$GENERATORE") prints."
    echo "Regenerate it with 'make $OBIETTIVO' and commit it."
    exit 1
fi
echo "$nome matches what $(basename "$GENERATORE") prints"

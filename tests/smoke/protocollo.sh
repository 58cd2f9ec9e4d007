#!/bin/sh
# The committed protocol module of the page must be exactly what
# orvanta-protocollo prints from the command table.
set -eu
GENERATORE=$1
MODULO=$2
generato=$(mktemp)
trap 'rm -f "$generato"' EXIT
"$GENERATORE" >"$generato"
if ! diff -u "$MODULO" "$generato"; then
    echo "ui/src/servizi/protocollo.ts does not match the command table."
    echo "Regenerate it with 'make protocollo' and commit it."
    exit 1
fi
echo "ui/src/servizi/protocollo.ts matches the command table"

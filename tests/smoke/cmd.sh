#!/bin/sh
# orvanta-cmd prints what the page would receive: the result JSON on stdout
# with exit 0, or the error text on stderr with exit 1.
set -eu
CMD=$1
out=$("$CMD" versione_app)
# The version, as the one JSON string it is.
echo "$out" | grep -qx '"[0-9]*\.[0-9]*\.[0-9]*"' || { echo "versione_app printed: $out"; exit 1; }
if err=$("$CMD" apri_progetto '{}' 2>&1 >/dev/null); then echo "apri_progetto {} succeeded"; exit 1; fi
[ "$err" = 'invalid args `percorso` for command `apri_progetto`: command apri_progetto missing required key percorso' ] \
    || { echo "apri_progetto {} printed: $err"; exit 1; }
set +e
"$CMD" Versione_app >/dev/null 2>&1
[ $? -eq 1 ] || { echo "unknown command did not exit 1"; exit 1; }
echo "orvanta-cmd answers as the page would"

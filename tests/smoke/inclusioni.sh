#!/bin/sh
# The back end's areas include each other's headers by their path from the
# repository root, and only an area linked to another has that area's
# headers on its include path. A quoted include is also looked up beside the
# including file, so one that climbs out of its folder ("../") would reach
# any area, linked or not: none may.
# Usage: inclusioni.sh SOURCE_ROOT
set -eu
cd "$1"
# An include whose path has a ".." step anywhere in it.
RISALITA='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*/)?\.\.[/">]'

# The pattern itself, on what it must catch and what it must let by.
for riga in '#include "../../sync/hub.hpp"' '  #  include <../core/testo.hpp>' '#include "piano/../../sync/hub.hpp"'; do
    printf '%s\n' "$riga" | grep -qE "$RISALITA" || { echo "the check misses: $riga"; exit 1; }
done
for riga in '#include "db/piano/wbs.hpp"' '#include "db/core/a..b.hpp"' '// as "../x" once did'; do
    if printf '%s\n' "$riga" | grep -qE "$RISALITA"; then echo "the check refuses: $riga"; exit 1; fi
done

# grep answers 0 when it finds one, 1 when none, more when it cannot read.
esito=0
grep -rnE "$RISALITA" app db formati sync || esito=$?
case $esito in
    0) echo "These includes climb out of their folder: include by the path from the repository root instead."
       exit 1 ;;
    1) echo "No include of app/, db/, formati/ or sync/ climbs out of its folder" ;;
    *) echo "The sources could not be read"
       exit 1 ;;
esac

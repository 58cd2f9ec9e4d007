#!/bin/sh
# Remakes the workbooks and CSV files beside this script from their sources
# with LibreOffice Calc, once with Italian and once with English settings:
#   ./rifai.sh      (needs soffice; not part of the test run)
# The files are committed; the tests read them as a user's program saved them.
set -eu
qui=$(cd "$(dirname "$0")" && pwd)
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT

converti() {  # LINGUA LOCALE FILTRO_CSV
    profilo="$lavoro/profilo-$1"
    mkdir -p "$profilo/user"
    cat >"$profilo/user/registrymodifications.xcu" <<XCU
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>$2</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooLocale" oor:op="fuse"><value>$2</value></prop></item>
</oor:items>
XCU
    sorgente="$qui/piano_$1.fods"
    for filtro in "xlsx:Calc MS Excel 2007 XML" "xlsm:Calc MS Excel 2007 VBA XML" "xls:MS Excel 97" "csv:Text - txt - csv (StarCalc):$3"; do
        soffice -env:UserInstallation="file://$profilo" --headless --convert-to "$filtro" --outdir "$lavoro/$1" "$sorgente" >/dev/null
    done
    for file in "$lavoro/$1"/*; do cp "$file" "$qui/"; done
}

# Italian: ";" between fields, Windows-1252, cells as shown.
converti it it-IT "59,34,1,1,,1040,false,true,true"
# English: "," between fields, UTF-8, cells as shown.
converti en en-US "44,34,76,1,,1033,false,true,true"

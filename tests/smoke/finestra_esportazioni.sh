#!/bin/sh
# The real application under Xvfb with a 50-task project open: a document
# exported as DOCX and as PDF, the status and master reports exported as
# HTML, the master report's print dialog and the plan import wizard hold in
# the desktop window. The page is driven by a user script (guida_comune.js
# and guida_esportazioni.js) that answers the file dialogs with this test's
# paths and asks, through the window's title, for the print dialog to be
# seen and closed; the files it wrote are checked here, and the findings
# and a screenshot of the print dialog are kept in the artifacts folder.
# Usage: finestra_esportazioni.sh ORVANTA_BINARY PLAN_GENERATOR PRELOAD_LIBRARY DRIVER_SCRIPT ARTIFACTS_DIR
set -eu
APP=$1
GENERA=$2
GUIDA=$3
SCRIPT=$4
ARTEFATTI=$5
SCHERMO=1280x1024
. "$(dirname "$0")/finestra_comune.sh"

"$GENERA" "$DIR/Viadotto.orvanta" 50 --xml "$DIR/piano.xml" >/dev/null
prepara_guida "{\"percorso\": \"$DIR/Viadotto.orvanta\", \"utente\": \"admin\", \"password\": \"orvanta\",
\"risposte\": \"$DIR/risposte.txt\", \"piano\": \"$DIR/piano.xml\", \"nuovo\": \"$DIR/Importato.orvanta\",
\"file\": {\"DOCX\": \"$DIR/verbale.docx\", \"PDF\": \"$DIR/verbale.pdf\",
\"report\": \"$DIR/status-report.html\", \"master\": \"$DIR/master-report.html\"}}" "$SCRIPT"
avvia_finestra
FINESTRA=$(trova_finestra '^Orvanta$' 30) || fallisce "no window"
xdotool windowsize "$FINESTRA" 1280 800
mkdir -p "$ARTEFATTI"
ESITI="$ARTEFATTI/finestra-esportazioni.txt"
: >"$ESITI"
# The page's requests, one step at a time, all within three minutes.
esegui_richieste "$FINESTRA" "$ESITI" esportazioni 180
# What the page wrote through the back end, whole.
[ "$(head -c 2 "$DIR/verbale.docx")" = "PK" ] || fallisce "the DOCX is no zip package"
[ "$(head -c 5 "$DIR/verbale.pdf")" = "%PDF-" ] || fallisce "the PDF does not begin as one"
for f in status-report master-report; do
    head -c 15 "$DIR/$f.html" | grep -qi '^<!doctype html>' || fallisce "$f.html is no HTML document"
done
[ -s "$DIR/Importato.orvanta" ] || fallisce "the import made no project"
echo "DOCX, PDF and HTML exports, the print dialog and the import wizard hold in the window"

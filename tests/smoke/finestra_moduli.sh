#!/bin/sh
# The real application under Xvfb with a 50-task project open: numbers typed
# in the forms, Enter in a field, a list following another tab's write, the
# reorder dialog, the planning export's preview and a refused duplicate
# assignment hold in the desktop window. The page is driven by a user script
# (guida_comune.js and guida_moduli.js) that asks this script, through the
# window's title, to type on the real keyboard, to take screenshots and to
# record what it found; the screenshots and the findings are kept in the
# artifacts folder.
# Usage: finestra_moduli.sh ORVANTA_BINARY PLAN_GENERATOR PRELOAD_LIBRARY DRIVER_SCRIPT ARTIFACTS_DIR
set -eu
APP=$1
GENERA=$2
GUIDA=$3
SCRIPT=$4
ARTEFATTI=$5
SCHERMO=1280x1024
. "$(dirname "$0")/finestra_comune.sh"

"$GENERA" "$DIR/Viadotto.orvanta" 50 >/dev/null
prepara_guida "{\"percorso\": \"$DIR/Viadotto.orvanta\", \"utente\": \"admin\", \"password\": \"orvanta\",
\"risposte\": \"$DIR/risposte.txt\"}" "$SCRIPT"
avvia_finestra
FINESTRA=$(trova_finestra '^Orvanta$' 30) || fallisce "no window"
xdotool windowsize "$FINESTRA" 1280 800
# Typed keys go to the window that has the keyboard focus.
xdotool windowfocus "$FINESTRA"
# The first key of the test's keyboard was once seen lost on a busy machine
# (the 8 of 850.000): a Shift alone, which types nothing, goes first.
xdotool key shift
mkdir -p "$ARTEFATTI"
ESITI="$ARTEFATTI/finestra-moduli.txt"
: >"$ESITI"
# The page's requests, one step at a time, all within two minutes.
esegui_richieste "$FINESTRA" "$ESITI" moduli 120
echo "typed numbers, Enter, lists, reorder, export preview and duplicate assignment hold in the window"

#!/bin/sh
# The real application under Xvfb with a project open in the main window and
# its WBS detached into a window of its own: the detached window shows the
# project's nodes at once, handed over by the main window, and a node the
# main window then adds, with its budget, appears in it without any action
# there. The screenshot of both windows side by side is kept in the artifacts
# folder.
# The pages are driven by a user script (guida_comune.js and
# guida_staccata.js) that a preloaded test library (guida_pagina.c) adds to
# every window; the application takes no option, setting or argument for it.
# Usage: finestra_staccata.sh ORVANTA_BINARY PLAN_GENERATOR PRELOAD_LIBRARY DRIVER_SCRIPT ARTIFACTS_DIR
set -eu
APP=$1
GENERA=$2
GUIDA=$3
SCRIPT=$4
ARTEFATTI=$5
SCHERMO=1920x1080
. "$(dirname "$0")/finestra_comune.sh"

"$GENERA" "$DIR/Viadotto.orvanta" 50 >/dev/null
prepara_guida "{\"percorso\": \"$DIR/Viadotto.orvanta\", \"utente\": \"admin\", \"password\": \"orvanta\",
\"pronta\": \"$DIR/pronta.txt\", \"codice\": \"99\", \"nome\": \"Collaudo finale\", \"budget\": 850000,
\"budgetMostrato\": \"850000\"}" "$SCRIPT"
avvia_finestra
PRINCIPALE=$(trova_finestra '^Orvanta$' 30) || fallisce "no window"
STACCATA=$(trova_finestra '^Orvanta staccata' 60) ||
    fallisce "no detached window: '$(xdotool getwindowname "$PRINCIPALE")'"
# Side by side: the main window keeps the top left corner.
xdotool windowmove "$STACCATA" 800 0
attendi_titolo "$STACCATA" "Orvanta staccata pronta" "Orvanta staccata errore"
prima=${titolo#"Orvanta staccata pronta righe="}
attendi_titolo "$PRINCIPALE" "Orvanta principale scritto" "Orvanta principale errore"
attendi_titolo "$STACCATA" "Orvanta staccata aggiornata" "Orvanta staccata errore"
dopo=${titolo#"Orvanta staccata aggiornata righe="}
mkdir -p "$ARTEFATTI"
import -window root -crop 1900x720+0+0 "$ARTEFATTI/finestra-staccata.png"
[ "$dopo" -eq $((prima + 1)) ] || fallisce "the detached WBS had $prima rows and then $dopo"
echo "detached WBS: $prima nodes handed over, $dopo after the main window added one"

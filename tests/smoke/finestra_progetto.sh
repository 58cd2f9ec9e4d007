#!/bin/sh
# The real application under Xvfb with a 50-task project open, at its
# smallest window (800 x 600) and at 1280 x 800: on the Gantt and on the task
# grid the header and the context bar take one line each and at least ten
# rows of the plan are in view. The screenshots and the measurements are kept
# in the artifacts folder.
# The page is driven by a user script (guida_comune.js and guida_pagina.js)
# that a preloaded test library (guida_pagina.c) adds to the window; the
# application takes no option, setting or argument for it.
# Usage: finestra_progetto.sh ORVANTA_BINARY PLAN_GENERATOR PRELOAD_LIBRARY DRIVER_SCRIPT ARTIFACTS_DIR
set -eu
APP=$1
GENERA=$2
GUIDA=$3
SCRIPT=$4
ARTEFATTI=$5
SCHERMO=1280x1024
. "$(dirname "$0")/finestra_comune.sh"

"$GENERA" "$DIR/Viadotto.orvanta" 50 >/dev/null
FASI='[{"schermata":"Gantt","area":"[data-testid=gantt-tabella]","riga":".gantt-tabella-riga","larghezza":800,"altezza":600},
{"schermata":"Gantt","area":"[data-testid=gantt-tabella]","riga":".gantt-tabella-riga","larghezza":1280,"altezza":800},
{"schermata":"Tasks and resources","area":".tabella-scorrimento","riga":".tabella-corpo .tabella-riga","larghezza":800,"altezza":600},
{"schermata":"Tasks and resources","area":".tabella-scorrimento","riga":".tabella-corpo .tabella-riga","larghezza":1280,"altezza":800}]'
prepara_guida "{\"percorso\": \"$DIR/Viadotto.orvanta\", \"utente\": \"admin\", \"password\": \"orvanta\",
\"fasi\": $FASI}" "$SCRIPT"
avvia_finestra
FINESTRA=$(trova_finestra '^Orvanta$' 30) || fallisce "no window"
mkdir -p "$ARTEFATTI"
: >"$ARTEFATTI/finestra-misure.txt"
n=0
for fase in "gantt 800 600" "gantt 1280 800" "griglia 800 600" "griglia 1280 800"; do
    set -- $fase
    [ $n = 0 ] || xdotool windowsize "$FINESTRA" "$2" "$3"
    titolo=""
    for _ in $(seq 1 300); do
        titolo=$(xdotool getwindowname "$FINESTRA")
        case "$titolo" in
            "Orvanta prova $n "*) break ;;
            "Orvanta prova errore"*) fallisce "$titolo" ;;
        esac
        sleep 0.1
    done
    case "$titolo" in "Orvanta prova $n "*) ;; *) fallisce "stage $n ($fase) did not report: '$titolo'" ;; esac
    import -window root -crop "${2}x${3}+0+0" "$ARTEFATTI/finestra-$1-${2}x${3}.png"
    misure=${titolo#"Orvanta prova $n "}
    echo "$1 ${2}x${3}: $misure" | tee -a "$ARTEFATTI/finestra-misure.txt"
    # One line each for the header and the context bar, ten rows at least.
    echo "$misure" | awk '{
        split($1, t, "[=/]"); split($2, c, "[=/]"); split($3, r, "=");
        exit !(t[3] == 1 && c[3] == 1 && r[2] >= 10) }' || fallisce "$1 at ${2}x${3}: $misure"
    n=$((n + 1))
done
echo "header and context bar on one line, ten rows or more, at 800x600 and 1280x800"

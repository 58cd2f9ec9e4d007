#!/bin/sh
# How fast the real application window shows its page, under Xvfb: the page
# loaded again and again by turns with a bare page served at the same origin
# under the same headers, each timed from its navigation's start to the first
# frame with the styled menu bar and to the first contentful paint. The
# medians and their ratios go to the artifacts folder (avvio-webkit.json);
# only that they were taken is checked, by the driver.
# The loads are driven by a user script (guida_comune.js and guida_avvio.js)
# that a preloaded test library (guida_pagina.c) adds to the window at the
# start of every document, the same library serving the bare page
# (pagina_nuda.html) as part of the page's bundle; the application takes no
# option, setting or argument for it.
# Usage: finestra_avvio.sh ORVANTA_BINARY PRELOAD_LIBRARY DRIVER_SCRIPT ARTIFACTS_DIR [LOADS_OF_EACH]
set -eu
APP=$1
GUIDA=$2
SCRIPT=$3
ARTEFATTI=$4
GIRI=${5:-9}
SCHERMO=1280x1024
. "$(dirname "$0")/finestra_comune.sh"

prepara_guida "{\"giri\": $GIRI}" "$SCRIPT"
export ORVANTA_PROVA_INIZIO=1 ORVANTA_PROVA_NUDA="$(cd "$(dirname "$0")" && pwd)/pagina_nuda.html"
avvia_finestra
FINESTRA=$(trova_finestra '^Orvanta$' 30) || fallisce "no window"
attendi_titolo "$FINESTRA" "Orvanta prova avvio " "Orvanta prova errore"
mkdir -p "$ARTEFATTI"
printf '%s\n' "${titolo#"Orvanta prova avvio "}" >"$ARTEFATTI/avvio-webkit.json"
echo "start in WebKitGTK: $(sed 's/,"campioni".*/}/' "$ARTEFATTI/avvio-webkit.json")"

# What the window tests share, read with `.` by each of them once it has set
# APP (the application), SCHERMO (the virtual screen, width x height) and,
# for a test that drives the page, GUIDA (the preloaded test library). The
# test then runs on a virtual X server of its own.
# Helpers: `fallisce` ends the test showing the application's output;
# `prepara_guida` writes the user script from its settings and a driver;
# `avvia_finestra` starts the application with a fresh profile;
# `trova_finestra` waits for a window by its name;
# `attendi_titolo` waits for a window's title; `esegui_richieste` does what
# a page driver asks in its window's title until it ends.

DIR=$(mktemp -d)
PID=""
SERVER=""
# The server is waited for: one still going down when the next test's server
# takes its display number removes that server's socket as it ends.
trap '[ -z "$PID" ] || kill $PID 2>/dev/null || true
[ -z "$SERVER" ] || { kill $SERVER 2>/dev/null; wait $SERVER 2>/dev/null; } || true
rm -rf "$DIR"' EXIT
# Stopped from outside (ctest's timeout), the test still takes its server down.
trap 'exit 1' INT TERM HUP
fallisce() { echo "$1"; cat "$DIR/out" 2>/dev/null; exit 1; }

# The X server: with -displayfd it takes the first display it can lock and
# writes that number once it accepts clients, so window tests started at the
# same moment each get their own (picking a free number first and starting a
# server on it after, as xvfb-run -a does, races with any other server).
: >"$DIR/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 "${SCHERMO}x24" 3>"$DIR/display" >"$DIR/xvfb.log" 2>&1 &
SERVER=$!
for _ in $(seq 1 300); do
    # Only a whole line: the number is written with its newline at once.
    if read -r numero <"$DIR/display"; then break; fi
    kill -0 $SERVER 2>/dev/null || { echo "Xvfb did not start"; cat "$DIR/xvfb.log"; exit 1; }
    numero=""
    sleep 0.1
done
[ -n "$numero" ] || { echo "Xvfb gave no display"; cat "$DIR/xvfb.log"; exit 1; }
export DISPLAY=":$numero"

# The script every window runs: a function of the settings (a JSON object,
# the text of $1), guida_comune.js and the driver named by $2.
prepara_guida() {
    {
        printf '(() => {\nconst prova = %s;\n' "$1"
        cat "$(dirname "$0")/guida_comune.js" "$2"
        printf '})();\n'
    } >"$DIR/guida.js"
}

# Starts the application on a fresh profile (no tabs, sidebar width or theme
# kept from another run), with the test library adding the user script.
avvia_finestra() {
    XDG_DATA_HOME="$DIR/dati" XDG_CACHE_HOME="$DIR/cache" XDG_CONFIG_HOME="$DIR/config" \
        ORVANTA_PROVA_SCRIPT="$DIR/guida.js" LD_PRELOAD="$GUIDA" "$APP" >"$DIR/out" 2>&1 &
    PID=$!
}

# The first visible window named as the pattern $1, waited for up to $2
# seconds. xdotool's search stops at the first window that goes away while it
# looks (the application makes and drops short-lived windows as it starts),
# so the search is asked again until it answers.
trova_finestra() {
    scadenza=$(($(date +%s) + $2))
    while [ "$(date +%s)" -lt $scadenza ]; do
        trovata=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -z "$trovata" ] || { echo "$trovata"; return 0; }
        sleep 0.1
    done
    return 1
}

# The title of window $1 once it starts with one of the prefixes $2 (ready)
# or $3 (failed), waited for up to 30 seconds; it is left in $titolo.
attendi_titolo() {
    for _ in $(seq 1 300); do
        titolo=$(xdotool getwindowname "$1")
        case "$titolo" in
            "$2"*) return 0 ;;
            "$3"*) fallisce "$titolo" ;;
        esac
        sleep 0.1
    done
    fallisce "no title '$2…' but '$titolo'"
}

# Does what the page driver of window $1 asks in the window's title,
#   "Orvanta prova passo N AZIONE TESTO",
# writing N to the answers file once done, until the title reads
# "Orvanta prova fine"; all within $4 seconds. AZIONE: scrivi (type the text
# on the keyboard), tasto (press the key), foto (a screenshot kept as
# finestra-TESTO.png), nota (a finding added to the file $2), stampa (the
# print dialog is seen open, photographed and closed). A title that reports
# an error ends the test with a screenshot finestra-$3-errore.png.
esegui_richieste() {
    n=1
    scadenza=$(($(date +%s) + $4))
    while :; do
        titolo=$(xdotool getwindowname "$1")
        case "$titolo" in
            "Orvanta prova fine") return 0 ;;
            "Orvanta prova errore"*)
                import -window root -crop 1280x800+0+0 "$ARTEFATTI/finestra-$3-errore.png"
                fallisce "$titolo"
                ;;
            "Orvanta prova passo $n "*) ;;
            *)
                [ "$(date +%s)" -lt $scadenza ] || fallisce "step $n not reached: '$titolo'"
                sleep 0.05
                continue
                ;;
        esac
        richiesta=${titolo#"Orvanta prova passo $n "}
        testo=${richiesta#* }
        case "$richiesta" in
            "scrivi "*) xdotool type --delay 20 -- "$testo" ;;
            "tasto "*) xdotool key "$testo" ;;
            "foto "*) import -window root -crop 1280x800+0+0 "$ARTEFATTI/finestra-$testo.png" ;;
            "nota "*) echo "$testo" | tee -a "$2" ;;
            "stampa "*)
                stampa=$(trova_finestra '^Print$' 30) || fallisce "no print dialog"
                import -window root -crop 1280x800+0+0 "$ARTEFATTI/finestra-stampa.png"
                xdotool windowfocus --sync "$stampa" key Escape
                for _ in $(seq 1 100); do
                    xdotool search --onlyvisible --name '^Print$' >/dev/null 2>&1 || break
                    sleep 0.1
                done
                ;;
            *) fallisce "step $n: unknown request '$richiesta'" ;;
        esac
        echo $n >"$DIR/risposte.txt"
        n=$((n + 1))
    done
}

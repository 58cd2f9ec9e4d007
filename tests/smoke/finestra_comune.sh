# What the window tests share, read with `.` by each of them once it has set
# APP and GUIDA (the application and the preloaded test library) and SCHERMO
# (the virtual screen, width x height). The script runs itself again inside
# a virtual X server first.
# Helpers: `fallisce` ends the test showing the application's output;
# `prepara_guida` writes the user script from its settings and a driver;
# `avvia_finestra` starts the application with a fresh profile;
# `attendi_titolo` waits for a window's title.

if [ -z "${ORVANTA_IN_XVFB:-}" ]; then
    ORVANTA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 ${SCHERMO}x24" "$0" "$@"
fi

DIR=$(mktemp -d)
PID=""
trap '[ -z "$PID" ] || kill $PID 2>/dev/null || true; rm -rf "$DIR"' EXIT
fallisce() { echo "$1"; cat "$DIR/out"; exit 1; }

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

#!/bin/sh
# The real application under Xvfb: a window titled "Orvanta" of 800 x 600
# appears, the page inside it draws with its style sheet, and the process
# exits with status 0 when the window is closed.
# Usage: finestra.sh ORVANTA_BINARY CLOSE_TOOL
set -eu
APP=$1
CHIUDI=$2
SCHERMO=1280x1024
. "$(dirname "$0")/finestra_comune.sh"

"$APP" extra arguments are ignored >"$DIR/out" 2>&1 &
PID=$!
size=""
for _ in $(seq 1 60); do
    size=$("$CHIUDI" Orvanta size 2>/dev/null || true)
    [ -n "$size" ] && break
    sleep 0.5
done
[ "$size" = "800x600" ] || fallisce "window size: '$size'"
# The page has drawn: the window's top-left area is not a flat colour.
drawn=0
for _ in $(seq 1 40); do
    import -window root -crop 400x150+0+0 "$DIR/shot.png"
    sd=$(convert "$DIR/shot.png" -format '%[fx:standard_deviation]' info:)
    if awk "BEGIN{exit !($sd > 0.01)}"; then drawn=1; break; fi
    sleep 0.5
done
[ $drawn = 1 ] || fallisce "the page did not draw"
# The page's style sheet applies: the 4-pixel divider beside the sidebar,
# which a window this narrow collapses to 48 pixels, runs down the window
# as one even line (unstyled, the page is a column of buttons and text there).
import -window root -crop 2x400+49+100 "$DIR/divisore.png"
sd=$(convert "$DIR/divisore.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk "BEGIN{exit !($sd < 0.005)}" || fallisce "the page is not styled (divider: $sd)"
"$CHIUDI" Orvanta close
for _ in $(seq 1 20); do
    kill -0 $PID 2>/dev/null || break
    sleep 0.5
done
if kill -0 $PID 2>/dev/null; then fallisce "still running after close"; fi
wait $PID
PID=""
echo "window 800x600, page drawn and styled, clean exit"

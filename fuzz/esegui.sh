#!/bin/sh
# Runs every fuzz target for a bounded time on its corpus:
#   fuzz/esegui.sh BUILD_FOLDER [SECONDS_EACH]
# Each target runs on a copy of fuzz/corpus/<target>/ inside a scratch folder
# made for this run, as the unprivileged user nobody when started as root.
# An input that makes a target fail is printed and kept in
# BUILD_FOLDER/fuzz-found/<target>/ (add it to the corpus once fixed).
set -eu
radice=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
secondi=${2:-20}

lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
chmod 755 "$lavoro"
come=""
[ "$(id -u)" -ne 0 ] || come="runuser -u nobody --"

bersagli=""
for corpus in "$radice"/fuzz/corpus/*/; do
    nome=$(basename "$corpus")
    bersagli="$bersagli $nome"
    mkdir -p "$lavoro/$nome/nuovi"
    cp -r "$corpus" "$lavoro/$nome/corpus"
    cp "$build/bin/fuzz_$nome" "$lavoro/$nome/"
    [ -z "$come" ] || chown -R nobody "$lavoro/$nome"
done

# All targets at once: each is bounded by time, not by the cores it gets.
# Inputs up to 4096 bytes, or up to the largest seed where a seed is larger
# (a real xls file is).
for nome in $bersagli; do
    (
        cd "$lavoro/$nome"
        lunghezza=4096
        for seme in corpus/*; do
            [ "$(wc -c <"$seme")" -le "$lunghezza" ] || lunghezza=$(wc -c <"$seme")
        done
        set +e
        $come ./"fuzz_$nome" -max_total_time="$secondi" -max_len="$lunghezza" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix=./trovato- nuovi corpus >log 2>&1
        echo $? >esito
    ) &
done
wait

fallito=0
for nome in $bersagli; do
    cartella="$lavoro/$nome"
    if [ "$(cat "$cartella/esito")" = 0 ]; then
        echo "fuzz $nome: $(grep -E '^Done [0-9]+ runs' "$cartella/log" || echo 'no finding')"
        continue
    fi
    fallito=1
    echo "fuzz $nome FAILED:"
    tail -n 60 "$cartella/log"
    mkdir -p "$build/fuzz-found/$nome"
    for trovato in "$cartella"/trovato-*; do
        [ -e "$trovato" ] || continue
        echo "input $(basename "$trovato") (hex):"
        od -An -tx1 "$trovato" | head -n 40
        cp "$trovato" "$build/fuzz-found/$nome/"
    done
done
exit $fallito

#!/bin/sh
# Installs what building and testing need on Debian 12: the system packages
# listed beside this script (only those missing) and the page's npm packages.
set -eu
cd "$(dirname "$0")/.."
mancanti=""
for p in $(cat tools/debian-packages.txt); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || mancanti="$mancanti $p"
done
if [ -n "$mancanti" ]; then
    echo "Installing:$mancanti"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $mancanti
fi
if [ ! -d ui/node_modules ] || [ ui/package-lock.json -nt ui/node_modules/.package-lock.json ]; then
    (cd ui && npm ci --no-audit --no-fund)
fi

#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing NorekDB
# need, and only those that are missing.
set -euo pipefail

packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev
  libbenchmark-dev libwxgtk3.2-dev libgtk-3-dev libreadline-dev xvfb xauth imagemagick
  x11-utils libx11-dev openbox wmctrl adwaita-icon-theme hicolor-icon-theme clang libclang-rt-14-dev
  ccache python3-dogtail python3-pyatspi at-spi2-core libatk-adaptor dbus-x11 time
  libgraphviz-dev graphviz libserd-dev serdi libcsv-dev raptor2-utils xclip)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

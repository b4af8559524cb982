#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the end-to-end tests need, where missing,
# and any further packages named as arguments (scripts/fuzz.sh adds clang that way).
# Runs without a terminal (CI); needs root or sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libxcb1-dev libjpeg62-turbo-dev libgtest-dev libbenchmark-dev
  xvfb openbox xdotool x11-utils imagemagick fonts-dejavu-core fonts-liberation2
  # the accessibility test: a session bus, the accessibility bus, and a screen reader's library
  dbus-daemon at-spi2-core python3-pyatspi
  # the package and its checks: dpkg-shlibdeps, and the desktop entry's and metadata's validators
  dpkg-dev file desktop-file-utils appstream
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null

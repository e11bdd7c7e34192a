#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages of the named purposes (tools/packages.txt:
# build, run, package, test, web, screenshots, windows, qt-windows, windows-gui,
# arm) that
# are missing; --list prints them, --check says whether all are installed
# (exit status 1 when some are missing); neither installs anything.
#   bash tools/install-deps.sh [--list | --check] PURPOSE...
# As root it runs apt-get itself, otherwise through sudo.
set -euo pipefail
here=$(dirname "$0")
manifest=$here/packages.txt

mode=install
case "${1:-}" in --list | --check) mode=${1#--}; shift ;; esac
[ $# -gt 0 ] || { echo "usage: install-deps.sh [--list | --check] PURPOSE... ($(sed -n 's/^\([a-z-]*\):.*/\1/p' "$manifest" | tr '\n' ' '))" >&2; exit 2; }

declare -A seen=()
packages=()
add() {
  local purpose=$1 line word
  [ -n "${seen[$purpose]:-}" ] && return
  seen[$purpose]=1
  line=$(sed -n "s/^$purpose: *//p" "$manifest")
  [ -n "$line" ] || { echo "install-deps.sh: no purpose '$purpose' in $manifest" >&2; exit 2; }
  for word in $line; do
    case "$word" in
    @*) add "${word#@}" ;;
    *) [[ " ${packages[*]} " == *" $word "* ]] || packages+=("$word") ;;
    esac
  done
}
for purpose in "$@"; do add "$purpose"; done

case $mode in
list) printf '%s\n' "${packages[@]}"; exit 0 ;;
check)
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || exit 1
  done
  exit 0 ;;
esac
exec bash "$here/apt-install.sh" "${packages[@]}"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package, installs it on this machine (as root or through
# sudo) and checks what the desktop then knows: a data file is of the type
# application/x-nity+json, by its name and by its content, and opens with nity.
# Meant for a fresh Debian 12:  /work/shared/tools/fresh-debian 'bash tools/package-check.sh'
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/apt-install.sh shared-mime-info xdg-utils libglib2.0-bin desktop-file-utils
deb=$(JOBS=${JOBS:-4} bash tools/package.sh | tail -n 1)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb"

fail() { echo "FAIL: $*" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
nity-calc --plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2 --save "$dir/St3S-St3N-100kN.nity" >/dev/null
cp "$dir/St3S-St3N-100kN.nity" "$dir/no-suffix"
# xdg-mime asks GLib (gio) on a GNOME desktop; a bare machine has no desktop set.
for file in St3S-St3N-100kN.nity no-suffix; do
    type=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$dir/$file")
    [ "$type" = application/x-nity+json ] || fail "xdg-mime query filetype $file: '$type'"
    echo "ok: $file is $type"
done
default=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query default application/x-nity+json)
[ "$default" = nity.desktop ] || fail "the data files open with '$default', not nity.desktop"
echo "ok: application/x-nity+json opens with $default"
grep -qx 'Exec=nity %f' /usr/share/applications/nity.desktop || fail "the desktop entry does not pass the file"
icon=$(gio info "$dir/St3S-St3N-100kN.nity" | sed -n 's/^ *standard::icon: //p')
case "$icon" in *nity*) echo "ok: icon $icon" ;; *) fail "the data file's icon is '$icon'" ;; esac

#!/bin/sh
# SPDX-License-Identifier: MIT
# Screenshot of the program on a virtual 1280x1024 screen, driven by real X
# input events (xdotool); the program is used exactly as it ships.
#
#   tools/screenshot.sh [--openbox] [--case-a] [--cover] [--formulas] [--about] [--long-error] [--list] [--print] [--fields] [--checks] NITY OUT.png
#
#   --case-a    choose plate St3S and rivet St3N, enter force 100, thickness 8,
#               2 rivets per row, and press OBLICZ
#   --cover     choose "Nakładkowe"
#   --formulas  press "Wzory"
#   --about     press "O Programie" (the box stays open for the picture)
#   --long-error  type a 400-character value into the force field and press
#               OBLICZ (the error box stays open for the picture)
#   --list      open the plate list with its arrow (it stays open for the picture)
#   --print     press Ctrl+P after the rest and wait for the printer dialog
#               (confirming the note's fields, asked the first time, as they are)
#   --fields    press Ctrl+S after the rest and wait for the note's fields dialog
#               (it stays open for the picture; needs a calculation first)
#   --checks    press F7 after the rest and wait for the checks window
#               ("Sprawdzenie"; needs a calculation first)
#   --openbox   under the openbox window manager, with its window frames
#
# Needs xvfb-run, xdotool and ImageMagick's import. Builds nothing.
set -eu

case_a=0 cover=0 formulas=0 about=0 long_error=0 list=0 print=0 fields=0 checks=0 openbox=0
while [ $# -gt 0 ]; do
    case "$1" in
    --case-a) case_a=1 ;;
    --cover) cover=1 ;;
    --formulas) formulas=1 ;;
    --about) about=1 ;;
    --long-error) long_error=1 ;;
    --list) list=1 ;;
    --print) print=1 ;;
    --fields) fields=1 ;;
    --checks) checks=1 ;;
    --openbox) openbox=1 ;;
    --inside) break ;;
    -*) echo "unknown option: $1" >&2; exit 2 ;;
    *) break ;;
    esac
    shift
done

if [ "${1:-}" != "--inside" ]; then
    [ $# -eq 2 ] || { echo "usage: $0 [--openbox] [--case-a] [--cover] [--formulas] [--about] [--long-error] [--list] [--print] [--fields] [--checks] NITY OUT.png" >&2; exit 2; }
    nity=$(readlink -f "$1")
    out=$(readlink -f "$(dirname "$2")")/$(basename "$2")
    [ -x "$nity" ] || { echo "not an executable: $1" >&2; exit 2; }
    exec xvfb-run -a -s "-screen 0 1280x1024x24" \
        env CASE_A=$case_a COVER=$cover FORMULAS=$formulas ABOUT=$about LONG_ERROR=$long_error LIST=$list PRINT=$print FIELDS=$fields CHECKS=$checks OPENBOX=$openbox \
        sh "$(readlink -f "$0")" --inside "$nity" "$out"
fi

# Inside the virtual display.
nity=$2
out=$3
if [ "$OPENBOX" = 1 ]; then
    openbox >/dev/null 2>&1 &
    sleep 1
fi
# The note's fields go to a settings folder of this run, never the user's.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
"$nity" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$XDG_CONFIG_HOME"' EXIT

win=$(xdotool search --sync --onlyvisible --name '^Połączenia nitowe$' | head -n 1)
# There is no window manager to hand out the focus: give it as one would.
xdotool windowfocus --sync "$win"
sleep 1

click() {  # x y in the main window's client area
    xdotool mousemove --window "$win" "$1" "$2" click 1
    sleep 0.3
}

if [ "$CASE_A" = 1 ]; then
    # The focus starts in the plate list: Down moves through Inny, St0S, St3S.
    xdotool key --delay 100 Down Down Down Tab
    xdotool key ctrl+a type 8                              # Edit1, thickness
    xdotool key --delay 100 Tab Tab                        # past the joint kind
    xdotool key --delay 100 Down Down Down Tab             # rivet list: St3N
    xdotool key ctrl+a type 100                            # Edit2, force
    click 236 140                                          # Edit4
    xdotool key ctrl+a type 2                              # rivets per row
    click 348 248                                          # OBLICZ
fi
if [ "$COVER" = 1 ]; then
    click 290 227                                          # "Nakładkowe"
fi
if [ "$FORMULAS" = 1 ]; then
    click 396 272                                          # "Wzory"
fi
if [ "$LONG_ERROR" = 1 ]; then
    click 236 116                                          # Edit2, force
    xdotool key ctrl+a type --delay 2 "$(printf '7%.0s' $(seq 199))x$(printf '7%.0s' $(seq 200))"
    click 348 248                                          # OBLICZ; the box stays open
fi
if [ "$ABOUT" = 1 ]; then
    click 300 272                                          # "O Programie"; the box stays open
fi
if [ "$LIST" = 1 ]; then
    click 289 44                                           # the plate list's arrow
fi
if [ "$FIELDS" = 1 ]; then
    xdotool key ctrl+s
    timeout 20 xdotool search --sync --onlyvisible --name '^Dane raportu$' >/dev/null ||
        { echo "no fields dialog appeared" >&2; exit 1; }
fi
if [ "$CHECKS" = 1 ]; then
    xdotool key F7
    timeout 20 xdotool search --sync --onlyvisible --name '^(Sprawdzenie|Checks)$' >/dev/null ||
        { echo "no checks window appeared" >&2; exit 1; }
fi
if [ "$PRINT" = 1 ]; then
    xdotool key ctrl+p
    if timeout 5 xdotool search --sync --onlyvisible --name '^Dane raportu$' >/dev/null; then
        xdotool key Return
    fi
    # The printer dialog comes from the printing module, loaded at this moment.
    timeout 20 xdotool search --sync --onlyvisible --name '^Drukuj raport$' >/dev/null ||
        { echo "no printer dialog appeared" >&2; exit 1; }
fi
sleep 1
import -window root "$out"

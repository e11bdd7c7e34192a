#!/bin/sh
# SPDX-License-Identifier: MIT
# The program as it ships, on an X server under openbox, driven by real input
# (xdotool, through XTEST): a FIFO as its settings file, a FIFO and a link to a
# device node of the test's own as the data file it is asked to open, a FIFO
# chosen in its open dialog. Each time
# the window appears, the box says why, the window answers keys and closes,
# and the FIFO and the device node are what they were. Run by under-openbox.sh.
#   hostile_x11.sh NITY
set -u
nity=$1
command -v xdotool >/dev/null 2>&1 || { echo "skipped: xdotool is not installed"; exit 77; }
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/err" ] && cat "$work/err"; exit 1; }

# The id of the visible window named exactly $1, waited for up to 20 s.
window() {
    tries=0
    while [ $tries -lt 200 ]; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}
# Until no visible window is named $1 (up to 20 s).
gone() {
    tries=0
    while [ $tries -lt 200 ]; do
        [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}
# Until the program has ended (up to 20 s); its exit status.
ended() {
    tries=0
    while kill -0 "$pid" 2>/dev/null && [ $tries -lt 200 ]; do sleep 0.1; tries=$((tries + 1)); done
    kill -0 "$pid" 2>/dev/null && return 1
    wait "$pid"
}

# Starts the program with $@, its settings in $work/config; waits for its window.
start() {
    XDG_CONFIG_HOME="$work/config" "$nity" "$@" 2>"$work/err" &
    pid=$!
    main=$(window "Połączenia nitowe") || fail "no window appeared for nity $*"
}

# The window takes the keys again: Alt+F4 closes it and the program ends with status 0.
answersAndCloses() {
    xdotool windowactivate --sync "$main" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
    ended || fail "the window did not close"
    pid=
}

mkdir -p "$work/config/nity"

echo "== a FIFO as the settings file"
mkfifo "$work/config/nity/nity.conf"
start
# Saving a data file (Ctrl+Shift+S, a name typed, Return) stores the folder and the recent files.
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key --clearmodifiers ctrl+shift+s
dialog=$(window "Zapisz dane") || fail "no save dialog"
xdotool type --delay 20 "$work/saved.nity"
xdotool key Return
gone "Zapisz dane" || fail "the save dialog stayed"
tries=0
while [ ! -f "$work/saved.nity" ] && [ $tries -lt 200 ]; do sleep 0.1; tries=$((tries + 1)); done
[ -f "$work/saved.nity" ] || fail "the data file was not saved"
answersAndCloses
[ -p "$work/config/nity/nity.conf" ] || fail "the settings FIFO was replaced"
[ "$(ls -A "$work/config/nity")" = "nity.conf" ] || fail "something was left beside the settings: $(ls -A "$work/config/nity")"
[ "$(grep -c '^nity: ' "$work/err")" = 1 ] || fail "stderr did not say it once"
grep -q "^nity: ustawienia nie są czytane z pliku $work/config/nity/nity.conf: to jest potok nazwany (FIFO), nie zwykły plik$" \
    "$work/err" || fail "stderr did not say why"
rm "$work/config/nity/nity.conf"

for kind in fifo device; do
    echo "== a $kind as the data file to open"
    target="$work/$kind.nity"
    if [ $kind = fifo ]; then
        mkfifo "$target"
    else
        if [ "$(id -u)" != 0 ]; then echo "   (skipped: mknod needs root)"; continue; fi
        mknod "$work/zero" c 1 5 && ln -s zero "$target" || fail "cannot make the device node"
    fi
    start "$target"
    box=$(window nity) || fail "no error box for the $kind"
    xdotool windowactivate --sync "$box" >/dev/null 2>&1
    xdotool key Return
    gone nity || fail "the box did not close on Return"
    answersAndCloses
    if [ $kind = fifo ]; then
        [ -p "$target" ] || fail "the FIFO was replaced"
    else
        [ -c "$work/zero" ] && [ -L "$target" ] || fail "the device node was replaced"
    fi
done
echo "== a FIFO chosen in the open dialog"
target="$work/chosen.nity"
mkfifo "$target"
start
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key --clearmodifiers ctrl+o
dialog=$(window "Otwórz dane") || fail "no open dialog"
xdotool type --delay 20 "$target"
xdotool key Return
box=$(window nity) || fail "no error box for the FIFO chosen in the dialog"
xdotool windowactivate --sync "$box" >/dev/null 2>&1
xdotool key Return
gone nity || fail "the box did not close on Return"
answersAndCloses
[ -p "$target" ] || fail "the FIFO was replaced"
echo "all passed"

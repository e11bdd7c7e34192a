#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every page of the installer and of the uninstaller, in Polish (a Polish wine
# locale) and in English (an English one), gone through with the keyboard as a
# user does (Enter takes the default button: Next, I agree, Install, Finish)
# and photographed: OUT/pl-1-welcome.png ... OUT/en-u4-finish.png. The finish
# page's "Uruchom program" is left ticked: the program must then start.
# Ends with one line: "N passed, M failed".
#   bash tools/windows/installer-shots.sh SETUP.exe OUT WORK_FOLDER DISPLAY
set -euo pipefail
bash "$(dirname "$0")/../install-deps.sh" windows-gui
setup=$(realpath "$1")
out=$(realpath -m "$2")
work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" "$out" && mkdir -p "$work" "$out"
. "$here/wine-session.sh"
wine_session "$work" "$4"

screen() { import -window root "$1" 2>/dev/null; }
# Waits until the screen has changed from $1, shows a window on wine's desktop
# (more than a few colours) and stays the same for a second, then keeps it as
# $2 (at most about 30 s; the picture is kept in any case).
settle() {
  local before=$1 keep=$2 last= now same=0
  for _ in $(seq 150); do
    screen "$work/now.png"
    now=$(md5sum <"$work/now.png")
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last=$now
    if [ "$now" != "$before" ] && [ "$same" -ge 5 ] && [ "$(identify -format %k "$work/now.png")" -gt 16 ]; then break; fi
    sleep 0.2
  done
  cp "$work/now.png" "$keep"
}
shot_hash() { md5sum <"$1"; }
window_named() {
  for _ in $(seq 100); do xdotool search --name "$1" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}
# The program's window on wine's desktop: its teal background, in many pixels.
program_shown() {
  for _ in $(seq 100); do
    screen "$work/now.png"
    [ "$(convert "$work/now.png" -fill black +opaque '#008080' -fill white -opaque '#008080' -format '%[fx:int(mean*w*h)]' info:)" -gt 50000 ] && return 0
    sleep 0.3
  done
  return 1
}

for lang in pl en; do
  [ "$lang" = pl ] && wine_locale pl_PL.UTF-8 || wine_locale en_US.UTF-8
  echo "== $lang: the installer"
  screen "$work/blank.png"
  wine explorer /desktop=setup,1024x768 "$setup" >/dev/null 2>&1 &
  check "$lang: the installer's window" window_named 'setup - Wine desktop'
  pages=(1-welcome 2-licence 3-install-mode 4-folder 5-components 6-progress 7-finish)
  previous=$(shot_hash "$work/blank.png")
  for i in "${!pages[@]}"; do
    settle "$previous" "$out/$lang-${pages[$i]}.png"
    previous=$(shot_hash "$out/$lang-${pages[$i]}.png")
    xdotool key Return
  done
  # Finish with "Uruchom program" ticked: the program's window comes up.
  check "$lang: the finish page started the program" program_shown
  cp "$work/now.png" "$out/$lang-8-program.png"
  wineserver -k 2>/dev/null || true

  echo "== $lang: the uninstaller"
  screen "$work/blank.png"
  previous=$(shot_hash "$work/blank.png")
  wine explorer /desktop=setup,1024x768 'C:\Program Files\nity\uninstall.exe' >/dev/null 2>&1 &
  check "$lang: the uninstaller's window" window_named 'setup - Wine desktop'
  for page in u1-confirm u2-components u3-progress u4-finish; do
    settle "$previous" "$out/$lang-$page.png"
    previous=$(shot_hash "$out/$lang-$page.png")
    xdotool key Return
  done
  for _ in $(seq 100); do [ -e "$WINEPREFIX/drive_c/Program Files/nity" ] || break; sleep 0.2; done
  check "$lang: uninstalled" test ! -e "$WINEPREFIX/drive_c/Program Files/nity"
  wineserver -k 2>/dev/null || true
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under wine, one phase per ctest test (tests/windows/CMakeLists.txt):
#   installer_test.sh PHASE BUILD_DIR SOURCE_DIR
#   package    tools/windows-package.sh makes the installer and the portable folder;
#              the Linux nity-calc of the picture tools' build gives the reference results
#   program    the shipped nity.exe: Qt's printing library not loaded at start; its
#              manifest, version information and icon
#   install    the installer run silently: its files, uninstaller, Start-menu shortcut,
#              Apps & Features entry and .nity file type
#   window     the installed nity.exe on the windows platform (on the display xvfb-run
#              gives): case A entered through its controls, its results copied
#              (Ctrl+Shift+C) and compared with nity-calc; screenshots of the window and
#              of the About box in BUILD_DIR/check
#   open-file  a .nity file (a name with a space and Polish letters) opened through its
#              file type, calculated and compared with nity-calc --input on the same file
#   second-start  a file saved with "," opened under "." settings and computed, and a
#              second file passed by a second start into the running window (one nity.exe)
#   uninstall  the uninstaller run silently, and the folder, shortcut, entry and file type gone
#   choices    tools/windows/installer-check.sh: the installer's command-line choices,
#              the notices, the settings kept or removed (prefixes of its own)
#   pages      tools/windows/installer-shots.sh: every page in Polish and English
#   scale      tools/windows/scale-check.sh: the window's bold text at 96, 120 and 144
#              pixels per inch, beside the Linux window
# WINEDEBUG and the overrides come from the test preset (windows-gui); the
# installer has a wine prefix of its own, made afresh by the package phase, so
# that the window tests' wine programs (on screens that come and go) do not
# share its server.
set -euo pipefail
phase=$1 build=$2 source=$3
cd "$source"
export WINEPREFIX=$build/installer-prefix
work=$build/check
shots=$work
mkdir -p "$work"
unset WINEPATH  # the installed program finds everything in its own folder

failed=0
fail() { failed=$((failed + 1)); echo "FAILED: $*"; }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

setup() { ls "$build"/package/nity-*-setup.exe 2>/dev/null | head -1; }
root() { local s; s=$(setup); echo "$(dirname "$s")/$(basename "$s" -setup.exe)"; }
calc=$build/host/cli/nity-calc
instdir="$WINEPREFIX/drive_c/Program Files/nity"
startmenu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Połączenia nitowe.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\nity'
classes='HKLM\Software\Classes'
types=(.nity nity.data 'MIME\Database\Content Type\application/x-nity+json')
present() { wine reg query "$1" >/dev/null 2>&1; }
# How many processes of this prefix run a command line that starts with $1
# (other checks on the machine may run the same program in prefixes of their own).
ours() {
    local n=0 pid
    for pid in $(pgrep -f "^$1" || true); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && n=$((n + 1))
    done
    echo "$n"
}
gone() { ! present "$1"; }
# A key as text: the values one a line, the Polish letters kept (reg query
# writes in the console's code page; an export keeps them).
regtext() {
    rm -f "$work/key.reg"
    wine reg export "$1" "$(winepath -w "$work/key.reg")" /y >/dev/null 2>&1 || true
    iconv -f UTF-16LE -t UTF-8 "$work/key.reg" 2>/dev/null | tr -d '\r' || true
}

# The results copied from the window ($2) against nity-calc's for the same case
# (the options after $2): each as "caption<TAB>value", as the calculator prints
# it beside the control's name; the copy text adds the unit to a caption that
# has none ("Podziałka t [mm]").
results_match() {
    local what=$1 copied=$2 expected lines line
    shift 2
    expected=$("$calc" "$@" --decimal-separator "${separator:-,}" 2>/dev/null || true)
    lines=$(cut -f2- <<<"$expected")
    [ -n "$lines" ] || { fail "$what: no reference from nity-calc"; return; }
    while IFS= read -r line; do
        check "$what: $line" awk -F '\t' -v want="$line" '
          BEGIN { split(want, w, "\t") }
          $2 == w[2] && ($1 == w[1] || substr($1, 1, length(w[1]) + 2) == w[1] " [") { found = 1 }
          END { exit !found }' "$copied"
    done <<<"$lines"
}

# The client area's corner: the outer corner of the layout (209, 291) plus
# wine's frame and caption bar.
ox=$((209 + 4))
oy=$((291 + 4 + 19))
pixel() { import -window root -crop "1x1+$((ox + $1))+$((oy + $2))" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -1 || true; }
# Polls a command for up to $1 tenths of a second.
wait_for() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
    return 1
}
# Wine's desktop window, once the program's window is drawn on it (its teal
# client area at the corner), or nothing.
wine_desktop() {
    local found=
    wait_for 200 sh -c "xdotool search --name 'nity - Wine desktop' >/dev/null 2>&1" || return 0
    found=$(xdotool search --name 'nity - Wine desktop' 2>/dev/null | head -1)
    wait_for 600 sh -c "[ \"\$(import -window root -crop '1x1+$((ox + 3))+$((oy + 3))' -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-Fa-f]\{6\}' | head -1)\" = '#008080' ]" || return 0
    echo "$found"
}
# The window's state changes as the clicks and keys arrive; each waits until
# the screen has stopped changing (two equal screenshots) after the event.
settled() {
    local before after
    before=$(import -window root -depth 8 rgb:- 2>/dev/null | md5sum)
    for _ in $(seq 50); do
        sleep 0.1
        after=$(import -window root -depth 8 rgb:- 2>/dev/null | md5sum)
        [ "$after" = "$before" ] && return 0
        before=$after
    done
}
at() { xdotool mousemove $((ox + $1)) $((oy + $2)) click 1; settled; }
keys() { xdotool key --delay 80 "$@"; settled; }
# The clipboard after a copy: emptied first, then polled until it holds the results.
copied() {
    local out=$1
    xclip -selection clipboard -i /dev/null 2>/dev/null || true
    keys ctrl+shift+c
    wait_for 50 sh -c "xclip -o -selection clipboard 2>/dev/null | grep -q 'Materiał blach'" || true
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r' >"$out" || true
}
# OBLICZ, a screenshot ($shots/$1.png), and the results copied into $2.
calculate_and_copy() {
    at 348 248
    import -window root "$shots/$1.png"
    copied "$2"
}
# Closes the window and waits until wine's desktop is gone with it.
close_window() {
    keys alt+F4
    wait_for 100 sh -c "! xdotool search --name 'nity - Wine desktop' >/dev/null 2>&1" || true
}

case "$phase" in
package)
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    sh tests/cross/wine_prefix.sh --gui
    bash tools/windows-package.sh | tail -1
    cmake --build "$build/host" --target nity-calc >/dev/null  # the reference results
    [ -n "$(setup)" ] || fail "no installer in $build/package"
    ;;
program)
    exe=$(root)/nity.exe
    check "nity.exe does not load Qt's printing library at start" \
        sh -c "! x86_64-w64-mingw32-objdump -p '$exe' | grep -qi PrintSupport"
    check "nity.exe carries its manifest, version information and icon" python3 - "$exe" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
wanted = [b"<dpiAwareness", b"PerMonitorV2", b"<activeCodePage", b"Microsoft.Windows.Common-Controls",
          "Połączenia nitowe".encode("utf-16-le"), "VS_VERSION_INFO".encode("utf-16-le"),
          b"\x89PNG\r\n\x1a\n"]
sys.exit(0 if all(w in data for w in wanted) else 1)
PY
    check "nity-calc.exe carries its manifest, version information and icon" \
        python3 tools/windows/resources-check.py "$(root)/nity-calc.exe" "$(basename "$(setup)" | sed -E 's/^nity-(.*)-setup\.exe$/\1/')"
    ;;
install)
    setup=$(setup)
    root=$(root)
    wine "$(winepath -w "$setup")" /S >/dev/null 2>&1 || true
    shipped=$(cd "$root" && find . -type f | sort)
    installed=$( (cd "$instdir" 2>/dev/null && find . -type f ! -name uninstall.exe | sort) || true)
    check "the installed files are the shipped ones" test "$shipped" = "$installed"
    check "the uninstaller is installed" test -f "$instdir/uninstall.exe"
    check "the Start-menu shortcut" test -f "$startmenu"
    check "the licence and the notices cover every installed file" python3 tools/notices-check.py --windows "$instdir"
    entry=$(regtext "$key")
    version=$(basename "$setup" | sed -E 's/^nity-(.*)-setup\.exe$/\1/')
    for value in '"DisplayName"="Połączenia nitowe"' "\"DisplayVersion\"=\"$version\"" '"Publisher"="nity"' \
        '"DisplayIcon"="C:\\Program Files\\nity\\nity.exe,0"' '"EstimatedSize"=dword:' \
        '"UninstallString"="\"C:\\Program Files\\nity\\uninstall.exe\""'; do
        check "Apps & Features: $value" grep -qF "$value" <<<"$entry"
    done
    # The data files' type, machine-wide as the program is installed.
    text=$(for k in "${types[@]}"; do regtext "$classes\\$k"; done)
    for value in '[HKEY_LOCAL_MACHINE\Software\Classes\.nity]' '@="nity.data"' \
        '"Content Type"="application/x-nity+json"' '[HKEY_LOCAL_MACHINE\Software\Classes\.nity\OpenWithProgids]' \
        '"nity.data"=""' '@="Dane połączenia nitowego"' '@="\"C:\\Program Files\\nity\\nity.exe\",0"' \
        '[HKEY_LOCAL_MACHINE\Software\Classes\nity.data\shell\open\command]' \
        '@="\"C:\\Program Files\\nity\\nity.exe\" \"%1\""' '"Extension"=".nity"'; do
        check "file type: $value" grep -qF "$value" <<<"$text"
    done
    for k in "${types[@]}"; do
        check "file type: the key $k" present "$classes\\$k"
    done
    ;;
window)
    # Wine's own desktop draws the Windows frames; Qt's window stands where its layout puts it.
    wine explorer /desktop=nity,1280x1024 "C:\\Program Files\\nity\\nity.exe" >"$work/nity.log" 2>&1 &
    desk=$(wine_desktop)
    if [ -z "$desk" ]; then
        fail "the installed nity.exe showed no window (see $work/nity.log)"
    else
        settled
        import -window root "$shots/window-start.png" 2>/dev/null || true
        at 230 44; keys Down Down Down          # ComboBox1: St3S
        at 236 68; keys ctrl+a; xdotool type 8  # Edit1
        at 230 92; keys Down Down Down          # ComboBox2: St3N
        at 236 116; keys ctrl+a; xdotool type 100
        at 236 140; keys ctrl+a; xdotool type 2
        at 270 196                              # Zakładkowe
        at 348 248                              # OBLICZ
        import -window root "$shots/window-case-a.png"
        copied "$work/copied.txt"
        results_match "case A" "$work/copied.txt" --plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2
        check "case A: the grades chosen" grep -qxF "$(printf 'Materiał blach\tSt3S')" "$work/copied.txt"
        at 300 272                              # O Programie
        import -window root "$shots/about.png"
        keys Return
        at 300 272
        keys Escape                             # Esc closes it too
        import -window root "$shots/about-closed.png"
        close_window
    fi
    wineserver -k 2>/dev/null || true
    ;;
open-file)
    # Not case A, and a name with a space and Polish letters: the path reaches the
    # program whole, through the open command's "%1".
    data_file="$WINEPREFIX/drive_c/users/Public/Próba łączenia B.nity"
    "$calc" --plate St4S --rivet St3N --force 150 --thickness 10 --per-row 3 \
        --kind cover --save "$data_file" >/dev/null 2>&1 || fail "nity-calc --save"
    wine explorer /desktop=nity,1280x1024 start.exe "$(winepath -w "$data_file")" >"$work/opened.log" 2>&1 &
    desk=$(wine_desktop)
    if [ -z "$desk" ]; then
        fail "opening a .nity file showed no window (see $work/opened.log)"
    else
        settled
        import -window root "$shots/window-opened.png" 2>/dev/null || true
        at 348 248                              # OBLICZ
        import -window root "$shots/window-opened-calculated.png"
        copied "$work/copied-opened.txt"
        results_match "opened file" "$work/copied-opened.txt" --input "$data_file"
        check "opened file: the grades" grep -qxF "$(printf 'Materiał blach\tSt4S')" "$work/copied-opened.txt"
        close_window
    fi
    wineserver -k 2>/dev/null || true
    ;;
second-start)
    wine reg add 'HKCU\Control Panel\International' /v sDecimal /d . /f >/dev/null 2>&1
    comma_file="$WINEPREFIX/drive_c/users/Public/typed with a comma.nity"
    second_file="$WINEPREFIX/drive_c/users/Public/drugi przypadek.nity"
    "$calc" --plate St3S --rivet St3N --force 100,5 --thickness 8,5 --per-row 2 \
        --decimal-separator , --save "$comma_file" >/dev/null 2>&1 || fail "nity-calc --save (comma)"
    "$calc" --plate St4S --rivet St3N --force 150 --thickness 10 --per-row 3 \
        --kind cover --decimal-separator . --save "$second_file" >/dev/null 2>&1 || fail "nity-calc --save (second)"
    wine explorer /desktop=nity,1280x1024 "C:\\Program Files\\nity\\nity.exe" "$(winepath -w "$comma_file")" \
        >"$work/comma.log" 2>&1 &
    desk=$(wine_desktop)
    if [ -z "$desk" ]; then
        fail "opening a \",\" file under \".\" showed no window (see $work/comma.log)"
    else
        settled
        calculate_and_copy window-comma-file-under-point "$work/copied-comma.txt"
        separator=. results_match "\",\" file under \".\"" "$work/copied-comma.txt" --input "$comma_file"
        check "\",\" file under \".\": the thickness read with \".\"" grep -qP '^Grubość blach.*\t8\.5$' "$work/copied-comma.txt"
        # A second start with a file passes it to this window and ends.
        status=0
        timeout 60 wine "C:\\Program Files\\nity\\nity.exe" "$(winepath -w "$second_file")" >"$work/second.log" 2>&1 ||
            status=$?
        check "the second start passed its file and ended (status $status)" test "$status" = 0
        check "one nity.exe runs" test "$(ours 'C:\\Program Files\\nity\\nity\.exe')" = 1
        # Until the running window has taken the second file (its grade in the copy).
        for _ in $(seq 20); do
            calculate_and_copy window-second-file "$work/copied-second.txt"
            grep -qxF "$(printf 'Materiał blach\tSt4S')" "$work/copied-second.txt" && break
            sleep 0.5
        done
        separator=. results_match "second file in the running window" "$work/copied-second.txt" --input "$second_file"
        check "second file: the grades" grep -qxF "$(printf 'Materiał blach\tSt4S')" "$work/copied-second.txt"
        close_window
    fi
    wine reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null 2>&1
    wineserver -k 2>/dev/null || true
    ;;
uninstall)
    wine "C:\\Program Files\\nity\\uninstall.exe" /S >/dev/null 2>&1 || true
    wait_for 300 sh -c "[ ! -e '$instdir' ]" || true
    check "the install folder is gone" test ! -e "$instdir"
    check "the shortcut is gone" test ! -e "$startmenu"
    check "the Apps & Features entry is gone" gone "$key"
    for k in "${types[@]}"; do
        check "the file type's key $k is gone" gone "$classes\\$k"
    done
    ;;
choices) bash tools/windows/installer-check.sh "$(setup)" "$build/installer-check" "$DISPLAY" || fail "installer-check.sh" ;;
pages) bash tools/windows/installer-shots.sh "$(setup)" "$shots/installer" "$build/installer-shots" "$DISPLAY" || fail "installer-shots.sh" ;;
scale)
    cmake --build "$build/host" --target nity >/dev/null
    bash tools/windows/scale-check.sh "$build" "$(root)" "$build/host/ui/nity" "$shots/scale" "$build/scale-check" "$DISPLAY" ||
        fail "scale-check.sh"
    ;;
*) echo "installer_test.sh: unknown phase $phase" >&2; exit 2 ;;
esac
[ "$failed" -eq 0 ]

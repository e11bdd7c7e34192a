#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window on Windows, under wine: needs the Qt of tools/qt-windows.sh.
#  1. the window tests, cross-built (preset windows-gui), on the offscreen platform,
#     and the start-up test on the windows platform;
#  2. the installer (tools/windows-package.sh) run silently, its files, shortcut,
#     Apps & Features entry and .nity file type checked; the installed nity.exe
#     started on Xvfb (display $NITY_CHECK_DISPLAY, :21 unless set) with the windows
#     platform, case A entered through its controls, the results copied
#     (Ctrl+Shift+C) and compared with nity-calc, screenshots of the window and
#     of the About box taken; then a .nity file opened through its file type,
#     calculated and compared with nity-calc --input on the same file; a file
#     saved with "," opened under "." settings and computed, and a second file
#     passed by a second start into the running window (one nity.exe);
#  3. the uninstaller run silently, and the folder, shortcut, entry and file type gone;
#  4. tools/windows/installer-check.sh (the installer's command-line choices,
#     the notices, the settings kept or removed), installer-shots.sh (every page
#     in Polish and English) and scale-check.sh (the window's bold text at 96,
#     120 and 144 pixels per inch, beside the Linux window).
# Ends with one line: "N passed, M failed".
#   [JOBS=N] [NITY_CHECK_DISPLAY=:N] bash tools/windows-gui-check.sh [--shots DIR]
#   (screenshots; default build/windows-gui/check)
set -euo pipefail
cd "$(dirname "$0")/.."

qt=$(bash tools/qt-windows.sh --prefix)
if [ ! -f "$qt/nity-recipe" ]; then
  echo "No Qt for Windows in $qt (bash tools/qt-windows.sh builds it)"
  echo "0 passed, 1 failed"
  exit 1
fi
bash tools/apt-install.sh wine wine64 fonts-wine xvfb xauth xdotool xclip imagemagick
work=build/windows-gui/check
shots=$work
[ "${1:-}" = "--shots" ] && shots=$2
mkdir -p "$shots"

setup=$(bash tools/windows-package.sh | tail -1) || { echo "0 passed, 1 failed (tools/windows-package.sh)"; exit 1; }
root=$(dirname "$setup")/$(basename "$setup" -setup.exe)  # the files the installer holds
cmake --build build/windows-gui/host --target nity-calc >/dev/null 2>&1  # the reference results
jobs=${JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
tests=(tst_mainwindow tst_formulas tst_platform tst_report tst_placement tst_random tst_desktop tst_captions tst_windows)
cmake --build --preset windows-gui -j "$jobs" --target "${tests[@]}" tst_startup >build/windows-gui/tests-build.log 2>&1 ||
  { grep -E -m 20 'error|Error' build/windows-gui/tests-build.log; echo "0 passed, 1 failed"; exit 1; }
rm -rf "$work" && mkdir -p "$work" "$shots"

# Wine in its own prefix inside the build tree, on its own display; no menu
# entries written into the home folder, no Mono or Gecko prompts.
export WINEPREFIX=$PWD/build/windows-gui/wineprefix WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
# What wine writes for the desktop (menus, icons, file types) stays in the build tree too.
export XDG_DATA_HOME=$PWD/build/windows-gui/xdg/data XDG_CONFIG_HOME=$PWD/build/windows-gui/xdg/config
export DISPLAY=${NITY_CHECK_DISPLAY:-:21}
unset WAYLAND_DISPLAY
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
wineserver -k 2>/dev/null || true  # this prefix is the check's own
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== First start of wine in $WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
fi
# Wine's own faces (Tahoma, the message font; Marlett, the caption buttons),
# which this wine does not find in fonts-wine's folder by itself.
cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
wineserver -p || true
# The comma as the decimal separator, as with Polish regional settings (wine
# keeps the user's own value as long as the locale stays the one it started with).
wine reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null 2>&1

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAILED: $*"; }
check() { local what=$1; shift; if "$@"; then pass; else fail "$what"; fi; }

echo "== Window tests under wine (offscreen)"
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="$(winepath -w "$qt/bin");$(winepath -w "$gcc_dlls");$(winepath -w /usr/x86_64-w64-mingw32/lib)"
# A path without a drive letter: the platform's options are separated by colons.
screen=$PWD/tests/ui/screens/1920x1080.json
# The report's PDF is read back with poppler's Linux tools, which a Windows
# program cannot start, and Windows' printer dialog is the system's, not a Qt
# dialog a test can watch: those functions of tst_report run on Linux only.
declare -A only=([tst_report]="menuItems copyResults editingKeysInFieldsKept reportKeepsItsOwnInputs
  withoutPrinterTheReasonNamed")
for t in "${tests[@]}"; do
  exe=build/windows-gui/$t.exe  # Qt puts the programs together in the top folder
  # shellcheck disable=SC2086
  (cd "$work" && timeout 600 wine "../../../$exe" -platform "offscreen:configfile=$screen" -o "$t.txt,txt" \
    ${only[$t]:-} >"$t.log" 2>&1) || true
  totals=$(grep -a '^Totals:' "$work/$t.txt" 2>/dev/null | tail -1 || true)
  if [ -z "$totals" ]; then
    fail "$t gave no result (see $work/$t.txt, $work/$t.log)"
    continue
  fi
  p=$(sed -E 's/^Totals: ([0-9]+) passed.*/\1/' <<<"$totals")
  f=$(sed -E 's/.* ([0-9]+) failed.*/\1/' <<<"$totals")
  passed=$((passed + p))
  failed=$((failed + f))
  echo "  $t: $totals"
  [ "$f" = 0 ] || grep -a '^FAIL!' "$work/$t.txt" | head -5
done
# The program's own start and end as it ships, on the windows platform: the
# checks run inside it, the exit status says how they went.
if (cd "$work" && timeout 120 wine ../../../build/windows-gui/tst_startup.exe >tst_startup.log 2>&1); then
  pass
  echo "  tst_startup: passed"
else
  fail "tst_startup (see $work/tst_startup.log)"
fi
unset WINEPATH  # the installed program finds everything in its own folder

echo "== nity.exe itself"
exe=$root/nity.exe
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
  python3 tools/windows/resources-check.py "$root/nity-calc.exe" "$(basename "$setup" | sed -E 's/^nity-(.*)-setup\.exe$/\1/')"

echo "== Installer, silently"
wine "$(winepath -w "$setup")" /S >/dev/null 2>&1 || true
instdir="$WINEPREFIX/drive_c/Program Files/nity"
startmenu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Połączenia nitowe.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\nity'
shipped=$(cd "$root" && find . -type f | sort)
installed=$( (cd "$instdir" 2>/dev/null && find . -type f ! -name uninstall.exe | sort) || true)
check "the installed files are the shipped ones" test "$shipped" = "$installed"
check "the uninstaller is installed" test -f "$instdir/uninstall.exe"
check "the Start-menu shortcut" test -f "$startmenu"
check "the licence and the notices cover every installed file" python3 tools/notices-check.py --windows "$instdir"
# reg query writes in the console's code page; an export keeps the Polish letters.
wine reg export "$key" "$(winepath -w "$work/entry.reg")" /y >/dev/null 2>&1 || true
entry=$(iconv -f UTF-16LE -t UTF-8 "$work/entry.reg" 2>/dev/null | tr -d '\r' || true)
version=$(basename "$setup" | sed -E 's/^nity-(.*)-setup\.exe$/\1/')
# A key as text: the values one a line, the Polish letters kept.
regtext() {
  rm -f "$work/key.reg"
  wine reg export "$1" "$(winepath -w "$work/key.reg")" /y >/dev/null 2>&1 || true
  iconv -f UTF-16LE -t UTF-8 "$work/key.reg" 2>/dev/null | tr -d '\r' || true
}
for value in '"DisplayName"="Połączenia nitowe"' "\"DisplayVersion\"=\"$version\"" '"Publisher"="nity"' \
  '"DisplayIcon"="C:\\Program Files\\nity\\nity.exe,0"' '"EstimatedSize"=dword:' \
  '"UninstallString"="\"C:\\Program Files\\nity\\uninstall.exe\""'; do
  check "Apps & Features: $value" grep -qF "$value" <<<"$entry"
done
# The data files' type, machine-wide as the program is installed.
classes='HKLM\Software\Classes'
types=$(for k in .nity nity.data 'MIME\Database\Content Type\application/x-nity+json'; do regtext "$classes\\$k"; done)
for value in '[HKEY_LOCAL_MACHINE\Software\Classes\.nity]' '@="nity.data"' \
  '"Content Type"="application/x-nity+json"' '[HKEY_LOCAL_MACHINE\Software\Classes\.nity\OpenWithProgids]' \
  '"nity.data"=""' '@="Dane połączenia nitowego"' '@="\"C:\\Program Files\\nity\\nity.exe\",0"' \
  '[HKEY_LOCAL_MACHINE\Software\Classes\nity.data\shell\open\command]' \
  '@="\"C:\\Program Files\\nity\\nity.exe\" \"%1\""' '"Extension"=".nity"'; do
  check "file type: $value" grep -qF "$value" <<<"$types"
done
# As the uninstaller's check will look for them.
present() { wine reg query "$1" >/dev/null 2>&1; }
for k in .nity nity.data 'MIME\Database\Content Type\application/x-nity+json'; do
  check "file type: the key $k" present "$classes\\$k"
done

# The results copied from the window ($2) against nity-calc's for the same case
# (the options after $2): each as "caption<TAB>value", as the calculator prints
# it beside the control's name; the copy text adds the unit to a caption that
# has none ("Podziałka t [mm]").
results_match() {
  local what=$1 copied=$2 expected lines line
  shift 2
  expected=$(build/windows-gui/host/cli/nity-calc "$@" --decimal-separator "${separator:-,}" 2>/dev/null || true)
  lines=$(cut -f2- <<<"$expected")
  [ -n "$lines" ] || { fail "$what: no reference from nity-calc"; return; }
  while IFS= read -r line; do
    check "$what: $line" awk -F '\t' -v want="$line" '
      BEGIN { split(want, w, "\t") }
      $2 == w[2] && ($1 == w[1] || substr($1, 1, length(w[1]) + 2) == w[1] " [") { found = 1 }
      END { exit !found }' "$copied"
  done <<<"$lines"
}

# Wine's desktop window, once the program's window is drawn on it (its teal
# client area at the corner; a loaded machine may take well over six seconds),
# or nothing.
wine_desktop() {
  local found= pixel=
  for _ in $(seq 100); do
    found=$(xdotool search --name 'nity - Wine desktop' 2>/dev/null | head -1 || true)
    [ -n "$found" ] && break
    sleep 0.2
  done
  [ -n "$found" ] || return 0
  for _ in $(seq 300); do
    pixel=$(import -window root -crop "1x1+$((ox + 3))+$((oy + 3))" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -1 || true)
    [ "$pixel" = "#008080" ] && break
    sleep 0.2
  done
  [ "$pixel" = "#008080" ] || return 0
  sleep 1  # the first paint done, the window takes input
  echo "$found"
}

# The client area's corner: the outer corner of the layout (209, 291) plus
# wine's frame and caption bar.
ox=$((209 + 4))
oy=$((291 + 4 + 19))

echo "== The installed nity.exe on display $DISPLAY (windows platform)"
# Wine's own desktop draws the Windows frames; Qt's window stands where its layout puts it.
wine explorer /desktop=nity,1280x1024 "C:\\Program Files\\nity\\nity.exe" >"$work/nity.log" 2>&1 &
desk=$(wine_desktop)
at() { xdotool mousemove $((ox + $1)) $((oy + $2)) click 1; sleep 0.4; }
keys() { xdotool key --delay 80 "$@"; sleep 0.4; }
# OBLICZ, a screenshot ($shots/$1.png), and the results copied (Ctrl+Shift+C) into $2.
calculate_and_copy() {
  at 348 248
  sleep 1
  import -window root "$shots/$1.png"
  keys ctrl+shift+c
  sleep 1
  xclip -o -selection clipboard 2>/dev/null | tr -d '\r' >"$2" || true
}
if [ -n "$desk" ]; then
  import -window root "$shots/window-start.png" 2>/dev/null || true
  at 230 44; keys Down Down Down          # ComboBox1: St3S
  at 236 68; keys ctrl+a; xdotool type 8  # Edit1
  at 230 92; keys Down Down Down          # ComboBox2: St3N
  at 236 116; keys ctrl+a; xdotool type 100
  at 236 140; keys ctrl+a; xdotool type 2
  at 270 196                              # Zakładkowe
  calculate_and_copy window-case-a "$work/copied.txt"
  results_match "case A" "$work/copied.txt" --plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2
  check "case A: the grades chosen" grep -qxF "$(printf 'Materiał blach\tSt3S')" "$work/copied.txt"
  at 300 272                              # O Programie
  sleep 1.5
  import -window root "$shots/about.png"
  keys Return
  at 300 272
  sleep 1
  keys Escape                             # Esc closes it too
  sleep 0.5
  import -window root "$shots/about-closed.png"
  keys alt+F4
else
  fail "the installed nity.exe showed no window (see $work/nity.log)"
fi
sleep 2  # the window closes

echo "== A .nity file opened through its file type"
# Not case A, and a name with a space and Polish letters: the path reaches the
# program whole, through the open command's "%1".
data_file="$WINEPREFIX/drive_c/users/Public/Próba łączenia B.nity"
build/windows-gui/host/cli/nity-calc --plate St4S --rivet St3N --force 150 --thickness 10 --per-row 3 \
  --kind cover --save "$data_file" >/dev/null 2>&1 || fail "nity-calc --save"
wine explorer /desktop=nity,1280x1024 start.exe "$(winepath -w "$data_file")" >"$work/opened.log" 2>&1 &
desk=$(wine_desktop)
if [ -n "$desk" ]; then
  import -window root "$shots/window-opened.png" 2>/dev/null || true
  calculate_and_copy window-opened-calculated "$work/copied-opened.txt"
  results_match "opened file" "$work/copied-opened.txt" --input "$data_file"
  check "opened file: the grades" grep -qxF "$(printf 'Materiał blach\tSt4S')" "$work/copied-opened.txt"
  keys alt+F4
else
  fail "opening a .nity file showed no window (see $work/opened.log)"
fi
sleep 2

echo "== A file saved with \",\" opened under \".\" settings, then a second file into the running window"
wine reg add 'HKCU\Control Panel\International' /v sDecimal /d . /f >/dev/null 2>&1
comma_file="$WINEPREFIX/drive_c/users/Public/typed with a comma.nity"
second_file="$WINEPREFIX/drive_c/users/Public/drugi przypadek.nity"
build/windows-gui/host/cli/nity-calc --plate St3S --rivet St3N --force 100,5 --thickness 8,5 --per-row 2 \
  --decimal-separator , --save "$comma_file" >/dev/null 2>&1 || fail "nity-calc --save (comma)"
build/windows-gui/host/cli/nity-calc --plate St4S --rivet St3N --force 150 --thickness 10 --per-row 3 \
  --kind cover --decimal-separator . --save "$second_file" >/dev/null 2>&1 || fail "nity-calc --save (second)"
wine explorer /desktop=nity,1280x1024 "C:\\Program Files\\nity\\nity.exe" "$(winepath -w "$comma_file")" \
  >"$work/comma.log" 2>&1 &
desk=$(wine_desktop)
if [ -n "$desk" ]; then
  calculate_and_copy window-comma-file-under-point "$work/copied-comma.txt"
  separator=. results_match "\",\" file under \".\"" "$work/copied-comma.txt" --input "$comma_file"
  check "\",\" file under \".\": the thickness read with \".\"" grep -qP '^Grubość blach.*\t8\.5$' "$work/copied-comma.txt"
  # A second start with a file passes it to this window and ends.
  status=0
  timeout 60 wine "C:\\Program Files\\nity\\nity.exe" "$(winepath -w "$second_file")" >"$work/second.log" 2>&1 ||
    status=$?
  check "the second start passed its file and ended (status $status)" test "$status" = 0
  check "one nity.exe runs" test "$(ps -eo args | grep -c '^C:\\Program Files\\nity\\nity\.exe')" = 1
  sleep 1
  calculate_and_copy window-second-file "$work/copied-second.txt"
  separator=. results_match "second file in the running window" "$work/copied-second.txt" --input "$second_file"
  check "second file: the grades" grep -qxF "$(printf 'Materiał blach\tSt4S')" "$work/copied-second.txt"
  keys alt+F4
else
  fail "opening a \",\" file under \".\" showed no window (see $work/comma.log)"
fi
sleep 2
wine reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null 2>&1

echo "== Uninstaller, silently"
wine "C:\\Program Files\\nity\\uninstall.exe" /S >/dev/null 2>&1 || true
for _ in $(seq 150); do [ -e "$instdir" ] || break; sleep 0.2; done
check "the install folder is gone" test ! -e "$instdir"
check "the shortcut is gone" test ! -e "$startmenu"
check "the Apps & Features entry is gone" sh -c "! wine reg query '$key' >/dev/null 2>&1"
gone() { ! present "$1"; }
for k in .nity nity.data 'MIME\Database\Content Type\application/x-nity+json'; do
  check "the file type's key $k is gone" gone "$classes\\$k"
done

# The checks of tools/windows/, each in a wine prefix of its own on this
# display, their counts added to these.
part() {
  local name=$1 log=$work/$1.log totals
  shift
  "$@" >"$log" 2>&1 || true
  totals=$(tail -1 "$log")
  if [[ $totals =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed$ ]]; then
    passed=$((passed + BASH_REMATCH[1]))
    failed=$((failed + BASH_REMATCH[2]))
    echo "  $name: $totals"
    grep '^FAILED' "$log" || true
  else
    fail "$name gave no result (see $log)"
  fi
}
echo "== The installer's choices on its command line, the settings kept or removed"
part installer-check bash tools/windows/installer-check.sh "$setup" build/windows-gui/installer-check "$DISPLAY"
echo "== Every page of the installer and the uninstaller, in Polish and in English"
part installer-shots bash tools/windows/installer-shots.sh "$setup" "$shots/installer" build/windows-gui/installer-shots \
  "$DISPLAY"
echo "== The window's text at 96, 120 and 144 pixels per inch, beside Linux's"
cmake --build build/windows-gui/host --target nity -j "$jobs" >/dev/null 2>&1 || true
cmake --build --preset windows-gui -j "$jobs" --target tst_fonts >>build/windows-gui/tests-build.log 2>&1 || true
part scale-check bash tools/windows/scale-check.sh build/windows-gui "$root" build/windows-gui/host/ui/nity "$shots/scale" \
  build/windows-gui/scale-check "$DISPLAY"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's text at 96, 120 and 144 pixels per inch under wine, on the
# windows platform (the system's own text rasteriser): tst_fonts measures the
# captions (their widths against the Linux window's, their ink against the
# regular face's) at each setting, and the shipped nity.exe is photographed
# beside the Linux window at the same scale: OUT/beside-96.png, -120, -144.
# Ends with one line: "N passed, M failed".
#   bash tools/windows/scale-check.sh BUILD ROOT LINUX_NITY OUT WORK_FOLDER DISPLAY
#   BUILD: the windows-gui build (its tst_fonts.exe), ROOT: the shipped files,
#   LINUX_NITY: the Linux build's nity, for the pictures beside.
set -euo pipefail
# A step that stops the script says which it was.
trap 'echo "scale-check.sh: line $LINENO stopped the check: $BASH_COMMAND" >&2' ERR
bash "$(dirname "$0")/../install-deps.sh" windows-gui
build=$(realpath "$1")
root=$(realpath "$2")
linux_nity=$(realpath "$3")
out=$(realpath -m "$4")
work=$5
here=$(cd "$(dirname "$0")" && pwd)
qt=$(bash "$here/../qt-windows.sh" --prefix)
rm -rf "$work" "$out" && mkdir -p "$work" "$out"
. "$here/wine-session.sh"
wine_session "$work" "$6"

# The screen's pixels per inch, as Display settings set them; read at start.
# A registry write right after the server was stopped may find it still going
# down: each is tried a few times.
pixels_per_inch() {
  local key try
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    for try in 1 2 3 4 5; do
      wine reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 && break
      [ "$try" -eq 5 ] && return 1
      sleep 1
    done
  done
  wineserver -k 2>/dev/null || true
}
# The program's window drawn on wine's desktop: its teal background in many pixels.
program_shown() {
  for _ in $(seq 150); do
    import -window root "$1" 2>/dev/null
    [ "$(convert "$1" -fill black +opaque '#008080' -fill white -opaque '#008080' -format '%[fx:int(mean*w*h)]' info:)" \
      -gt 100000 ] && return 0
    sleep 0.2
  done
  return 1
}

gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
tests_path="$(winepath -w "$qt/bin");$(winepath -w "$gcc_dlls");$(winepath -w /usr/x86_64-w64-mingw32/lib)"
for dpi in 96 120 144; do
  scale=$(awk -v d="$dpi" 'BEGIN { print d / 96 }')
  echo "== $dpi pixels per inch (scale $scale)"
  check "pixels per inch set to $dpi" pixels_per_inch "$dpi"
  (cd "$work" && WINEPATH=$tests_path timeout 300 wine "$build/tst_fonts.exe" -o "fonts-$dpi.txt,txt" \
    >"fonts-$dpi.log" 2>&1) || true
  totals=$(grep -a '^Totals:' "$work/fonts-$dpi.txt" 2>/dev/null || true)
  check "tst_fonts at $dpi: ${totals:-no result}" grep -qa ' 0 failed' <<<"${totals:-x}"
  grep -a '^FAIL!' "$work/fonts-$dpi.txt" 2>/dev/null | head -5 || true

  (cd "$root" && wine explorer /desktop=nity,1280x1024 nity.exe >/dev/null 2>&1 &)
  check "nity.exe shown at $dpi" program_shown "$work/window-$dpi.png"
  sleep 1
  import -window root "$work/window-$dpi.png" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  QT_SCALE_FACTOR=$scale bash "$here/../screenshot.sh" "$linux_nity" "$work/linux-$dpi.png" >/dev/null 2>&1 ||
    echo "(no Linux picture at $dpi)"
  # The window's top-left part, Windows' on the left, Linux's on the right,
  # each from the corner of its teal client area.
  size=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 460 * s, 450 * s }')
  for side in window linux; do
    corner=$(convert "$work/$side-$dpi.png" -fill black +opaque '#008080' -trim -format '+%[fx:page.x]+%[fx:page.y]' info: \
      2>/dev/null || echo +0+0)
    convert "$work/$side-$dpi.png" -crop "$size$corner" +repage "$work/$side.png" 2>/dev/null ||
      convert -size "$size" xc:gray "$work/$side.png"
  done
  montage "$work/window.png" "$work/linux.png" -tile 2x -geometry +4+4 "$out/beside-$dpi.png"
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

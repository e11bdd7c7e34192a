#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer and the portable .zip of the window and the calculator:
# builds preset windows-gui with the Qt of tools/qt-windows.sh (run that first),
# gathers nity.exe, nity-calc.exe, the printing module, the Qt and mingw DLLs
# they import and the two Qt plugins the window needs (and nothing else), checks
# that every DLL imported is either shipped or one of Windows' own, adds the
# licence and the third-party notices (and checks that they cover every file), and makes
#   build/windows-gui/package/nity-<version>-setup.exe   (NSIS)
#   build/windows-gui/package/nity-<version>-windows.zip
# The last line printed is the installer's path.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh windows-gui
qt=$(bash tools/qt-windows.sh --prefix)
if [ ! -f "$qt/nity-recipe" ]; then
  echo "No Qt for Windows in $qt: run bash tools/qt-windows.sh first" >&2
  exit 1
fi
jobs=${JOBS:-$(nproc)}

echo "== Building (preset windows-gui)"
cmake --preset windows-gui -DNITY_QT_WINDOWS="$qt" --log-level=WARNING >/dev/null
cmake --build --preset windows-gui -j "$jobs" --target nity nity-calc nity-print >build/windows-gui/build.log 2>&1 ||
  { grep -E -m 20 'error|Error' build/windows-gui/build.log; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows-gui/CMakeCache.txt)
out=build/windows-gui/package
root=$out/nity-$version
rm -rf "$out" && mkdir -p "$root/platforms" "$root/styles"
objdump=x86_64-w64-mingw32-objdump
strip=x86_64-w64-mingw32-strip
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
search=("$qt/bin" "$gcc_dlls" /usr/x86_64-w64-mingw32/lib)

cp build/windows-gui/nity.exe build/windows-gui/cli/nity-calc.exe build/windows-gui/ui/nity-print.dll "$root/"
cp "$qt/plugins/platforms/qwindows.dll" "$root/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$root/styles/"
# The plugins are looked for beside the program, never in a folder above it.
printf '[Paths]\nPrefix = .\nPlugins = .\n' >"$root/qt.conf"

# Every DLL imported by a shipped file, and theirs in turn: shipped when it is
# Qt's or mingw's, taken as Windows' own when it is found in neither.
imports() { "$objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
queue=("$root"/*.exe "$root"/*.dll "$root"/platforms/*.dll "$root"/styles/*.dll)
declare -A seen=()
system=()
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  for dll in $(imports "$file"); do
    key=${dll,,}
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    found=
    for dir in "${search[@]}"; do
      [ -f "$dir/$dll" ] && found=$dir/$dll && break
    done
    if [ -n "$found" ]; then
      cp "$found" "$root/"
      queue+=("$root/$dll")
    else
      system+=("$dll")
    fi
  done
done
# Windows' own DLLs, and the API sets the C run time is reached through.
for dll in "${system[@]}"; do
  case "${dll,,}" in
  kernel32.dll | user32.dll | gdi32.dll | shell32.dll | ole32.dll | oleaut32.dll | advapi32.dll | comdlg32.dll | \
    winspool.drv | imm32.dll | winmm.dll | ws2_32.dll | version.dll | uxtheme.dll | dwmapi.dll | shlwapi.dll | \
    netapi32.dll | userenv.dll | mpr.dll | authz.dll | setupapi.dll | wtsapi32.dll | d3d9.dll | d3d11.dll | \
    dxgi.dll | dwrite.dll | d2d1.dll | comctl32.dll | msvcrt.dll | api-ms-win-*.dll | rpcrt4.dll | bcrypt.dll | \
    ntdll.dll | shcore.dll | oleacc.dll | usp10.dll | secur32.dll | crypt32.dll | dnsapi.dll | iphlpapi.dll | \
    winhttp.dll) ;;
  *) echo "imported but neither shipped nor Windows' own: $dll" >&2; exit 1 ;;
  esac
done
"$strip" --strip-unneeded "$root"/*.exe "$root"/*.dll "$root"/platforms/*.dll "$root"/styles/*.dll

# The licences: the program's, and the notices of everything it carries, from
# Debian's copyright files (tools/windows/notices.py); then each shipped file
# must be covered by one of them. The installer's licence page shows both.
sed 's/$/\r/' LICENSE >"$root/LICENSE.txt"
python3 tools/windows/notices.py "$root" "$qt" "$root/THIRD-PARTY-NOTICES.txt"
python3 tools/notices-check.py --windows "$root" >"$out/notices-check.log" || { cat "$out/notices-check.log" >&2; exit 1; }
licence_page=$out/licence-page.txt
{ printf '\xef\xbb\xbf'; cat "$root/LICENSE.txt"; printf '\r\n'; sed '1s/^\xef\xbb\xbf//' "$root/THIRD-PARTY-NOTICES.txt"; } >"$licence_page"

# The NSIS lists: the files in, and the same files out again.
install_list=$out/install-files.nsh
uninstall_list=$out/uninstall-files.nsh
: >"$install_list"
: >"$uninstall_list"
for dir in . platforms styles; do
  windir='$INSTDIR'
  [ "$dir" = . ] || windir="\$INSTDIR\\$dir"
  echo "SetOutPath \"$windir\"" >>"$install_list"
  for file in "$root/$dir"/*; do
    [ -f "$file" ] || continue
    echo "File \"$(realpath "$file")\"" >>"$install_list"
    echo "Delete \"$windir\\$(basename "$file")\"" >>"$uninstall_list"
  done
done
echo "SetOutPath \"\$INSTDIR\"" >>"$install_list"

size_kb=$(du -sk "$root" | cut -f1)
setup=$out/nity-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSIZE_KB="$size_kb" \
  -DINSTALL_FILES="$(realpath "$install_list")" -DUNINSTALL_FILES="$(realpath "$uninstall_list")" \
  -DICON="$(realpath build/windows-gui/resources/nity.ico)" -DOUTFILE="$(realpath -m "$setup")" \
  -DLICENCE_PAGE="$(realpath "$licence_page")" \
  tools/windows/nity.nsi >"$out/makensis.log" || { cat "$out/makensis.log"; exit 1; }

(cd "$out" && cmake -E tar cf "nity-$version-windows.zip" --format=zip "nity-$version")

echo "Files ($(find "$root" -type f | wc -l), $((size_kb / 1024)) MB unpacked):"
(cd "$root" && find . -type f | sed 's|^\./|  |' | sort)
echo "Portable: $out/nity-$version-windows.zip ($(du -h "$out/nity-$version-windows.zip" | cut -f1))"
echo "Installer size: $(du -h "$setup" | cut -f1)"
echo "$setup"

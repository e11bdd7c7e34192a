#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installer's choices made on the command line, as its pages make them,
# under wine in a prefix of this check's own:
#  1. Polish wine locale, no language given: installed in Polish (the
#     uninstaller's language recorded), just for this user (/CurrentUser), with
#     the desktop shortcut (/DESKTOP): the files with their licence and notices
#     (tools/notices-check.py), both shortcuts, the entry and the file type in HKCU;
#  2. the user's settings written, then uninstalled silently: everything the
#     installer made is gone, the settings are kept;
#  3. English asked for on a Polish system (/LANG=en), for all users, without
#     the desktop shortcut: in Program Files, HKLM, English recorded, no desktop
#     shortcut; an English wine locale picks English by itself;
#  4. uninstalled with /RemoveSettings: the settings are gone too;
#  5. a folder given with /D= is the one installed into.
# Ends with one line: "N passed, M failed".
#   bash tools/windows/installer-check.sh SETUP.exe WORK_FOLDER DISPLAY
set -euo pipefail
bash "$(dirname "$0")/../install-deps.sh" windows-gui
setup=$(realpath "$1")
work=$2
display=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$setup")/$(basename "$setup" -setup.exe)  # the files the installer holds
rm -rf "$work" && mkdir -p "$work"
. "$here/wine-session.sh"
wine_session "$work" "$display"

has() { grep -qF "$2" <<<"$1"; }

user=$WINEPREFIX/drive_c/users/$(id -un)
settings=$user/AppData/Local/nity/nity.conf
shipped=$( (cd "$root" && find . -type f | LC_ALL=C sort) )
installed_files() { (cd "$1" 2>/dev/null && find . -type f ! -name uninstall.exe | LC_ALL=C sort) || true; }
# Waits for an uninstaller, which runs on as a copy of itself, to have removed its folder.
gone_in_time() { for _ in $(seq 150); do [ -e "$1" ] || return 0; sleep 0.2; done; return 1; }
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\nity'
link="Połączenia nitowe.lnk"

echo "== Polish system, just for me, with the desktop shortcut"
wine_locale pl_PL.UTF-8
wine "$setup" /S /CurrentUser /DESKTOP >/dev/null 2>&1 || true
mine=$user/AppData/Local/Programs/nity
check "installed into the user's programs folder" test "$(installed_files "$mine")" = "$shipped"
check "the uninstaller is there" test -f "$mine/uninstall.exe"
check "the licence and the notices cover every installed file" \
  python3 "$here/../notices-check.py" --windows "$mine"
check "the Start-menu shortcut" test -f "$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$link"
check "the desktop shortcut" test -f "$user/Desktop/$link"
entry=$(wine_key "HKCU\\$uninstall_key")
check "the entry in HKCU" has "$entry" '"DisplayName"="Połączenia nitowe"'
check "Polish recorded for the uninstaller" has "$entry" '"Language"=dword:00000415'
check "nothing in HKLM" test -z "$(wine_key "HKLM\\$uninstall_key")"
check "the file type in HKCU" has "$(wine_key 'HKCU\Software\Classes\.nity')" '@="nity.data"'

echo "== Uninstalled, the settings kept"
# What the program writes once the user has chosen a language and saved a case.
mkdir -p "$(dirname "$settings")"
printf '[General]\r\nlanguage=en\r\n\r\n[data]\r\nfolder=C:/users/Public\r\n' >"$settings"
wine "$mine/uninstall.exe" /S >/dev/null 2>&1 || true
check "the folder is gone" gone_in_time "$mine"
check "the Start-menu shortcut is gone" test ! -e "$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$link"
check "the desktop shortcut is gone" test ! -e "$user/Desktop/$link"
check "the entry is gone" test -z "$(wine_key "HKCU\\$uninstall_key")"
check "the file type is gone" test -z "$(wine_key 'HKCU\Software\Classes\.nity')"
check "the settings are kept" test -f "$settings"

echo "== English asked for, all users, no desktop shortcut"
wine "$setup" /S /LANG=en /AllUsers >/dev/null 2>&1 || true
all="$WINEPREFIX/drive_c/Program Files/nity"
check "installed into Program Files" test "$(installed_files "$all")" = "$shipped"
entry=$(wine_key "HKLM\\$uninstall_key")
check "the entry in HKLM" has "$entry" '"InstallLocation"="C:\\Program Files\\nity"'
check "English recorded for the uninstaller" has "$entry" '"Language"=dword:00000409'
check "the Start-menu shortcut for all users" \
  test -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$link"
check "no desktop shortcut" test ! -e "$WINEPREFIX/drive_c/users/Public/Desktop/$link"

echo "== Uninstalled with the settings"
wine "$all/uninstall.exe" /S /RemoveSettings >/dev/null 2>&1 || true
check "the folder is gone" gone_in_time "$all"
check "the entry is gone" test -z "$(wine_key "HKLM\\$uninstall_key")"
check "the settings are gone" test ! -e "$settings"
check "the settings folder is gone" test ! -e "$(dirname "$settings")"

echo "== English system, no language given"
wine_locale en_US.UTF-8
wine "$setup" /S /CurrentUser >/dev/null 2>&1 || true
check "English recorded for the uninstaller" has "$(wine_key "HKCU\\$uninstall_key")" '"Language"=dword:00000409'
check "no desktop shortcut unless asked" test ! -e "$user/Desktop/$link"
wine "$mine/uninstall.exe" /S >/dev/null 2>&1 || true
check "uninstalled again" gone_in_time "$mine"

echo "== A folder of one's own (/D=)"
wine "$setup" /S /CurrentUser '/D=C:\Programy\Połączenia' >/dev/null 2>&1 || true
chosen="$WINEPREFIX/drive_c/Programy/Połączenia"
check "installed into the folder given" test "$(installed_files "$chosen")" = "$shipped"
wine "$chosen/uninstall.exe" /S >/dev/null 2>&1 || true
check "uninstalled from it" gone_in_time "$chosen"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

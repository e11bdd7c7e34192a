# SPDX-License-Identifier: MIT
# Sourced by the Windows checks: a wine prefix of the check's own, on its own
# virtual display, that writes nothing outside the folder it is given.
#   . tools/windows/wine-session.sh
#   wine_session FOLDER DISPLAY     the prefix in FOLDER/prefix, on DISPLAY (Xvfb
#                                   started there unless it is served already)
#   wine_locale LANG                the locale the next wine programs start in
#   check WHAT COMMAND...           runs COMMAND, counted in $passed or $failed
#                                   ("FAILED: WHAT" said when it fails)
# The session ends (wineserver and Xvfb stopped) when the shell exits.

wine_session() {
  local folder=$1
  mkdir -p "$folder/home"
  folder=$(realpath "$folder")
  # The prefix's Desktop and Documents are links into HOME: a home inside the
  # folder keeps the shortcuts an installer makes there.
  export HOME=$folder/home
  export WINEPREFIX=$folder/prefix WINEDEBUG=-all WINEARCH=win64
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
  export XDG_DATA_HOME=$folder/xdg/data XDG_CONFIG_HOME=$folder/xdg/config
  export DISPLAY=$2
  unset WAYLAND_DISPLAY
  # A display already served (the caller's check) is shared, otherwise started.
  wine_xvfb=
  if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    wine_xvfb=$!
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
  fi
  trap 'wineserver -k 2>/dev/null || true; [ -z "$wine_xvfb" ] || kill "$wine_xvfb" 2>/dev/null || true' EXIT
  # The Polish and English locales wine can start in, compiled into the folder
  # from the locales package's sources (glibc finds them through LOCPATH).
  export LOCPATH=$folder/locale
  mkdir -p "$LOCPATH"
  local locale
  for locale in pl_PL en_US; do
    [ -d "$LOCPATH/$locale.UTF-8" ] || localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8"
  done
  wineserver -k 2>/dev/null || true  # this prefix is the check's own
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1 || true
  fi
  cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  wineserver -p || true
}

# Wine takes the user's language and regional settings from the locale it
# starts with (pl_PL.UTF-8 or en_US.UTF-8); a new locale needs a new wineserver.
wine_locale() {
  wineserver -k 2>/dev/null || true
  export LANG=$1 LC_ALL=$1
  wineserver -p || true
}

# A key of the registry as text: the values one a line, the Polish letters kept.
wine_key() {
  local file=$WINEPREFIX/drive_c/key.reg
  rm -f "$file"
  wine reg export "$1" 'C:\key.reg' /y >/dev/null 2>&1 || true
  iconv -f UTF-16LE -t UTF-8 "$file" 2>/dev/null | tr -d '\r' || true
}

passed=0
failed=0
check() { local what=$1; shift; if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $what"; fi; }

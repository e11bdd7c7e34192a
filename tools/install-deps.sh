#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need, when missing.
#   bash tools/install-deps.sh [--screenshots] [--package] [--windows]
# As root it runs apt-get itself, otherwise through sudo.
set -euo pipefail

# Build and tests; fonts-liberation gives the fonts compiled into the program,
# desktop-file-utils and appstream check the installed desktop entry and metainfo,
# poppler-utils reads back the PDF reports, nlohmann-json3-dev writes and reads JSON;
# shared-mime-info, xdg-utils and libglib2.0-bin tell the data files' type; qt6-l10n-tools
# builds the English catalogue (lrelease) and checks it (lupdate), qt6-translations-l10n gives Qt's own
# translations of its dialogs, compiled into the program.
packages=(cmake g++ make qt6-base-dev qt6-l10n-tools qt6-translations-l10n libgtest-dev libgmock-dev
           libbenchmark-dev nlohmann-json3-dev fonts-liberation desktop-file-utils appstream poppler-utils
           shared-mime-info xdg-utils libglib2.0-bin)
# The web page's build (emscripten, node) and its browser tests (Chromium, its driver, Selenium).
packages+=(python3 emscripten nodejs chromium chromium-driver python3-selenium)
for option in "$@"; do
  case "$option" in
  --screenshots) packages+=(xvfb xauth xdotool imagemagick openbox) ;;
  --package) packages+=(dpkg-dev file) ;;  # CPack's DEB generator: dpkg-shlibdeps, file
  # Qt for Windows from Debian's source (qt-windows.sh), nity.exe, its installer and its checks under wine.
  --windows) packages+=(g++-mingw-w64-x86-64-posix googletest ninja-build dpkg-dev perl nsis wine wine64
                        xvfb xauth xdotool xclip imagemagick) ;;
  *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

exec bash "$(dirname "$0")/apt-install.sh" "${packages[@]}"

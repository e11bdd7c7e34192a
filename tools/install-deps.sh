#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages the build, the tests and the program need, when missing.
#   bash tools/install-deps.sh [--screenshots] [--package] [--windows]
# As root it runs apt-get itself, otherwise through sudo.
set -euo pipefail

# Building and running the window and the calculator; fonts-liberation gives the
# fonts compiled into the program, nlohmann-json3-dev the JSON of the calculator
# and of the data files, libxcb1-dev keeps the formulas window off the taskbar on X11;
# qt6-l10n-tools builds the English catalogue (lrelease; lupdate checks it in the
# tests), qt6-translations-l10n gives Qt's own translations of its dialogs, compiled in.
run=(cmake g++ make qt6-base-dev nlohmann-json3-dev fonts-liberation libxcb1-dev qt6-l10n-tools
     qt6-translations-l10n)
# The tests and benchmarks: desktop-file-utils and appstream check the installed
# desktop entry and metainfo, poppler-utils reads back the PDF reports, locales
# lets the tests build locales of their own; shared-mime-info, xdg-utils and
# libglib2.0-bin tell the data files' type; qt6-base-private-dev lets the window
# tests deliver input as the desktop does.
tests=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream poppler-utils locales
       shared-mime-info xdg-utils libglib2.0-bin qt6-base-private-dev)
# The web page's build (emscripten, node) and its browser tests (Chromium, its driver, Selenium).
web=(python3 emscripten nodejs chromium chromium-driver python3-selenium)
# Screenshots on a virtual screen (tools/screenshot.sh).
screenshots=(xvfb xauth xdotool imagemagick openbox)
# CPack's DEB generator (dpkg-shlibdeps, file) and the package's check.
package=(dpkg-dev file lintian)

packages=("${run[@]}")
full=true
extra=()
for option in "$@"; do
  case "$option" in
  --run) full=false ;;
  --screenshots) extra+=("${screenshots[@]}") ;;
  --package) extra+=("${package[@]}") ;;
  # Qt for Windows from Debian's source (qt-windows.sh), nity.exe, its installer and its checks under wine.
  --windows) extra+=(g++-mingw-w64-x86-64-posix googletest ninja-build dpkg-dev perl nsis wine wine64
                     xvfb xauth xdotool xclip imagemagick) ;;
  *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done
$full && packages+=("${tests[@]}" "${web[@]}" "${package[@]}")
packages+=(${extra[@]+"${extra[@]}"})

exec bash "$(dirname "$0")/apt-install.sh" "${packages[@]}"

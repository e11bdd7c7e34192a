#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Qt for 64-bit Windows, cross-built with mingw-w64 from Debian's own qt6-base
# source package (the same version as the host's Qt tools), into a cache folder
# outside the work tree:
#   [JOBS=N] bash tools/qt-windows.sh   builds when the cache is missing or stale
#   bash tools/qt-windows.sh --prefix   prints the cache folder and builds nothing
# Only what the program needs is built: Core, Gui, Widgets, PrintSupport, Test,
# Network without SSL (local sockets), the windows and offscreen platform
# plugins and the windowsvista style.
# The cache carries a hash of this recipe (the source version, the compiler's
# version, the toolchain file, the patches and the configure switches); a
# different hash rebuilds it. A lock on the cache makes a second build wait for
# the first and then find the cache ready.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

version=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || true)
upstream=${version%%+*}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/nity
prefix=$cache/qt-${upstream:-6.4.2}-mingw
if [ "${1:-}" = "--prefix" ]; then
  echo "$prefix"
  exit 0
fi

# Host Qt tools (moc, rcc, uic) serve the cross build; apt-get source and
# dpkg-source fetch and unpack the source; perl runs Qt's header generator.
bash tools/install-deps.sh qt-windows
version=$(dpkg-query -W -f='${Version}' libqt6core6)
upstream=${version%%+*}
prefix=$cache/qt-$upstream-mingw

# The configure switches, and why each:
# - QT_HOST_PATH: moc, rcc, uic and the CMake host helpers come from the host's
#   Qt of the same version.
# - FEATURE_system_*=OFF: the bundled zlib, libpng, freetype, harfbuzz, pcre2 and
#   double-conversion go into the Qt DLLs; nothing comes from the mingw root.
# - FEATURE_tabletevent=OFF: Debian's source package drops src/3rdparty/wintab.
# - OpenGL off, and its dynamic variant with it (FEATURE_opengl=OFF alone keeps it).
# - Direct2D stays on: Qt 6.4 builds its DirectWrite font engine only with it,
#   and PrintSupport links to that engine whenever DirectWrite is on.
# - Network for its local sockets (named pipes on Windows), without any TLS
#   backend (neither OpenSSL nor Schannel), proxies' libraries or Brotli.
# - No SQL, D-Bus, XML, Concurrent, JPEG: the program uses none of them.
# - No shared-library static run time: the Qt DLLs and the program share one
#   libstdc++-6.dll, libgcc_s_seh-1.dll and libwinpthread-1.dll.
config=(
  -DCMAKE_EXE_LINKER_FLAGS=
  -DCMAKE_BUILD_TYPE=Release
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_jpeg=OFF
  -DFEATURE_tabletevent=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_network=ON -DINPUT_openssl=no -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF -DFEATURE_ssl=OFF
  -DFEATURE_dtls=OFF -DFEATURE_ocsp=OFF -DFEATURE_libproxy=OFF -DFEATURE_gssapi=OFF -DFEATURE_brotli=OFF
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_printsupport=ON -DFEATURE_testlib=ON
)
shopt -s nullglob
patches=(tools/qt-windows/*.patch)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
recipe=$( (echo "$version"; echo "$compiler"; printf '%s\n' "${config[@]}"
          cat cmake/mingw-w64-x86_64.cmake "${patches[@]}") | sha256sum | cut -c1-16)
ready() { [ -f "$prefix/nity-recipe" ] && [ "$(cat "$prefix/nity-recipe")" = "$recipe" ]; }

mkdir -p "$cache"
exec 9>"$prefix.lock"
if ! flock -n 9; then
  echo "== Waiting for the other build of $prefix"
  flock 9
fi
if ready; then
  echo "Qt $upstream for Windows is ready in $prefix (recipe $recipe)"
  exit 0
fi

start=$(date +%s)
work=$cache/qt-$upstream-mingw-work
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts"

# A private sources list and private index and cache folders: the machine's
# apt configuration stays as it is. apt checks the signed Release files and
# then the sums of every downloaded file against them.
cat >"$work/apt/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_private=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/parts"
             -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
             -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")
echo "== Fetching qt6-base $version (source)"
apt-get "${apt_private[@]}" -qq update
(cd "$work" && apt-get "${apt_private[@]}" -qq source --download-only "qt6-base=$version")
dsc=$(ls "$work"/qt6-base_*.dsc)
# Unpacks and applies Debian's own patches; the hashes were checked by apt.
dpkg-source --no-check -x "$dsc" "$work/src" >/dev/null

for patch in "${patches[@]}"; do
  echo "== Applying $(basename "$patch")"
  patch -d "$work/src" -p1 --quiet <"$patch"
done

echo "== Configuring"
cmake -S "$work/src" -B "$work/build" -G Ninja --log-level=WARNING \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${config[@]}" >"$work/configure.log" 2>&1 || { tail -40 "$work/configure.log"; exit 1; }

echo "== Building (log: $work/build.log)"
jobs=${JOBS:-$(nproc)}
nice cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || { grep -E -m 20 'error|FAILED' "$work/build.log"; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -20 "$work/install.log"; exit 1; }
echo "$recipe" >"$prefix/nity-recipe"
rm -rf "$work"

took=$(( $(date +%s) - start ))
echo "Qt $upstream for Windows built in $((took / 60)) min $((took % 60)) s ($jobs jobs) into $prefix ($(du -sh "$prefix" | cut -f1))"

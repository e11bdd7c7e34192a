#!/bin/sh
# Checks of what an installation holds, run from ctest:
#   installed.sh CHECK BUILD_DIR SOURCE_DIR VERSION LIBDIR
# CHECK: versions, files, desktop, mime, metainfo, manpages. Exit status 77: skipped
# (a checking tool is not installed).
set -eu
check=$1 build=$2 source=$3 version=$4 libdir=$5
nity=$build/ui/nity
calc=$build/cli/nity-calc

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

# Installs into a fresh DESTDIR under /usr, as the package does.
install_tree() {
    dest=$(mktemp -d)
    trap 'rm -rf "$dest"' EXIT
    DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
    root=$dest/usr
}

case "$check" in
versions)
    # Answered without a display: with the X11 platform and no X server, making
    # a window would abort the program.
    for program in "$nity" "$calc"; do
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --version) ||
            fail "$program --version exited with $?"
        [ "$out" = "nity $version" ] || fail "$program --version printed '$out'"
    done
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$nity" --ignored --help) ||
        fail "nity --help exited with $?"
    case "$out" in "Usage: nity "*) ;; *) fail "nity --help printed '$out'" ;; esac
    ;;
files)
    install_tree
    expected="bin/nity
bin/nity-calc
$libdir/nity/libnity-print.so
share/applications/nity.desktop
share/icons/hicolor/128x128/apps/nity.png
share/icons/hicolor/16x16/apps/nity.png
share/icons/hicolor/256x256/apps/nity.png
share/icons/hicolor/32x32/apps/nity.png
share/icons/hicolor/48x48/apps/nity.png
share/icons/hicolor/64x64/apps/nity.png
share/man/man1/nity-calc.1
share/man/man1/nity.1
share/man/man5/nity.5
share/metainfo/pl.nity.nity.metainfo.xml
share/mime/packages/nity.xml"
    found=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    [ "$found" = "$expected" ] || fail "installed files differ:
$(printf '%s\n' "$expected" >"$dest/expected"; printf '%s\n' "$found" | diff "$dest/expected" - || true)"
    [ -x "$root/bin/nity" ] && [ -x "$root/bin/nity-calc" ] || fail "the programs are not executable"
    # The window finds its printing module through its run path, relative to itself.
    runpath=$(readelf -d "$root/bin/nity" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')
    case ":$runpath:" in *":\$ORIGIN/../$libdir/nity:"*) ;; *) fail "the installed nity's run path is '$runpath'" ;; esac
    [ -f "$root/bin/../$libdir/nity/libnity-print.so" ] || fail "the printing module is not in the run path"
    ;;
desktop)
    command -v desktop-file-validate >/dev/null || skip "desktop-file-validate is not installed (desktop-file-utils)"
    install_tree
    entry=$root/share/applications/nity.desktop
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate warns: $out"
    # The entry starts what is installed beside it, with the icon installed beside it.
    grep -qx 'Exec=nity %f' "$entry" && [ -x "$root/bin/nity" ] || fail "Exec does not name the installed program"
    grep -qx 'MimeType=application/x-nity+json;' "$entry" || fail "the entry does not open the data files"
    grep -qx 'Icon=nity' "$entry" && [ -f "$root/share/icons/hicolor/48x48/apps/nity.png" ] || fail "Icon is not installed"
    # The window's WM_CLASS is the application name, which follows the executable's name.
    grep -qx 'StartupWMClass=nity' "$entry" || fail "StartupWMClass is not the installed program's window class"
    ;;
mime)
    # The desktop knows a data file by its name and, named otherwise, by its
    # content; through GLib's reading of the shared-mime-info database.
    for tool in update-mime-database xdg-mime gio; do
        command -v $tool >/dev/null || skip "$tool is not installed (shared-mime-info, xdg-utils, libglib2.0-bin)"
    done
    install_tree
    update-mime-database "$root/share/mime"
    "$calc" --force 100 --thickness 8 --per-row 2 --plate St3S --rivet St3N --save "$dest/case.nity" >/dev/null
    cp "$dest/case.nity" "$dest/case-without-suffix"
    printf '100\t8\t2\tSt3S\tSt3N\tlap\n' | "$calc" --batch --format json | sed 's/^{"input":\(.*\),"kr":{.*/\1/' >"$dest/line"
    printf '{"format": "other"}\n' >"$dest/other-json"
    mkdir -p "$dest/home"
    filetype() {
        env XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$dest/home" XDG_DATA_DIRS="$root/share:/usr/share" \
            xdg-mime query filetype "$dest/$1"
    }
    for file in case.nity case-without-suffix line; do
        type=$(filetype $file)
        [ "$type" = application/x-nity+json ] || fail "xdg-mime says $file is '$type'"
    done
    type=$(filetype other-json)
    [ "$type" != application/x-nity+json ] || fail "xdg-mime takes another JSON file for a data file"
    grep -q '<icon name="nity"/>' "$root/share/mime/packages/nity.xml" || fail "the data files have no icon"
    ;;
metainfo)
    command -v appstreamcli >/dev/null || skip "appstreamcli is not installed (appstream)"
    install_tree
    appstreamcli validate --no-net "$root/share/metainfo/pl.nity.nity.metainfo.xml" ||
        fail "appstreamcli rejects the metainfo"
    grep -q "<release version=\"$version\"" "$root/share/metainfo/pl.nity.nity.metainfo.xml" ||
        fail "the metainfo has no release $version"
    ;;
manpages)
    # Every option a program names in its --help has its entry in its page.
    for pair in "nity:$nity" "nity-calc:$calc"; do
        page=$source/resources/man/${pair%%:*}.1
        for option in $("${pair#*:}" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
            escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
            grep -q -- "$escaped" "$page" || fail "$page does not describe $option"
        done
        grep -q "^\.TH .*\"nity $version\"" "$page" || fail "$page is not for version $version"
    done
    if command -v man >/dev/null; then
        for page in "$source"/resources/man/*.[15]; do
            out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man: $page"
            [ -z "$out" ] || fail "man warns on $page: $out"
        done
    fi
    ;;
*) fail "unknown check $check" ;;
esac
echo "ok: $check"

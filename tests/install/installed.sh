#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks of what an installation holds, run from ctest:
#   installed.sh CHECK BUILD_DIR SOURCE_DIR VERSION LIBDIR
# CHECK: versions, files, desktop, mime, metainfo, manpages, examples, separator,
# nodisplay, package. Exit status 77: skipped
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
share/doc/nity/changelog.gz
share/doc/nity/copyright
share/icons/hicolor/128x128/apps/nity.png
share/icons/hicolor/16x16/apps/nity.png
share/icons/hicolor/256x256/apps/nity.png
share/icons/hicolor/32x32/apps/nity.png
share/icons/hicolor/48x48/apps/nity.png
share/icons/hicolor/64x64/apps/nity.png
share/man/man1/nity-calc.1.gz
share/man/man1/nity.1.gz
share/man/man5/nity.5.gz
share/metainfo/pl.nity.nity.metainfo.xml
share/mime/packages/nity.xml"
    found=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    [ "$found" = "$expected" ] || fail "installed files differ:
$(printf '%s\n' "$expected" >"$dest/expected"; printf '%s\n' "$found" | diff "$dest/expected" - || true)"
    [ -x "$root/bin/nity" ] && [ -x "$root/bin/nity-calc" ] || fail "the programs are not executable"
    # The window finds its printing module through its run path, relative to itself.
    runpath=$(readelf -d "$root/bin/nity" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')
    [ "$runpath" = "\$ORIGIN/../$libdir/nity" ] || fail "the installed nity's run path is '$runpath'"
    for binary in bin/nity-calc "$libdir/nity/libnity-print.so"; do
        ! readelf -d "$root/$binary" | grep -q 'R.*PATH' || fail "$binary has a run path"
    done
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
    # They open with the installed program, and GLib gives them its icon.
    command -v update-desktop-database >/dev/null || skip "update-desktop-database is not installed (desktop-file-utils)"
    update-desktop-database "$root/share/applications"
    default=$(env XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$dest/home" XDG_DATA_DIRS="$root/share:/usr/share" \
        xdg-mime query default application/x-nity+json)
    [ "$default" = nity.desktop ] || fail "the data files open with '$default', not nity.desktop"
    icon=$(env XDG_DATA_HOME="$dest/home" XDG_DATA_DIRS="$root/share:/usr/share" gio info "$dest/case.nity" |
        sed -n 's/^ *standard::icon: //p')
    case "$icon" in *nity*) ;; *) fail "the data file's icon is '$icon'" ;; esac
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
        [ -f "$page" ] || page=$build/resources/man/${pair%%:*}.1  # written with its examples
        for option in $("${pair#*:}" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
            escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
            grep -q -- "$escaped" "$page" || fail "$page does not describe $option"
        done
        grep -q "^\.TH .*\"nity $version\"" "$page" || fail "$page is not for version $version"
    done
    if command -v man >/dev/null; then
        for page in "$source"/resources/man/*.[15] "$build"/resources/man/*.1; do
            out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man: $page"
            [ -z "$out" ] || fail "man warns on $page: $out"
        done
    fi
    ;;
examples)
    # Each example of nity-calc's page, run again, writes what the page shows.
    page=$build/resources/man/nity-calc.1
    [ -f "$page" ] || fail "no generated page $page"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    unroff() { sed -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" -e 's/^\\&//' -e 's/\\e/\\/g'; }
    awk '/^\.EX$/ { n++; next } /^\.EE$/ { n = n "-done"; next } n !~ /done$/ && n { print > ("'"$work"'/" n) }' "$page"
    count=0
    for block in "$work"/*; do
        unroff <"$block" >"$block.shown"
        command=$(head -n 1 "$block.shown")
        case "$command" in '$ '*) ;; *) fail "an example does not start with a command: $command" ;; esac
        tail -n +2 "$block.shown" >"$block.expected"
        (cd "$work" && PATH=$build/cli:$PATH LC_ALL=C sh -c "${command#\$ }") >"$block.out" || fail "example failed: $command"
        case "$command" in *"--format json"*) sed -i 's/},/},\n /g' "$block.out" ;; esac
        diff "$block.expected" "$block.out" >"$block.diff" || fail "example differs from the program: $command
$(cat "$block.diff")"
        count=$((count + 1))
    done
    [ "$count" -ge 4 ] || fail "only $count examples found in $page"
    ;;
package)
    # The .deb: licence, changelog, compressed pages, no maintainer scripts (so a
    # removal leaves nothing behind: no conffiles either), the maintainer set once;
    # then lintian --pedantic with no error or warning.
    command -v dpkg-shlibdeps >/dev/null || skip "dpkg-shlibdeps is not installed (dpkg-dev)"
    grep -qx 'CMAKE_BUILD_TYPE:STRING=Debug' "$build/CMakeCache.txt" &&
        skip "the package is made from an optimised build (tools/package.sh: the release build)"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
    deb=$(ls "$work"/nity_*.deb)
    dpkg-deb -R "$deb" "$work/tree"
    for f in usr/share/doc/nity/copyright usr/share/doc/nity/changelog.gz usr/share/man/man1/nity.1.gz usr/share/man/man1/nity-calc.1.gz \
        usr/share/man/man5/nity.5.gz; do
        [ -f "$work/tree/$f" ] || fail "the package lacks $f"
    done
    extra=$(ls "$work/tree/DEBIAN" | grep -vx 'control\|md5sums' || true)
    [ -z "$extra" ] || fail "the package has maintainer files: $extra"
    maintainer=$(sed -n 's/^NITY_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
    grep -qxF "Maintainer: $maintainer" "$work/tree/DEBIAN/control" || fail "the control file's maintainer is not '$maintainer'"
    zcat "$work/tree/usr/share/doc/nity/changelog.gz" | grep -qF " -- $maintainer  " || fail "the changelog's maintainer is not '$maintainer'"
    zcat "$work/tree/usr/share/doc/nity/changelog.gz" | head -n 1 | grep -qF "nity ($version)" || fail "the changelog is not for $version"
    grep -q '^Depends: .*libqt6widgets6' "$work/tree/DEBIAN/control" || fail "no dependencies found: $(cat "$work/tree/DEBIAN/control")"
    # apt would install it here, its dependencies met (a simulation: nothing is installed).
    if command -v apt-get >/dev/null; then
        out=$(apt-get install -s --no-install-recommends "$deb" 2>&1) || fail "apt-get would not install the package: $out"
    fi
    command -v lintian >/dev/null || skip "lintian is not installed; the package itself is as it should be"
    lintian --pedantic --display-info "$deb" >"$work/lintian.txt" 2>&1 || true
    ! grep -E '^[EW]: ' "$work/lintian.txt" || fail "lintian: $(cat "$work/lintian.txt")"
    # The one note left: "Autor" is the Polish word in the About box.
    other=$(grep -E '^[IPX]: ' "$work/lintian.txt" | grep -v 'spelling-error-in-binary Autor Author' || true)
    [ -z "$other" ] || fail "lintian notes: $other"
    ;;
nodisplay)
    # Without a usable display the window says so in one line and ends with status 1.
    for display in "" ":77"; do
        status=0
        err=$(env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb "$nity" 2>&1 >/dev/null) || status=$?
        [ "$status" = 1 ] || fail "nity with DISPLAY='$display' ended with $status: $err"
        [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || fail "nity with DISPLAY='$display' wrote more than one line: $err"
        case "$err" in "nity: no display could be opened "*"; set DISPLAY or WAYLAND_DISPLAY") ;;
        *) fail "nity with DISPLAY='$display' said: $err" ;; esac
    done
    ;;
separator)
    # A locale whose decimal point cannot be used: nity-calc stops and names
    # --decimal-separator, the window takes "." and says why on stderr.
    command -v localedef >/dev/null || skip "localedef is not installed (libc-bin)"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    for pair in "tab:<U0009>" "seven:<U0037>" "comma:<U002C>"; do
        printf 'LC_NUMERIC\ndecimal_point "%s"\nthousands_sep ""\ngrouping -1\nEND LC_NUMERIC\n' "${pair#*:}" >"$work/${pair%%:*}.src"
        # -c: written despite the warnings for the categories left out
        localedef -c -f UTF-8 -i "$work/${pair%%:*}.src" "$work/${pair%%:*}.UTF-8" >/dev/null 2>&1 || true
        [ -f "$work/${pair%%:*}.UTF-8/LC_NUMERIC" ] ||
            skip "localedef cannot build a test locale (the locales package gives its UTF-8 character map)"
    done
    case_a="--plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2"
    out=$(LOCPATH=$work LC_ALL=comma.UTF-8 "$calc" $case_a 2>"$work/err") ||
        fail "nity-calc in a comma locale exited with $?: $(cat "$work/err")"
    case "$out" in *"	120,17"*) ;; *) fail "the comma locale's separator is not used: $out" ;; esac
    for locale in tab seven; do
        status=0
        LOCPATH=$work LC_ALL=$locale.UTF-8 "$calc" $case_a 2>"$work/err" >/dev/null || status=$?
        err=$(head -n 1 "$work/err")  # a sanitizer's summary may follow
        [ "$status" = 2 ] || fail "nity-calc with the $locale locale exited with $status: $(cat "$work/err")"
        case "$err" in "nity-calc: the locale's decimal separator '"*"' cannot be used; give one with --decimal-separator (see --help)") ;;
        *) fail "nity-calc with the $locale locale said: $err" ;; esac
        out=$(LOCPATH=$work LC_ALL=$locale.UTF-8 "$calc" $case_a --decimal-separator , 2>"$work/err") ||
            fail "--decimal-separator does not take over: $(cat "$work/err")"
    done
    # The window runs on; it is ended once its line is there (or after 30 s).
    LOCPATH=$work LC_ALL=tab.UTF-8 QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work "$nity" 2>"$work/err" &
    window=$!
    line="nity: the locale's decimal separator '\x09' cannot be used; \".\" is used instead"
    for _ in $(seq 300); do
        grep -qxF "$line" "$work/err" && break
        kill -0 "$window" 2>/dev/null || break
        sleep 0.1
    done
    kill "$window" 2>/dev/null || fail "nity ended by itself: $(cat "$work/err")"
    wait "$window" || true
    grep -qxF "$line" "$work/err" || fail "nity gave no reason for its separator: $(cat "$work/err")"
    ;;
*) fail "unknown check $check" ;;
esac
echo "ok: $check"

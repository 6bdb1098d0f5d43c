#!/usr/bin/env bash
# The package as a user gets it: its control fields, every file in the place Debian and the
# desktops look for it, and the unpacked program running on the system's libraries alone.
# Where the test runs as root in a throw-away system (CI=true, or DIR5_SYSTEM_INSTALL_TEST=1),
# it also installs the package with apt-get, runs it from the PATH and purges it again, which
# must leave no file of it behind. check_install.sh 'PACKAGE-GLOB' VERSION TEST-DATA-FOLDER.
set -euo pipefail
shopt -s nullglob
debs=($1)
version=$2
data=$3
name=vesk-vaz-calculator
fail() {
    echo "FAIL: $*"
    exit 1
}
[ ${#debs[@]} -eq 1 ] || fail "not one package but ${#debs[@]} match $1"
deb=$(realpath "${debs[0]}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = $name ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the project is $version"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
field Maintainer | grep -q -E '^[^<]+ <[^@ ]+@[^@ ]+>$' || fail "Maintainer: $(field Maintainer)"
field Depends | grep -q -E '(^|, )libqt6widgets6 ' || fail "Depends lacks Qt: $(field Depends)"
[ "$(field Description | wc -l)" -ge 5 ] || fail "no long description: $(field Description)"
# The desktop and MIME databases are the system's triggers' business, not scripts of ours.
dpkg-deb -e "$deb" "$work/control"
for script in preinst postinst prerm postrm; do
    [ ! -e "$work/control/$script" ] || fail "the package has a $script script"
done

dpkg-deb -x "$deb" "$root"
outside=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v -E '^\./(usr/.*)?$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
share=$root/usr/share
for file in \
    usr/bin/Vesk_VAZ_calculator \
    usr/share/doc/$name/Vesk_VAZ_calculator.html \
    usr/share/doc/$name/workshop_sheet.png \
    usr/share/doc/$name/trim_session.png \
    usr/share/doc/$name/copyright \
    usr/share/doc/$name/changelog.gz \
    usr/share/applications/$name.desktop \
    usr/share/icons/hicolor/scalable/apps/$name.svg \
    usr/share/mime/packages/$name.xml \
    usr/share/metainfo/org.example.vaz_kites.vesk_vaz_calculator.metainfo.xml \
    usr/share/man/man1/$name.1.gz; do
    [ -f "$root/$file" ] && [ ! -L "$root/$file" ] || fail "not installed: /$file"
done
[ "$(readlink "$root/usr/bin/$name")" = Vesk_VAZ_calculator ] || fail "/usr/bin/$name is no link"
[ "$(readlink "$share/man/man1/Vesk_VAZ_calculator.1.gz")" = $name.1.gz ] ||
    fail "Vesk_VAZ_calculator has no manual page"
# The window is a library that the program loads from its own folder under the library folder.
window=$(find "$root/usr/lib" -name libVesk_VAZ_calculator_window.so)
[ "$window" = "$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/$name/libVesk_VAZ_calculator_window.so" ] ||
    fail "the window library is not in the program's library folder: ${window:-missing}"
[ -f "${window%/*}/libVesk_VAZ_calculator_view3d.so" ] ||
    fail "the 3-D view's library is not beside the window's"
for binary in "$root/usr/bin/Vesk_VAZ_calculator" "$window" "${window%/*}/libVesk_VAZ_calculator_view3d.so"; do
    dynamic=$(readelf -d "$binary")
    grep -q -E 'RPATH|RUNPATH' <<< "$dynamic" &&
        fail "${binary#$root} looks for libraries in a build folder"
done
# The PNG's width and height are the two big-endian words after its signature and header.
for side in 48 128 256; do
    png=$share/icons/hicolor/${side}x$side/apps/$name.png
    [ -f "$png" ] || fail "no $side px icon"
    size=$(od -A n -t u1 -j 16 -N 8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$size" = "${side}x$side" ] || fail "the $side px icon is $size"
done
# Every command has its manual page and is one the software centres know the package by.
for command in "$root"/usr/bin/*; do
    command=${command##*/}
    [ -e "$share/man/man1/$command.1.gz" ] || fail "$command has no manual page"
    grep -q "<binary>$command</binary>" "$share"/metainfo/*.metainfo.xml ||
        fail "the metainfo does not provide $command"
done
# Each output is taken whole before it is searched: a search that stops at its first match
# would close the pipe on a program still writing, which pipefail takes as its failure.
changelog=$(zcat "$share/doc/$name/changelog.gz")
head -n 1 <<< "$changelog" | grep -q -F "$name ($version)" ||
    fail "the changelog's latest entry is not $version"
grep -q -F "<release version=\"$version\"" "$share"/metainfo/*.metainfo.xml ||
    fail "the metainfo has no release $version"

# The unpacked program runs on the system's libraries alone, without a display.
run() { env -u LD_LIBRARY_PATH -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C "$@"; }
program=$root/usr/bin/$name
[ "$(run "$program" --version)" = "Vesk_VAZ_calculator $version" ] || fail "--version"
help=$(run "$program" --help)
grep -q -- '--batch' <<< "$help" || fail "--help lists no --batch"
run "$program" --batch --export - > "$work/startup.DIR5.txt"
cmp "$work/startup.DIR5.txt" "$data/startup.DIR5.txt" || fail "the unpacked program exports wrong"
run "$program" --batch --import "$data/startup.DIR5.txt" --vrml - > "$work/scene.wrl"
cmp "$work/scene.wrl" "$data/vrml/start_up_standard.wrl" || fail "the unpacked program renders wrong"
# The workshop sheet is painted by the window's library, which the program must find in the
# package's own library folder.
run "$program" --batch --import "$data/startup.DIR5.txt" --pdf "$work/sheet.pdf" 2> "$work/sheet.err" ||
    fail "the unpacked program writes no workshop sheet: $(cat "$work/sheet.err")"
[ "$(head -c 5 "$work/sheet.pdf")" = "%PDF-" ] || fail "the unpacked program writes no workshop sheet"
echo "unpacked: every file in place; the program runs without LD_LIBRARY_PATH"

if [ "$(id -u)" -ne 0 ] || { [ "${CI:-}" != true ] && [ "${DIR5_SYSTEM_INSTALL_TEST:-0}" != 1 ]; }; then
    echo "SKIPPED apt-get install and purge: they change the system, so they run only as root"
    echo "in a throw-away system (CI=true, or DIR5_SYSTEM_INSTALL_TEST=1)"
    exit 0
fi
if dpkg-query -W -f='${Status}' $name 2> /dev/null | grep -q 'ok installed'; then
    echo "SKIPPED apt-get install and purge: $name is installed here already and stays as it is"
    exit 0
fi
trap 'apt-get purge -y -qq $name > /dev/null 2>&1 || true; rm -rf "$work"' EXIT
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq --no-install-recommends "$deb" > "$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get install"; }
files=$(dpkg -L $name | while read -r f; do [ -d "$f" ] && [ ! -L "$f" ] || echo "$f"; done)
[ "$(command -v $name)" = /usr/bin/$name ] || fail "$name is not on the PATH"
(cd "$work" && env LC_ALL=C $name --batch --export -) | cmp - "$data/startup.DIR5.txt" ||
    fail "the installed program exports wrong"
# The triggers of shared-mime-info and desktop-file-utils made the file type known.
[ -f /usr/share/mime/application/x-dir5-dimensions.xml ] || fail "the file type is not registered"
grep -q "application/x-dir5-dimensions=.*$name.desktop" /usr/share/applications/mimeinfo.cache ||
    fail "the desktop does not open dimension files with the program"

apt-get purge -y -qq $name > "$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge"; }
! dpkg-query -W -f='${Status}' $name 2> /dev/null | grep -q 'ok installed' || fail "still installed"
left=$(for f in $files; do [ ! -e "$f" ] && [ ! -L "$f" ] || echo "$f"; done)
[ -z "$left" ] || fail "left behind after purge: $left"
[ ! -e /usr/share/mime/application/x-dir5-dimensions.xml ] || fail "the file type outlives the package"
! grep -q "$name.desktop" /usr/share/applications/mimeinfo.cache || fail "the desktop still knows it"
echo "apt-get installed the package, it ran from the PATH, and the purge left nothing of it"

#!/usr/bin/env bash
# Builds the release packages from the Release build (the release preset's tree) into dist/:
# morvetta_VERSION_ARCH.deb and Morvetta-VERSION-linux-MACHINE.tar.gz. Two runs on the
# same commit give the same bytes: time stamps come from the last commit, entries are
# sorted and owned by root. Nothing half-written is ever left in dist/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/configure.sh"
dist="$root/dist"

fail() {
    echo "package.sh: $*" >&2
    exit 1
}

for tool in cmake ninja git dpkg dpkg-deb dpkg-shlibdeps dpkg-parsechangelog strip gzip tar lintian; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

configure_preset release || fail "configuring $BUILD_DIR failed"
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")
[ "$build_type" = Release ] || fail "$BUILD_DIR is a '$build_type' build; packages come from a Release build"

cmake --build "$BUILD_DIR" --target \
    Morvetta_VST3 Morvetta_LV2 Morvetta_VST Morvetta_Standalone MorvettaRender MorvettaPackageFiles ||
    fail "the build failed"

# shellcheck source=/dev/null
source "$BUILD_DIR/package-files/package.env"
changelog_version=$(dpkg-parsechangelog -l "$root/packaging/changelog" -S Version)
[ "$changelog_version" = "$MORVETTA_VERSION" ] ||
    fail "packaging/changelog's newest entry is $changelog_version, the build is $MORVETTA_VERSION: add an entry"

SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
arch=$(dpkg --print-architecture)
deb_name="morvetta_${MORVETTA_VERSION}_${arch}.deb"
tarball_folder="Morvetta-${MORVETTA_VERSION}-linux-${MORVETTA_MACHINE}"

mkdir -p "$dist"
work=$(mktemp -d "$dist/.package-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The files as installed, stripped as Debian strips them, with fixed modes.
stage="$work/deb"
DESTDIR="$stage" cmake --install "$BUILD_DIR" --prefix /usr >/dev/null || fail "cmake --install failed"
while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    case "$file" in
        *.so) strip --remove-section=.comment --remove-section=.note --strip-unneeded "$file" ;;
        *) strip --remove-section=.comment --remove-section=.note "$file" ;;
    esac
done < <(find "$stage" -type f -print0)
gzip -9n "$stage"/usr/share/man/man1/*.1 "$stage/usr/share/doc/morvetta/changelog"
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -perm /111 -exec chmod 0755 {} +
find "$stage" -type f ! -perm /111 -exec chmod 0644 {} +

# Dependencies from the binaries. JUCE opens the X11 libraries with dlopen, where
# dpkg-shlibdeps cannot see them, so they are named here.
mkdir -p "$work/shlibs/debian"
printf 'Source: morvetta\n\nPackage: morvetta\nArchitecture: any\n' > "$work/shlibs/debian/control"
mapfile -t binaries < <(cd "$stage" && find usr/bin usr/lib -type f \( -perm /111 -o -name '*.so' \) | sort)
shlib_depends=$(cd "$work/shlibs" && dpkg-shlibdeps -O "${binaries[@]/#/$stage/}" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlib_depends" ] || fail "dpkg-shlibdeps found no dependencies"
depends="$shlib_depends, libx11-6, libxcursor1, libxext6, libxinerama1, libxrandr2, libxrender1"

mkdir -p "$stage/DEBIAN"
(cd "$stage" && find usr -type f | LC_ALL=C sort | xargs -d '\n' md5sum) > "$stage/DEBIAN/md5sums"
installed_size=$(du -s --apparent-size --block-size=1024 "$stage/usr" | cut -f1)
built_using=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' juce-modules-source)
sed -e "s|@VERSION@|$MORVETTA_VERSION|" -e "s|@ARCH@|$arch|" -e "s|@INSTALLED_SIZE@|$installed_size|" \
    -e "s|@DEPENDS@|$depends|" -e "s|@BUILT_USING@|$built_using|" -e "s|@HOMEPAGE@|$MORVETTA_HOMEPAGE|" \
    "$root/packaging/control.in" > "$stage/DEBIAN/control"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -Zxz --build "$stage" "$work/$deb_name" >/dev/null || fail "dpkg-deb failed"

# The tarball: the same files, laid out to run from its folder or be installed by install.sh.
tree="$work/tar/$tarball_folder"
mkdir -p "$tree/plugins" "$tree/bin" "$tree/doc"
cp -R "$stage/usr/lib/lv2/Morvetta.lv2" "$stage/usr/lib/vst3/Morvetta.vst3" "$stage/usr/lib/vst/Morvetta.so" "$tree/plugins/"
cp "$stage/usr/bin/morvetta" "$stage/usr/bin/morvetta-render" "$tree/bin/"
cp "$stage"/usr/share/doc/morvetta/{MANUAL.md,editor-520x600.png,copyright} "$stage"/usr/share/man/man1/*.gz "$tree/doc/"
cp "$root/packaging/tarball/README" "$root/packaging/tarball/install.sh" "$root/packaging/tarball/uninstall.sh" "$tree/"
find "$tree" -type d -exec chmod 0755 {} +
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" --format=gnu \
    -C "$work/tar" -cf - "$tarball_folder" | gzip -9n > "$work/$tarball_folder.tar.gz" || fail "tar failed"

echo "lintian:"
lintian --fail-on error --display-info "$work/$deb_name" || fail "lintian reports errors in $deb_name"

mv "$work/$deb_name" "$dist/$deb_name"
mv "$work/$tarball_folder.tar.gz" "$dist/$tarball_folder.tar.gz"
echo "wrote dist/$deb_name and dist/$tarball_folder.tar.gz"

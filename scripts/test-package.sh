#!/usr/bin/env bash
# Builds the packages (scripts/package.sh, from the Release build in build/), installs the
# tarball's plug-ins with install.sh --system and the .deb over them with apt-get, checks
# that the tarball's scripts then leave the package's files alone, runs the host tests
# against the installed plug-ins with their folders mounted read-only, checks that nothing
# was written beside them, then removes the package and checks that nothing of it is
# left. Needs root, as CI has.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/configure.sh"

fail() {
    echo "test-package: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || fail "installs a package: run it as root"
"$root/scripts/package.sh"
cmake --build "$BUILD_DIR" --target MorvettaHostTests || fail "building the host tests failed"
# shellcheck source=/dev/null
source "$BUILD_DIR/package-files/package.env"
deb="$root/dist/morvetta_${MORVETTA_VERSION}_$(dpkg --print-architecture).deb"
tarball_folder="Morvetta-${MORVETTA_VERSION}-linux-${MORVETTA_MACHINE}"
unpacked=$(mktemp -d)
tar -xzf "$root/dist/$tarball_folder.tar.gz" -C "$unpacked" || fail "unpacking the tarball failed"
tarball="$unpacked/$tarball_folder"

# A failure on the way leaves neither the package nor the tarball's copy installed for the
# stages after this one.
remove_package() {
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq morvetta >/dev/null 2>&1 || true
    "$tarball/uninstall.sh" --system >/dev/null 2>&1 || true
    rm -rf "$unpacked"
}
trap remove_package EXIT

# The package installed over the tarball's copy takes its files over; from then on the
# tarball's scripts must leave them to dpkg.
"$tarball/install.sh" --system >/dev/null || fail "the tarball's install.sh --system failed"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null || fail "apt-get install $deb failed"
out=$("$tarball/uninstall.sh" --system 2>&1) || fail "the tarball's uninstall.sh --system failed: $out"
[ ! -e /var/lib/morvetta ] || fail "uninstall.sh --system left its list behind"
"$root/scripts/verify-package.sh" morvetta >/dev/null || fail "the tarball's uninstall.sh changed the package's files: $out"
out=$("$tarball/install.sh" --system 2>&1) && fail "install.sh --system ran over the installed package: $out"
mapfile -t owned < <(dpkg-query -L morvetta)
plugins=(/usr/lib/lv2/Morvetta.lv2 /usr/lib/vst3/Morvetta.vst3 /usr/lib/vst)
[ -f /usr/lib/vst/Morvetta.so ] || fail "the package does not put the VST 2 plug-in into /usr/lib/vst"
listing() { find "${plugins[@]}" -printf '%p %s %T@ %m\n' | LC_ALL=C sort; }
before=$(listing)

/usr/bin/morvetta-render --help | grep -q "^usage: morvetta-render" || fail "the installed renderer does not run"
man -w morvetta-render >/dev/null || fail "man does not find morvetta-render"

# The host tests load the installed binaries, in a mount namespace of their own where the
# plug-ins' folders are read-only; where mounts are not allowed the listing check remains.
host_tests=$(cat <<'SCRIPT'
for folder in "$@"; do
    mount --bind "$folder" "$folder" && mount -o remount,ro,bind "$folder" || {
        echo "test-package: read-only mounts are not allowed here; comparing listings only"
        break
    }
done
cd "$MORVETTA_TEST_BUILD"
"$MORVETTA_ROOT/scripts/with-desktop.sh" ctest -L host --output-on-failure --timeout 600
SCRIPT
)
MORVETTA_TEST_BUILD="$BUILD_DIR" MORVETTA_ROOT="$root" \
    MORVETTA_VST3_BUNDLE=/usr/lib/vst3/Morvetta.vst3 \
    MORVETTA_VST2_LIBRARY=/usr/lib/vst/Morvetta.so \
    MORVETTA_LV2_BUNDLE=/usr/lib/lv2/Morvetta.lv2 \
    unshare -m --propagation private bash -euo pipefail -c "$host_tests" host-tests "${plugins[@]}" ||
    fail "the host tests failed against the installed package"

[ "$(listing)" = "$before" ] || fail "something was written beside the installed plug-ins: $(diff <(echo "$before") <(listing))"
# dpkg --verify exits 0 even when it reports a changed file; the script reads what it prints.
"$root/scripts/verify-package.sh" morvetta || fail "installed files changed"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq morvetta >/dev/null || fail "apt-get purge morvetta failed"
if dpkg-query -W -f='${db:Status-Status}' morvetta 2>/dev/null | grep -qx installed; then
    fail "morvetta is still installed"
fi
left=()
for path in "${owned[@]}"; do
    [ "$path" != /. ] || continue
    # Folders shared with other packages (/usr/bin, /usr/share/man/man1, ...) stay.
    if [ -e "$path" ] && ! { [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; }; then
        left+=("$path")
    fi
done
[ ${#left[@]} -eq 0 ] || fail "left after removing the package: ${left[*]}"
echo "test-package: installed over the tarball's copy, which its uninstall.sh left to dpkg, host tests passed on the read-only installed plug-ins, removed without a trace"

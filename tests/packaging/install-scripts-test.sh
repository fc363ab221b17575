#!/usr/bin/env bash
# Usage: install-scripts-test.sh FOLDER_WITH_INSTALL_SCRIPTS
# Drives the tarball's install.sh and uninstall.sh on a stand-in tarball in a scratch home:
# installs twice, refuses bad options and unwritable folders without installing anything,
# and uninstalls twice, leaving what the user put beside the plug-ins.
set -euo pipefail
scripts=$1
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

tarball="$scratch/Morvetta-test"
mkdir -p "$tarball/plugins/Morvetta.lv2" "$tarball/plugins/Morvetta.vst3/Contents/x86_64-linux"
echo lv2 > "$tarball/plugins/Morvetta.lv2/manifest.ttl"
echo vst3 > "$tarball/plugins/Morvetta.vst3/Contents/x86_64-linux/Morvetta.so"
echo vst > "$tarball/plugins/Morvetta.so"
cp "$scripts/install.sh" "$scripts/uninstall.sh" "$tarball/"

home="$scratch/home"
mkdir -p "$home/.lv2/Other.lv2"
echo theirs > "$home/.lv2/Other.lv2/manifest.ttl"
run() { env -u XDG_DATA_HOME HOME="$home" "$@"; }

out=$(run "$tarball/install.sh" --frobnicate 2>&1) && fail "an unknown option was accepted"
grep -q "unknown option '--frobnicate'" <<<"$out" || fail "no word of the unknown option: $out"
[ ! -e "$home/.vst3" ] || fail "a refused run installed something"

for attempt in 1 2; do
    out=$(run "$tarball/install.sh") || fail "install run $attempt failed: $out"
    for path in .lv2/Morvetta.lv2 .vst3/Morvetta.vst3 .vst/Morvetta.so; do
        grep -qF "installed $home/$path" <<<"$out" || fail "run $attempt does not say where $path went: $out"
    done
    [ "$(cat "$home/.vst3/Morvetta.vst3/Contents/x86_64-linux/Morvetta.so")" = vst3 ] || fail "VST3 bundle not copied"
    [ "$(cat "$home/.vst/Morvetta.so")" = vst ] || fail "VST 2 plug-in not copied"
done

echo mine > "$home/.lv2/Morvetta.lv2/my-notes.txt"
for attempt in 1 2; do
    run "$tarball/uninstall.sh" > /dev/null || fail "uninstall run $attempt failed"
done
[ ! -e "$home/.lv2/Morvetta.lv2/manifest.ttl" ] && [ ! -e "$home/.vst3" ] && [ ! -e "$home/.vst" ] ||
    fail "uninstall left installed files: $(find "$home" | tr '\n' ' ')"
[ -f "$home/.lv2/Morvetta.lv2/my-notes.txt" ] || fail "uninstall deleted a file it did not install"
[ "$(cat "$home/.lv2/Other.lv2/manifest.ttl")" = theirs ] || fail "uninstall touched another plug-in"
[ ! -e "$home/.local/share/morvetta" ] || fail "uninstall left its list behind"

# An unwritable plug-in folder is reported and nothing is installed. Root may write
# anywhere, so that case runs as nobody.
mkdir -p "$home/.vst3"
chmod a-w "$home/.vst3"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chmod -R a+rwX "$scratch"
    chmod a-w "$home/.vst3"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
out=$(run "${as_user[@]}" "$tarball/install.sh" 2>&1) && fail "installed into a read-only folder"
grep -qF "$home/.vst3" <<<"$out" || fail "the unwritable folder is not named: $out"
[ ! -e "$home/.vst/Morvetta.so" ] && [ ! -e "$home/.lv2/Morvetta.lv2/manifest.ttl" ] ||
    fail "a refused install copied some plug-ins"
echo "install.sh and uninstall.sh: installed twice, refused a bad option and a read-only folder, removed only their own files"

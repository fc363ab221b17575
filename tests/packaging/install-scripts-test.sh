#!/usr/bin/env bash
# Usage: install-scripts-test.sh FOLDER_WITH_INSTALL_SCRIPTS
# Drives the tarball's install.sh and uninstall.sh on a stand-in tarball in a scratch home
# and a scratch system root, with a stand-in dpkg-query on PATH: installs twice, refuses
# bad options and unwritable folders without installing anything, uninstalls twice,
# leaving what the user put beside the plug-ins, never touches what a package owns, warns
# of a second copy, stages with --prefix, and checks before it removes anything.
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
sysroot="$scratch/root"
mkdir -p "$sysroot/usr/lib" "$sysroot/var/lib"

# dpkg-query as a package database would answer: the status of morvetta and the paths
# that the package owns, from two files the test writes.
dpkg_db="$scratch/dpkg"
mkdir -p "$scratch/bin" "$dpkg_db"
: > "$dpkg_db/owned"
cat > "$scratch/bin/dpkg-query" <<EOF
#!/usr/bin/env bash
if [ "\$1" = -W ]; then
    [ -s "$dpkg_db/status" ] || { echo "dpkg-query: no packages found matching morvetta" >&2; exit 1; }
    exec cat "$dpkg_db/status"
fi
[ "\$1" = -S ] || exit 2
shift
[ "\$1" != -- ] || shift
status=0
for path in "\$@"; do
    if grep -qxF -- "\$path" "$dpkg_db/owned"; then echo "morvetta: \$path"; else echo "dpkg-query: no path found matching pattern \$path" >&2; status=1; fi
done
exit \$status
EOF
chmod +x "$scratch/bin/dpkg-query"

run() { env -u XDG_DATA_HOME -u SUDO_USER HOME="$home" MORVETTA_SYSTEM_ROOT="$sysroot" PATH="$scratch/bin:$PATH" "$@"; }
listing() { find "$@" -printf '%p %s %m\n' 2>/dev/null | LC_ALL=C sort; }

# Root may write anywhere, so the cases of unwritable folders run as nobody; as_root
# runs a command where a folder is read-only even for root.
as_user=()
open_up() { :; }
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    open_up() { chmod -R a+rwX "$scratch"; }
fi
read_only_for_root() {
    local folder=$1
    shift
    if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
        # shellcheck disable=SC2016
        unshare -m --propagation private bash -c \
            'mount --bind "$0" "$0" && mount -o remount,ro,bind "$0" "$0" && exec "$@"' "$folder" "$@"
    else
        # Where mounts are not allowed, an id that says root stands in for root.
        printf '#!/bin/sh\n[ "$1" = -u ] && echo 0 || exec /usr/bin/id "$@"\n' > "$scratch/bin/id"
        chmod +x "$scratch/bin/id"
        open_up
        chmod a-w "$folder"
        local status=0
        "${as_user[@]}" "$@" || status=$?
        chmod u+w "$folder"
        rm -f "$scratch/bin/id"
        return $status
    fi
}

out=$(run "$tarball/install.sh" --frobnicate 2>&1) && fail "an unknown option was accepted"
grep -q "unknown option '--frobnicate'" <<<"$out" || fail "no word of the unknown option: $out"
[ ! -e "$home/.vst3" ] || fail "a refused run installed something"

for attempt in 1 2; do
    out=$(run "$tarball/install.sh" 2>&1) || fail "install run $attempt failed: $out"
    for path in .lv2/Morvetta.lv2 .vst3/Morvetta.vst3 .vst/Morvetta.so; do
        grep -qF "installed $home/$path" <<<"$out" || fail "run $attempt does not say where $path went: $out"
    done
    ! grep -q "another copy" <<<"$out" || fail "run $attempt warns of a copy that is not there: $out"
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
[ ! -e "$home/.local" ] || fail "uninstall left folders it made on a fresh home: $(find "$home/.local" | tr '\n' ' ')"
rm -rf "$home/.lv2/Morvetta.lv2"

# A file of the user's own inside the bundle outlives a new install, whether the earlier
# copy came with a list of its files or without one; Morvetta's own files are replaced.
mkdir -p "$home/.local/share/other-program"
for earlier in listed unlisted; do
    echo lv2 > "$tarball/plugins/Morvetta.lv2/manifest.ttl"
    run "$tarball/install.sh" > /dev/null || fail "the install before the $earlier case failed"
    echo "my preset" > "$home/.lv2/Morvetta.lv2/my-preset.ttl"
    [ "$earlier" = listed ] || rm "$home/.local/share/morvetta/installed-files"
    echo "lv2 again" > "$tarball/plugins/Morvetta.lv2/manifest.ttl"
    out=$(run "$tarball/install.sh" 2>&1) || fail "installing over the $earlier copy failed: $out"
    [ "$(cat "$home/.lv2/Morvetta.lv2/my-preset.ttl" 2>/dev/null)" = "my preset" ] ||
        fail "installing over the $earlier copy deleted the user's own file"
    grep -qF "$home/.lv2/Morvetta.lv2/my-preset.ttl" <<<"$out" || fail "the kept file is not named: $out"
    [ "$(cat "$home/.lv2/Morvetta.lv2/manifest.ttl")" = "lv2 again" ] || fail "the $earlier copy's manifest was not replaced"
    run "$tarball/uninstall.sh" > /dev/null || fail "uninstall after the $earlier case failed"
    [ -f "$home/.lv2/Morvetta.lv2/my-preset.ttl" ] && [ ! -e "$home/.lv2/Morvetta.lv2/manifest.ttl" ] ||
        fail "uninstall after the $earlier case removed the wrong files: $(find "$home/.lv2" | tr '\n' ' ')"
    rm -rf "$home/.lv2/Morvetta.lv2"
done
[ -d "$home/.local/share/other-program" ] || fail "uninstall removed a folder it did not make"
# Without the list, the folders that the install made are not known to be its own.
rm -rf "$home/.local" "$home/.vst" "$home/.vst3"

# A copy in the other place (the user's folders against the system's) is named by each
# script, while it installs and while it removes.
out=$(run "$tarball/install.sh" --system 2>&1) || fail "install --system failed: $out"
[ "$(cat "$sysroot/usr/lib/vst/Morvetta.so")" = vst ] || fail "--system did not put the VST 2 plug-in into /usr/lib/vst"
[ -f "$sysroot/var/lib/morvetta/installed-files" ] || fail "--system kept no list of what it installed"
for case in "install.sh --system:$home/.lv2/Morvetta.lv2" "install.sh:$sysroot/usr/lib/lv2/Morvetta.lv2" \
    "uninstall.sh:$sysroot/usr/lib/vst3/Morvetta.vst3" "uninstall.sh --system:$home/.vst/Morvetta.so"; do
    command=${case%%:*} other=${case#*:}
    [ -e "$home/.lv2/Morvetta.lv2" ] || run "$tarball/install.sh" > /dev/null 2>&1
    [ -e "$sysroot/usr/lib/lv2/Morvetta.lv2" ] || run "$tarball/install.sh" --system > /dev/null 2>&1
    # shellcheck disable=SC2086
    out=$(run "$tarball"/$command 2>&1) || fail "$command failed: $out"
    grep -q "another copy of Morvetta" <<<"$out" && grep -qF "  $other" <<<"$out" ||
        fail "$command does not warn of the copy at $other: $out"
done
run "$tarball/uninstall.sh" > /dev/null 2>&1
run "$tarball/install.sh" --system > /dev/null 2>&1
[ ! -e "$home/.lv2/Morvetta.lv2" ] && [ -d "$sysroot/usr/lib/lv2/Morvetta.lv2" ] || fail "the warnings' runs went wrong"

# dpkg takes over the files of a --system install when the package comes after it; from
# then on they are the package's. The VST 2 file stands for one the package did not bring.
{
    find "$sysroot/usr/lib/lv2/Morvetta.lv2" "$sysroot/usr/lib/vst3/Morvetta.vst3"
    echo "$sysroot/usr/lib/vst"
} > "$dpkg_db/owned"
echo installed > "$dpkg_db/status"
owned_before=$(listing "$sysroot/usr/lib/lv2/Morvetta.lv2" "$sysroot/usr/lib/vst3/Morvetta.vst3")
out=$(run "$tarball/install.sh" --system 2>&1) && fail "install --system ran while the package is installed: $out"
grep -q "apt remove morvetta" <<<"$out" || fail "the refusal does not say what to do: $out"
[ -f "$sysroot/usr/lib/vst/Morvetta.so" ] || fail "the refused install removed a file"
out=$(run "$tarball/uninstall.sh" --system 2>&1) || fail "uninstall --system failed: $out"
[ "$(listing "$sysroot/usr/lib/lv2/Morvetta.lv2" "$sysroot/usr/lib/vst3/Morvetta.vst3")" = "$owned_before" ] ||
    fail "uninstall --system touched files that dpkg owns: $out"
[ ! -e "$sysroot/usr/lib/vst/Morvetta.so" ] || fail "uninstall --system kept a listed file that no package owns"
[ -d "$sysroot/usr/lib/vst" ] || fail "uninstall --system removed a folder that dpkg owns"
grep -qF "$sysroot/usr/lib/lv2/Morvetta.lv2/manifest.ttl" <<<"$out" || fail "uninstall does not name what it kept: $out"
[ ! -e "$sysroot/var/lib/morvetta" ] || fail "uninstall --system left its list behind"
rm -rf "${sysroot:?}"/usr/lib/* "${sysroot:?}"/var/lib/*
: > "$dpkg_db/owned"
echo config-files > "$dpkg_db/status"

# --prefix stages the system's layout under a folder, with the list's paths as they will
# be on the system, and asks no package database (the package's status stays ignored).
echo installed > "$dpkg_db/status"
stage="$scratch/stage"
out=$(run "$tarball/install.sh" --prefix "$stage" 2>&1) || fail "install --prefix failed: $out"
for path in usr/lib/lv2/Morvetta.lv2/manifest.ttl usr/lib/vst3/Morvetta.vst3/Contents/x86_64-linux/Morvetta.so usr/lib/vst/Morvetta.so; do
    [ -f "$stage/$path" ] || fail "--prefix did not stage /$path: $(find "$stage" | tr '\n' ' ')"
done
grep -qx /usr/lib/vst/Morvetta.so "$stage/var/lib/morvetta/installed-files" ||
    fail "the staged list does not hold the paths as installed: $(cat "$stage/var/lib/morvetta/installed-files")"
[ -z "$(find "$sysroot" -mindepth 3)" ] && [ ! -e "$home/.lv2/Morvetta.lv2" ] || fail "--prefix wrote outside its folder"
out=$(run "$tarball/uninstall.sh" --prefix="$stage" 2>&1) || fail "uninstall --prefix failed: $out"
[ -z "$(find "$stage" -mindepth 1)" ] || fail "uninstall --prefix left: $(find "$stage" -mindepth 1 | tr '\n' ' ')"
echo not-installed > "$dpkg_db/status"

# Unwritable folders are reported with what would help the user who ran it, and nothing
# is installed.
mkdir -p "$home/.vst3"
open_up
chmod a-w "$home/.vst3"
out=$(run "${as_user[@]}" "$tarball/install.sh" 2>&1) && fail "installed into a read-only folder"
grep -qF "$home/.vst3" <<<"$out" || fail "the unwritable folder is not named: $out"
grep -qF "sudo $tarball/install.sh --system" <<<"$out" || fail "a normal user is not told of --system: $out"
[ ! -e "$home/.vst/Morvetta.so" ] && [ ! -e "$home/.lv2/Morvetta.lv2/manifest.ttl" ] ||
    fail "a refused install copied some plug-ins"
chmod a+w "$home/.vst3"

chmod a-w "$sysroot/usr/lib"
out=$(run "${as_user[@]}" "$tarball/install.sh" --system 2>&1) && fail "--system installed into a read-only folder"
grep -qF "$sysroot/usr/lib" <<<"$out" && grep -qF "need root: sudo $tarball/install.sh --system" <<<"$out" ||
    fail "--system as a normal user gives no hint: $out"
chmod a+w "$sysroot/usr/lib"

for case in "$home/.vst3:install.sh" "$sysroot/usr/lib:install.sh --system"; do
    folder=${case%%:*} command=${case#*:}
    # shellcheck disable=SC2086
    out=$(read_only_for_root "$folder" env -u XDG_DATA_HOME -u SUDO_USER HOME="$home" MORVETTA_SYSTEM_ROOT="$sysroot" \
        PATH="$scratch/bin:$PATH" "$tarball"/$command 2>&1) && fail "$command as root installed into a read-only folder"
    grep -qF "$folder" <<<"$out" || fail "$command as root does not name the read-only folder: $out"
    grep -q "read-only file system" <<<"$out" && ! grep -qi "needs root\|need root\|sudo" <<<"$out" ||
        fail "$command as root gives a hint for a normal user: $out"
done
[ -z "$(find "$sysroot/usr/lib" "$home/.vst3" -mindepth 1)" ] && [ ! -e "$home/.local" ] ||
    fail "the refused installs left something: $(find "$sysroot/usr/lib" "$home" | tr '\n' ' ')"

# uninstall checks every folder before it removes anything.
open_up
run "${as_user[@]}" "$tarball/install.sh" > /dev/null || fail "the install before the uninstall check failed"
chmod a-w "$home/.vst"
before=$(listing "$home")
out=$(run "${as_user[@]}" "$tarball/uninstall.sh" 2>&1) && fail "uninstall ran with a read-only folder: $out"
grep -qF "$home/.vst" <<<"$out" && ! grep -q "^rm:" <<<"$out" || fail "uninstall does not say which folder stops it: $out"
[ "$(listing "$home")" = "$before" ] || fail "a refused uninstall removed something: $(diff <(echo "$before") <(listing "$home"))"
chmod a+w "$home/.vst"
run "${as_user[@]}" "$tarball/uninstall.sh" > /dev/null || fail "uninstall failed once the folder was writable"
echo "install.sh and uninstall.sh: installed twice, refused a bad option and read-only folders with the right hint," \
    "removed only their own files and none of a package's, kept the user's, warned of a second copy, staged with --prefix"

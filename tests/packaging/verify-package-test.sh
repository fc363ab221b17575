#!/usr/bin/env bash
# Usage: verify-package-test.sh VERIFY_PACKAGE_SCRIPT
# The package check of scripts/test-package.sh must fail on any file that dpkg --verify
# reports, whatever dpkg's exit status: first on a stand-in dpkg's answers, then on a
# real package installed into a scratch dpkg database, with one file changed and one gone.
set -euo pipefail
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$scratch/bin"
cat > "$scratch/bin/dpkg" <<EOF2
#!/bin/sh
cat "$scratch/answer"
exit \$(cat "$scratch/exit")
EOF2
chmod +x "$scratch/bin/dpkg"
# what dpkg prints | its exit status | pass or fail
while IFS='|' read -r answer status expected; do
    printf '%b' "$answer" > "$scratch/answer"
    echo "$status" > "$scratch/exit"
    if out=$(PATH="$scratch/bin:$PATH" "$check" morvetta 2>&1); then got=pass; else got=fail; fi
    [ "$got" = "$expected" ] || fail "dpkg printing '$answer' and exiting $status gave $got: $out"
    [ "$got" = pass ] || [ -z "$answer" ] || grep -qF "$(printf '%b' "$answer" | head -1)" <<<"$out" ||
        fail "the failure does not show dpkg's report: $out"
done <<'CASES'
|0|pass
??5??????   /usr/lib/vst/Morvetta.so\n|0|fail
missing     /usr/lib/lv2/Morvetta.lv2/manifest.ttl\n|0|fail
??5?????? c /etc/example.conf\nmissing     /usr/bin/morvetta\n|0|fail
|1|fail
CASES

# A real package in a dpkg database of its own.
package="$scratch/package"
root="$scratch/root"
mkdir -p "$package/DEBIAN" "$package/usr/share/probe" "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status"
echo one > "$package/usr/share/probe/one"
echo two > "$package/usr/share/probe/two"
printf 'Package: probe\nVersion: 1\nArchitecture: all\nMaintainer: Test <test@example.org>\nDescription: probe\n' \
    > "$package/DEBIAN/control"
(cd "$package" && md5sum usr/share/probe/one usr/share/probe/two > DEBIAN/md5sums)
dpkg-deb --root-owner-group --build "$package" "$scratch/probe.deb" > /dev/null
dpkg_options=(--root="$root" --log="$root/var/log/dpkg.log" --force-not-root --force-script-chrootless)
dpkg "${dpkg_options[@]}" --install "$scratch/probe.deb" > /dev/null || fail "the probe package did not install"
out=$("$check" "${dpkg_options[@]}" probe 2>&1) || fail "the untouched package failed the check: $out"
echo changed > "$root/usr/share/probe/one"
out=$("$check" "${dpkg_options[@]}" probe 2>&1) && fail "a changed file passed the check: $out"
grep -qF /usr/share/probe/one <<<"$out" || fail "the changed file is not named: $out"
echo one > "$root/usr/share/probe/one"
rm "$root/usr/share/probe/two"
out=$("$check" "${dpkg_options[@]}" probe 2>&1) && fail "a missing file passed the check: $out"
grep -qF /usr/share/probe/two <<<"$out" || fail "the missing file is not named: $out"
out=$("$check" "${dpkg_options[@]}" absent 2>&1) && fail "a package that is not installed passed the check: $out"
echo "verify-package.sh: passed an untouched package, failed on changed and missing files whatever dpkg's exit status"

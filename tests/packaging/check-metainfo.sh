#!/usr/bin/env bash
# Usage: check-metainfo.sh METAINFO CHANGELOG DESKTOP_ID
# Passes when AppStream's validator finds no fault in METAINFO (without the network), its
# component ID is DESKTOP_ID (the desktop entry's installed name, which AppStream requires),
# it launches that entry, and its newest release is the changelog's newest entry.
set -euo pipefail
metainfo=$1
changelog=$2
id=$3

fail() {
    echo "$*" >&2
    exit 1
}
command -v appstreamcli >/dev/null || fail "appstreamcli is missing (Debian package appstream)"

report=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "$report"

# The first value of one element, or one attribute of its first occurrence.
element() { sed -n "s|.*<$1\( [^>]*\)\{0,1\}>\(.*\)</$1>.*|\2|p" "$metainfo" | head -n 1; }
attribute() { sed -n "s|.*<$1 [^>]*$2=\"\([^\"]*\)\".*|\1|p" "$metainfo" | head -n 1; }

[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "$metainfo should be named $id.metainfo.xml"
[ "$(element id)" = "$id" ] || fail "the component ID is '$(element id)', the desktop entry's is $id"
[ "$(element launchable)" = "$id.desktop" ] || fail "the component launches '$(element launchable)', not $id.desktop"

version=$(dpkg-parsechangelog -l "$changelog" -S Version)
date=$(date -u -d "@$(dpkg-parsechangelog -l "$changelog" -S Timestamp)" +%F)
[ "$(attribute release version)" = "$version" ] ||
    fail "the newest release is '$(attribute release version)', the changelog's is $version"
[ "$(attribute release date)" = "$date" ] ||
    fail "release $version is dated '$(attribute release date)', the changelog's entry $date"

echo "$metainfo: valid, $id, release $version of $date"

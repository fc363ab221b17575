#!/usr/bin/env bash
# Installs Morvetta's plug-ins from this folder into ~/.lv2, ~/.vst3 and ~/.vst, or with
# --system into /usr/lib/lv2, /usr/lib/vst3 and /usr/lib/lxvst. It checks every folder
# before it copies anything, replaces the Morvetta plug-ins already there, and keeps a
# list of what it installed, from which uninstall.sh (install.sh --uninstall) removes
# exactly that. Both are harmless to run again.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
plugins=(Morvetta.lv2 Morvetta.vst3 Morvetta.so)

usage() {
    echo "usage: $0 [--system] [--uninstall]"
    echo "  --system     the system's plug-in folders instead of your own (needs root)"
    echo "  --uninstall  remove what an earlier install put there"
}

system=0
uninstall=0
for argument in "$@"; do
    case "$argument" in
        --system) system=1 ;;
        --uninstall) uninstall=1 ;;
        --help) usage; exit 0 ;;
        *) echo "install.sh: unknown option '$argument'" >&2; usage >&2; exit 2 ;;
    esac
done

if [ "$system" = 1 ]; then
    folders=(/usr/lib/lv2 /usr/lib/vst3 /usr/lib/lxvst)
    record=/var/lib/morvetta/installed-files
else
    folders=("$HOME/.lv2" "$HOME/.vst3" "$HOME/.vst")
    record="${XDG_DATA_HOME:-$HOME/.local/share}/morvetta/installed-files"
fi

# The nearest folder that exists on the way to a path: the one that must be writable.
existing_ancestor() {
    local path=$1
    while [ ! -e "$path" ]; do path=$(dirname "$path"); done
    echo "$path"
}

# Prints the folder that stops a path from being made or written, if any.
unwritable() {
    local ancestor
    ancestor=$(existing_ancestor "$1")
    [ -d "$ancestor" ] && [ -w "$ancestor" ] || echo "$ancestor"
}

# Prints the folders inside an installed plug-in that stop it from being replaced.
unreplaceable() {
    [ ! -d "$1" ] || find "$1" -type d ! -writable -print
}

remove_recorded() {
    [ -f "$record" ] || return 0
    # Files first, then folders from the deepest, each folder only once it is empty.
    while IFS= read -r path; do
        if [ -f "$path" ] || [ -L "$path" ]; then rm -f "$path"; fi
    done < "$record"
    sort -r "$record" | while IFS= read -r path; do
        [ -d "$path" ] && rmdir "$path" 2>/dev/null || true
    done
    rm -f "$record"
    rmdir "$(dirname "$record")" 2>/dev/null || true
}

if [ "$uninstall" = 1 ]; then
    if [ ! -f "$record" ]; then
        echo "nothing to remove: no list of installed files at $record"
        exit 0
    fi
    problems=$(for path in "${folders[@]}" "$(dirname "$record")"; do unwritable "$path"; done | sort -u)
    [ -z "$problems" ] || { echo "install.sh: cannot write to: $problems" >&2; exit 1; }
    remove_recorded
    echo "removed the Morvetta plug-ins listed in $record"
    exit 0
fi

for plugin in "${plugins[@]}"; do
    [ -e "$here/plugins/$plugin" ] || { echo "install.sh: $here/plugins/$plugin is missing" >&2; exit 1; }
done
if [ "$system" = 1 ] && dpkg-query -S "${folders[0]}/Morvetta.lv2" >/dev/null 2>&1; then
    echo "install.sh: the morvetta package is installed; remove it with apt before installing this copy" >&2
    exit 1
fi

# Every folder is checked before anything is copied, so a refusal leaves nothing behind.
problems=$(for i in 0 1 2; do unwritable "${folders[$i]}"; unreplaceable "${folders[$i]}/${plugins[$i]}"; done
    unwritable "$(dirname "$record")")
problems=$(sort -u <<<"$problems" | sed '/^$/d')
if [ -n "$problems" ]; then
    echo "install.sh: cannot write to these folders, so nothing was installed:" >&2
    echo "$problems" >&2
    [ "$system" = 1 ] || echo "(--system needs root: sudo $0 --system)" >&2
    exit 1
fi

remove_recorded
mkdir -p "$(dirname "$record")"
new_record="$record.new"
: > "$new_record"
for i in 0 1 2; do
    folder=${folders[$i]} plugin=${plugins[$i]}
    [ -d "$folder" ] || { mkdir -p "$folder"; echo "$folder" >> "$new_record"; }
    rm -rf "${folder:?}/$plugin"
    cp -R "$here/plugins/$plugin" "$folder/"
    find "$folder/$plugin" >> "$new_record"
    echo "installed $folder/$plugin"
done
mv "$new_record" "$record"
echo "the list of installed files is $record; uninstall.sh removes them"

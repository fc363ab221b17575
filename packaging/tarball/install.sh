#!/usr/bin/env bash
# Installs Morvetta's plug-ins from this folder into ~/.lv2, ~/.vst3 and ~/.vst, or with
# --system into /usr/lib/lv2, /usr/lib/vst3 and /usr/lib/vst. It checks every folder
# before it copies anything and keeps a list of what it installed, from which
# uninstall.sh (install.sh --uninstall) removes exactly that, after the same checks.
# Neither touches a file that a Debian package owns. Both are harmless to run again.
# MORVETTA_SYSTEM_ROOT stands in for / in the system's paths; the tests use it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
plugins=(Morvetta.lv2 Morvetta.vst3 Morvetta.so)

usage() {
    cat <<EOF
usage: $0 [--system | --prefix DIR] [--uninstall]
  (no option)   your own plug-in folders: ~/.lv2, ~/.vst3 and ~/.vst
  --system      the system's: /usr/lib/lv2, /usr/lib/vst3 and /usr/lib/vst (as root)
  --prefix DIR  the system's layout under DIR, as if DIR were /, for staging a package;
                the list of installed files goes to DIR/var/lib/morvetta
  --uninstall   remove what an earlier install put there (as uninstall.sh does)
Files of your own inside an installed plug-in's folder (a preset .ttl in
Morvetta.lv2, say) are kept, through installs and uninstalls; only files of the
same name as one of Morvetta's are replaced. Files of the Debian package morvetta
are never touched: --system refuses while it is installed.
EOF
}

system=0
uninstall=0
prefix=
while [ $# -gt 0 ]; do
    case "$1" in
        --system) system=1 ;;
        --uninstall) uninstall=1 ;;
        --prefix=?*) prefix=${1#--prefix=} ;;
        --prefix)
            if [ $# -lt 2 ] || [ -z "$2" ]; then
                echo "install.sh: --prefix needs a folder" >&2
                usage >&2
                exit 2
            fi
            prefix=$2
            shift
            ;;
        --help) usage; exit 0 ;;
        *) echo "install.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
    esac
    shift
done

me=install.sh
[ "$uninstall" = 0 ] || me=uninstall.sh
as_root=0
[ "$(id -u)" -ne 0 ] || as_root=1

# Paths are kept as they appear on the installed system; $top is put before each one
# on the disk. A staging root is not a live system: no package and no home is asked.
strip_slashes() { local path=$1; while [ "$path" != "${path%/}" ]; do path=${path%/}; done; echo "$path"; }
sysroot=$(strip_slashes "${MORVETTA_SYSTEM_ROOT:-}")
live=1
if [ -n "$prefix" ]; then
    [ "${prefix#/}" != "$prefix" ] || prefix="$PWD/$prefix"
    top=$(strip_slashes "$prefix")
    system=1
    live=0
elif [ "$system" = 1 ]; then
    top=$sysroot
else
    top=
fi

if [ "$system" = 1 ]; then
    folders=(/usr/lib/lv2 /usr/lib/vst3 /usr/lib/vst)
    record=/var/lib/morvetta/installed-files
    again="sudo $here/$me --system"
else
    folders=("$HOME/.lv2" "$HOME/.vst3" "$HOME/.vst")
    data_home=${XDG_DATA_HOME:-}
    [ "${data_home#/}" != "$data_home" ] || data_home="$HOME/.local/share"
    record="$data_home/morvetta/installed-files"
fi
record_disk="$top$record"

# The nearest folder that exists on the way to a path: the one that must be writable.
existing_ancestor() {
    local path=$1
    while [ ! -e "$path" ] && [ ! -L "$path" ]; do path=$(dirname "$path"); done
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

uses_dpkg() { [ "$live" = 1 ] && command -v dpkg-query >/dev/null; }

# Prints those of the given paths on the disk that an installed package owns.
dpkg_owned() {
    [ $# -gt 0 ] && uses_dpkg || return 0
    { dpkg-query -S -- "$@" 2>/dev/null || true; } | sed -e '/^diversion by /d' -n -e 's/^[^/]*: //p'
}

package_installed() {
    uses_dpkg || return 1
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}' morvetta 2>/dev/null) || return 1
    case "$status" in "" | not-installed | config-files) return 1 ;; esac
}

# Splits the list of an earlier install into what may go and what a package owns by now.
removable=()
owned_now=()
plan_removal() {
    [ -f "$record_disk" ] || return 0
    local recorded=() on_disk=() path line
    mapfile -t recorded < "$record_disk"
    for path in "${recorded[@]}"; do on_disk+=("$top$path"); done
    declare -A owned=()
    while IFS= read -r line; do [ -z "$line" ] || owned[$line]=1; done < <(dpkg_owned "${on_disk[@]}")
    for path in "${recorded[@]}"; do
        [ -n "$path" ] || continue
        if [ -n "${owned[$top$path]:-}" ]; then owned_now+=("$path"); else removable+=("$path"); fi
    done
}

# Prints the folders that stop the planned removal, before anything is removed.
unremovable() {
    local path
    for path in "${removable[@]}"; do
        if [ -L "$top$path" ] || { [ -e "$top$path" ] && [ ! -d "$top$path" ]; }; then
            [ -w "$(dirname "$top$path")" ] || dirname "$top$path"
        fi
    done
    [ ! -e "$record_disk" ] || [ -w "$(dirname "$record_disk")" ] || dirname "$record_disk"
}

removed=0
remove_planned() {
    local path
    for path in "${removable[@]}"; do
        if [ -L "$top$path" ] || [ -f "$top$path" ]; then
            rm -f "$top$path"
            removed=$((removed + 1))
        fi
    done
    rm -f "$record_disk"
    # Folders from the deepest, each only once it is empty.
    printf '%s\n' "${removable[@]}" "$(dirname "$record")" | LC_ALL=C sort -ru | while IFS= read -r path; do
        [ -z "$path" ] || [ ! -d "$top$path" ] || [ -L "$top$path" ] || rmdir "$top$path" 2>/dev/null || true
    done
}

# Hosts that find two copies see two plug-ins with one ID, and JUCE-based hosts crash on
# two LV2 bundles with one URI, so a copy in any other plug-in folder is worth a word.
other_copies() {
    [ "$live" = 1 ] || return 0
    local candidates=() homes=("$HOME") base home path target skip
    for base in /usr/lib /usr/local/lib; do
        candidates+=("$sysroot$base/lv2/Morvetta.lv2" "$sysroot$base/vst3/Morvetta.vst3")
        candidates+=("$sysroot$base/vst/Morvetta.so" "$sysroot$base/lxvst/Morvetta.so")
    done
    if [ -n "${SUDO_USER:-}" ] && home=$(getent passwd "$SUDO_USER" | cut -d: -f6) && [ -n "$home" ]; then
        homes+=("$home")
    fi
    for home in "${homes[@]}"; do
        candidates+=("$home/.lv2/Morvetta.lv2" "$home/.vst3/Morvetta.vst3" "$home/.vst/Morvetta.so" "$home/.lxvst/Morvetta.so")
    done
    for path in "${candidates[@]}"; do
        skip=0
        for target in "${targets[@]}" "${removable[@]/#/$top}"; do [ "$path" != "$target" ] || skip=1; done
        [ "$skip" = 1 ] || [ ! -e "$path" ] || echo "$path"
    done | LC_ALL=C sort -u
}

warn_other_copies() {
    [ -n "$1" ] || return 0
    local path
    {
        echo "$me: warning: another copy of Morvetta is installed in:"
        while IFS= read -r path; do echo "  $path"; done <<<"$1"
        if [ "$uninstall" = 1 ]; then
            echo "Hosts go on finding that one. To remove it too: ./uninstall.sh for your own"
            echo "folders, sudo ./uninstall.sh --system for the system's, sudo apt remove"
            echo "morvetta for the package's."
        else
            echo "Hosts then see two plug-ins with one ID, and JUCE-based hosts crash on two LV2"
            echo "bundles with one URI. Keep one: ./uninstall.sh removes your own copy, sudo"
            echo "./uninstall.sh --system the system's, sudo apt remove morvetta the package's."
        fi
    } >&2
}

# What to do about folders that cannot be written, for the user who ran this.
write_hint() {
    if [ "$as_root" = 1 ]; then
        echo "(root may write anywhere but on a read-only file system or into a folder locked with chattr +i)"
    elif [ "$live" = 0 ]; then
        echo "(choose a --prefix folder you may write to)"
    elif [ "$system" = 1 ]; then
        echo "(the system's folders need root: $again)"
    elif [ "$uninstall" = 0 ]; then
        echo "(to install for every user instead, as root: sudo $here/install.sh --system)"
    fi
}

targets=()
for i in 0 1 2; do targets+=("$top${folders[$i]}/${plugins[$i]}"); done

if [ "$uninstall" = 1 ]; then
    if [ ! -f "$record_disk" ]; then
        echo "nothing to remove: no list of installed files at $record_disk"
        warn_other_copies "$(other_copies)"
        exit 0
    fi
    plan_removal
    others=$(other_copies)
    problems=$(unremovable | LC_ALL=C sort -u)
    if [ -n "$problems" ]; then
        echo "$me: cannot remove files from these folders, so nothing was removed:" >&2
        echo "$problems" >&2
        write_hint >&2
        exit 1
    fi
    remove_planned
    if [ "$removed" -gt 0 ]; then
        echo "removed the $removed Morvetta files that $record_disk listed"
    else
        echo "removed none of the files that $record_disk listed"
    fi
    if [ ${#owned_now[@]} -gt 0 ]; then
        echo "kept ${#owned_now[@]} more that it listed, which a Debian package owns by now (dpkg -S names it):"
        printf '  %s\n' "${owned_now[@]/#/$top}"
    fi
    warn_other_copies "$others"
    exit 0
fi

for plugin in "${plugins[@]}"; do
    [ -e "$here/plugins/$plugin" ] || { echo "install.sh: $here/plugins/$plugin is missing" >&2; exit 1; }
done
if [ "$system" = 1 ] && package_installed; then
    {
        echo "install.sh: the Debian package morvetta is installed, and its files are dpkg's:"
        echo "nothing was installed. The package already puts Morvetta into the system's folders;"
        echo "to use this copy instead, remove it first (sudo apt remove morvetta) and run"
        echo "$again again."
    } >&2
    exit 1
fi
owned=$(dpkg_owned "${targets[@]}")
if [ -n "$owned" ]; then
    echo "install.sh: a Debian package owns these, so nothing was installed (dpkg -S names it):" >&2
    echo "$owned" >&2
    exit 1
fi
plan_removal

# Every folder is checked before anything is copied, so a refusal leaves nothing behind.
problems=$(
    for i in 0 1 2; do
        unwritable "$top${folders[$i]}"
        unreplaceable "${targets[$i]}"
    done
    unwritable "$(dirname "$record_disk")"
    unremovable
)
problems=$(LC_ALL=C sort -u <<<"$problems" | sed '/^$/d')
if [ -n "$problems" ]; then
    echo "install.sh: cannot write to these folders, so nothing was installed:" >&2
    echo "$problems" >&2
    write_hint >&2
    exit 1
fi
others=$(other_copies)

remove_planned
created=()
# Makes a folder and its missing parents, listing each one it made.
make_folder() {
    local path=$1 missing=()
    while [ "$path" != / ] && [ ! -d "$top$path" ]; do
        missing=("$path" "${missing[@]}")
        path=$(dirname "$path")
    done
    [ ${#missing[@]} -eq 0 ] || { mkdir -p "$top$1"; created+=("${missing[@]}"); }
}
make_folder "$(dirname "$record")"
installed=()
for i in 0 1 2; do
    folder=${folders[$i]} plugin=${plugins[$i]}
    make_folder "$folder"
    cp -R --remove-destination "$here/plugins/$plugin" "$top$folder/"
    mapfile -t copied < <(cd "$here/plugins" && find "$plugin" | LC_ALL=C sort)
    installed+=("${copied[@]/#/$folder/}")
    echo "installed $top$folder/$plugin"
    if [ -d "$here/plugins/$plugin" ]; then
        mapfile -t theirs < <(cd "$top$folder" && find "$plugin" | LC_ALL=C sort | LC_ALL=C comm -23 - <(printf '%s\n' "${copied[@]}"))
        [ ${#theirs[@]} -eq 0 ] || { echo "kept files of your own in it:"; printf '  %s\n' "${theirs[@]/#/$top$folder/}"; }
    fi
done
printf '%s\n' "${created[@]}" "${installed[@]}" > "$record_disk.new"
mv "$record_disk.new" "$record_disk"
echo "the list of installed files is $record_disk; uninstall.sh removes them"
warn_other_copies "$others"

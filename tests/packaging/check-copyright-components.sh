#!/usr/bin/env bash
# Usage: check-copyright-components.sh COPYRIGHT BUILD_DIR JUCE_MODULES_DIR FST_DIR TARGET...
# Passes when the package's copyright file has an entry of its own for every component that
# the built TARGETs compile in, as the build's dependency records list their files: each
# JUCE module (under the licence its headers name), each third-party folder inside JUCE,
# the FST header and each embedded font. A file governed only by a broader entry (juce/*,
# or the catch-all * of Morvetta's own code) fails the check, naming its component.
set -euo pipefail
copyright=$1
build=$2
modules=$(realpath "$3")
fst=$(realpath "$4")
shift 4

fail() {
    echo "$*" >&2
    exit 1
}
[ -f "$copyright" ] || fail "no $copyright"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every file that goes into the targets: their inputs, and each object's recorded headers,
# from what the generator left: Ninja keeps them in its logs, Makefiles in each target's
# folder (its rules, the targets it links and a .o.d file beside each object).
ninja_records() {
    ninja -C "$build" -t inputs "$@" > "$work/inputs" || fail "ninja cannot list the inputs of $*"
    grep '\.o$' "$work/inputs" > "$work/objects" || fail "the targets $* have no objects"
    xargs -a "$work/objects" ninja -C "$build" -t deps > "$work/deps"
    if grep -q ': deps not found$' "$work/deps"; then
        fail "build $* first: $(grep -c ': deps not found$' "$work/deps") objects have no dependency record"
    fi
    sed -n 's/^    //p' "$work/deps" > "$work/headers"
    grep -v '\.o$' "$work/inputs" > "$work/sources" || true
}

# The DependInfo.cmake of each target and of every target it links, once each.
linked_info() {
    local info pending=()
    for target in "$@"; do
        pending+=("$build/CMakeFiles/$target.dir/DependInfo.cmake")
    done
    : > "$work/infos"
    while [ ${#pending[@]} -gt 0 ]; do
        info=${pending[0]}
        pending=("${pending[@]:1}")
        grep -qxF "$info" "$work/infos" && continue
        [ -f "$info" ] || fail "no $info: is $build configured with these targets?"
        echo "$info" >> "$work/infos"
        mapfile -t -O ${#pending[@]} pending < <(
            sed -n '/^set(CMAKE_TARGET_LINKED_INFO_FILES/,/^ *)/s/^ *"\(.*\)"$/\1/p' "$info")
    done
}

make_records() {
    linked_info "$@"
    # What each rule of the targets' folders depends on: sources, objects, resources.
    sed 's|/DependInfo.cmake$|/build.make|' "$work/infos" | xargs sed -n 's/^[^#[:space:]%][^:]*: \([^ ]*\)$/\1/p' |
        sort -u > "$work/inputs"
    grep '\.o$' "$work/inputs" > "$work/objects" || fail "the targets $* have no objects"
    grep -v '\.o$' "$work/inputs" > "$work/sources" || true
    : > "$work/headers"
    while IFS= read -r object; do
        [ -f "$build/$object.d" ] || fail "build $* first: $object has no dependency record"
        # A make rule: the object, a colon, then its files, continued by backslashes.
        sed -e 's/^[^:]*: *//' -e 's/\\$//' "$build/$object.d" | tr -s ' ' '\n' | sed '/^$/d' >> "$work/headers"
    done < "$work/objects"
}

if [ -f "$build/build.ninja" ]; then
    ninja_records "$@"
elif [ -f "$build/Makefile" ]; then
    make_records "$@"
else
    fail "$build was made by a generator this check does not read (Ninja and Unix Makefiles are read)"
fi
cat "$work/sources" "$work/headers" | (cd "$build" && xargs realpath -m) | sort -u > "$work/files"

# JUCE's own files carry its header; the folders holding one are JUCE's, the others below
# a module are third-party code.
juce_header="This file is part of the JUCE"
(cd "$modules" && grep -rl --include='*.h' --include='*.cpp' --include='*.c' --include='*.mm' "$juce_header" .) |
    sed 's|^\./||' > "$work/juce-files"
awk -F/ '{ path = $1; print path; for (i = 2; i < NF; ++i) { path = path "/" $i; print path } }' "$work/juce-files" |
    sort -u > "$work/juce-folders"

# Each compiled file as the copyright file names it, with its component and, for JUCE's
# own files, the licence that its header gives.
: > "$work/components"
# The VST3 client builds from a patched copy of JUCE's modules in the tree (cmake/JucePatches.cmake):
# its files are JUCE's as much as the originals.
patched=$(realpath -m "$build/juce-patched")
while IFS= read -r file; do
    [[ "$file" != "$patched"/* ]] || file="$modules/${file#"$patched"/}"
    case "$file" in
        "$modules"/*)
            relative=${file#"$modules"/}
            module=${relative%%/*}
            if grep -qxF "$relative" "$work/juce-files"; then
                licence=GPL-3
                head -n 30 "$file" | grep -q "ISC license" && licence=ISC
                echo "juce/$relative juce/$module $licence"
                continue
            fi
            # The outermost folder below the module that is not JUCE's, narrowed to the
            # nearest one with a licence file of its own.
            root=$module
            rest=${relative#"$module"/}
            while [[ "$rest" == */* ]] && grep -qxF "$root" "$work/juce-folders"; do
                root="$root/${rest%%/*}"
                rest=${rest#*/}
            done
            if grep -qxF "$root" "$work/juce-folders"; then
                root=$relative
            else
                folder=$(dirname "$relative")
                while [ "${#folder}" -gt "${#root}" ]; do
                    if compgen -G "$modules/$folder/COPYING*" >/dev/null || compgen -G "$modules/$folder/LICENSE*" >/dev/null; then
                        root=$folder
                        break
                    fi
                    folder=$(dirname "$folder")
                done
            fi
            echo "juce/$relative juce/$root -"
            ;;
        "$fst"/*) echo "fst/${file#"$fst"/} fst -" ;;
        *.ttf | *.otf) echo "fonts/$(basename "$file") fonts/$(basename "$file") OFL-1.1" ;;
    esac
done < "$work/files" > "$work/components"
[ -s "$work/components" ] || fail "the targets $* compile no JUCE, FST or font file"

# Files paragraphs as "index<TAB>pattern<TAB>licence", one line per pattern.
awk 'BEGIN { RS = ""; FS = "\n" }
    $1 ~ /^Files:/ {
        patterns = ""; licence = ""; inFiles = 0
        for (i = 1; i <= NF; ++i) {
            if ($i ~ /^Files:/) { patterns = substr($i, 7); inFiles = 1 }
            else if (inFiles && $i ~ /^ /) patterns = patterns " " $i
            else inFiles = 0
            if ($i ~ /^License:/) licence = substr($i, 10)
        }
        n = split(patterns, list, /[ \t]+/)
        for (j = 1; j <= n; ++j) if (list[j] != "") print NR "\t" list[j] "\t" licence
    }' "$copyright" > "$work/patterns"

# The last matching paragraph governs a file (DEP-5); its pattern must lie inside the
# file's component, and for JUCE's own files its licence must be the header's.
awk -F'\t' '
    function glob(p) { gsub(/[.+^$(){}|\[\]\\]/, "\\\\&", p); gsub(/\*/, ".*", p); gsub(/\?/, ".", p); return "^" p "$" }
    NR == FNR { count++; index_[count] = $1; pattern[count] = $2; licence[count] = $3; next }
    {
        split($0, field, " "); file = field[1]; root = field[2]; wanted = field[3]
        best = 0
        for (i = 1; i <= count; ++i)
            if (file ~ glob(pattern[i]) && index_[i] >= index_[best]) best = i
        prefix = best ? pattern[best] : ""
        sub(/\*.*/, "", prefix)
        inside = best && (pattern[best] == file || index(prefix, root "/") == 1 || prefix == root)
        if (!inside) { missing[root] = (best ? "governed by \"Files: " pattern[best] "\"" : "not governed at all"); next }
        if (wanted != "-" && licence[best] != wanted) wrong[root] = licence[best] " where its headers give " wanted
        named[root] = 1
    }
    END {
        for (root in missing) { print "no copyright entry for " root " (" missing[root] ")"; bad = 1 }
        for (root in wrong) { print "the copyright entry for " root " says " wrong[root]; bad = 1 }
        if (bad) exit 1
        n = 0; for (root in named) n++
        print n > "/dev/stderr"
    }' "$work/patterns" "$work/components" 2> "$work/count" ||
    fail "$copyright misses components that the build compiles in"

# Every licence named by a Files paragraph has its text.
while IFS= read -r name; do
    awk -v name="$name" 'BEGIN { RS = "" } $0 ~ ("(^|\n)License: " name "\n ") { found = 1 } END { exit !found }' "$copyright" ||
        fail "$copyright has no text for the licence $name"
done < <(cut -f3 "$work/patterns" | sort -u)

echo "$copyright names all $(cat "$work/count") components compiled into $*"

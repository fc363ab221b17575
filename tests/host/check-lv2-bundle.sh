#!/usr/bin/env bash
# Usage: check-lv2-bundle.sh BUNDLE URI
# Passes when Debian's lv2ls finds URI in BUNDLE's folder and lv2info describes a
# plug-in named Morvetta by TelkDSP with two audio inputs and two audio outputs.
# MORVETTA_LV2_BUNDLE, when set, names an installed bundle to check instead.
set -euo pipefail
bundle=${MORVETTA_LV2_BUNDLE:-$1}
uri=$2
export LV2_PATH
LV2_PATH=$(dirname "$bundle")

fail() { echo "$1"; exit 1; }

lv2ls | grep -qxF "$uri" || fail "lv2ls does not list $uri (it lists: $(lv2ls | tr '\n' ' '))"

info=$(lv2info "$uri")
grep -qE '^\s*Name:\s+Morvetta$' <<<"$info" || fail "lv2info: name is not Morvetta"
grep -qE '^\s*Author:\s+TelkDSP$' <<<"$info" || fail "lv2info: author is not TelkDSP"

# lv2info prints a block per port; a port's types come in no fixed order.
count_ports() {
    awk -v dir="$1" '
        function close_port() { if (audio && wanted) n++; audio = 0; wanted = 0 }
        /^[ \t]*Port [0-9]+:/ { close_port(); inside = 1; next }
        inside && /lv2core#AudioPort/ { audio = 1 }
        inside && $0 ~ ("lv2core#" dir) { wanted = 1 }
        END { close_port(); print n + 0 }' <<<"$info"
}
[ "$(count_ports InputPort)" -eq 2 ] || fail "lv2info: expected 2 audio inputs, found $(count_ports InputPort)"
[ "$(count_ports OutputPort)" -eq 2 ] || fail "lv2info: expected 2 audio outputs, found $(count_ports OutputPort)"

# Parameters are declared in dsp.ttl in host order, each with a label at one tab's depth.
expected_labels="Algorithm|Grain Rate|Density|Fix Delay (ms)|Var Delay (ms)|Feedback|X-Talk %|Low Cut Hz|High Cut Hz|Peak Limit dB|RMS Limit dB|Freq (Hz)|Cut|Width|Wet/Dry|Threshold dB|Release ms|Fix Sync|Freeze"
labels=$(grep -P '^\trdfs:label' "$bundle/dsp.ttl" | sed -E 's/^\trdfs:label "(.*)" ;$/\1/' | paste -sd '|')
[ "$labels" = "$expected_labels" ] || fail "dsp.ttl parameters out of order: $labels"

echo "lv2ls and lv2info find $uri: Morvetta by TelkDSP, 2 audio in, 2 audio out"

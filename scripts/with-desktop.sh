#!/usr/bin/env bash
# Runs a command on a virtual X display with a window manager, as on a desktop. The editor
# tests put real windows on screen, and JUCE's windows need the atoms a window manager
# creates (WM_PROTOCOLS): on a bare Xvfb every JUCE window fails with BadAtom.
set -euo pipefail

if [ "${MORVETTA_ON_DESKTOP:-}" != 1 ]; then
    exec env MORVETTA_ON_DESKTOP=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

evilwm >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT

# The window manager is ready once it has announced itself on the root window.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done

if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    echo "with-desktop: the window manager did not start on $DISPLAY" >&2
    exit 1
fi

"$@"

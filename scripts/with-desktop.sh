#!/usr/bin/env bash
# Runs a command on a virtual X display with a window manager, as on a desktop. The editor
# tests put real windows on screen, and JUCE's windows need the atoms a window manager
# creates (WM_PROTOCOLS): on a bare Xvfb every JUCE window fails with BadAtom.
set -euo pipefail

if [ "${MORVETTA_ON_DESKTOP:-}" != 1 ]; then
    exec env MORVETTA_ON_DESKTOP=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# On a loaded machine xvfb-run can hand over before the server takes connections, and a
# window manager started then gives up ("can't open display"): wait for the server, and
# start the window manager again should it have given up all the same.
for _ in $(seq 200); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.05
done

wm=
trap 'kill "$wm" 2>/dev/null || true' EXIT
for _ in 1 2 3; do
    evilwm >/dev/null 2>&1 &
    wm=$!
    # The window manager is ready once it has announced itself on the root window.
    for _ in $(seq 200); do
        wm_ready && break
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.05
    done
    wm_ready && break
done

if ! wm_ready; then
    echo "with-desktop: the window manager did not start on $DISPLAY" >&2
    exit 1
fi

"$@"

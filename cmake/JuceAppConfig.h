#pragma once

// Read first by every translation unit that includes JUCE (through JUCE_APP_CONFIG_HEADER,
// set in cmake/Common.cmake), JUCE's own sources included.

// JUCE snaps a filter output of magnitude 1e-8 or less (and NaN) to zero on Intel
// processors only; everywhere else the tiny values run on through the recursion. Snapping
// on every processor gives arm64 the same bits as x86-64, whose arithmetic is kept as it was.
#define JUCE_SNAP_TO_ZERO(n)             \
    if (! (n < -1.0e-8f || n > 1.0e-8f)) \
        n = 0;

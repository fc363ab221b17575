/*
 * Draws render progress as a text bar that overwrites itself, and ends the line on destruction.
 */
#include "render/ProgressBar.h"

#include <algorithm>
#include <string>

namespace morvetta::render
{

void ProgressBar::show (double fractionDone)
{
    // Rounds down to whole steps: 0.51 * 40 gives 20, shown as 50%. Since drawn starts at -1, even
    // 0 is drawn once.
    const int filled = static_cast<int> (std::clamp (fractionDone, 0.0, 1.0) * width);
    if (filled == drawn)
        return;

    drawn = filled;
    const std::string bar = std::string (static_cast<size_t> (filled), '#') + std::string (static_cast<size_t> (width - filled), '.');
    std::fprintf (out, "\rrendering [%s] %3d%%", bar.c_str(), filled * 100 / width);
    std::fflush (out);
}

ProgressBar::~ProgressBar()
{
    if (drawn >= 0)
        std::fputc ('\n', out);
}

} // namespace morvetta::render

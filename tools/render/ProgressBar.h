#pragma once

#include <cstdio>

namespace morvetta::render
{

// A one-line bar on stderr, redrawn only when it grows by a step.
class ProgressBar
{
public:
    explicit ProgressBar (std::FILE* stream = stderr) noexcept
        : out (stream) {}
    ~ProgressBar();

    void show (double fractionDone);

private:
    static constexpr int width = 40;
    std::FILE* out;
    int drawn = -1;
};

} // namespace morvetta::render

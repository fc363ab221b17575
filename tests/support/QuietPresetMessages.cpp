// No test may reach a modal loop: a message that no test records is printed instead.

#include "presets/PresetMessages.h"

#include <gtest/gtest.h>

namespace
{
class QuietPresetMessages : public testing::Environment
{
public:
    void SetUp() override { scoped = std::make_unique<PresetMessages::ScopedHandler> (console); }
    void TearDown() override { scoped.reset(); }

private:
    PresetMessages::ConsoleHandler console;
    std::unique_ptr<PresetMessages::ScopedHandler> scoped;
};

[[maybe_unused]] auto* const environment = testing::AddGlobalTestEnvironment (new QuietPresetMessages);
} // namespace

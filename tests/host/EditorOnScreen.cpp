/*
 * Puts a hosted plug-in's editor on the X display and gates the tests that use it. SetUp builds
 * the object and checks it; the test itself then calls show, which has to succeed before
 * getHostWindow, as that reads the window's peer unchecked.
 */
#include "host/EditorOnScreen.h"

#include "support/DispatchUntil.h"

EditorOnScreen::EditorOnScreen (HostedPlugin::Format format)
    : instance (HostedPlugin::instantiate (format))
{
}

juce::String EditorOnScreen::whyUnusable() const
{
    if (desktop == nullptr || input == nullptr)
        return "no X display with XTest to use the editor on; scripts/test.sh runs this on a virtual one";
    if (! desktop->hasWindowManager())
        return "display " + juce::String (desktop->displayName()) + " has no window manager; scripts/with-desktop.sh runs one";
    return {};
}

unsigned long EditorOnScreen::getHostWindow() const
{
    return static_cast<unsigned long> (reinterpret_cast<juce::pointer_sized_uint> (window->getPeer()->getNativeHandle()));
}

bool EditorOnScreen::show()
{
    editor = instance != nullptr ? instance->createEditor() : nullptr;
    if (editor == nullptr)
        return false;

    window = std::make_unique<PluginWindow> (editor);
    // The order matters: getHostWindow needs the peer tested first. A host window that is still
    // one flat colour counts 1, well short of 16.
    return window->getPeer() != nullptr && waitUntilShown (*window)
           && dispatchUntil ([this]
                             { return desktop->countColours (getHostWindow(), 0, 0, editor->getWidth(), editor->getHeight()) >= 16; });
}

void EditorOnScreenTest::SetUp()
{
    auto& screen = editorOnScreen.emplace (GetParam());
    ASSERT_TRUE (screen.startedClear()) << "left on the display:" << screen.leftovers();
    // Checked before the skip, so a plug-in that fails to load is a failure even where the display
    // is unusable.
    ASSERT_NE (screen.getInstance(), nullptr);
    if (const auto reason = screen.whyUnusable(); reason.isNotEmpty())
        GTEST_SKIP() << reason;
}

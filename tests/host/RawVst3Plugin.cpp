/*
 * Loads a VST3 module by hand, creates its component and edit controller separately, connects them
 * and reads the parameter list from the controller. The constructor goes step by step and, at the
 * first failure, reports it to the running test and returns, leaving the later members null.
 * Loaded owns all that was obtained and takes it down in order, however far the loading came.
 */
#include "host/RawVst3Plugin.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Must come before the include: it makes JUCE's header bring in only the SDK's declarations, not
// its sources.
#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/utsname.h>

#include <array>
#include <cstring>
#include <optional>

using namespace Steinberg;

namespace
{
// A module's binary inside its bundle: Contents/<machine>-linux/<name>.so.
juce::File moduleBinary (const juce::File& bundle)
{
    // The folder follows the machine the test runs on: on x86_64, a bundle Name.vst3 gives
    // Contents/x86_64-linux/Name.so.
    utsname machine {};
    uname (&machine);
    return bundle.getChildFile ("Contents").getChildFile (juce::String (machine.machine) + "-linux").getChildFile (bundle.getFileNameWithoutExtension() + ".so");
}

using ClassId = std::array<char, sizeof (TUID)>;

// The class ID of the factory's first class in the category, or none.
std::optional<ClassId> classOf (IPluginFactory& factory, const char* category)
{
    for (int32 index = 0; index < factory.countClasses(); ++index)
    {
        PClassInfo info {};
        if (factory.getClassInfo (index, &info) == kResultOk && std::strcmp (info.category, category) == 0)
        {
            // Copied out because info ends with this pass, and because a raw TUID array cannot be
            // returned by value.
            ClassId found {};
            std::memcpy (found.data(), info.cid, found.size());
            return found;
        }
    }
    return std::nullopt;
}

// Makes an object of the class and returns it through the interface asked for, or null when the
// factory refuses. createInstance hands over a reference that the caller already owns, so owned()
// adopts it; adding another would keep the object from ever being freed.
template<typename Interface>
IPtr<Interface> create (IPluginFactory& factory, const ClassId& cid)
{
    void* made = nullptr;
    if (factory.createInstance (cid.data(), Interface::iid, &made) != kResultOk)
        return {};
    return owned (static_cast<Interface*> (made));
}

juce::String fromString128 (const Vst::String128 text)
{
    // Both sides use 16-bit units under different type names, hence the cast. The text is read up
    // to its terminating zero.
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}
} // namespace

struct RawVst3Plugin::Loaded
{
    void* library = nullptr;
    IPtr<IPluginFactory> factory;
    IPtr<Vst::IComponent> component;
    IPtr<Vst::IEditController> controller;
    IPtr<Vst::IConnectionPoint> componentPoint, controllerPoint;

    ~Loaded()
    {
        // The two let go of each other while both still work, before either is terminated.
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect (controllerPoint);
            controllerPoint->disconnect (componentPoint);
        }
        if (controller != nullptr)
            controller->terminate();
        if (component != nullptr)
            component->terminate();

        // Members are released only after a destructor's body has run, which would be after
        // dlclose. Clearing them here makes the final release calls while the module's code is
        // still loaded.
        componentPoint = nullptr;
        controllerPoint = nullptr;
        controller = nullptr;
        component = nullptr;
        factory = nullptr;

        if (library != nullptr)
        {
            if (auto* exit = reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit")))
                exit();
            dlclose (library);
        }
    }
};

RawVst3Plugin::RawVst3Plugin (const juce::File& bundle)
    : loaded (std::make_unique<Loaded>())
{
    const auto binary = moduleBinary (bundle);
    loaded->library = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    if (loaded->library == nullptr)
    {
        ADD_FAILURE() << "cannot load " << binary.getFullPathName() << ": " << dlerror();
        return;
    }

    auto* entry = reinterpret_cast<bool (*) (void*)> (dlsym (loaded->library, "ModuleEntry"));
    auto* getFactory = reinterpret_cast<IPluginFactory* (*) ()> (dlsym (loaded->library, "GetPluginFactory"));
    // The order counts: entry is called only once both symbols are found, and the module has to be
    // entered before its factory is asked for.
    if (entry == nullptr || getFactory == nullptr || ! entry (loaded->library))
    {
        ADD_FAILURE() << binary.getFullPathName() << " is no VST3 module";
        return;
    }

    loaded->factory = owned (getFactory());
    const auto componentClass = classOf (*loaded->factory, kVstAudioEffectClass);
    const auto controllerClass = classOf (*loaded->factory, kVstComponentControllerClass);
    if (! componentClass || ! controllerClass)
    {
        ADD_FAILURE() << binary.getFullPathName() << " makes no component or no edit controller";
        return;
    }

    loaded->component = create<Vst::IComponent> (*loaded->factory, *componentClass);
    loaded->controller = create<Vst::IEditController> (*loaded->factory, *controllerClass);
    // The null checks come first, so that initialize is never called on an object that was not
    // made. Both get a null host context.
    if (loaded->component == nullptr || loaded->controller == nullptr
        || loaded->component->initialize (nullptr) != kResultOk || loaded->controller->initialize (nullptr) != kResultOk)
    {
        ADD_FAILURE() << binary.getFullPathName() << ": its component or edit controller does not start";
        return;
    }

    // FUnknownPtr asks the object for the interface and is null when it has none.
    loaded->componentPoint = FUnknownPtr<Vst::IConnectionPoint> (loaded->component);
    loaded->controllerPoint = FUnknownPtr<Vst::IConnectionPoint> (loaded->controller);
    if (loaded->componentPoint == nullptr || loaded->controllerPoint == nullptr)
    {
        ADD_FAILURE() << binary.getFullPathName() << ": its component and edit controller cannot be connected";
        return;
    }
    // Each side is told of the other, since one connect call informs only the object it is made
    // on.
    loaded->componentPoint->connect (loaded->controllerPoint);
    loaded->controllerPoint->connect (loaded->componentPoint);
}

// Defaulted here, where Loaded is complete: the unique_ptr needs the whole type to delete it.
RawVst3Plugin::~RawVst3Plugin() = default;

std::vector<RawVst3Plugin::Parameter> RawVst3Plugin::parameters() const
{
    std::vector<Parameter> found;
    // A load that stopped before the connection points were asked for gives an empty list.
    if (loaded->controller == nullptr || loaded->controllerPoint == nullptr)
        return found;

    for (int32 index = 0; index < loaded->controller->getParameterCount(); ++index)
    {
        Vst::ParameterInfo info {};
        // In VST3, stepCount counts steps, not values: 0 is continuous, 1 a switch, and a choice
        // of five has 4. A parameter whose info cannot be read is left out, so later entries then
        // sit below their controller index.
        if (loaded->controller->getParameterInfo (index, info) == kResultOk)
            found.push_back ({ fromString128 (info.title), info.stepCount, (info.flags & Vst::ParameterInfo::kIsList) != 0 });
    }
    return found;
}

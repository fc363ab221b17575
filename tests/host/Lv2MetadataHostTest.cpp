#include "engine/ParameterList.h"
#include "host/HostedPlugin.h"

#include <gtest/gtest.h>
#include <lilv/lilv.h>

#include <map>

// JUCE's LV2 host and generic hosts read the bundle through lilv; these tests ask lilv the
// questions JUCE's host asks, on the built bundle.
namespace
{
class Lv2World
{
public:
    Lv2World()
    {
        const auto bundleUri = juce::URL (juce::File (MORVETTA_LV2_BUNDLE)).toString (false) + "/";
        auto* bundle = lilv_new_uri (world, bundleUri.toRawUTF8());
        lilv_world_load_bundle (world, bundle);
        lilv_node_free (bundle);
        // The plug-in's data files, as a host loads them before it instantiates.
        lilv_world_load_resource (world, uri (MORVETTA_LV2_URI));
    }

    ~Lv2World()
    {
        for (auto* node : nodes)
            lilv_node_free (node);
        lilv_world_free (world);
    }

    const LilvNode* uri (const juce::String& text)
    {
        return nodes.emplace_back (lilv_new_uri (world, text.toRawUTF8()));
    }

    // The single object of subject and predicate, as text; empty when there is none.
    juce::String get (const LilvNode* subject, const juce::String& predicate)
    {
        auto* value = lilv_world_get (world, subject, uri (predicate), nullptr);
        const auto text = value == nullptr ? juce::String() : juce::String::fromUTF8 (lilv_node_as_string (value));
        lilv_node_free (value);
        return text;
    }

    LilvWorld* world = lilv_world_new();
    std::vector<LilvNode*> nodes;
};

const juce::String lv2 = "http://lv2plug.in/ns/lv2core#";
const juce::String rdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
const juce::String rdfs = "http://www.w3.org/2000/01/rdf-schema#";
const juce::String doap = "http://usefulinc.com/ns/doap#";

// As JUCE's host reads them: every scale point's label and value, ordered by value.
std::map<float, juce::String> scalePoints (const juce::String& parameterId)
{
    Lv2World w;
    const auto* parameter = w.uri (juce::String (MORVETTA_LV2_URI) + ":" + parameterId);
    std::map<float, juce::String> points;
    auto* found = lilv_world_find_nodes (w.world, parameter, w.uri (lv2 + "scalePoint"), nullptr);
    LILV_FOREACH (nodes, i, found)
    {
        const auto* point = lilv_nodes_get (found, i);
        points[w.get (point, rdf + "value").getFloatValue()] = w.get (point, rdfs + "label");
    }
    lilv_nodes_free (found);
    return points;
}

std::map<float, juce::String> algorithmScalePoints()
{
    return scalePoints ("algorithm");
}

// Each choice parameter with its host name and its names in index order, as the plug-in
// numbers them.
const struct
{
    const char* id;
    const char* name;
    juce::StringArray names;
} choiceParameters[] {
    { "algorithm", "Algorithm", { "Clean Rand", "Smooth Rand", "Marching Rand", "Flangoid", "Phasoid" } },
    { "fixSync", "Fix Sync", { "Off", "1/32", "1/16T", "1/16", "1/16D", "1/8T", "1/8", "1/8D", "1/4T", "1/4", "1/4D", "1/2T", "1/2" } },
    { "freeze", "Freeze", { "Off", "On" } },
};
} // namespace

TEST (Lv2MetadataHostTest, AlgorithmScalePointsCarryTheChoiceIndices)
{
    const std::map<float, juce::String> expected { { 0.0f, "Clean Rand" }, { 1.0f, "Smooth Rand" }, { 2.0f, "Marching Rand" }, { 3.0f, "Flangoid" }, { 4.0f, "Phasoid" } };
    EXPECT_EQ (algorithmScalePoints(), expected);

    Lv2World w;
    const auto* algorithm = w.uri (juce::String (MORVETTA_LV2_URI) + ":algorithm");
    EXPECT_EQ (w.get (algorithm, lv2 + "minimum"), "0");
    EXPECT_EQ (w.get (algorithm, lv2 + "maximum"), "4");
}

TEST (Lv2MetadataHostTest, EveryChoiceHasAScalePointForEachNameAtItsIndex)
{
    for (const auto& [id, name, names] : choiceParameters)
    {
        std::map<float, juce::String> expected;
        for (int index = 0; index < names.size(); ++index)
            expected[static_cast<float> (index)] = names[index];
        EXPECT_EQ (scalePoints (id), expected) << id;

        Lv2World w;
        const auto* parameter = w.uri (juce::String (MORVETTA_LV2_URI) + ":" + id);
        EXPECT_EQ (w.get (parameter, lv2 + "minimum"), "0") << id;
        EXPECT_EQ (w.get (parameter, lv2 + "maximum"), juce::String (names.size() - 1)) << id;
        EXPECT_EQ (w.get (parameter, lv2 + "default"), "0") << id;
    }
}

// JUCE 7.0.5's LV2 host fills no version into a plug-in's description at all; lilv-based
// hosts find the release's revision on the plug-in's project and LV2's minor and micro
// version (the major version lives in the URI).
TEST (Lv2MetadataHostTest, VersionIsTheReleaseOfTheProject)
{
    Lv2World w;
    const auto* plugin = w.uri (MORVETTA_LV2_URI);

    EXPECT_TRUE (lilv_world_ask (w.world, plugin, w.uri (rdf + "type"), w.uri (doap + "Project")));
    auto* release = lilv_world_get (w.world, plugin, w.uri (doap + "release"), nullptr);
    ASSERT_NE (release, nullptr);
    EXPECT_EQ (w.get (release, doap + "revision"), "1.0.0");
    lilv_node_free (release);
    // An even, non-zero minor version: a stable release to LV2 hosts.
    EXPECT_EQ (w.get (plugin, lv2 + "minorVersion"), "200");
    EXPECT_EQ (w.get (plugin, lv2 + "microVersion"), "0");
    // A maintainer without an address has none, rather than the bundle's own file.
    auto* maintainer = lilv_world_get (w.world, plugin, w.uri (doap + "maintainer"), nullptr);
    ASSERT_NE (maintainer, nullptr);
    EXPECT_EQ (w.get (maintainer, "http://xmlns.com/foaf/0.1/name"), "TelkDSP");
    EXPECT_EQ (w.get (maintainer, "http://xmlns.com/foaf/0.1/mbox"), "");
    lilv_node_free (maintainer);
}

// Hosts list the plug-in under lilv's class for it. With every installed bundle loaded, as
// Ardour loads them, a plug-in without an LV2 class of its own got doap:Project's label.
TEST (Lv2MetadataHostTest, LilvHostsFindTheDelayPluginClass)
{
    auto* world = lilv_world_new();
    lilv_world_load_all (world);
    const auto bundleUri = juce::URL (juce::File (MORVETTA_LV2_BUNDLE)).toString (false) + "/";
    auto* bundle = lilv_new_uri (world, bundleUri.toRawUTF8());
    lilv_world_load_bundle (world, bundle);
    auto* pluginUri = lilv_new_uri (world, MORVETTA_LV2_URI);

    const auto* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), pluginUri);
    ASSERT_NE (plugin, nullptr);
    const auto* pluginClass = lilv_plugin_get_class (plugin);
    ASSERT_NE (pluginClass, nullptr);
    EXPECT_STREQ (lilv_node_as_uri (lilv_plugin_class_get_uri (pluginClass)), (lv2 + "DelayPlugin").toRawUTF8());

    lilv_node_free (pluginUri);
    lilv_node_free (bundle);
    lilv_world_free (world);
}

// A host that sets a parameter by name (jalv -c algorithm=3) finds it by its symbol.
TEST (Lv2MetadataHostTest, EveryParameterHasItsIdAsItsSymbol)
{
    Lv2World w;
    const auto* plugin = w.uri (MORVETTA_LV2_URI);
    const juce::String prefix = juce::String (MORVETTA_LV2_URI) + ":";

    juce::StringArray symbols;
    auto* writable = lilv_world_find_nodes (w.world, plugin, w.uri ("http://lv2plug.in/ns/ext/patch#writable"), nullptr);
    LILV_FOREACH (nodes, i, writable)
    {
        const auto* parameter = lilv_nodes_get (writable, i);
        const auto id = juce::String::fromUTF8 (lilv_node_as_uri (parameter)).fromFirstOccurrenceOf (prefix, false, false);
        EXPECT_EQ (w.get (parameter, lv2 + "symbol"), id);
        symbols.add (w.get (parameter, lv2 + "symbol"));
    }
    lilv_nodes_free (writable);

    EXPECT_EQ (symbols.size(), morvetta::parameterCount);
    EXPECT_TRUE (symbols.contains ("algorithm") && symbols.contains ("fixSync") && symbols.contains ("freeze")) << symbols.joinIntoString (" ");
}

namespace
{
// The plug-in's own state's XML, inside the state that JUCE's LV2 host saves as a base64
// literal.
juce::String pluginStateText (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock saved;
    instance.getStateInformation (saved);
    const auto turtle = saved.toString();
    const auto literal = turtle.fromFirstOccurrenceOf ("StateString>", false, false).fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
    juce::MemoryBlock state;
    state.fromBase64Encoding (literal);
    // Past the magic and the length, the XML.
    constexpr std::size_t header = 8;
    if (state.getSize() <= header)
        return {};
    return juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + header, static_cast<int> (state.getSize() - header));
}
} // namespace

// JUCE's LV2 host sends the plain value of its parameter: each scale point's value must
// select the choice that the point names, for every choice parameter.
TEST (Lv2MetadataHostTest, EachScalePointValueSelectsTheChoiceItNames)
{
    auto instance = HostedPlugin::instantiate (HostedPlugin::Format::lv2);
    ASSERT_NE (instance, nullptr);
    juce::AudioBuffer<float> block (2, 64);
    juce::MidiBuffer midi;
    instance->prepareToPlay (48000.0, 64);

    for (const auto& [id, name, names] : choiceParameters)
    {
        juce::AudioProcessorParameter* choice = nullptr;
        for (auto* parameter : instance->getParameters())
            if (parameter->getName (100) == name)
                choice = parameter;
        ASSERT_NE (choice, nullptr) << id;

        // A generic host offers each scale point's label and sends its value; the host's
        // range is the bundle's 0 to the last index.
        const auto points = scalePoints (id);
        ASSERT_EQ (points.size(), static_cast<size_t> (names.size())) << id;
        for (const auto& [value, label] : points)
        {
            choice->setValueNotifyingHost (value / static_cast<float> (names.size() - 1));
            block.clear();
            instance->processBlock (block, midi);
            EXPECT_TRUE (pluginStateText (*instance).contains (juce::String (id) + "=\"" + label + "\"")) << label << " at " << value;
        }
        // Back to the first choice, so that a frozen or synced plug-in does not carry on.
        choice->setValueNotifyingHost (0.0f);
        instance->processBlock (block, midi);
    }
}

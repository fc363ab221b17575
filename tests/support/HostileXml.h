#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Documents of today's version that hold whole values but also what no version of ours
// writes, each of which once crashed or hung JUCE's XML parser or our walk over its tree.
// They reach past the fuzzers' longest input, so tests take them one by one.
namespace HostileXml
{

struct Document
{
    const char* what;
    juce::String text;
};

inline juce::String repeated (const char* text, int times)
{
    juce::MemoryOutputStream out;
    for (int i = 0; i < times; ++i)
        out << text;
    return out.toString();
}

inline juce::String manyAttributes (int count)
{
    juce::MemoryOutputStream out;
    for (int i = 0; i < count; ++i)
        out << " a" << i << "=\"1\"";
    return out.toString();
}

// values: the attributes of the live "paramValues"; after: what follows it in the root.
inline std::vector<Document> documents (const juce::String& values, const juce::String& after)
{
    const juce::String root = "<TelkMorvettaV1c>", end = "</TelkMorvettaV1c>";
    const auto content = "<paramValues " + values + "/>" + after;

    return {
        { "a self-referring entity", R"(<?xml version="1.0"?><!DOCTYPE r [<!ENTITY N "&PN;">]>)" + root + content + R"(<x v="&N;"/>)" + end },
        { "an entity", R"(<!DOCTYPE r [<!ENTITY m "1">]>)" + root + content + R"(<x v="&m;"/>)" + end },
        { "a document type", "<!DOCTYPE TelkMorvettaV1c>" + root + content + end },
        { "an instruction before the root", "<?x y?>" + root + content + end },
        { "5,000 unclosed levels", root + content + repeated ("<a>", 5000) },
        { "100,000 unclosed levels", root + content + repeated ("<a>", 100000) },
        { "100,000 closed levels", root + content + repeated ("<a>", 100000) + repeated ("</a>", 100000) + end },
        { "40,000 attributes", root + "<paramValues " + values + manyAttributes (40000) + "/>" + after + end },
        { "80,000 attributes", root + "<paramValues " + values + manyAttributes (80000) + "/>" + after + end },
        { "past a megabyte", root + content + "<!--" + repeated ("long ", 220000) + "-->" + end },
    };
}

} // namespace HostileXml

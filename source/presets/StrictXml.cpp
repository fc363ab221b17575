#include "presets/StrictXml.h"

#include <expat.h>

#include <string>
#include <vector>

static_assert (sizeof (XML_Char) == 1, "expat must hand over UTF-8");

namespace StrictXml
{

namespace
{
struct ParserFree
{
    void operator() (XML_Parser parser) const noexcept { XML_ParserFree (parser); }
};

// An open element and its children so far. They join it only when it closes, each put in
// front of the ones after it: XmlElement appends by walking its whole list of children.
struct OpenElement
{
    std::unique_ptr<juce::XmlElement> element;
    std::vector<std::unique_ptr<juce::XmlElement>> children;
};

class TreeBuilder
{
public:
    explicit TreeBuilder (XML_Parser parserToStop)
        : parser (parserToStop)
    {
    }

    void start (const XML_Char* name, const XML_Char** attributes)
    {
        if (refused)
            return;

        addPendingText();
        int count = 0;
        while (attributes[2 * count] != nullptr)
            ++count;

        // Refused before any walk over the attributes themselves.
        if (count > maximumAttributes || static_cast<int> (open.size()) >= maximumDepth || ! isName (name))
            return refuse();

        auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name));
        for (int i = 0; i < count; ++i)
        {
            if (! isName (attributes[2 * i]))
                return refuse();
            element->setAttribute (juce::String::fromUTF8 (attributes[2 * i]), juce::String::fromUTF8 (attributes[2 * i + 1]));
        }
        open.push_back ({ std::move (element), {} });
    }

    void end()
    {
        if (refused)
            return;

        addPendingText();
        auto closed = std::move (open.back());
        open.pop_back();

        for (auto child = closed.children.rbegin(); child != closed.children.rend(); ++child)
            closed.element->prependChildElement (child->release());

        if (open.empty())
            root = std::move (closed.element);
        else
            open.back().children.push_back (std::move (closed.element));
    }

    void characters (const XML_Char* characters, int length)
    {
        if (! refused && ! open.empty())
            text.append (characters, static_cast<size_t> (length));
    }

    void refuse()
    {
        refused = true;
        XML_StopParser (parser, XML_FALSE);
    }

    std::unique_ptr<juce::XmlElement> takeRoot() { return refused ? nullptr : std::move (root); }

private:
    // JUCE asserts on names that XML 1.0 (fifth edition) does not allow.
    static bool isName (const XML_Char* name) { return juce::XmlElement::isValidXmlName (juce::String::fromUTF8 (name)); }

    void addPendingText()
    {
        if (text.find_first_not_of (" \t\r\n") != std::string::npos)
            open.back().children.push_back (std::unique_ptr<juce::XmlElement> (juce::XmlElement::createTextElement (juce::String::fromUTF8 (text.data(), static_cast<int> (text.size())))));
        text.clear();
    }

    XML_Parser parser;
    std::vector<OpenElement> open;
    std::unique_ptr<juce::XmlElement> root;
    std::string text;
    bool refused = false;
};

TreeBuilder& builderOf (void* userData)
{
    return *static_cast<TreeBuilder*> (userData);
}

void startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
{
    builderOf (userData).start (name, attributes);
}

void endElement (void* userData, const XML_Char*)
{
    builderOf (userData).end();
}

void characterData (void* userData, const XML_Char* characters, int length)
{
    builderOf (userData).characters (characters, length);
}

void refuseInstruction (void* userData, const XML_Char*, const XML_Char*)
{
    builderOf (userData).refuse();
}

void refuseDocumentType (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    builderOf (userData).refuse();
}
} // namespace

std::unique_ptr<juce::XmlElement> parse (const char* text, size_t size)
{
    if (text == nullptr || size > maximumBytes)
        return nullptr;

    // UTF-8 whatever the declaration says, as JUCE read it.
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser (XML_ParserCreate ("UTF-8"));
    if (parser == nullptr)
        return nullptr;

    TreeBuilder builder (parser.get());
    XML_SetUserData (parser.get(), &builder);
    XML_SetElementHandler (parser.get(), startElement, endElement);
    XML_SetCharacterDataHandler (parser.get(), characterData);
    XML_SetProcessingInstructionHandler (parser.get(), refuseInstruction);
    // Every entity declaration stands inside one.
    XML_SetStartDoctypeDeclHandler (parser.get(), refuseDocumentType);

    if (XML_Parse (parser.get(), text, static_cast<int> (size), XML_TRUE) != XML_STATUS_OK)
        return nullptr;

    return builder.takeRoot();
}

} // namespace StrictXml

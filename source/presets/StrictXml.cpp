#include "presets/StrictXml.h"

#include <expat.h>

#include <atomic>
#include <random>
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

using Parser = std::unique_ptr<XML_ParserStruct, ParserFree>;

// One parser kept for the next document, of whichever thread: making one allocates its
// buffers and tables, as much work as reading a host state. One that read a long document
// keeps its long buffer, so it is not kept.
class SpareParser
{
public:
    ~SpareParser() { Parser (spare.exchange (nullptr)); }

    // Reads UTF-8 whatever the declaration says, as JUCE read every document.
    Parser take()
    {
        Parser parser (spare.exchange (nullptr));
        if (parser != nullptr && XML_ParserReset (parser.get(), "UTF-8") == XML_TRUE)
            return parser;
        return Parser (XML_ParserCreate ("UTF-8"));
    }

    void giveBack (Parser parser, size_t bytesRead)
    {
        XML_Parser none = nullptr;
        if (bytesRead <= keptAfterBytes && spare.compare_exchange_strong (none, parser.get()))
            parser.release();
    }

private:
    static constexpr size_t keptAfterBytes = 1 << 14;
    std::atomic<XML_Parser> spare { nullptr };
};

SpareParser spareParser;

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

        // Names straight from expat's UTF-8, through JUCE's pool of names.
        auto element = std::make_unique<juce::XmlElement> (name);
        for (int i = 0; i < count; ++i)
        {
            if (! isName (attributes[2 * i]))
                return refuse();
            element->setAttribute (juce::Identifier (attributes[2 * i]), juce::String::fromUTF8 (attributes[2 * i + 1]));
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
    static bool isName (const XML_Char* name) { return juce::XmlElement::isValidXmlName (juce::StringRef (name)); }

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

// One secret salt for the process's hash tables: expat would ask the system for one at
// every document, which costs a host's restore as much as the reading itself.
unsigned long hashSalt()
{
    static const unsigned long salt = []
    {
        std::random_device device;
        return ((static_cast<unsigned long> (device()) << 32) ^ device()) | 1;
    }();
    return salt;
}
} // namespace

std::unique_ptr<juce::XmlElement> parse (const char* text, size_t size)
{
    if (text == nullptr || size > maximumBytes)
        return nullptr;

    auto parser = spareParser.take();
    if (parser == nullptr)
        return nullptr;

    XML_SetHashSalt (parser.get(), hashSalt());
    TreeBuilder builder (parser.get());
    XML_SetUserData (parser.get(), &builder);
    XML_SetElementHandler (parser.get(), startElement, endElement);
    XML_SetCharacterDataHandler (parser.get(), characterData);
    XML_SetProcessingInstructionHandler (parser.get(), refuseInstruction);
    // Every entity declaration stands inside one.
    XML_SetStartDoctypeDeclHandler (parser.get(), refuseDocumentType);

    const bool read = XML_Parse (parser.get(), text, static_cast<int> (size), XML_TRUE) == XML_STATUS_OK;
    spareParser.giveBack (std::move (parser), size);
    return read ? builder.takeRoot() : nullptr;
}

} // namespace StrictXml

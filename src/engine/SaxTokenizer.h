#pragma once
// Our own single pass over an XML document for SaxParser: it checks the document is well formed while
// it hands elements, attributes and character data to the delegate. Character data comes straight
// from the document wherever no reference or line end needs rewriting, in as many pieces as that
// takes.
//
// It reads what our documents and the servers' answers use: the XML declaration, a DOCTYPE naming an
// external DTD (never read), comments, processing instructions (skipped), CDATA sections, the five
// predefined entities and character references, attributes. It refuses a DOCTYPE with declarations of
// its own (so no entity is ever declared), any other entity, names other than plain ASCII ones, and
// documents that are not UTF-8.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SaxParser.h"

namespace engine {

class SaxTokenizer {
public:
    SaxTokenizer(std::string_view document, SaxDelegate& delegate, SaxLimits limits);

    // True when the whole document was well formed, within the limits and not aborted.
    bool parse();
    // The place and reason of the first fault (after parse() returned false).
    SaxError error() const;

private:
    using Byte = unsigned char;

    bool fail(const Byte* at, const char* why);
    bool failWith(const Byte* at, const std::string& why);
    std::size_t left(const Byte* q) const { return static_cast<std::size_t>(end_ - q); }
    bool at(const Byte* q, std::string_view s) const;
    void skipSpace();
    // After every call-back: a delegate that asked to stop ends the parse here.
    bool delegateGoesOn(const Byte* at);
    bool emitText(std::string_view chars, const Byte* at);

    bool readXmlDeclaration();
    bool readProlog();
    bool readDoctype();
    bool readContent();
    bool readStartTag();
    bool readAttribute(const Byte*& q);
    bool readEndTag();
    bool readReference(const Byte*& q, std::string& out);
    bool readCdata();
    bool skipComment();
    bool skipInstruction();
    bool readEpilog();

    const Byte* const begin_;
    const Byte* p_;
    const Byte* const end_;
    SaxDelegate& delegate_;
    SaxLimits limits_;

    std::string failure_;
    const Byte* failAt_ = nullptr;

    // The names of the open elements; the strings stay allocated for the next element at their depth.
    std::vector<std::string> open_;
    std::size_t depth_ = 0;
    std::string chars_;
    SaxAttributes attributes_;
    std::vector<std::string_view> attributeNames_;
};

}  // namespace engine

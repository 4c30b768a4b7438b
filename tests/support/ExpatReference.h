#pragma once
// What the expat references of our own XML readers share: expat told UTF-8, and the refusals our
// readers document where expat would accept — documents expat reads as UTF-16 whatever it is told,
// a DOCTYPE with declarations of its own, entity declarations, entities other than the five
// predefined ones (expat skips unknown ones silently once a DOCTYPE names an external DTD) and names
// that are not plain ASCII. A reference derives its call-back state from ExpatRun and hands in the
// element and text handlers of its own format.
#include <expat.h>

#include <climits>
#include <string>
#include <string_view>

namespace support {

struct ExpatRun {
    XML_Parser parser = nullptr;
    std::string_view document;
    bool refused = false;

    void refuse() {
        refused = true;
        XML_StopParser(parser, XML_FALSE);
    }
    // expat does not report an unknown entity inside an attribute value: the bytes of the start tag
    // being reported are read for them.
    bool tagHasOnlyKnownEntities() const {
        const long at = XML_GetCurrentByteIndex(parser);
        const int count = XML_GetCurrentByteCount(parser);
        if (at < 0 || count < 0) return false;
        const std::string_view tag =
            document.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
        for (std::size_t i = tag.find('&'); i != std::string_view::npos; i = tag.find('&', i + 1)) {
            if (i + 1 < tag.size() && tag[i + 1] == '#') continue;
            const std::size_t end = tag.find(';', i);
            const std::string_view name = tag.substr(i + 1, end - i - 1);
            if (name != "amp" && name != "lt" && name != "gt" && name != "quot" && name != "apos")
                return false;
        }
        return true;
    }
};

// Where expat found the document malformed.
struct ExpatFault {
    int line = 0;
    int column = 0;
    std::string message;
};

struct ExpatHandlers {
    XML_StartElementHandler start = nullptr;
    XML_EndElementHandler end = nullptr;
    XML_CharacterDataHandler text = nullptr;
    // A property list holds no processing instructions; other XML may, with a plain ASCII target.
    bool refuseInstructions = false;
};

inline bool plainAscii(const char* s) {
    for (; *s; ++s)
        if (static_cast<unsigned char>(*s) >= 0x80) return false;
    return true;
}

// Runs expat over run.document with run as the call-backs' user data (Run derives from ExpatRun);
// true when expat found it well-formed and nothing was refused. A malformed document's place and
// expat's message go to fault, when given.
template <class Run>
bool parseWithExpat(Run& run, const ExpatHandlers& handlers, ExpatFault* fault = nullptr) {
    const std::string_view document = run.document;
    const auto* bytes = reinterpret_cast<const unsigned char*>(document.data());
    // expat switches to UTF-16 on these openings whatever encoding it was told.
    if (document.size() >= 2 && (bytes[0] == 0 || bytes[1] == 0 || (bytes[0] == 0xFE && bytes[1] == 0xFF) ||
                                 (bytes[0] == 0xFF && bytes[1] == 0xFE)))
        return false;
    if (document.size() > static_cast<std::size_t>(INT_MAX)) return false;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser) return false;
    run.parser = parser;
    ExpatRun& shared = run;
    XML_SetUserData(parser, &run);
    XML_SetElementHandler(parser, handlers.start, handlers.end);
    XML_SetCharacterDataHandler(parser, handlers.text);
    XML_SetProcessingInstructionHandler(
        parser, handlers.refuseInstructions ? static_cast<XML_ProcessingInstructionHandler>(
                                                  [](void* data, const XML_Char*, const XML_Char*) {
                                                      static_cast<Run*>(data)->refuse();
                                                  })
                                            : [](void* data, const XML_Char* target, const XML_Char*) {
                                                  if (!plainAscii(target)) static_cast<Run*>(data)->refuse();
                                              });
    XML_SetStartDoctypeDeclHandler(parser, [](void* data, const XML_Char* name, const XML_Char*,
                                              const XML_Char*, int hasInternalSubset) {
        if (hasInternalSubset || !plainAscii(name)) static_cast<Run*>(data)->refuse();
    });
    XML_SetEntityDeclHandler(
        parser, [](void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                   const XML_Char*, const XML_Char*) { static_cast<Run*>(data)->refuse(); });
    XML_SetSkippedEntityHandler(parser,
                                [](void* data, const XML_Char*, int) { static_cast<Run*>(data)->refuse(); });
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    const bool wellFormed =
        XML_Parse(parser, document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK;
    if (!wellFormed && !shared.refused && fault) {
        fault->line = static_cast<int>(XML_GetCurrentLineNumber(parser));
        fault->column = static_cast<int>(XML_GetCurrentColumnNumber(parser)) + 1;
        fault->message = XML_ErrorString(XML_GetErrorCode(parser));
    }
    XML_ParserFree(parser);
    run.parser = nullptr;
    return wellFormed && !shared.refused;
}

}  // namespace support

#pragma once
// A second SAX reader, for tests and the differential fuzz target only: expat as our SaxParser drove
// it before it had a tokenizer of its own (entity declarations refused, the same size and depth
// limits), recording into a SaxEventLog. SaxParser must agree with it on every input: both accept or
// both refuse, and what both accept gives the same events.
//
// Where expat accepts what SaxParser documents it refuses, this reader refuses it too: a DOCTYPE with
// declarations of its own, entities other than the five predefined ones (expat skips unknown ones
// silently once a DOCTYPE names an external DTD), names that are not plain ASCII, and documents expat
// would read as UTF-16.
#include <expat.h>

#include <climits>
#include <optional>
#include <string_view>

#include "SaxEventLog.h"
#include "engine/SaxParser.h"

class ExpatSaxReader {
public:
    // The events of the document, or nothing when it is refused; expat's own report of a document it
    // finds malformed goes to error (message empty when expat accepted it and a rule above refused it).
    static std::optional<SaxEventLog> read(std::string_view document, engine::SaxLimits limits = {},
                                           engine::SaxError* error = nullptr) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(document.data());
        // expat switches to UTF-16 on these openings whatever encoding it was told.
        if (document.size() >= 2 &&
            (bytes[0] == 0 || bytes[1] == 0 || (bytes[0] == 0xFE && bytes[1] == 0xFF) ||
             (bytes[0] == 0xFF && bytes[1] == 0xFE)))
            return std::nullopt;
        if (document.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
        if (limits.maxBytes > 0 && document.size() > limits.maxBytes) return std::nullopt;

        XML_Parser parser = XML_ParserCreate("UTF-8");
        if (!parser) return std::nullopt;
        State s;
        s.parser = parser;
        s.document = document;
        s.limits = limits;
        XML_SetUserData(parser, &s);
        XML_SetElementHandler(parser, onStart, onEnd);
        XML_SetCharacterDataHandler(parser, onText);
        XML_SetProcessingInstructionHandler(parser, onInstruction);
        XML_SetStartDoctypeDeclHandler(parser, onDoctype);
        XML_SetEntityDeclHandler(parser, onEntityDecl);
        XML_SetSkippedEntityHandler(parser, onSkippedEntity);
        XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
        const bool wellFormed =
            XML_Parse(parser, document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK;
        if (!wellFormed && !s.refused && error) {
            error->line = static_cast<int>(XML_GetCurrentLineNumber(parser));
            error->column = static_cast<int>(XML_GetCurrentColumnNumber(parser)) + 1;
            error->message = XML_ErrorString(XML_GetErrorCode(parser));
        }
        XML_ParserFree(parser);
        if (!wellFormed || s.refused) return std::nullopt;
        return std::move(s.log);
    }

private:
    struct State {
        XML_Parser parser = nullptr;
        std::string_view document;
        engine::SaxLimits limits;
        SaxEventLog log;
        int depth = 0;
        bool refused = false;

        void refuse() {
            refused = true;
            XML_StopParser(parser, XML_FALSE);
        }
    };

    static bool plainAscii(const char* s) {
        for (; *s; ++s)
            if (static_cast<unsigned char>(*s) >= 0x80) return false;
        return true;
    }

    // expat does not report an unknown entity inside an attribute value: look at the tag's own bytes.
    static bool onlyKnownEntities(std::string_view tag) {
        for (std::size_t i = tag.find('&'); i != std::string_view::npos; i = tag.find('&', i + 1)) {
            if (i + 1 < tag.size() && tag[i + 1] == '#') continue;
            const std::size_t end = tag.find(';', i);
            const std::string_view name = tag.substr(i + 1, end - i - 1);
            if (name != "amp" && name != "lt" && name != "gt" && name != "quot" && name != "apos")
                return false;
        }
        return true;
    }

    static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& s = *static_cast<State*>(data);
        if (s.refused) return;
        if (s.limits.maxDepth > 0 && ++s.depth > s.limits.maxDepth) return s.refuse();
        if (!plainAscii(name)) return s.refuse();
        engine::SaxAttributes list;
        for (int i = 0; attributes[i] && attributes[i + 1]; i += 2) {
            if (!plainAscii(attributes[i])) return s.refuse();
            list.items.emplace_back(attributes[i], attributes[i + 1]);
        }
        const long at = XML_GetCurrentByteIndex(s.parser);
        const int count = XML_GetCurrentByteCount(s.parser);
        if (at < 0 || count < 0 ||
            !onlyKnownEntities(
                s.document.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(count))))
            return s.refuse();
        s.log.startElement(name, list);
    }

    static void XMLCALL onEnd(void* data, const XML_Char* name) {
        auto& s = *static_cast<State*>(data);
        if (s.refused) return;
        --s.depth;
        s.log.endElement(name);
    }

    static void XMLCALL onText(void* data, const XML_Char* chars, int length) {
        auto& s = *static_cast<State*>(data);
        if (s.refused) return;
        s.log.text(std::string_view(chars, static_cast<std::size_t>(length)));
    }

    static void XMLCALL onInstruction(void* data, const XML_Char* target, const XML_Char*) {
        auto& s = *static_cast<State*>(data);
        if (!plainAscii(target)) s.refuse();
    }

    static void XMLCALL onDoctype(void* data, const XML_Char* name, const XML_Char*, const XML_Char*,
                                  int hasInternalSubset) {
        auto& s = *static_cast<State*>(data);
        if (hasInternalSubset || !plainAscii(name)) s.refuse();
    }

    static void XMLCALL onEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                     const XML_Char*, const XML_Char*, const XML_Char*) {
        static_cast<State*>(data)->refuse();
    }

    static void XMLCALL onSkippedEntity(void* data, const XML_Char*, int) {
        static_cast<State*>(data)->refuse();
    }
};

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
#include <optional>
#include <string_view>

#include "../support/ExpatReference.h"
#include "SaxEventLog.h"
#include "engine/SaxParser.h"

class ExpatSaxReader {
public:
    // The events of the document, or nothing when it is refused; expat's own report of a document it
    // finds malformed goes to error (message empty when expat accepted it and a rule above refused it).
    static std::optional<SaxEventLog> read(std::string_view document, engine::SaxLimits limits = {},
                                           engine::SaxError* error = nullptr) {
        if (limits.maxBytes > 0 && document.size() > limits.maxBytes) return std::nullopt;
        State s;
        s.document = document;
        s.limits = limits;
        support::ExpatFault fault;
        const bool accepted = support::parseWithExpat(s, {onStart, onEnd, onText, false}, &fault);
        if (error && !fault.message.empty()) {
            error->line = fault.line;
            error->column = fault.column;
            error->message = fault.message;
        }
        if (!accepted) return std::nullopt;
        return std::move(s.log);
    }

private:
    struct State : support::ExpatRun {
        engine::SaxLimits limits;
        SaxEventLog log;
        int depth = 0;
    };

    static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& s = *static_cast<State*>(data);
        if (s.refused) return;
        if (s.limits.maxDepth > 0 && ++s.depth > s.limits.maxDepth) return s.refuse();
        if (!support::plainAscii(name)) return s.refuse();
        engine::SaxAttributes list;
        for (int i = 0; attributes[i] && attributes[i + 1]; i += 2) {
            if (!support::plainAscii(attributes[i])) return s.refuse();
            list.items.emplace_back(attributes[i], attributes[i + 1]);
        }
        if (!s.tagHasOnlyKnownEntities()) return s.refuse();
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
};

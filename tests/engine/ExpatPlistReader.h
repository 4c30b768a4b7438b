#pragma once
// A second property-list reader, for tests and the differential fuzz target only: expat decides what
// is well-formed XML, and a plain tree builder on its call-backs applies the property-list rules the
// game's reader documents (engine/PlistReader.h). The game's reader must agree with it on every
// input: both accept or both refuse, and what both accept reads to the same tree.
//
// Where expat accepts more than a property list needs, this reader refuses it in a call-back: a
// DOCTYPE with declarations of its own, processing instructions, entities other than the five
// predefined ones (expat skips unknown ones silently once a DOCTYPE names an external DTD), names
// that are not plain ASCII, and documents expat would read as UTF-16.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../support/ExpatReference.h"
#include "engine/PlistReader.h"
#include "engine/PlistValue.h"

class ExpatPlistReader {
public:
    // The root value, or nothing when the document is refused or holds no value.
    static std::optional<engine::PlistValue> parse(std::string_view document) {
        Builder b;
        b.document = document;
        if (!support::parseWithExpat(b, {onStart, onEnd, onText, true}) || !b.root) return std::nullopt;
        return std::move(b.root);
    }

private:
    enum class Kind { None, Plist, Dict, Array, Key, Text, True, False };

    struct Frame {
        Frame(Kind k, engine::PlistValue v, std::string under)
            : kind(k), value(std::move(v)), parentKey(std::move(under)) {}
        Kind kind;
        engine::PlistValue value;
        std::string parentKey;
        bool keyPending = false;
        std::string key;
        bool hasValue = false;
    };

    struct Builder : support::ExpatRun {
        std::vector<Frame> stack;
        std::optional<engine::PlistValue> root;
        Kind leaf = Kind::None;
        std::string text;
        int depth = 0;
        int elements = 0;

        bool canTakeValue() const {
            if (stack.empty()) return true;
            const Frame& top = stack.back();
            if (top.kind == Kind::Plist) return !top.hasValue;
            if (top.kind == Kind::Dict) return top.keyPending;
            return true;
        }
        void place(engine::PlistValue v, std::string key) {
            if (stack.empty()) {
                root = std::move(v);
            } else if (stack.back().kind == Kind::Plist) {
                root = std::move(v);
                stack.back().hasValue = true;
            } else if (stack.back().kind == Kind::Dict) {
                stack.back().value.appendEntry(std::move(key), std::move(v));
                stack.back().keyPending = false;
            } else {
                stack.back().value.append(std::move(v));
            }
        }
        std::string takeKey() {
            if (stack.empty() || stack.back().kind != Kind::Dict) return {};
            stack.back().keyPending = false;
            return std::move(stack.back().key);
        }
    };

    static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& b = *static_cast<Builder*>(data);
        if (b.refused) return;
        if (++b.depth > engine::PlistReader::kMaxDepth) return b.refuse();
        for (int i = 0; attributes[i]; i += 2)
            if (!support::plainAscii(attributes[i])) return b.refuse();
        if (!b.tagHasOnlyKnownEntities()) return b.refuse();
        if (b.leaf != Kind::None) return b.refuse();
        const std::string_view n = name;
        const bool first = b.elements++ == 0;
        if (n == "plist") {
            if (!first) return b.refuse();
            b.stack.emplace_back(Kind::Plist, engine::PlistValue::dict(), std::string());
        } else if (n == "dict" || n == "array") {
            if (!b.canTakeValue()) return b.refuse();
            std::string key = b.takeKey();
            b.stack.emplace_back(n == "dict" ? Kind::Dict : Kind::Array,
                                 n == "dict" ? engine::PlistValue::dict() : engine::PlistValue::array(),
                                 std::move(key));
        } else if (n == "key") {
            if (b.stack.empty() || b.stack.back().kind != Kind::Dict || b.stack.back().keyPending)
                return b.refuse();
            b.leaf = Kind::Key;
        } else if (n == "string" || n == "integer" || n == "real" || n == "date" || n == "data" ||
                   n == "true" || n == "false") {
            if (!b.canTakeValue()) return b.refuse();
            b.leaf = n == "true" ? Kind::True : n == "false" ? Kind::False : Kind::Text;
        } else {
            return b.refuse();
        }
        b.text.clear();
    }

    static void XMLCALL onEnd(void* data, const XML_Char*) {
        auto& b = *static_cast<Builder*>(data);
        if (b.refused) return;
        --b.depth;
        if (b.leaf != Kind::None) {
            const Kind leaf = b.leaf;
            b.leaf = Kind::None;
            if (leaf == Kind::Key) {
                b.stack.back().key = b.text;
                b.stack.back().keyPending = true;
                return;
            }
            const std::string value = leaf == Kind::True ? "1" : leaf == Kind::False ? "0" : b.text;
            std::string key = b.takeKey();
            b.place(engine::PlistValue::text(value), std::move(key));
            return;
        }
        Frame f = std::move(b.stack.back());
        b.stack.pop_back();
        if (f.kind == Kind::Plist) return;
        if (f.kind == Kind::Dict) {
            if (f.keyPending) return b.refuse();
            f.value.sortEntries();
        }
        b.place(std::move(f.value), std::move(f.parentKey));
    }

    static void XMLCALL onText(void* data, const XML_Char* chars, int length) {
        auto& b = *static_cast<Builder*>(data);
        if (b.refused) return;
        const std::string_view s(chars, static_cast<std::size_t>(length));
        if (b.leaf != Kind::None) {
            b.text.append(s);
            return;
        }
        for (char c : s)
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return b.refuse();
    }
};

#include "engine/SaxParser.h"

#include <expat.h>

#include "engine/FileUtils.h"

namespace engine {

const std::string& SaxAttributes::get(std::string_view name) const {
    static const std::string empty;
    for (const auto& [k, v] : items)
        if (k == name) return v;
    return empty;
}

std::string SaxError::describe(const std::string& file) const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

namespace {

struct ParseState {
    XML_Parser parser;
    SaxDelegate* delegate;
    SaxLimits limits;
    int depth = 0;
    std::string failure;
    SaxAttributes attributes;
};

void stop(ParseState& s, const std::string& why) {
    if (s.failure.empty()) s.failure = why;
    XML_StopParser(s.parser, XML_FALSE);
}

void checkAbort(ParseState& s) {
    if (s.delegate->aborted()) stop(s, s.delegate->abortReason());
}

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attrs) {
    auto& s = *static_cast<ParseState*>(data);
    if (s.limits.maxDepth > 0 && ++s.depth > s.limits.maxDepth) return stop(s, "document nested too deeply");
    s.attributes.items.clear();
    for (int i = 0; attrs[i] && attrs[i + 1]; i += 2) s.attributes.items.emplace_back(attrs[i], attrs[i + 1]);
    s.delegate->startElement(name, s.attributes);
    checkAbort(s);
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
    auto& s = *static_cast<ParseState*>(data);
    --s.depth;
    s.delegate->endElement(name);
    checkAbort(s);
}

void XMLCALL onText(void* data, const XML_Char* chars, int len) {
    auto& s = *static_cast<ParseState*>(data);
    s.delegate->text(std::string_view(chars, static_cast<std::size_t>(len)));
    checkAbort(s);
}

void XMLCALL onEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                          const XML_Char*, const XML_Char*, const XML_Char*) {
    stop(*static_cast<ParseState*>(data), "entity declarations are not accepted");
}

}  // namespace

bool SaxParser::parse(std::string_view document, SaxDelegate& delegate, SaxError* error, SaxLimits limits) {
    if (limits.maxBytes > 0 && document.size() > limits.maxBytes) {
        if (error) *error = {0, 0, "document too large"};
        return false;
    }
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser) {
        if (error) *error = {0, 0, "out of memory"};
        return false;
    }
    ParseState state{parser, &delegate, limits, 0, {}, {}};
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    XML_SetEntityDeclHandler(parser, onEntityDecl);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

    bool ok = true;
    // Feed in slices: expat takes an int length.
    constexpr std::size_t kSlice = 1 << 20;
    std::size_t offset = 0;
    do {
        const std::size_t len = std::min(kSlice, document.size() - offset);
        const bool last = offset + len == document.size();
        if (XML_Parse(parser, document.data() + offset, static_cast<int>(len), last) == XML_STATUS_ERROR) {
            ok = false;
            break;
        }
        offset += len;
    } while (offset < document.size());

    if (ok && delegate.aborted()) ok = false;  // aborted in the very last call-back
    if (!ok && error) {
        error->line = static_cast<int>(XML_GetCurrentLineNumber(parser));
        error->column = static_cast<int>(XML_GetCurrentColumnNumber(parser)) + 1;
        error->message = state.failure.empty() ? XML_ErrorString(XML_GetErrorCode(parser)) : state.failure;
    }
    XML_ParserFree(parser);
    return ok;
}

bool SaxParser::parseFile(const std::string& name, SaxDelegate& delegate, SaxError* error, SaxLimits limits) {
    auto text = FileUtils::instance().readText(name);
    if (!text) {
        if (error) *error = {0, 0, "cannot read the file"};
        return false;
    }
    return parse(*text, delegate, error, limits);
}

}  // namespace engine

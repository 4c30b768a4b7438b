/*
 * Checks the size limit, then runs one SaxTokenizer over the document and copies out its error if
 * it fails. Files are read whole into memory first, and that text lives until the parse returns.
 */
#include "engine/SaxParser.h"

#include "engine/FileUtils.h"
#include "engine/SaxTokenizer.h"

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

bool SaxParser::parse(std::string_view document, SaxDelegate& delegate, SaxError* error, SaxLimits limits) {
    // Refused before any call-back, with 0:0 as no place in the text is at fault.
    if (limits.maxBytes > 0 && document.size() > limits.maxBytes) {
        if (error) *error = {0, 0, "document too large"};
        return false;
    }
    SaxTokenizer tokenizer(document, delegate, limits);
    if (tokenizer.parse()) return true;
    // On success the caller's error object is left untouched.
    if (error) *error = tokenizer.error();
    return false;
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

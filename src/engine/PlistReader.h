#pragma once
// Reads property-list documents into a PlistValue tree. A document that is missing, truncated or
// malformed gives an empty dictionary and, for whoever asks, one line naming the file and the place.
#include <string>
#include <string_view>

#include "engine/PlistValue.h"
#include "engine/SaxParser.h"

namespace engine {

class PlistReader {
public:
    // Containers nested deeper than this make the document malformed.
    static constexpr int kMaxDepth = 256;

    // The root value of the document (normally a dictionary).
    static PlistValue parse(std::string_view document, std::string* error = nullptr,
                            const std::string& name = "<text>");
    // A file of the data folder.
    static PlistValue readFile(const std::string& name, std::string* error = nullptr);
    // The root as a dictionary: an empty one when the root is missing or not a dictionary.
    static PlistValue readDictionary(const std::string& name, std::string* error = nullptr);
};

}  // namespace engine

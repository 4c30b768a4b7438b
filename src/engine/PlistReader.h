#pragma once
// Reads property-list documents into a PlistValue tree. A document that is missing, truncated or
// malformed gives an empty dictionary and, for whoever asks, one line naming the file and the place.
//
// The reader is its own single pass over the bytes (the definition file is read at every start-up).
// It takes well-formed UTF-8 XML as a property list writes it: the XML declaration, a DOCTYPE line
// naming an external DTD (never read), comments, CDATA sections, the five predefined entities and
// character references, attributes (ignored), blanks between elements. It refuses what a property
// list never needs: DOCTYPE declarations of its own ("[...]", so no entity is ever declared), any
// other entity, processing instructions, text outside the leaves, elements inside leaves, a key
// without its value, and names other than plain ASCII ones.
#include <string>
#include <string_view>

#include "engine/PlistValue.h"

namespace engine {

class PlistReader {
public:
    // Elements nested deeper than this (the <plist> element and the leaves count) make the document
    // malformed.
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

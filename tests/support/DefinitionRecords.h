#pragma once
// Definition records written the way the definition file writes them: every leaf is text, records
// are dictionaries, a section is a dictionary holding one list of records. Tests and fuzz targets
// write their small definition files with these.
#include <initializer_list>
#include <string>
#include <utility>

namespace records {

inline std::string text(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
}

// One record: "<dict>" with each key and its text "</dict>".
inline std::string record(std::initializer_list<std::pair<std::string, std::string>> entries) {
    std::string out = "<dict>";
    for (const auto& [key, value] : entries) out += text(key, value);
    return out + "</dict>";
}

// A section whose list holds the given record dictionaries.
inline std::string section(const std::string& key, const std::string& list, const std::string& recordsXml) {
    return "<key>" + key + "</key><dict><key>" + list + "</key><array>" + recordsXml + "</array></dict>";
}

// An equipment record from its "gatherInfo" and its "arrSpecialEffect" pairs.
inline std::string piece(const std::string& gatherInfo, const std::string& effects = "") {
    return "<dict>" + text("gatherInfo", gatherInfo) + text("arrSpecialEffect", effects) + "</dict>";
}

// The whole definition file around body, the XML inside its root dictionary.
inline std::string document(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

}  // namespace records

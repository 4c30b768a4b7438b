#pragma once
// The shapes of the servers' answers: a dictionary of texts; a refusal carries "error_msg".
#include <string>

#include "engine/PlistValue.h"

namespace server {

class Answers {
public:
    static engine::PlistValue error(const std::string& message);
    static engine::PlistValue success(const std::string& message);
    static engine::PlistValue empty() { return engine::PlistValue::dict(); }
    static void put(engine::PlistValue& dict, const std::string& key, const std::string& text) {
        dict.set(key, engine::PlistValue::text(text));
    }
    static void put(engine::PlistValue& dict, const std::string& key, long long number) {
        dict.set(key, engine::PlistValue::text(std::to_string(number)));
    }
    static bool isError(const engine::PlistValue& answer) { return answer.contains("error_msg"); }

    // Texts every script may answer with.
    static const char* const kMalformed;
    static const char* const kNotLoggedIn;
    static const char* const kStorage;
};

}  // namespace server

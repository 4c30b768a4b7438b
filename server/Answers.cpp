/*
 * Builds the two single-message answers and holds the texts that scripts share: error() files its
 * message under "error_msg", the key isError() looks for, while success() uses "success_msg" and
 * so does not count as a refusal.
 */
#include "server/Answers.h"

namespace server {

const char* const Answers::kMalformed = "The request could not be read.";
const char* const Answers::kNotLoggedIn = "Your session has ended. Please log in again.";
const char* const Answers::kStorage = "The server could not save your data. Please try again.";

engine::PlistValue Answers::error(const std::string& message) {
    engine::PlistValue d = engine::PlistValue::dict();
    d.set("error_msg", engine::PlistValue::text(message));
    return d;
}

engine::PlistValue Answers::success(const std::string& message) {
    engine::PlistValue d = engine::PlistValue::dict();
    d.set("success_msg", engine::PlistValue::text(message));
    return d;
}

}  // namespace server

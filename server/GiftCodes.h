#pragma once
// Gift codes and the diamonds each grants, once per player. Settings text, one code a line:
//   <code> <diamonds>
// Codes are compared without regard to case.
#include <map>
#include <optional>
#include <string>

namespace server {

class GiftCodes {
public:
    static const char* defaultText();
    bool load(const std::string& text, std::string* error);
    // The diamonds of a code, or nothing when there is no such code.
    std::optional<int> find(const std::string& code) const;
    // The form a code is stored and compared in.
    static std::string normalised(const std::string& code);

private:
    std::map<std::string, int> codes_;
};

}  // namespace server

#pragma once
// A streaming XML reader (our own tokenizer, SaxTokenizer). Documents may carry a DOCTYPE line naming
// an external DTD, which is never read; a DOCTYPE with declarations of its own, and so any entity
// declaration, is refused. Limits on size and depth make a hostile document fail cleanly instead of
// costing memory.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct SaxAttributes {
    std::vector<std::pair<std::string, std::string>> items;
    // The value of an attribute, or the empty text.
    const std::string& get(std::string_view name) const;
};

class SaxDelegate {
public:
    virtual ~SaxDelegate() = default;
    virtual void startElement(const std::string& name, const SaxAttributes& attributes) {}
    virtual void endElement(const std::string& name) {}
    // Character data, possibly in several pieces for one text.
    virtual void text(std::string_view chars) {}

    bool aborted() const { return !abortReason_.empty(); }
    const std::string& abortReason() const { return abortReason_; }

protected:
    // Stops the parse after the current call-back; the error then names this place.
    void abort(const std::string& why) {
        if (abortReason_.empty()) abortReason_ = why.empty() ? "aborted" : why;
    }

private:
    std::string abortReason_;
};

struct SaxError {
    int line = 0;
    int column = 0;
    std::string message;
    // "file:line:column: message"
    std::string describe(const std::string& file) const;
};

struct SaxLimits {
    std::size_t maxBytes = 0;  // 0: no limit
    int maxDepth = 0;          // 0: no limit
};

class SaxParser {
public:
    // True when the whole document was well formed and within the limits.
    static bool parse(std::string_view document, SaxDelegate& delegate, SaxError* error = nullptr,
                      SaxLimits limits = {});
    // Reads a file of the data folder; a missing file is an error at line 0.
    static bool parseFile(const std::string& name, SaxDelegate& delegate, SaxError* error = nullptr,
                          SaxLimits limits = {});
};

}  // namespace engine

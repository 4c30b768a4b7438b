#include "engine/PlistReader.h"

#include <optional>
#include <vector>

#include "engine/FileUtils.h"

namespace engine {

namespace {

// Builds the tree while the SAX parser walks the document. Structural faults (a value in a
// dictionary without its key, an unknown element) make the whole document malformed.
class PlistBuilder : public SaxDelegate {
public:
    void startElement(const std::string& name, const SaxAttributes&) override {
        if (failed_) return;
        text_.clear();
        if (name == "plist") {
            if (plistOpen_ || !stack_.empty() || root_) return fail("unexpected <plist>");
            plistOpen_ = true;
        } else if (name == "dict" || name == "array") {
            if (!canTakeValue()) return fail("value outside a container or without a key");
            stack_.push_back({name == "dict" ? PlistValue::dict() : PlistValue::array(), pendingKey()});
        } else if (name == "key") {
            if (stack_.empty() || !stack_.back().value.isDict() || key_) return fail("misplaced <key>");
            inLeaf_ = true;
        } else if (isLeaf(name)) {
            if (!canTakeValue()) return fail("value outside a container or without a key");
            inLeaf_ = true;
        } else {
            fail("unknown element <" + name + ">");
        }
    }

    void endElement(const std::string& name) override {
        if (failed_) return;
        if (name == "plist") return;
        if (name == "dict" || name == "array") {
            Frame f = std::move(stack_.back());
            stack_.pop_back();
            if (f.value.isDict()) f.value.sortEntries();
            place(std::move(f.value), std::move(f.key));
            return;
        }
        inLeaf_ = false;
        if (name == "key") {
            key_ = std::move(text_);
        } else if (name == "true") {
            place(PlistValue::text("1"), pendingKey());
        } else if (name == "false") {
            place(PlistValue::text("0"), pendingKey());
        } else {
            place(PlistValue::text(std::move(text_)), pendingKey());
        }
        text_.clear();
    }

    void text(std::string_view chars) override {
        if (inLeaf_ && !failed_) text_.append(chars);
    }

    std::optional<PlistValue>& root() { return root_; }

private:
    struct Frame {
        PlistValue value;
        std::optional<std::string> key;
    };
    static bool isLeaf(const std::string& n) {
        return n == "string" || n == "integer" || n == "real" || n == "true" || n == "false" || n == "date" ||
               n == "data";
    }
    bool canTakeValue() const {
        if (stack_.empty()) return !root_;
        if (stack_.back().value.isDict()) return key_.has_value();
        return true;
    }
    std::optional<std::string> pendingKey() { return std::exchange(key_, std::nullopt); }
    void place(PlistValue v, std::optional<std::string> key) {
        if (stack_.empty()) {
            root_ = std::move(v);
        } else if (stack_.back().value.isDict()) {
            stack_.back().value.appendEntry(key.value_or(""), std::move(v));
        } else {
            stack_.back().value.append(std::move(v));
        }
    }
    // Stops the parse at the first structural fault, so the error names its place.
    void fail(const std::string& why) {
        failed_ = true;
        abort(why);
    }

    std::vector<Frame> stack_;
    std::optional<std::string> key_;
    std::optional<PlistValue> root_;
    std::string text_;
    bool inLeaf_ = false;
    bool plistOpen_ = false;
    bool failed_ = false;
};

}  // namespace

PlistValue PlistReader::parse(std::string_view document, std::string* error, const std::string& name) {
    PlistBuilder builder;
    SaxError sax;
    const bool wellFormed = SaxParser::parse(document, builder, &sax, SaxLimits{0, kMaxDepth});
    if (!wellFormed || !builder.root()) {
        if (error) *error = wellFormed ? name + ": no value in the document" : sax.describe(name);
        return PlistValue::dict();
    }
    if (error) error->clear();
    return std::move(*builder.root());
}

PlistValue PlistReader::readFile(const std::string& name, std::string* error) {
    auto text = FileUtils::instance().readText(name);
    if (!text) {
        if (error) *error = name + ": cannot read the file";
        return PlistValue::dict();
    }
    return parse(*text, error, name);
}

PlistValue PlistReader::readDictionary(const std::string& name, std::string* error) {
    PlistValue v = readFile(name, error);
    if (!v.isDict()) {
        if (error && error->empty()) *error = name + ": the root is not a dictionary";
        return PlistValue::dict();
    }
    return v;
}

}  // namespace engine

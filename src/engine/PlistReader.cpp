/*
 * Turns the text of an XML property list into a PlistValue tree in a single forward pass. The file
 * functions fetch the text and hand it to parse, which gives it to a DocumentReader made for that
 * one document. The reader's steps share one cursor, p_: each starts on its token and, on success,
 * leaves p_ just past it. A container's children gather at the tail of a shared list until its end
 * tag folds them into one value for the parent. The first fault is recorded and false travels up;
 * the caller then gets an empty dictionary and, if asked for, a message.
 */
#include "engine/PlistReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/XmlScanner.h"

namespace engine {

namespace {

using namespace xml;

// Bytes that may continue an element name as far as the tag look-up goes: the ASCII name characters,
// and every byte of a multi-byte character (such a name is then not one of ours).
constexpr std::array<bool, 256> makeTagNameBytes() {
    std::array<bool, 256> bytes{};
    for (int c = 0; c < 0x100; ++c)
        bytes[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == ':' || c == '-' || c == '.' || c >= 0x80;
    return bytes;
}
// Serves both ends of an element: readStartTag takes the longest run of these bytes as the name,
// and readEndTag refuses a name that runs on past the expected one.
constexpr std::array<bool, 256> kTagNameBytes = makeTagNameBytes();

// The order of std::string, byte by byte: the keys of a property list are short, a library call costs
// more than the comparison.
bool keyLess(std::string_view a, std::string_view b) {
    // Only the common length is compared; if it is equal the shorter key comes first, so "ab"
    // sorts before "abc". The casts to Byte put bytes from 0x80 up after ASCII even where char is
    // signed.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<Byte>(a[i]) < static_cast<Byte>(b[i]);
    return a.size() < b.size();
}

// The elements a property list is made of, and nothing else.
enum class Tag : Byte { Plist, Dict, Array, Key, String, Integer, Real, Date, Data, True, False, Unknown };
// Indexed by the value of a Tag, so the order must follow the enum. Unknown has no entry here;
// readStartTag refuses it before it can reach a frame or an end tag.
constexpr std::string_view kTagNames[] = {"plist", "dict", "array", "key",  "string", "integer",
                                          "real",  "date", "data",  "true", "false"};

// The length picks the few names worth comparing. Case counts, so "Dict" is Unknown.
Tag tagNamed(std::string_view n) {
    switch (n.size()) {
        case 3:
            return n == "key" ? Tag::Key : Tag::Unknown;
        case 4:
            if (n == "dict") return Tag::Dict;
            if (n == "real") return Tag::Real;
            if (n == "true") return Tag::True;
            if (n == "date") return Tag::Date;
            if (n == "data") return Tag::Data;
            return Tag::Unknown;
        case 5:
            if (n == "array") return Tag::Array;
            if (n == "false") return Tag::False;
            if (n == "plist") return Tag::Plist;
            return Tag::Unknown;
        case 6:
            return n == "string" ? Tag::String : Tag::Unknown;
        case 7:
            return n == "integer" ? Tag::Integer : Tag::Unknown;
        default:
            return Tag::Unknown;
    }
}

// One pass over the document that checks it is well formed and builds the tree as it goes. Open
// containers live on an explicit stack, so a deep document can never exhaust the call stack; their
// children wait in two shared lists and move into an exactly sized container when it closes.
class DocumentReader {
public:
    // Keeps pointers into the document and no copy of it, so the text must stay alive and
    // unchanged while the reader is in use.
    explicit DocumentReader(std::string_view document)
        : begin_(reinterpret_cast<const Byte*>(document.data())),
          p_(begin_),
          end_(begin_ + document.size()) {}

    // True when the document is well formed and a property list; root() then holds its value, if any.
    bool read();
    // A reference, so that parse can move the value out. It stays empty for a plist element
    // without a child.
    std::optional<PlistValue>& root() { return root_; }
    // "name:line:column: message" for the first fault found.
    std::string describe(const std::string& name) const;

private:
    // One open element that can hold others. The children from start to the end of the list are
    // its own, because an inner container takes its children off the list when it closes.
    struct Frame {
        Tag tag = Tag::Plist;
        bool keyPending = false;  // a dictionary's key waiting for its value
        bool hasValue = false;    // <plist> holds one value
        std::size_t start = 0;    // first child in items_ or entries_
        std::string key;          // the pending key
        std::string parentKey;    // the key this container goes under in its parent dictionary
    };

    // Returns false so that a caller can report and leave in one statement. Only the first fault
    // is kept, and only the pointer to its text, so why must outlive the reader; string literals
    // do.
    bool fail(const Byte* at, const char* why) {
        if (!failure_) {
            failure_ = why;
            failAt_ = at;
        }
        return false;
    }
    // q must not lie past end_, or the cast would turn a negative distance into a huge count.
    std::size_t left(const Byte* q) const { return static_cast<std::size_t>(end_ - q); }
    bool at(const Byte* q, std::string_view s) const { return startsWith(q, end_, s); }
    void skipSpace() {
        while (p_ < end_ && isSpace(*p_)) ++p_;
    }
    // The end of the run of ordinary characters from q: stops at markup, a reference, a carriage
    // return, a character XML forbids, "]]>" or the end.
    const Byte* plainRun(const Byte* q) const;

    bool readXmlDeclaration();
    bool readProlog();
    bool readDoctype();
    bool readContent();
    bool readElement();
    bool readStartTag(Tag& tag, bool& empty);
    bool readAttribute(const Byte*& q);
    bool readEndTag(Tag tag);
    bool readLeaf(Tag tag, std::string& out);
    bool readText(std::string& out);
    bool skipContainerText();
    bool readReference(const Byte*& q, std::string* out);
    bool readCdata(std::string* out);
    bool skipComment();
    bool failMarkup(const Byte* q, const char* otherwise);
    bool readEpilog();

    bool canTakeValue() const;
    void placeLeaf(PlistValue&& value);
    bool closeContainer();
    // The entries of the dictionary closing, from start on, in key order, each key once.
    PlistValue::Entries sortedEntries(std::size_t start);

    const Byte* const begin_;
    // Steps that scan with a pointer of their own move this only once the whole token has been
    // accepted.
    const Byte* p_;
    const Byte* const end_;
    const char* failure_ = nullptr;
    const Byte* failAt_ = nullptr;

    // The innermost open element is at the back. Leaves never get a frame, as readElement reads
    // them whole.
    std::vector<Frame> frames_;
    // Finished children of all open arrays, back to back. With 1 read in an outer array and 2 and
    // 3 in an inner one it holds 1, 2, 3, and the inner frame's start is 1.
    std::vector<PlistValue> items_;
    PlistValue::Entries entries_;
    // Working space for sortedEntries, a member so that its storage is reused from one dictionary
    // to the next.
    std::vector<std::uint32_t> order_;
    // Views into the document for the tag being read; readStartTag clears them for each tag.
    std::vector<std::string_view> attributeNames_;
    // Takes text that has to be checked but is not kept, such as the content of a true element.
    std::string scratch_;
    std::optional<PlistValue> root_;
};

const Byte* DocumentReader::plainRun(const Byte* q) const {
    // The qualifier is needed: a bare plainRun would find this one-argument member first and the
    // call would not compile.
    return xml::plainRun(q, end_);
}

bool DocumentReader::read() {
    frames_.reserve(16);
    if (at(p_, "\xEF\xBB\xBF")) p_ += 3;
    // The sixth byte decides: after "<?xml" a blank or '?' makes a declaration, while
    // "<?xml-stylesheet" goes on to readProlog and is refused there as a processing instruction. A
    // declaration after leading blanks is refused the same way.
    if (at(p_, "<?xml") && left(p_) > 5 && (isSpace(p_[5]) || p_[5] == '?') && !readXmlDeclaration())
        return false;
    return readProlog() && readContent() && readEpilog();
}

bool DocumentReader::readXmlDeclaration() {
    const Scanned s = scanXmlDeclaration(p_, end_);
    if (s.fault == Fault::Unclosed) return fail(s.at, "unclosed XML declaration");
    if (s.fault != Fault::None) return fail(s.at, "XML declaration not well-formed");
    // The scanner's position has two meanings: the end of the token on success, the place of the
    // fault otherwise. The DOCTYPE and comment steps use it alike.
    p_ = s.at;
    return true;
}

// Accepts blanks, comments and at most one DOCTYPE, in any order, and stops with p_ on the '<' of
// the root element. An empty or blank document ends as "no element found".
bool DocumentReader::readProlog() {
    bool doctype = false;
    for (;;) {
        skipSpace();
        if (p_ == end_) return fail(p_, "no element found");
        if (*p_ != '<') return fail(p_, "text before the root element");
        if (at(p_, "<!--")) {
            if (!skipComment()) return false;
        } else if (at(p_, "<!DOCTYPE")) {
            if (doctype) return fail(p_, "a second DOCTYPE");
            doctype = true;
            if (!readDoctype()) return false;
        } else if (left(p_) < 2) {
            // A lone '<' at the very end must be caught before the next test reads p_[1].
            return fail(p_, "unclosed token");
        } else if (p_[1] == '?' || p_[1] == '!' || p_[1] == '/') {
            return failMarkup(p_, "syntax error");
        } else {
            return true;
        }
    }
}

bool DocumentReader::readDoctype() {
    const Scanned s = scanDoctype(p_, end_);
    switch (s.fault) {
        case Fault::None:
            // An accepted DOCTYPE is stepped over and nothing from it is kept.
            p_ = s.at;
            return true;
        case Fault::Unclosed:
            return fail(s.at, "unclosed DOCTYPE");
        case Fault::InternalSubset:
            return fail(s.at, "DOCTYPE declarations are not accepted");
        default:
            return fail(s.at, "DOCTYPE not well-formed");
    }
}

// Each round takes either one start tag, with a leaf's content and end tag, or the end tag of the
// innermost container. This loop does the work recursion would do, with frames_ as its stack.
bool DocumentReader::readContent() {
    // No frame is open yet, so an end tag here would have the loop call back() on an empty stack.
    // In later rounds the stack cannot be empty, as the loop returns once it is.
    if (left(p_) >= 2 && p_[1] == '/') return fail(p_, "end tag without its start");
    for (;;) {
        if (left(p_) >= 2 && p_[1] == '/') {
            const Frame& top = frames_.back();
            // A dictionary may not close between a key and its value, as in
            // "<dict><key>a</key></dict>".
            if (top.tag == Tag::Dict && top.keyPending) return fail(p_, "a key without its value");
            if (!readEndTag(top.tag) || !closeContainer()) return false;
        } else if (!readElement()) {
            return false;
        }
        // True after the outermost end tag, and also at once when the root is a leaf or an empty
        // element, which pushes no frame.
        if (frames_.empty()) return true;
        if (!skipContainerText()) return false;
    }
}

// Looks at the innermost frame only: a plist takes one value, a dictionary one after each key, an
// array any number. With no frame open the value is the root itself, and readContent stops after
// it.
bool DocumentReader::canTakeValue() const {
    if (frames_.empty()) return true;
    const Frame& top = frames_.back();
    switch (top.tag) {
        case Tag::Plist:
            return !top.hasValue;
        case Tag::Dict:
            return top.keyPending;
        default:
            return true;
    }
}

// In a dictionary this uses up the pending key, so canTakeValue must have said yes first;
// otherwise the value would go under a stale key.
void DocumentReader::placeLeaf(PlistValue&& value) {
    if (frames_.empty()) {
        root_.emplace(std::move(value));
        return;
    }
    Frame& top = frames_.back();
    switch (top.tag) {
        case Tag::Plist:
            root_.emplace(std::move(value));
            top.hasValue = true;
            break;
        case Tag::Dict:
            entries_.emplace_back(std::move(top.key), std::move(value));
            top.keyPending = false;
            break;
        default:
            items_.push_back(std::move(value));
            break;
    }
}

bool DocumentReader::closeContainer() {
    Frame& f = frames_.back();
    // A plist yields no value of its own: placeLeaf has already put its child into root_.
    if (f.tag == Tag::Plist) {
        frames_.pop_back();
        return true;
    }
    std::optional<PlistValue> value;
    if (f.tag == Tag::Dict) {
        value.emplace(PlistValue::dict(sortedEntries(f.start)));
    } else {
        // For an outer array a, (b, c) the list is a, b, c when the inner one closes, with start
        // 1. Elements b and c move into the new array, the list shrinks to a, and the new array is
        // then appended as the second child.
        const auto first = items_.begin() + static_cast<std::ptrdiff_t>(f.start);
        std::vector<PlistValue> elements(std::make_move_iterator(first),
                                         std::make_move_iterator(items_.end()));
        // The moved-from leftovers must go before the new value is placed, or the parent would
        // count them among its own children.
        items_.erase(first, items_.end());
        value.emplace(PlistValue::array(std::move(elements)));
    }
    // The frame f refers to is destroyed by pop_back, so its key has to be taken out first.
    std::string key = std::move(f.parentKey);
    frames_.pop_back();
    // A parent dictionary gave up its key when this container opened. The key therefore comes from
    // parentKey, and placeLeaf, which would use the parent's own key field, cannot serve.
    if (!frames_.empty() && frames_.back().tag == Tag::Dict) {
        entries_.emplace_back(std::move(key), std::move(*value));
        frames_.back().keyPending = false;
    } else {
        placeLeaf(std::move(*value));
    }
    return true;
}

// Empties the tail of entries_ from start on and returns it sorted. Needs that tail to belong
// wholly to the closing dictionary.
PlistValue::Entries DocumentReader::sortedEntries(std::size_t start) {
    // The order is found on indices, so that every entry moves once, straight to its place; stable,
    // so that of a repeated key the last one read comes last and is the one kept.
    const std::size_t n = entries_.size() - start;
    const auto keyOf = [&](std::uint32_t i) -> std::string_view { return entries_[start + i].first; };
    order_.resize(n);
    for (std::size_t i = 0; i < n; ++i) order_[i] = static_cast<std::uint32_t>(i);
    // Short lists get an insertion sort on the indices. The strict comparison never moves an entry
    // past an equal key, which keeps it stable like the library sort below.
    if (n <= 32) {
        for (std::size_t i = 1; i < n; ++i) {
            const std::uint32_t moving = order_[i];
            std::size_t j = i;
            for (; j > 0 && keyLess(keyOf(moving), keyOf(order_[j - 1])); --j) order_[j] = order_[j - 1];
            order_[j] = moving;
        }
    } else {
        std::stable_sort(order_.begin(), order_.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return keyLess(keyOf(a), keyOf(b)); });
    }
    PlistValue::Entries sorted;
    sorted.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        // An entry is dropped when the next one has the same key. Keys b, a, b give the order 1,
        // 0, 2: index 1 is kept, index 0 is skipped because index 2 repeats its key, and index 2
        // is kept.
        if (k + 1 < n && !keyLess(keyOf(order_[k]), keyOf(order_[k + 1]))) continue;
        // Moving only after the comparison matters: later rounds look at later indices alone, so a
        // moved-from key is never read.
        sorted.push_back(std::move(entries_[start + order_[k]]));
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(start), entries_.end());
    return sorted;
}

// Reads one start tag and acts on it. A leaf is read through to its end tag; a container only
// pushes a frame, and its content comes through further rounds of readContent.
bool DocumentReader::readElement() {
    // Kept because p_ moves past the tag before its place is judged; the fault should point at its
    // '<'.
    const Byte* start = p_;
    Tag tag;
    bool empty;
    if (!readStartTag(tag, empty)) return false;
    // The element itself counts, leaves included: a key in a dictionary in a plist is at depth 3,
    // with two frames open.
    if (frames_.size() + 1 > static_cast<std::size_t>(PlistReader::kMaxDepth))
        return fail(start, "document nested too deeply");
    const char* noPlace = "value outside a container or without a key";
    switch (tag) {
        case Tag::Plist:
            if (!frames_.empty()) return fail(start, "unexpected <plist>");
            // An empty plist pushes nothing, so the content ends at once and parse reports that
            // there is no value.
            if (!empty) frames_.push_back(Frame{});
            return true;
        case Tag::Key: {
            // Keys stand only directly in a dictionary, and not two in a row.
            if (frames_.empty() || frames_.back().tag != Tag::Dict || frames_.back().keyPending)
                return fail(start, "misplaced <key>");
            Frame& top = frames_.back();
            // The previous value moved the old key away, which leaves the string in an unspecified
            // state, and readLeaf appends. An empty key element gives the empty key.
            top.key.clear();
            if (!empty && !readLeaf(tag, top.key)) return false;
            top.keyPending = true;
            return true;
        }
        case Tag::Dict:
        case Tag::Array: {
            if (!canTakeValue()) return fail(start, noPlace);
            if (empty) {
                PlistValue value = tag == Tag::Dict ? PlistValue::dict() : PlistValue::array();
                if (!frames_.empty() && frames_.back().tag == Tag::Dict) {
                    entries_.emplace_back(std::move(frames_.back().key), std::move(value));
                    frames_.back().keyPending = false;
                } else {
                    placeLeaf(std::move(value));
                }
                return true;
            }
            Frame f;
            f.tag = tag;
            // Remembers where this container's children will begin, so that closeContainer can
            // tell them from those of the containers around it.
            f.start = tag == Tag::Dict ? entries_.size() : items_.size();
            if (!frames_.empty() && frames_.back().tag == Tag::Dict) {
                // The key waits in the child's frame until the child closes. It is taken before
                // push_back, which may reallocate frames_ and move the parent.
                f.parentKey = std::move(frames_.back().key);
                frames_.back().keyPending = false;
            }
            frames_.push_back(std::move(f));
            return true;
        }
        case Tag::True:
        case Tag::False:
            if (!canTakeValue()) return fail(start, noPlace);
            // Any text inside a true or false element is checked for well-formedness and dropped;
            // the tag alone decides between "1" and "0".
            scratch_.clear();
            if (!empty && !readLeaf(tag, scratch_)) return false;
            placeLeaf(PlistValue::text(tag == Tag::True ? "1" : "0"));
            return true;
        // Strings, numbers, dates and data all pass on their text as written, with no parsing: an
        // integer element holding 007 is handed on as "007".
        default: {
            if (!canTakeValue()) return fail(start, noPlace);
            std::string text;
            if (!empty && !readLeaf(tag, text)) return false;
            placeLeaf(PlistValue::text(std::move(text)));
            return true;
        }
    }
}

// Expects p_ on '<'. Attributes are checked but not kept.
bool DocumentReader::readStartTag(Tag& tag, bool& empty) {
    const Byte* start = p_;
    const Byte* q = p_ + 1;
    const Byte* name = q;
    while (q < end_ && kTagNameBytes[*q]) ++q;
    tag = tagNamed(view(name, q));
    // No name bytes at all, as in "< dict>", is a syntax fault; a readable name outside the list
    // is an unknown element.
    if (tag == Tag::Unknown) return fail(start, q == name ? "not well-formed" : "unknown element");
    attributeNames_.clear();
    for (;;) {
        if (q == end_) return fail(start, "unclosed start tag");
        if (*q == '>' || *q == '/') {
            empty = *q == '/';
            if (empty && (left(q) < 2 || q[1] != '>')) return fail(q, "not well-formed");
            p_ = q + (empty ? 2 : 1);
            break;
        }
        // After the name or an attribute there must be a blank before anything but the tag's end,
        // so a="1"b="2" fails at b.
        if (!isSpace(*q)) return fail(q, "not well-formed");
        while (q < end_ && isSpace(*q)) ++q;
        // Blanks before the closing bracket are allowed. The end test also guarantees
        // readAttribute a byte to look at.
        if (q < end_ && *q != '>' && *q != '/' && !readAttribute(q)) return false;
    }
    // Attribute names are compared once the tag is whole. The fault is the later of the two.
    if (const Byte* twin = repeatedAttribute(attributeNames_)) return fail(twin, "duplicate attribute");
    return true;
}

// Takes q on the first byte of the name and leaves it just past the closing quote.
bool DocumentReader::readAttribute(const Byte*& q) {
    const Byte* name = q;
    if (!isNameStart(*q)) return fail(q, *q >= 0x80 ? "attribute names are plain ASCII" : "not well-formed");
    while (q < end_ && isNameChar(*q)) ++q;
    if (q < end_ && *q >= 0x80) return fail(q, "attribute names are plain ASCII");
    attributeNames_.push_back(view(name, q));
    while (q < end_ && isSpace(*q)) ++q;
    if (q == end_ || *q != '=') return fail(q, "not well-formed");
    ++q;
    while (q < end_ && isSpace(*q)) ++q;
    if (q == end_ || (*q != '"' && *q != '\'')) return fail(q, "not well-formed");
    // Only the same kind of quote closes the value, so "it's" in double quotes is one value.
    const Byte quote = *q++;
    for (;;) {
        if (q == end_) return fail(q, "unclosed attribute value");
        const Byte c = *q;
        if (c == quote) {
            ++q;
            return true;
        }
        switch (kByteClasses[c]) {
            case kBad:
                return fail(q, "not well-formed (invalid token)");
            case kLess:
                return fail(q, "'<' in an attribute value");
            case kAmp:
                if (!readReference(q, nullptr)) return false;
                break;
            case kLead: {
                const std::size_t n = sequenceLength(q, end_);
                if (n == 0) return fail(q, "not well-formed (invalid token)");
                q += n;
                break;
            }
            // Line breaks and "]]>" need no special treatment here, unlike in element text,
            // because the value is thrown away.
            default:
                ++q;
                break;
        }
    }
}

// The caller has already seen "</" at p_.
bool DocumentReader::readEndTag(Tag tag) {
    const Byte* start = p_;
    const std::string_view name = kTagNames[static_cast<std::size_t>(tag)];
    const Byte* q = p_ + 2;
    // Demands the name and at least one byte after it, so that neither the loop nor the test of *q
    // behind it reads past the end. For key, "</key" leaves 3 bytes, which is not more than 3, and
    // fails.
    if (left(q) <= name.size()) return fail(start, "unclosed end tag");
    for (char c : name)
        if (*q++ != static_cast<Byte>(c)) return fail(start, "mismatched tag");
    // Refuses a longer name that merely begins with the right one, such as "</keys>" for key.
    if (kTagNameBytes[*q]) return fail(start, "mismatched tag");
    while (q < end_ && isSpace(*q)) ++q;
    if (q == end_ || *q != '>') return fail(q, "not well-formed");
    p_ = q + 1;
    return true;
}

bool DocumentReader::readLeaf(Tag tag, std::string& out) {
    // Nearly every leaf is plain text straight up to its end tag: one copy, no decoding.
    const Byte* q = plainRun(p_);
    out.append(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(q - p_));
    p_ = q;
    // readText goes on from p_ and appends: for "a&amp;b" the a is copied here, then '&' and b
    // there.
    if (!(left(q) >= 2 && q[0] == '<' && q[1] == '/') && !readText(out)) return false;
    return readEndTag(tag);
}

// On success p_ is left on "</", where readEndTag wants it.
bool DocumentReader::readText(std::string& out) {
    for (;;) {
        const Byte* q = plainRun(p_);
        out.append(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(q - p_));
        p_ = q;
        if (q == end_) return fail(q, "unclosed element");
        switch (kByteClasses[*q]) {
            case kLess:
                if (left(q) >= 2 && q[1] == '/') return true;
                if (at(q, "<!--")) {
                    // A comment adds nothing, so the text on either side joins up: "a<!--x-->b"
                    // reads as "ab".
                    if (!skipComment()) return false;
                } else if (at(q, "<![CDATA[")) {
                    if (!readCdata(&out)) return false;
                } else {
                    return failMarkup(q, "element inside a leaf");
                }
                break;
            case kAmp:
                if (!readReference(p_, &out)) return false;
                break;
            case kReturn:
                // A line break written CR LF or CR alone reads as LF, as XML has it.
                out.push_back('\n');
                ++p_;
                if (p_ < end_ && *p_ == '\n') ++p_;
                break;
            case kBracket:
                return fail(q, "\"]]>\" in text");
            default:
                return fail(q, "not well-formed (invalid token)");
        }
    }
}

// Allows only blanks between elements, whether literal, in CDATA or as references, and comments.
// On success p_ is on a '<' with at least one byte after it, which readContent and readStartTag
// rely on.
bool DocumentReader::skipContainerText() {
    for (;;) {
        skipSpace();
        if (p_ == end_) return fail(p_, "unclosed element");
        if (*p_ == '<') {
            if (at(p_, "<!--")) {
                if (!skipComment()) return false;
            } else if (at(p_, "<![CDATA[")) {
                if (!readCdata(nullptr)) return false;
            } else if (left(p_) < 2) {
                return fail(p_, "unclosed token");
            } else if (p_[1] == '?' || p_[1] == '!') {
                return failMarkup(p_, "not well-formed");
            } else {
                return true;
            }
        } else if (*p_ == '&') {
            const Byte* start = p_;
            // Cleared so that the first byte belongs to this reference: "&#32;" is a blank and
            // passes, "&#65;" is a letter and fails.
            scratch_.clear();
            if (!readReference(p_, &scratch_)) return false;
            if (!isSpace(static_cast<Byte>(scratch_[0]))) return fail(start, "text outside a value");
        } else {
            return fail(p_, "text outside a value");
        }
    }
}

// Moves q only on success; faults are reported at the '&'.
bool DocumentReader::readReference(const Byte*& q, std::string* out) {
    const Byte* start = q;
    const Scanned s = scanReference(q, end_, out);
    switch (s.fault) {
        case Fault::None:
            q = s.at;
            return true;
        case Fault::InvalidNumber:
            return fail(start, "reference to invalid character number");
        case Fault::UndefinedEntity:
            return fail(start, "undefined entity");
        default:
            return fail(start, left(start) >= 2 && start[1] == '#' ? "malformed character reference"
                                                                   : "malformed entity reference");
    }
}

// out null: the section stands between elements and may hold blanks only.
bool DocumentReader::readCdata(std::string* out) {
    const Byte* start = p_;
    // Nine is the length of "<![CDATA[", which both callers have matched.
    const Byte* q = p_ + 9;
    // Start of the bytes not yet copied. Text is copied in blocks that break only at a carriage
    // return, which has to be rewritten: a, CR, LF, b becomes a, LF, b.
    const Byte* run = q;
    for (;;) {
        if (q == end_) return fail(start, "unclosed CDATA section");
        const Byte c = *q;
        // Tested at every ']' in turn, so "]]]>" keeps its first bracket as content and closes on
        // the other two.
        if (c == ']' && at(q, "]]>")) break;
        if (c >= 0x80) {
            const std::size_t n = sequenceLength(q, end_);
            if (n == 0) return fail(q, "not well-formed (invalid token)");
            if (!out) return fail(q, "text outside a value");
            q += n;
        } else if (c == '\r') {
            if (out) {
                out->append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(q - run));
                out->push_back('\n');
            }
            ++q;
            if (q < end_ && *q == '\n') ++q;
            run = q;
        } else if (kByteClasses[c] == kBad) {
            return fail(q, "not well-formed (invalid token)");
        } else {
            if (!out && !isSpace(c)) return fail(q, "text outside a value");
            ++q;
        }
    }
    if (out) out->append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(q - run));
    p_ = q + 3;
    return true;
}

bool DocumentReader::skipComment() {
    const Scanned s = scanComment(p_, end_);
    switch (s.fault) {
        case Fault::None:
            p_ = s.at;
            return true;
        case Fault::Unclosed:
            return fail(s.at, "unclosed comment");
        case Fault::DoubleHyphen:
            return fail(s.at, "\"--\" inside a comment");
        default:
            return fail(s.at, "not well-formed (invalid token)");
    }
}

// Chooses the message only and never accepts anything: "<?" gets its own wording, the rest gets
// the caller's.
bool DocumentReader::failMarkup(const Byte* q, const char* otherwise) {
    if (left(q) >= 2 && q[1] == '?') return fail(q, "processing instructions are not accepted");
    return fail(q, otherwise);
}

// After the root only blanks and comments may follow, up to the very end.
bool DocumentReader::readEpilog() {
    for (;;) {
        skipSpace();
        if (p_ == end_) return true;
        if (!at(p_, "<!--")) return failMarkup(p_, "junk after document element");
        if (!skipComment()) return false;
    }
}

// Meant for use after read() has returned false; until then failAt_ is null.
std::string DocumentReader::describe(const std::string& name) const {
    const TextPosition pos = positionOf(begin_, failAt_);
    return name + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) + ": " +
           (failure_ ? failure_ : "");
}

}  // namespace

// Both failures return an empty dictionary, which looks just like an empty dict document; only the
// error text tells them apart. A null error drops the message.
PlistValue PlistReader::parse(std::string_view document, std::string* error, const std::string& name) {
    DocumentReader reader(document);
    if (!reader.read()) {
        if (error) *error = reader.describe(name);
        return PlistValue::dict();
    }
    if (!reader.root()) {
        if (error) *error = name + ": no value in the document";
        return PlistValue::dict();
    }
    // Cleared on success, so a string reused over several calls holds no old message.
    if (error) error->clear();
    return std::move(*reader.root());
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
    // A failed read has already come back as an empty dictionary with its message set, so this
    // branch is for documents that parsed but have, say, an array as their root.
    if (!v.isDict()) {
        if (error && error->empty()) *error = name + ": the root is not a dictionary";
        return PlistValue::dict();
    }
    return v;
}

}  // namespace engine

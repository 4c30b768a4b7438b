/*
 * Walks the bytes of an XML document once and reports elements and text to a delegate as it meets
 * them. parse() runs the stages in document order: prolog, root tag, content until depth_ returns
 * to zero, then whatever follows the root. Each reader starts at p_ and moves it past its
 * construct on success; on failure it records the place and returns false, which ends the parse
 * through all callers. The delegate is asked after its call-backs whether it has aborted, and an
 * abort takes the same failure path.
 */
#include "engine/SaxTokenizer.h"

#include <cstring>

#include "engine/XmlScanner.h"

namespace engine {

using namespace xml;

namespace {

// The wording of the faults follows the one our logs and tests have always shown.
constexpr const char* kInvalid = "not well-formed (invalid token)";
constexpr const char* kUnclosed = "unclosed token";
constexpr const char* kNotAscii = "names other than plain ASCII are not accepted";

// A multi-byte character cut off by the end of the document (rather than a wrong one).
bool cutOff(const Byte* q, const Byte* end) {
    const Byte lead = *q;
    // The lead byte gives the length: 0xE2 needs 3 bytes, so 0xE2 0x82 at the very end counts as
    // cut off. Leads below 0xC2 or above 0xF4 start no valid UTF-8 character.
    const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || static_cast<std::size_t>(end - q) >= need) return false;
    for (const Byte* c = q + 1; c < end; ++c)
        if (!isContinuation(*c)) return false;
    return true;
}

const char* badCharacter(const Byte* q, const Byte* end) {
    return *q >= 0x80 && cutOff(q, end) ? "partial character" : kInvalid;
}

}  // namespace

SaxTokenizer::SaxTokenizer(std::string_view document, SaxDelegate& delegate, SaxLimits limits)
    : begin_(reinterpret_cast<const Byte*>(document.data())),
      p_(begin_),
      end_(begin_ + document.size()),
      delegate_(delegate),
      limits_(limits) {}

// Returns false in every case, so a reader can record a fault and give up in one statement. A
// place already recorded is kept, so the earliest fault is the one reported.
bool SaxTokenizer::fail(const Byte* at, const char* why) {
    if (failAt_ == nullptr) {
        failure_ = why;
        failAt_ = at;
    }
    return false;
}

bool SaxTokenizer::failWith(const Byte* at, const std::string& why) {
    return fail(at, why.c_str());
}

bool SaxTokenizer::at(const Byte* q, std::string_view s) const {
    return startsWith(q, end_, s);
}

void SaxTokenizer::skipSpace() {
    while (p_ < end_ && isSpace(*p_)) ++p_;
}

// Must follow a call-back before more input is read, or the delegate would go on receiving events
// after its abort.
bool SaxTokenizer::delegateGoesOn(const Byte* at) {
    if (!delegate_.aborted()) return true;
    return failWith(at, delegate_.abortReason());
}

bool SaxTokenizer::emitText(std::string_view chars, const Byte* at) {
    delegate_.text(chars);
    return delegateGoesOn(at);
}

bool SaxTokenizer::parse() {
    open_.reserve(16);
    // A UTF-8 byte order mark is stepped over so that the declaration is still found behind it.
    if (at(p_, "\xEF\xBB\xBF")) p_ += 3;
    // The byte after "<?xml" decides: "<?xml-style ...?>" is an ordinary instruction and is left
    // to the prolog.
    if (at(p_, "<?xml") && left(p_) > 5 && (isSpace(p_[5]) || p_[5] == '?') && !readXmlDeclaration())
        return false;
    if (!readProlog() || !readStartTag() || !readContent() || !readEpilog()) return false;
    // A delegate that gave up before the document had anything to say.
    return delegateGoesOn(end_);
}

SaxError SaxTokenizer::error() const {
    SaxError e;
    e.message = failure_;
    if (failAt_ == nullptr) return e;
    // Line and column are worked out only here, from the start of the document, so the parse
    // itself keeps no line count.
    const TextPosition pos = positionOf(begin_, failAt_);
    e.line = pos.line;
    e.column = pos.column;
    return e;
}

// The encoding named is not followed: our documents are UTF-8 whatever they say.
bool SaxTokenizer::readXmlDeclaration() {
    const Scanned s = scanXmlDeclaration(p_, end_);
    if (s.fault == Fault::Unclosed) return fail(s.at, kUnclosed);
    if (s.fault != Fault::None) return fail(s.at, "XML declaration not well-formed");
    p_ = s.at;
    return true;
}

// Stops with p_ on the '<' of the root element, which is left for readStartTag(), and guarantees
// at least one byte after it.
bool SaxTokenizer::readProlog() {
    bool doctype = false;
    for (;;) {
        skipSpace();
        if (p_ == end_) return fail(p_, "no element found");
        if (*p_ != '<')
            return fail(p_, kByteClasses[*p_] == kPlain ? "syntax error" : badCharacter(p_, end_));
        if (left(p_) < 2) return fail(p_, kUnclosed);
        if (at(p_, "<!--")) {
            if (!skipComment()) return false;
        } else if (at(p_, "<!DOCTYPE")) {
            if (doctype) return fail(p_, "syntax error");
            doctype = true;
            if (!readDoctype()) return false;
        } else if (p_[1] == '?') {
            if (!skipInstruction()) return false;
        } else if (p_[1] == '!' || p_[1] == '/') {
            // "<!DOCTYPE" has nine bytes, so a shorter rest may simply have been cut off.
            return fail(p_, left(p_) < 9 ? kUnclosed : "syntax error");
        } else {
            return true;
        }
    }
}

bool SaxTokenizer::readDoctype() {
    const Scanned s = scanDoctype(p_, end_);
    switch (s.fault) {
        case Fault::None:
            p_ = s.at;
            return true;
        case Fault::Unclosed:
            return fail(s.at, kUnclosed);
        case Fault::NoName:
            return fail(s.at, s.at == end_ ? kUnclosed : "syntax error");
        case Fault::NotAscii:
            return fail(s.at, kNotAscii);
        case Fault::InternalSubset: {
            const std::string_view rest = view(s.at, end_);
            // The entity wording is used only when the declaration comes before the first ']', or
            // when there is no ']' at all; a later "<!ENTITY" lies outside the bracket.
            const std::size_t entity = rest.find("<!ENTITY");
            return fail(s.at, entity != std::string_view::npos && entity < rest.find(']')
                                  ? "entity declarations are not accepted"
                                  : "DOCTYPE declarations are not accepted");
        }
        default:
            return fail(s.at, "syntax error");
    }
}

// A root written as "<a/>" leaves depth_ at 0, so the loop does not run. Text is passed on piece
// by piece: "a&amp;b" arrives in three calls.
bool SaxTokenizer::readContent() {
    while (depth_ > 0) {
        const Byte* q = plainRun(p_, end_);
        if (q != p_ && !emitText(view(p_, q), p_)) return false;
        p_ = q;
        if (p_ == end_) return fail(p_, "no element found");
        // Kept because the readers move p_, while an abort should name where the construct began.
        const Byte* start = p_;
        switch (kByteClasses[*p_]) {
            case kLess:
                if (left(p_) < 2) return fail(p_, kUnclosed);
                if (p_[1] == '/') {
                    if (!readEndTag()) return false;
                } else if (p_[1] == '?') {
                    if (!skipInstruction()) return false;
                } else if (p_[1] != '!') {
                    if (!readStartTag()) return false;
                } else if (at(p_, "<!--")) {
                    if (!skipComment()) return false;
                } else if (at(p_, "<![CDATA[")) {
                    if (!readCdata()) return false;
                } else {
                    // "<![CDATA[" also has nine bytes, so the same length test separates a cut-off
                    // opening from a wrong one.
                    return fail(p_, left(p_) < 9 ? kUnclosed : kInvalid);
                }
                break;
            case kAmp:
                chars_.clear();
                if (!readReference(p_, chars_) || !emitText(chars_, start)) return false;
                break;
            case kReturn:
                // A line break written CR LF or CR alone reads as LF, as XML has it.
                ++p_;
                if (p_ < end_ && *p_ == '\n') ++p_;
                if (!emitText("\n", start)) return false;
                break;
            case kBracket:  // "]]>", which text may not hold
                return fail(p_ + 2, kInvalid);
            default:
                return fail(p_, badCharacter(p_, end_));
        }
    }
    return true;
}

bool SaxTokenizer::readStartTag() {
    const Byte* start = p_;
    const Byte* q = p_ + 1;
    // This byte exists because both callers have checked that two bytes are left.
    if (!isNameStart(*q)) return fail(q, *q >= 0x80 ? kNotAscii : kInvalid);
    while (q < end_ && kNameBytes[*q]) ++q;
    const std::string_view name = view(start + 1, q);
    attributes_.items.clear();
    attributeNames_.clear();
    bool empty = false;
    for (;;) {
        if (q == end_) return fail(start, kUnclosed);
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            if (left(q) < 2) return fail(start, kUnclosed);
            if (q[1] != '>') return fail(q, kInvalid);
            empty = true;
            q += 2;
            break;
        }
        // A blank is required before each attribute, so a="1"b="2" fails at the b.
        if (!isSpace(*q)) return fail(q, *q >= 0x80 ? kNotAscii : kInvalid);
        while (q < end_ && isSpace(*q)) ++q;
        // At the end of the input nothing is read here; the top of the loop then reports the
        // unclosed tag.
        if (q < end_ && *q != '>' && *q != '/' && !readAttribute(q)) return false;
    }
    // Attribute names are compared once the tag is whole. The fault is the later of the two.
    if (const Byte* twin = repeatedAttribute(attributeNames_)) return fail(twin, "duplicate attribute");
    // Tested before the delegate hears of the element. With a limit of 2 and two elements open, a
    // third fails even when it is empty.
    if (limits_.maxDepth > 0 && depth_ + 1 > static_cast<std::size_t>(limits_.maxDepth))
        return fail(start, "document nested too deeply");
    p_ = q;
    // open_ never shrinks; depth_ tells how many of its names are current. In <a><b/><c/></a> the
    // string that held b is reused for c, which saves allocations.
    if (depth_ == open_.size()) open_.emplace_back();
    std::string& opened = open_[depth_];
    opened.assign(name);
    delegate_.startElement(opened, attributes_);
    if (!delegateGoesOn(start)) return false;
    // An empty element gets both call-backs but never raises depth_, so no end tag is expected for
    // it.
    if (empty) {
        delegate_.endElement(opened);
        return delegateGoesOn(start);
    }
    ++depth_;
    return true;
}

// On success q ends just past the closing quote. On failure its position no longer matters, since
// the parse stops.
bool SaxTokenizer::readAttribute(const Byte*& q) {
    const Byte* nameAt = q;
    if (!isNameStart(*q)) return fail(q, *q >= 0x80 ? kNotAscii : kInvalid);
    while (q < end_ && kNameBytes[*q]) ++q;
    if (q < end_ && *q >= 0x80) return fail(q, kNotAscii);
    const std::string_view name = view(nameAt, q);
    while (q < end_ && isSpace(*q)) ++q;
    if (q == end_) return fail(q, kUnclosed);
    if (*q != '=') return fail(q, kInvalid);
    ++q;
    while (q < end_ && isSpace(*q)) ++q;
    if (q == end_) return fail(q, kUnclosed);
    if (*q != '"' && *q != '\'') return fail(q, kInvalid);
    const Byte quote = *q++;
    // Line ends and tabs in a value read as blanks, as XML has it for attributes.
    std::string value;
    // Marks the start of the bytes not yet copied. For a, tab, b the tab flushes "a", adds a blank
    // and moves run to b, which the final flush appends. Forgetting to move run would copy bytes
    // twice.
    const Byte* run = q;
    const auto flush = [&]() {
        value.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(q - run));
    };
    for (;;) {
        if (q == end_) return fail(q, kUnclosed);
        const Byte c = *q;
        if (c == quote) break;
        if (c == '\t' || c == '\n') {
            flush();
            value.push_back(' ');
            run = ++q;
            continue;
        }
        switch (kByteClasses[c]) {
            case kReturn:
                flush();
                value.push_back(' ');
                ++q;
                // CR LF counts as one line end and gives a single blank.
                if (q < end_ && *q == '\n') ++q;
                run = q;
                break;
            case kAmp:
                flush();
                if (!readReference(q, value)) return false;
                run = q;
                break;
            case kLead: {
                // A length of 0 means the bytes here form no complete character.
                const std::size_t n = sequenceLength(q, end_);
                if (n == 0) return fail(q, badCharacter(q, end_));
                q += n;
                break;
            }
            case kBad:
            case kLess:
                return fail(q, kInvalid);
            default:
                ++q;
                break;
        }
    }
    flush();
    ++q;
    // The names are views into the document, so comparing them later needs no copies.
    attributeNames_.push_back(name);
    attributes_.items.emplace_back(std::string(name), std::move(value));
    return true;
}

bool SaxTokenizer::readEndTag() {
    const Byte* start = p_;
    // Valid because readContent() calls this only while an element is open.
    const std::string& name = open_[depth_ - 1];
    const Byte* q = p_ + 2;
    // Asks for the name and one byte more, which keeps both the comparison and the look at the
    // following byte inside the document.
    if (left(q) <= name.size()) return fail(start, kUnclosed);
    // The following byte matters: with "a" open, "</ab>" agrees on the first byte but is another
    // name.
    if (std::memcmp(q, name.data(), name.size()) != 0 || kNameBytes[q[name.size()]])
        return fail(start + 2, "mismatched tag");
    q += name.size();
    while (q < end_ && isSpace(*q)) ++q;
    if (q == end_) return fail(start, kUnclosed);
    if (*q != '>') return fail(q, *q >= 0x80 ? kNotAscii : kInvalid);
    p_ = q + 1;
    // The name stays stored in open_ after the count drops, so the reference is still good for the
    // call-back.
    --depth_;
    delegate_.endElement(name);
    return delegateGoesOn(start);
}

// Moves q only when the reference is complete. Most faults are placed at its '&'; a malformed one
// is placed where the scan stopped.
bool SaxTokenizer::readReference(const Byte*& q, std::string& out) {
    const Byte* start = q;
    const Scanned s = scanReference(q, end_, &out);
    switch (s.fault) {
        case Fault::None:
            q = s.at;
            return true;
        case Fault::Unclosed:
            return fail(start, kUnclosed);
        case Fault::InvalidNumber:
            return fail(start, "reference to invalid character number");
        case Fault::UndefinedEntity:
            return fail(start, "undefined entity");
        default:
            return fail(s.at, kInvalid);
    }
}

bool SaxTokenizer::readCdata() {
    const Byte* q = p_ + 9;
    // Start of the characters not yet handed over; it moves only at a line end, so long stretches
    // go out in one piece without copying.
    const Byte* run = q;
    for (;;) {
        if (q == end_) return fail(end_, "unclosed CDATA section");
        const Byte c = *q;
        if (c == ']' && at(q, "]]>")) break;
        if (c >= 0x80) {
            const std::size_t n = sequenceLength(q, end_);
            if (n == 0) return fail(q, badCharacter(q, end_));
            q += n;
        } else if (c == '\r') {
            // The text before the break must go first to keep the order: "x\r\ny" arrives as "x",
            // "\n", "y".
            if (q != run && !emitText(view(run, q), run)) return false;
            ++q;
            if (q < end_ && *q == '\n') ++q;
            if (!emitText("\n", run)) return false;
            run = q;
        } else if (kByteClasses[c] == kBad) {
            return fail(q, kInvalid);
        } else {
            ++q;
        }
    }
    // An empty section causes no text call at all.
    if (q != run && !emitText(view(run, q), run)) return false;
    p_ = q + 3;
    return true;
}

bool SaxTokenizer::skipComment() {
    const Scanned s = scanComment(p_, end_);
    switch (s.fault) {
        case Fault::None:
            p_ = s.at;
            return true;
        case Fault::Unclosed:
            return fail(s.at, kUnclosed);
        case Fault::DoubleHyphen:
            // "--" closing the document is a comment cut short.
            return left(s.at) < 3 ? fail(p_, kUnclosed) : fail(s.at + 2, kInvalid);
        default:
            return fail(s.at, badCharacter(s.at, end_));
    }
}

// <?target?> or <?target anything?>; the target "xml" belongs to the declaration at the very start.
bool SaxTokenizer::skipInstruction() {
    const Byte* start = p_;
    const Byte* q = p_ + 2;
    if (q == end_) return fail(start, kUnclosed);
    if (!isNameStart(*q)) return fail(q, *q >= 0x80 ? kNotAscii : kInvalid);
    while (q < end_ && isNameChar(*q)) ++q;
    if (q < end_ && *q >= 0x80) return fail(q, kNotAscii);
    const std::string_view target = view(start + 2, q);
    // Setting bit 0x20 turns capital ASCII letters into small ones, so "XML" and "Xml" are refused
    // as well; only the exact "xml" gets the message about a misplaced declaration.
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
        (target[2] | 0x20) == 'l')
        return fail(start, target == "xml" ? "XML or text declaration not at start of entity" : kInvalid);
    if (q == end_) return fail(start, kUnclosed);
    if (*q == '?') {
        if (left(q) < 2) return fail(start, kUnclosed);
        if (q[1] != '>') return fail(q, kInvalid);
        p_ = q + 2;
        return true;
    }
    if (!isSpace(*q)) return fail(q, kInvalid);
    for (;;) {
        q = allowedRun(q, end_, '?');
        if (q == end_) return fail(start, kUnclosed);
        if (*q != '?') return fail(q, badCharacter(q, end_));
        // A '?' without '>' behind it belongs to the instruction, as in "<?a b?c?>", and the scan
        // goes on after it.
        if (left(q) >= 2 && q[1] == '>') {
            p_ = q + 2;
            return true;
        }
        ++q;
    }
}

// Only blanks, comments and instructions may follow the root, so a second root element or stray
// text fails here, after the delegate has already received the whole first element.
bool SaxTokenizer::readEpilog() {
    for (;;) {
        skipSpace();
        if (p_ == end_) return true;
        if (at(p_, "<!--")) {
            if (!skipComment()) return false;
        } else if (at(p_, "<?")) {
            if (!skipInstruction()) return false;
        } else {
            return fail(p_, "junk after document element");
        }
    }
}

}  // namespace engine

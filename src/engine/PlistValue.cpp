/*
 * Stores a property-list value as a type tag plus a union, so the members here build, move and
 * destroy the active alternative by hand, and the tag must match it at each step. Lookups on a
 * dictionary are binary searches, which makes sorted, unique keys the central invariant: set()
 * keeps it entry by entry, while appendEntry() suspends it until sortEntries() runs. Reading the
 * wrong kind, a missing key or an index out of range yields a shared empty object instead of an
 * error, so calls to get() and at() can be chained.
 */
#include "engine/PlistValue.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {
// Built on first use and never destroyed before the program ends, so get() and at() can return a
// reference to it.
const PlistValue& emptyValue() {
    static const PlistValue empty;
    return empty;
}

// The order of std::string, byte by byte: the keys of a property list are short, a library call costs
// more than the comparison.
bool keyLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    // Bytes compare unsigned, as std::string compares them, so 0xC3 sorts after 'z'. sortEntries()
    // orders with std::string's own operator; a different order here would make the binary
    // searches miss keys.
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    return a.size() < b.size();
}

bool keyBefore(const std::pair<std::string, PlistValue>& e, std::string_view key) {
    return keyLess(e.first, key);
}

// Most dictionaries of a definition file hold a handful of keys, often already in order: a plain
// insertion sort (stable) beats the general sort there.
constexpr std::size_t kInsertionSortLimit = 24;
}  // namespace

PlistValue::PlistValue(const PlistValue& other) : type_(other.type_) {
    switch (type_) {
        case Type::Text:
            new (&text_) std::string(other.text_);
            break;
        case Type::Array:
            new (&array_) std::vector<PlistValue>(other.array_);
            break;
        case Type::Dict:
            new (&dict_) Entries(other.dict_);
            break;
    }
}

PlistValue::PlistValue(PlistValue&& other) noexcept : type_(other.type_) {
    moveFrom(other);
}

// Expects no live union member in this value: the old one must be gone through destroy(), or never
// have been built. The tag of other stays, so its moved-from member is still destroyed normally.
void PlistValue::moveFrom(PlistValue& other) noexcept {
    type_ = other.type_;
    switch (type_) {
        case Type::Text:
            new (&text_) std::string(std::move(other.text_));
            break;
        case Type::Array:
            new (&array_) std::vector<PlistValue>(std::move(other.array_));
            break;
        case Type::Dict:
            new (&dict_) Entries(std::move(other.dict_));
            break;
    }
}

// Leaves the tag as it was, so the value must then either end its life or be rebuilt by
// moveFrom(); a second destroy() would end the same member twice.
void PlistValue::destroy() noexcept {
    switch (type_) {
        case Type::Text:
            text_.~basic_string();
            break;
        case Type::Array:
            array_.~vector();
            break;
        case Type::Dict:
            dict_.~Entries();
            break;
    }
}

PlistValue& PlistValue::operator=(PlistValue&& other) noexcept {
    // other may live inside this value (a child assigned to its parent): take it out first.
    if (this != &other) {
        PlistValue taken(std::move(other));
        destroy();
        moveFrom(taken);
    }
    return *this;
}

PlistValue& PlistValue::operator=(const PlistValue& other) {
    // The copy is complete before the old contents go, so an allocation that throws leaves this
    // value unchanged, and other may be a child of this value.
    if (this != &other) *this = PlistValue(other);
    return *this;
}

PlistValue PlistValue::text(std::string value) {
    return PlistValue(std::move(value));
}

PlistValue PlistValue::array() {
    return array(std::vector<PlistValue>());
}

PlistValue PlistValue::array(std::vector<PlistValue> elements) {
    return PlistValue(std::move(elements));
}

PlistValue PlistValue::dict() {
    return PlistValue();
}

PlistValue PlistValue::dict(Entries entries) {
    PlistValue v(std::move(entries));
    v.sortEntries();
    return v;
}

const std::string& PlistValue::asText() const {
    static const std::string none;
    return type_ == Type::Text ? text_ : none;
}

const std::vector<PlistValue>& PlistValue::elements() const {
    static const std::vector<PlistValue> none;
    return type_ == Type::Array ? array_ : none;
}

const PlistValue::Entries& PlistValue::entries() const {
    static const Entries none;
    return type_ == Type::Dict ? dict_ : none;
}

std::size_t PlistValue::size() const {
    switch (type_) {
        case Type::Array:
            return array_.size();
        case Type::Dict:
            return dict_.size();
        default:
            return 0;
    }
}

const PlistValue& PlistValue::at(std::size_t i) const {
    return type_ == Type::Array && i < array_.size() ? array_[i] : emptyValue();
}

const PlistValue& PlistValue::get(std::string_view key) const {
    if (type_ != Type::Dict) return emptyValue();
    // Finds the first key not less than the one asked for; it is a match only if the key asked for
    // is not less than it either.
    auto it = std::lower_bound(dict_.begin(), dict_.end(), key, keyBefore);
    return it != dict_.end() && !keyLess(key, it->first) ? it->second : emptyValue();
}

bool PlistValue::contains(std::string_view key) const {
    if (type_ != Type::Dict) return false;
    auto it = std::lower_bound(dict_.begin(), dict_.end(), key, keyBefore);
    return it != dict_.end() && !keyLess(key, it->first);
}

bool PlistValue::operator==(const PlistValue& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Text:
            return text_ == other.text_;
        case Type::Array:
            return array_ == other.array_;
        case Type::Dict:
            // Comparing position by position is enough because sorted entries make the original
            // insertion order irrelevant.
            return dict_ == other.dict_;
    }
    return false;
}

void PlistValue::append(PlistValue v) {
    if (type_ == Type::Array) array_.push_back(std::move(v));
}

void PlistValue::set(const std::string& key, PlistValue v) {
    if (type_ != Type::Dict) return;
    auto it = std::lower_bound(dict_.begin(), dict_.end(), key, keyBefore);
    // The iterator is either the existing entry or the place where the new key keeps the order.
    if (it != dict_.end() && it->first == key)
        it->second = std::move(v);
    else
        dict_.emplace(it, key, std::move(v));
}

// Until sortEntries() has run, get(), contains() and set() may miss keys, since they search by
// halves.
void PlistValue::appendEntry(std::string key, PlistValue v) {
    if (type_ == Type::Dict) dict_.emplace_back(std::move(key), std::move(v));
}

void PlistValue::sortEntries() {
    if (type_ != Type::Dict) return;
    Entries& d = dict_;
    const auto keyLess = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Already in strict order, as a generated file writes its keys: nothing to do.
    std::size_t firstOut = 1;
    while (firstOut < d.size() && d[firstOut - 1].first < d[firstOut].first) ++firstOut;
    if (firstOut >= d.size()) return;
    // Stable, so that among equal keys the last one read stays last; then keep only that one.
    if (d.size() <= kInsertionSortLimit) {
        // The entries before firstOut are already in order: for a, c, b it is 2, so only b is
        // moved. The strict comparison stops a key behind its equals, which keeps the sort stable.
        for (std::size_t i = firstOut; i < d.size(); ++i) {
            if (!(d[i].first < d[i - 1].first)) continue;
            auto moving = std::move(d[i]);
            std::size_t j = i;
            do {
                d[j] = std::move(d[j - 1]);
                --j;
            } while (j > 0 && moving.first < d[j - 1].first);
            d[j] = std::move(moving);
        }
    } else {
        std::stable_sort(d.begin(), d.end(), keyLess);
    }
    auto out = d.begin();
    // Skips an entry whose successor has the same key and closes the gap. With a=1, a=2, b=3 the
    // first is skipped, the others move down one place, and the erase drops the leftover tail.
    for (auto it = d.begin(); it != d.end(); ++it) {
        auto next = std::next(it);
        if (next != d.end() && next->first == it->first) continue;
        if (out != it) *out = std::move(*it);
        ++out;
    }
    d.erase(out, d.end());
}

}  // namespace engine

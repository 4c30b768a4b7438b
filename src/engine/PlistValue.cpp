#include "engine/PlistValue.h"

#include <algorithm>

namespace engine {

namespace {
const PlistValue& emptyValue() {
    static const PlistValue empty;
    return empty;
}
}  // namespace

PlistValue PlistValue::text(std::string value) {
    PlistValue v;
    v.type_ = Type::Text;
    v.text_ = std::move(value);
    return v;
}

PlistValue PlistValue::array() {
    PlistValue v;
    v.type_ = Type::Array;
    return v;
}

PlistValue PlistValue::dict() { return PlistValue(); }

std::size_t PlistValue::size() const {
    switch (type_) {
        case Type::Array: return array_.size();
        case Type::Dict: return dict_.size();
        default: return 0;
    }
}

const PlistValue& PlistValue::at(std::size_t i) const {
    return type_ == Type::Array && i < array_.size() ? array_[i] : emptyValue();
}

namespace {
bool keyBefore(const std::pair<std::string, PlistValue>& e, const std::string& key) { return e.first < key; }
}  // namespace

const PlistValue& PlistValue::get(const std::string& key) const {
    if (type_ != Type::Dict) return emptyValue();
    auto it = std::lower_bound(dict_.begin(), dict_.end(), key, keyBefore);
    return it != dict_.end() && it->first == key ? it->second : emptyValue();
}

bool PlistValue::contains(const std::string& key) const {
    if (type_ != Type::Dict) return false;
    auto it = std::lower_bound(dict_.begin(), dict_.end(), key, keyBefore);
    return it != dict_.end() && it->first == key;
}

void PlistValue::set(const std::string& key, PlistValue v) {
    auto it = std::lower_bound(dict_.begin(), dict_.end(), key, keyBefore);
    if (it != dict_.end() && it->first == key)
        it->second = std::move(v);
    else
        dict_.emplace(it, key, std::move(v));
}

void PlistValue::sortEntries() {
    // Stable, so that among equal keys the last one read stays last; then keep only that one.
    std::stable_sort(dict_.begin(), dict_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto out = dict_.begin();
    for (auto it = dict_.begin(); it != dict_.end(); ++it) {
        auto next = std::next(it);
        if (next != dict_.end() && next->first == it->first) continue;
        if (out != it) *out = std::move(*it);
        ++out;
    }
    dict_.erase(out, dict_.end());
}

}  // namespace engine

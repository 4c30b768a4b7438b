#include "engine/PlistValue.h"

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

const PlistValue& PlistValue::get(const std::string& key) const {
    if (type_ != Type::Dict) return emptyValue();
    auto it = dict_.find(key);
    return it == dict_.end() ? emptyValue() : it->second;
}

bool PlistValue::contains(const std::string& key) const { return type_ == Type::Dict && dict_.count(key) != 0; }

}  // namespace engine

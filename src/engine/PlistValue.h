#pragma once
// A property-list value: a text leaf, an array or a dictionary. Every leaf is text: integers and
// reals keep the digits of the file ("1.50"), true and false read "1" and "0".
#include <map>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { Text, Array, Dict };

    PlistValue() : type_(Type::Dict) {}
    static PlistValue text(std::string value);
    static PlistValue array();
    static PlistValue dict();

    Type type() const { return type_; }
    bool isText() const { return type_ == Type::Text; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDict() const { return type_ == Type::Dict; }

    // The text of a leaf; the empty text for containers.
    const std::string& asText() const { return text_; }
    // Arrays: elements; dictionaries: entries.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // The element at i, or an empty dictionary when out of range or not an array.
    const PlistValue& at(std::size_t i) const;
    // The value of a key, or an empty dictionary when missing or not a dictionary.
    const PlistValue& get(const std::string& key) const;
    // The text of a key: the empty text when missing or not a leaf.
    const std::string& textOf(const std::string& key) const { return get(key).asText(); }
    bool contains(const std::string& key) const;

    const std::vector<PlistValue>& elements() const { return array_; }
    const std::map<std::string, PlistValue>& entries() const { return dict_; }

    void append(PlistValue v) { array_.push_back(std::move(v)); }
    // A repeated key keeps its last value.
    void set(const std::string& key, PlistValue v) { dict_[key] = std::move(v); }

private:
    Type type_;
    std::string text_;
    std::vector<PlistValue> array_;
    std::map<std::string, PlistValue> dict_;
};

}  // namespace engine

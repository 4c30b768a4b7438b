#pragma once
// A property-list value: a text leaf, an array or a dictionary. Every leaf is text: integers and
// reals keep the digits of the file ("1.50"), true and false read "1" and "0".
#include <string>
#include <utility>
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

    // A dictionary's entries, sorted by key, each key once.
    using Entries = std::vector<std::pair<std::string, PlistValue>>;

    const std::vector<PlistValue>& elements() const { return array_; }
    const Entries& entries() const { return dict_; }

    void append(PlistValue v) { array_.push_back(std::move(v)); }
    // A repeated key keeps its last value.
    void set(const std::string& key, PlistValue v);
    // Fast filling by a reader: entries in document order, then sortEntries() once at the end of
    // the dictionary, which keeps the last value of a repeated key.
    void appendEntry(std::string key, PlistValue v) { dict_.emplace_back(std::move(key), std::move(v)); }
    void sortEntries();

private:
    Type type_;
    std::string text_;
    std::vector<PlistValue> array_;
    Entries dict_;
};

}  // namespace engine

#pragma once
// A property-list value: a text leaf, an array or a dictionary. Every leaf is text: integers and
// reals keep the digits of the file ("1.50"), true and false read "1" and "0".
//
// A value holds only what its kind needs (one text, or one list), so that the thousands of values of
// the definition file are cheap to build and to move into their parents.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type : unsigned char { Text, Array, Dict };

    // A dictionary's entries, sorted by key, each key once.
    using Entries = std::vector<std::pair<std::string, PlistValue>>;

    PlistValue() noexcept : type_(Type::Dict) { new (&dict_) Entries(); }
    PlistValue(const PlistValue& other);
    PlistValue(PlistValue&& other) noexcept;
    PlistValue& operator=(const PlistValue& other);
    PlistValue& operator=(PlistValue&& other) noexcept;
    ~PlistValue() { destroy(); }

    static PlistValue text(std::string value);
    static PlistValue array();
    static PlistValue dict();
    // Whole containers at once, as a reader has them when a container closes. The entries may come in
    // document order: they are sorted, and a repeated key keeps its last value.
    static PlistValue array(std::vector<PlistValue> elements);
    static PlistValue dict(Entries entries);

    Type type() const { return type_; }
    bool isText() const { return type_ == Type::Text; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDict() const { return type_ == Type::Dict; }

    // The text of a leaf; the empty text for containers.
    const std::string& asText() const;
    // Arrays: elements; dictionaries: entries.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // The element at i, or an empty dictionary when out of range or not an array.
    const PlistValue& at(std::size_t i) const;
    // The value of a key, or an empty dictionary when missing or not a dictionary.
    const PlistValue& get(std::string_view key) const;
    // The text of a key: the empty text when missing or not a leaf.
    const std::string& textOf(std::string_view key) const { return get(key).asText(); }
    bool contains(std::string_view key) const;

    // Empty lists for values of another kind.
    const std::vector<PlistValue>& elements() const;
    const Entries& entries() const;

    // Same kind and same contents, entry by entry.
    bool operator==(const PlistValue& other) const;

    // Only an array takes elements and only a dictionary takes keys; other values are left as they are.
    void append(PlistValue v);
    // A repeated key keeps its last value.
    void set(const std::string& key, PlistValue v);
    // Fast filling by a reader: entries in document order, then sortEntries() once at the end of
    // the dictionary, which keeps the last value of a repeated key.
    void appendEntry(std::string key, PlistValue v);
    void sortEntries();

private:
    explicit PlistValue(std::string&& text) noexcept : type_(Type::Text) {
        new (&text_) std::string(std::move(text));
    }
    explicit PlistValue(std::vector<PlistValue>&& elements) noexcept : type_(Type::Array) {
        new (&array_) std::vector<PlistValue>(std::move(elements));
    }
    explicit PlistValue(Entries&& entries) noexcept : type_(Type::Dict) {
        new (&dict_) Entries(std::move(entries));
    }
    void destroy() noexcept;
    // Builds this (raw storage) from other, which is left a valid value of the same kind.
    void moveFrom(PlistValue& other) noexcept;

    Type type_;
    union {
        std::string text_;
        std::vector<PlistValue> array_;
        Entries dict_;
    };
};

}  // namespace engine

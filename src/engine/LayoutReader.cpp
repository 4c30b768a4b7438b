/*
 * Turns a JSON layout document into a tree of widgets, or into a message naming the place of the
 * first fault. The text passes a size check and a nesting check, then a SAX parse that builds a
 * document, then a recursive walk that checks members and creates each widget before its children.
 * A path such as /widget/children/0 grows along the recursion so that a failure can say where it
 * happened. Failures travel up as null or false while the message waits in Builder::error. Members
 * the reader does not look up are ignored.
 */
#include "engine/LayoutReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ListView.h"
#include "engine/LoadingBar.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "engine/TextField.h"
#include "engine/Widget.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The place (counted from 1, as the parser counts) of the first bracket that opens nesting deeper
// than the limit, if any. Checked before
// parsing so that a file of a million '[' is refused without building anything.
std::optional<std::size_t> tooDeepAt(std::string_view text, int limit) {
    // Depth counts open brackets outside strings. With a limit of 2, the text {"a":[[ reaches
    // depth 3 at index 6, so the result is 7.
    int depth = 0;
    // The escaped flag makes \" stay inside the string, while in \\" the second backslash is used
    // up and the quote does close it.
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth equal to the limit is still accepted; only the bracket that goes past it is
            // reported.
            if (++depth > limit) return i + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket with nothing open is not counted, so depth never goes negative.
            // Unbalanced or mismatched brackets are left for the parser to report.
            --depth;
        }
    }
    return std::nullopt;
}

// Builds the document and keeps the parser's error instead of throwing it.
class DomBuilder : public nlohmann::json_sax<Json> {
  public:
    // Complete only when the parse succeeded; after an error it holds whatever was built up to
    // that point.
    Json root;
    std::size_t errorByte = 0;
    std::string errorText;

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    // The parser hands over its string by mutable reference, so the text can be moved instead of
    // copied.
    bool string(string_t& v) override { return put(std::move(v)); }
    // JSON text has no binary values; returning false would stop the parse.
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Json::object()); }
    // The key arrives before its value, so it is kept until place() stores that value in the open
    // object.
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        errorByte = position;
        errorText = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (const auto cut = errorText.find("] ");
            errorText.starts_with("[json.") && cut != std::string::npos)
            errorText.erase(0, cut + 2);
        // Returning false ends the parse and makes sax_parse return false, which is how the caller
        // learns to read errorByte and errorText.
        return false;
    }

  private:
    template <class V>
    Json* place(V&& v) {
        // With no container open the value is the document itself. Otherwise it goes into the
        // innermost open container, and the address returned is that of the stored element, which
        // open() needs.
        if (stack_.empty()) {
            root = Json(std::forward<V>(v));
            return &root;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(Json(std::forward<V>(v)));
            return &top.back();
        }
        // A repeated key finds its earlier slot and overwrites it, so the last value wins. The
        // earlier value is closed by then, so no pointer on the stack refers into it.
        Json& slot = top[key_];
        slot = Json(std::forward<V>(v));
        return &slot;
    }
    template <class V>
    bool put(V&& v) {
        place(std::forward<V>(v));
        return true;
    }
    bool open(Json container) {
        // The container is stored first and the address of the stored one is stacked; a pointer to
        // the parameter would dangle once this call returns.
        stack_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        if (!stack_.empty()) stack_.pop_back();
        return true;
    }

    // Only the innermost container grows while it is open, so these pointers stay valid.
    std::vector<Json*> stack_;
    std::string key_;
};

// Reads a parsed layout document; the first fault found ends the reading.
class Builder {
  public:
    // The source name is kept as a view, so the text behind it must outlive the Builder.
    explicit Builder(std::string_view source) : source_(source) {}

    std::string error;

    // The version is checked before the other members, so a file of another format is reported as
    // such and not by some detail that differs. The info may be partly filled when this returns
    // null.
    Widget* document(const Json& doc, LayoutReader::Info& info) {
        if (!doc.is_object()) return fail("", "expected an object holding \"version\" and \"widget\"");
        const auto version = doc.find("version");
        if (version == doc.end()) return fail("", "missing \"version\"");
        int v = 0;
        // Any positive whole number passes here, so that a well-formed but different version gets
        // the clearer message below.
        if (!readInt(*version, "/version", v, 1, std::numeric_limits<int>::max())) return nullptr;
        if (v != LayoutReader::kFormatVersion)
            return fail("/version", "unsupported version " + std::to_string(v) + " (this reader knows " +
                                        std::to_string(LayoutReader::kFormatVersion) + ")");
        info.version = v;
        if (!size(doc, "designSize", "", info.designSize)) return nullptr;
        if (const auto atlases = doc.find("atlases"); atlases != doc.end()) {
            if (!atlases->is_array()) return fail("/atlases", "expected an array of picture sheet names");
            for (std::size_t i = 0; i < atlases->size(); ++i) {
                const Json& a = (*atlases)[i];
                if (!a.is_string()) return fail("/atlases/" + std::to_string(i), "expected a string");
                info.atlases.push_back(a.get<std::string>());
            }
        }
        const auto root = doc.find("widget");
        if (root == doc.end()) return fail("", "missing \"widget\"");
        return widget(*root, "/widget", 1);
    }

  private:
    // Returning nullptr_t lets a function that yields a Widget* record the message and leave in
    // one statement. A call gives text like "menu.json: /widget/type: expected a string". A second
    // call would replace the message, so callers stop at the first fault.
    std::nullptr_t fail(const std::string& path, const std::string& what) {
        error = std::string(source_) + ": " + (path.empty() ? "top level" : path) + ": " + what;
        return nullptr;
    }
    // The same as fail() for readers that return bool.
    bool failed(const std::string& path, const std::string& what) {
        fail(path, what);
        return false;
    }

    // Null means the key is absent. A member written as JSON null is found and then fails the type
    // check of its reader.
    static const Json* member(const Json& obj, const char* key) {
        const auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    bool readInt(const Json& j, const std::string& path, int& out, int lo, int hi) {
        const auto range = " from " + std::to_string(lo) + " to " + std::to_string(hi);
        // The library keeps non-negative whole numbers as unsigned and negative ones as signed,
        // and is_number_integer() is true for both. So 255 takes the second branch and -1 this
        // one; 3.0 is a floating-point value and fits neither.
        if (j.is_number_integer() && !j.is_number_unsigned()) {
            const auto v = j.get<std::int64_t>();
            if (v < lo || v > hi) return failed(path, "expected a whole number" + range);
            out = static_cast<int>(v);
            return true;
        }
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            // The upper bound is tested first, so the value is known to fit a signed type when it
            // is compared with lo. This needs hi to be 0 or more, as a negative one would turn
            // into a huge unsigned number.
            if (v > static_cast<std::uint64_t>(hi) || static_cast<std::int64_t>(v) < lo)
                return failed(path, "expected a whole number" + range);
            out = static_cast<int>(v);
            return true;
        }
        return failed(path, "expected a whole number" + range);
    }
    bool readFloat(const Json& j, const std::string& path, float& out, bool nonNegative = false) {
        if (!j.is_number()) return failed(path, "expected a number");
        const double v = j.get<double>();
        // The limit is inclusive and applies to both signs. Whole numbers within it are below 2^24
        // in size, so the cast to float keeps them exact.
        if (!std::isfinite(v) || std::fabs(v) > 1e7) return failed(path, "number out of range");
        if (nonNegative && v < 0) return failed(path, "expected a number of 0 or more");
        out = static_cast<float>(v);
        return true;
    }
    bool pair(const Json& j, const std::string& path, float& a, float& b, bool nonNegative) {
        if (!j.is_array() || j.size() != 2) return failed(path, "expected an array of two numbers");
        // The first number may already be written when the second one fails, so callers must drop
        // both on a false return.
        return readFloat(j[0], path + "/0", a, nonNegative) && readFloat(j[1], path + "/1", b, nonNegative);
    }

    // Optional members: absent leaves `out` as it is.
    bool integer(const Json& obj, const char* key, const std::string& path, int& out, int lo, int hi) {
        const Json* j = member(obj, key);
        return !j || readInt(*j, path + "/" + key, out, lo, hi);
    }
    bool number(const Json& obj, const char* key, const std::string& path, float& out,
                bool nonNegative = false) {
        const Json* j = member(obj, key);
        return !j || readFloat(*j, path + "/" + key, out, nonNegative);
    }
    bool flag(const Json& obj, const char* key, const std::string& path, bool& out) {
        const Json* j = member(obj, key);
        if (!j) return true;
        if (!j->is_boolean()) return failed(path + "/" + key, "expected true or false");
        out = j->get<bool>();
        return true;
    }
    bool text(const Json& obj, const char* key, const std::string& path, std::string& out) {
        const Json* j = member(obj, key);
        if (!j) return true;
        if (!j->is_string()) return failed(path + "/" + key, "expected a string");
        out = j->get<std::string>();
        return true;
    }
    bool point(const Json& obj, const char* key, const std::string& path, Vec2& out) {
        const Json* j = member(obj, key);
        return !j || pair(*j, path + "/" + key, out.x, out.y, false);
    }
    bool size(const Json& obj, const char* key, const std::string& path, Size& out) {
        const Json* j = member(obj, key);
        return !j || pair(*j, path + "/" + key, out.width, out.height, true);
    }
    bool colour(const Json& obj, const char* key, const std::string& path, Color3B& out,
                bool* present = nullptr) {
        const Json* j = member(obj, key);
        if (!j) return true;
        const std::string at = path + "/" + key;
        if (!j->is_array() || j->size() != 3)
            return failed(at, "expected an array of three whole numbers (r, g, b)");
        // All three channels are read before out is assigned, so a bad one leaves the colour as it
        // was.
        int c[3] = {};
        for (int i = 0; i < 3; ++i)
            if (!readInt((*j)[static_cast<std::size_t>(i)], at + "/" + std::to_string(i), c[i], 0, 255))
                return false;
        out = {static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])};
        // Lets the caller tell a colour that was given from one left at its default; panel()
        // relies on this.
        if (present) *present = true;
        return true;
    }
    bool byte(const Json& obj, const char* key, const std::string& path, uint8_t& out) {
        // Starting from the current value keeps it when the member is absent. The range check
        // makes the narrowing cast lossless.
        int v = out;
        if (!integer(obj, key, path, v, 0, 255)) return false;
        out = static_cast<uint8_t>(v);
        return true;
    }
    // One of a few words; `out` gets its place in the list.
    bool choice(const Json& obj, const char* key, const std::string& path,
                std::initializer_list<const char*> words, int& out) {
        const Json* j = member(obj, key);
        if (!j) return true;
        std::string allowed;
        int i = 0;
        // The list of allowed words grows as candidates fail, and i moves with it. For {"left",
        // "right"} the value "right" gives 1, while "up" ends in: expected one of "left", "right".
        // The comparison is case-sensitive.
        for (const char* w : words) {
            if (j->is_string() && j->get_ref<const std::string&>() == w) {
                out = i;
                return true;
            }
            allowed += (i++ ? ", \"" : "\"") + std::string(w) + "\"";
        }
        return failed(path + "/" + key, "expected one of " + allowed);
    }

    // A new widget type needs a line here and, if it has members of its own, a branch in
    // specific(). An unknown name gives null, which widget() reports.
    static Widget* make(const std::string& type) {
        if (type == "Widget") return Widget::create();
        if (type == "Layout") return Layout::create();
        if (type == "Button") return Button::create();
        if (type == "Text") return Text::create();
        if (type == "TextAtlas") return TextAtlas::create();
        if (type == "ImageView") return ImageView::create();
        if (type == "ScrollView") return ScrollView::create();
        if (type == "ListView") return ListView::create();
        if (type == "Slider") return Slider::create();
        if (type == "TextField") return TextField::create();
        if (type == "LoadingBar") return LoadingBar::create();
        return nullptr;
    }

    // The depth counts widgets, not brackets, and starts at 1 for the root. It bounds this
    // recursion separately from the bracket limit checked before parsing.
    Widget* widget(const Json& j, const std::string& path, int depth) {
        if (depth > LayoutReader::kMaxWidgetDepth)
            return fail(path, "widgets nested deeper than " + std::to_string(LayoutReader::kMaxWidgetDepth));
        if (!j.is_object()) return fail(path, "expected a widget object");
        const Json* type = member(j, "type");
        if (!type) return fail(path, "missing \"type\"");
        if (!type->is_string()) return fail(path + "/type", "expected a string");
        Widget* w = make(type->get<std::string>());
        if (!w) return fail(path + "/type", "unknown widget type \"" + type->get<std::string>() + "\"");
        // common() has to run first: it sets the content size that panel() takes as the default
        // inner size of a scroll view.
        if (!common(j, path, *w) || !specific(j, path, *w)) return nullptr;

        if (const Json* kids = member(j, "children")) {
            if (!kids->is_array()) return fail(path + "/children", "expected an array of widgets");
            auto* list = dynamic_cast<ListView*>(w);
            for (std::size_t i = 0; i < kids->size(); ++i) {
                // The child is complete with its own children before it is attached. A fault
                // anywhere below gives null here, and the whole tree is given up with the deepest
                // message kept.
                Widget* child = widget((*kids)[i], path + "/children/" + std::to_string(i), depth + 1);
                if (!child) return nullptr;
                // List items go through the list's own call; for other parents the child's z
                // order, set by common(), is passed along so that attaching keeps it.
                if (list)
                    list->pushBackCustomItem(child);
                else
                    w->addChild(child, child->getZOrder());
            }
        }
        return w;
    }

    // Everything is read into locals before the first setter runs, so a fault leaves the widget
    // untouched.
    bool common(const Json& j, const std::string& path, Widget& w) {
        std::string name;
        // The initial values are the defaults for absent members. Tag, anchor and touch come from
        // the new widget because types differ: a Layout, for example, starts with its anchor at
        // the lower-left corner.
        int tag = w.getTag(), z = 0;
        Vec2 position, anchor = w.getAnchorPoint();
        Size contentSize;
        float rotation = 0;
        bool visible = true, touch = w.isTouchEnabled(), enabled = true, bright = true;
        uint8_t opacity = 255;
        Color3B color;
        // The chain stops at the first reader that returns false, so later members cannot
        // overwrite its message.
        if (!text(j, "name", path, name) ||
            !integer(j, "tag", path, tag, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) ||
            !point(j, "position", path, position) || !size(j, "size", path, contentSize) ||
            !point(j, "anchor", path, anchor) || !number(j, "rotation", path, rotation) ||
            !flag(j, "visible", path, visible) ||
            !integer(j, "zOrder", path, z, std::numeric_limits<int>::min(),
                     std::numeric_limits<int>::max()) ||
            !byte(j, "opacity", path, opacity) || !colour(j, "color", path, color) ||
            !flag(j, "touchEnabled", path, touch) || !flag(j, "enabled", path, enabled) ||
            !flag(j, "bright", path, bright))
            return false;
        // A single number scales both axes, so 2 means the same as [2, 2]. Negative factors are
        // accepted.
        float sx = 1, sy = 1;
        if (const Json* s = member(j, "scale")) {
            if (s->is_number()) {
                if (!readFloat(*s, path + "/scale", sx)) return false;
                sy = sx;
            } else if (s->is_array()) {
                if (!pair(*s, path + "/scale", sx, sy, false)) return false;
            } else {
                return failed(path + "/scale", "expected a number or an array of two numbers");
            }
        }
        w.setName(name);
        w.setTag(tag);
        w.setPosition(position);
        w.setContentSize(contentSize);
        w.setAnchorPoint(anchor);
        w.setScaleX(sx);
        w.setScaleY(sy);
        w.setRotation(rotation);
        w.setVisible(visible);
        w.setZOrder(z);
        w.setOpacity(opacity);
        w.setColor(color);
        w.setTouchEnabled(touch);
        w.setEnabled(enabled);
        w.setBright(bright);
        return true;
    }

    // The first matching cast decides, so a type derived from another one tested here needs its
    // branch before that of its base.
    bool specific(const Json& j, const std::string& path, Widget& w) {
        if (auto* b = dynamic_cast<Button*>(&w)) return button(j, path, *b);
        if (auto* t = dynamic_cast<Text*>(&w)) return label(j, path, *t);
        if (auto* a = dynamic_cast<TextAtlas*>(&w)) return atlas(j, path, *a);
        if (auto* v = dynamic_cast<ImageView*>(&w)) {
            std::string picture;
            bool scale9 = false;
            if (!text(j, "picture", path, picture) || !flag(j, "scale9", path, scale9)) return false;
            v->loadTexture(picture);
            v->setScale9Enabled(scale9);
            return true;
        }
        // This branch also takes ScrollView and ListView, which panel() tells apart itself.
        if (auto* l = dynamic_cast<Layout*>(&w)) return panel(j, path, *l);
        if (auto* s = dynamic_cast<Slider*>(&w)) return slider(j, path, *s);
        if (auto* f = dynamic_cast<TextField*>(&w)) return field(j, path, *f);
        if (auto* bar = dynamic_cast<LoadingBar*>(&w)) {
            std::string picture;
            // A bar without the member is full, whereas a slider starts at 0.
            int percent = 100, direction = 0;
            if (!text(j, "picture", path, picture) || !integer(j, "percent", path, percent, 0, 100) ||
                !choice(j, "direction", path, {"left", "right"}, direction))
                return false;
            bar->loadTexture(picture);
            bar->setPercent(percent);
            bar->setDirection(direction == 0 ? LoadingBar::Direction::Left : LoadingBar::Direction::Right);
            return true;
        }
        // A plain Widget has nothing beyond the common members.
        return true;
    }

    bool button(const Json& j, const std::string& path, Button& b) {
        std::string normal, pressed, disabled, title, font;
        bool scale9 = false, effect = false;
        // Title size and colour fall back to what the new button already has, so the defaults stay
        // in the Button class.
        float fontSize = b.getTitleFontSize();
        Color3B titleColor = b.getTitleColor();
        if (!text(j, "normal", path, normal) || !text(j, "pressed", path, pressed) ||
            !text(j, "disabled", path, disabled) || !flag(j, "scale9", path, scale9) ||
            !flag(j, "pressEffect", path, effect) || !text(j, "titleText", path, title) ||
            !text(j, "titleFont", path, font) || !number(j, "titleFontSize", path, fontSize, true) ||
            !colour(j, "titleColor", path, titleColor))
            return false;
        b.loadTextures(normal, pressed, disabled);
        b.setScale9Enabled(scale9);
        b.setPressedActionEnabled(effect);
        b.setTitleText(title);
        b.setTitleFontName(font);
        b.setTitleFontSize(fontSize);
        b.setTitleColor(titleColor);
        return true;
    }

    bool label(const Json& j, const std::string& path, Text& t) {
        std::string s, font;
        float fontSize = t.getFontSize();
        int h = 0, v = 0;
        Size area;
        if (!text(j, "text", path, s) || !text(j, "font", path, font) ||
            !number(j, "fontSize", path, fontSize, true) ||
            !choice(j, "hAlign", path, {"left", "center", "right"}, h) ||
            !choice(j, "vAlign", path, {"top", "center", "bottom"}, v) || !size(j, "areaSize", path, area))
            return false;
        t.setFontName(font);
        t.setFontSize(fontSize);
        // The index of the word is cast straight to the enum, so the word lists above must keep
        // the order of the enumerators.
        t.setTextHorizontalAlignment(static_cast<Text::HAlignment>(h));
        t.setTextVerticalAlignment(static_cast<Text::VAlignment>(v));
        t.setTextAreaSize(area);
        t.setString(s);
        return true;
    }

    bool atlas(const Json& j, const std::string& path, TextAtlas& a) {
        std::string s, map, start = "0";
        int w = 0, h = 0;
        if (!text(j, "text", path, s) || !text(j, "charMap", path, map) ||
            !integer(j, "itemWidth", path, w, 0, 4096) || !integer(j, "itemHeight", path, h, 0, 4096) ||
            !text(j, "startChar", path, start))
            return false;
        // The size is counted in bytes, so a character outside ASCII is refused along with empty
        // and longer strings. After this check start[0] is the whole string.
        if (start.size() != 1) return failed(path + "/startChar", "expected a string of one character");
        a.setProperty(s, map, w, h, start[0]);
        return true;
    }

    bool panel(const Json& j, const std::string& path, Layout& l) {
        Color3B bg;
        bool solid = false, scale9 = false, clipping = l.isClippingEnabled();
        uint8_t bgOpacity = 255;
        std::string image;
        // Giving a background colour is what turns the solid fill on; an opacity without a colour
        // is stored but leaves the type at None.
        if (!colour(j, "backgroundColor", path, bg, &solid) ||
            !byte(j, "backgroundOpacity", path, bgOpacity) || !text(j, "backgroundImage", path, image) ||
            !flag(j, "backgroundScale9", path, scale9) || !flag(j, "clipping", path, clipping))
            return false;
        l.setBackGroundColorType(solid ? Layout::BackGroundColorType::Solid
                                       : Layout::BackGroundColorType::None);
        l.setBackGroundColor(bg);
        l.setBackGroundColorOpacity(bgOpacity);
        l.setBackGroundImage(image);
        l.setBackGroundImageScale9Enabled(scale9);
        l.setClippingEnabled(clipping);
        // The panel settings are already applied when the scrolling members are read. A fault from
        // here on still yields no tree, because widget() returns null.
        auto* scroll = dynamic_cast<ScrollView*>(&l);
        if (!scroll) return true;

        auto* list = dynamic_cast<ListView*>(&l);
        int direction = 0;
        // A list cannot scroll both ways, so it gets a shorter word list, and the error message
        // then names only the two it accepts. Both lists share their first two places, which keeps
        // the cast below valid for either.
        if (list ? !choice(j, "direction", path, {"vertical", "horizontal"}, direction)
                 : !choice(j, "direction", path, {"vertical", "horizontal", "both"}, direction))
            return false;
        scroll->setDirection(static_cast<ScrollView::Direction>(direction));
        if (list) {
            float margin = 0;
            // Items are centred unless the file says otherwise: 1 is the place of "center" in the
            // list below.
            int gravity = 1;
            if (!number(j, "itemsMargin", path, margin, true) ||
                !choice(j, "gravity", path, {"start", "center", "end"}, gravity))
                return false;
            list->setItemsMargin(margin);
            list->setGravity(static_cast<ListView::Gravity>(gravity));
            // Leaving here means that "innerSize" is not read for a list.
            return true;
        }
        // Without "innerSize" the inner container is as large as the view itself, using the size
        // common() has just set.
        Size inner = scroll->getContentSize();
        if (!size(j, "innerSize", path, inner)) return false;
        scroll->setInnerContainerSize(inner);
        return true;
    }

    bool slider(const Json& j, const std::string& path, Slider& s) {
        std::string bar, progress, normal, pressed, disabled;
        // The 0 to 100 range is enforced while reading, so setPercent receives no other value.
        int percent = 0;
        if (!text(j, "bar", path, bar) || !text(j, "progressBar", path, progress) ||
            !text(j, "ballNormal", path, normal) || !text(j, "ballPressed", path, pressed) ||
            !text(j, "ballDisabled", path, disabled) || !integer(j, "percent", path, percent, 0, 100))
            return false;
        s.loadBarTexture(bar);
        s.loadProgressBarTexture(progress);
        s.loadSlidBallTextures(normal, pressed, disabled);
        s.setPercent(percent);
        return true;
    }

    bool field(const Json& j, const std::string& path, TextField& f) {
        std::string s, placeholder, font;
        float fontSize = f.getFontSize();
        int maxLength = 0;
        bool password = false;
        if (!text(j, "text", path, s) || !text(j, "placeholder", path, placeholder) ||
            !text(j, "font", path, font) || !number(j, "fontSize", path, fontSize, true) ||
            !integer(j, "maxLength", path, maxLength, 0, 100000) || !flag(j, "password", path, password))
            return false;
        f.setPlaceHolder(placeholder);
        f.setFontName(font);
        f.setFontSize(fontSize);
        f.setMaxLength(static_cast<std::size_t>(maxLength));
        f.setPasswordEnabled(password);
        // The length limit and the password mode are set before the text is handed over.
        f.setString(s);
        return true;
    }

    std::string_view source_;
};

// The error pointer is optional, so a caller that passes none just gets null. The null result lets
// each stage report and return in one statement.
Widget* reportFailure(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return nullptr;
}

}  // namespace

Widget* LayoutReader::widgetFromFile(const std::string& name, std::string* error, Info* info) {
    // One byte more than allowed tells an over-long file from one of exactly the limit.
    const auto text = FileUtils::instance().readText(name, kMaxBytes + 1);
    // Only a failed read ends here. An empty file goes on to the parser, which reports it as a
    // syntax error.
    if (!text) return reportFailure(error, name + ": cannot read the file");
    return widgetFromJson(*text, error, info, name);
}

Widget* LayoutReader::widgetFromJson(std::string_view text, std::string* error, Info* info,
                                     std::string_view source) {
    // A copy is needed because the messages are built with string concatenation, which a
    // string_view does not take part in directly.
    const std::string src(source);
    if (text.size() > kMaxBytes)
        return reportFailure(error, src + ": larger than " + std::to_string(kMaxBytes) + " bytes");
    if (const auto at = tooDeepAt(text, kMaxJsonDepth))
        return reportFailure(error, src + ": byte " + std::to_string(*at) +
                                        ": arrays and objects nested deeper than " +
                                        std::to_string(kMaxJsonDepth));
    DomBuilder dom;
    // By default the parser also requires the text to end after the document, so trailing content
    // counts as an error.
    if (!Json::sax_parse(text.begin(), text.end(), &dom))
        return reportFailure(error, src + ": byte " + std::to_string(dom.errorByte) + ": " + dom.errorText);

    // The details are collected in a local, so a failed load leaves the caller's info unchanged.
    Info read;
    Builder builder(source);
    Widget* root = builder.document(dom.root, read);
    if (!root) return reportFailure(error, builder.error);
    if (info) *info = std::move(read);
    // Clearing removes a message left from an earlier call, so an empty error goes with a non-null
    // result.
    if (error) error->clear();
    return root;
}

}  // namespace engine

/*
 * Loads sprite sheets into one table of frames by name and takes them out again. addSheet reads
 * the property list, settles the picture, loads it and turns the entries into frames, using the
 * parse functions for the brace notation. frames_ answers lookups, while sheets_ remembers which
 * frames a sheet brought in and marks it as loaded. Adding or removing frames raises generation_,
 * by which callers can notice that a name may now give another frame.
 */
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>

#include "engine/PlistReader.h"
#include "engine/TextNumber.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// The numbers of a brace notation in order: "{{1,2},{3,4}}" gives 1 2 3 4.
std::vector<float> braceNumbers(const std::string& text, std::size_t wanted) {
    std::vector<float> out(wanted, 0.0f);
    std::size_t index = 0;
    std::string field;
    auto flush = [&] {
        if (index < wanted) out[index] = textToFloat(field);
        ++index;
        field.clear();
    };
    // Missing fields keep their 0 and surplus ones are counted but not stored: "{5}" with two
    // wanted gives 5 0.
    for (char c : text) {
        if (c == '{' || c == '}') continue;
        if (c == ',')
            flush();
        else
            field.push_back(c);
    }
    flush();
    return out;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A sheet without a picture name uses the picture beside it: "a/b.plist" -> "a/b.png".
std::string siblingPicture(const std::string& plistName) {
    const auto dot = plistName.rfind('.');
    const auto slash = plistName.rfind('/');
    // A dot before the last slash belongs to a folder: "v1.2/ui" gives "v1.2/ui.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plistName + ".png";
    return plistName.substr(0, dot) + ".png";
}

const PlistValue& eitherKey(const PlistValue& dict, const char* key, const char* newerKey) {
    return dict.contains(key) ? dict.get(key) : dict.get(newerKey);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

Rect SpriteFrameCache::parseRect(const std::string& text) {
    const auto n = braceNumbers(text, 4);
    // Positions may be negative, but a negative width or height becomes 0.
    return Rect(n[0], n[1], std::max(0.0f, n[2]), std::max(0.0f, n[3]));
}

Vec2 SpriteFrameCache::parsePoint(const std::string& text) {
    const auto n = braceNumbers(text, 2);
    return Vec2(n[0], n[1]);
}

Size SpriteFrameCache::parseSize(const std::string& text) {
    const auto n = braceNumbers(text, 2);
    return Size(std::max(0.0f, n[0]), std::max(0.0f, n[1]));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    return addSheet(plistName, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName, const std::string& textureName) {
    return addSheet(plistName, &textureName);
}

bool SpriteFrameCache::addSheet(const std::string& plistName, const std::string* textureName) {
    // A loaded sheet is not read again, even if the caller now names another picture.
    if (auto it = sheets_.find(plistName); it != sheets_.end()) return !it->second.empty();
    std::string error;
    const PlistValue sheet = PlistReader::readDictionary(plistName, &error);
    const PlistValue& frames = sheet.get("frames");
    // A sheet that fails here is not entered in sheets_, so the next call reads it again.
    if (!frames.isDict() || frames.empty()) {
        std::fprintf(stderr, "SpriteFrameCache: no frames in %s%s%s\n", plistName.c_str(),
                     error.empty() ? "" : ": ", error.c_str());
        return false;
    }

    std::string picture;
    if (textureName) {
        picture = *textureName;
    } else {
        const std::string& named = sheet.get("metadata").textOf("textureFileName");
        // For "ui/a.plist" a named "a.png" becomes "ui/a.png"; a picture given by the caller is
        // used as it stands.
        picture = named.empty() ? siblingPicture(plistName) : folderOf(plistName) + named;
    }
    // Loads the picture now, as the loading screen expects, and reports a missing one once.
    TextureCache::instance().addImage(picture);

    ++generation_;
    auto& added = sheets_[plistName];
    for (const auto& [name, entry] : frames.entries()) {
        // A name already taken, perhaps by another sheet, is not listed under this one, so
        // removing this sheet will leave it alone.
        if (!entry.isDict() || frames_.count(name)) continue;
        const Rect rect = parseRect(eitherKey(entry, "frame", "textureRect").asText());
        const Vec2 offset = parsePoint(eitherKey(entry, "offset", "spriteOffset").asText());
        const bool rotated = textToBool(eitherKey(entry, "rotated", "textureRotated").asText());
        const Size original = parseSize(eitherKey(entry, "sourceSize", "spriteSourceSize").asText());
        // A missing size was read as 0 x 0, for which create takes the rectangle's size.
        SpriteFrame* frame = SpriteFrame::create(picture, rect, rotated, offset, original);
        frames_.emplace(name, frame);
        added.emplace_back(name, frame);
    }
    return true;
}

// Replaces a frame of the same name, unlike addSheet, which keeps the first.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    ++generation_;
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

// The sheet stays marked as loaded, so adding it again does not bring the frame back unless the
// sheet was removed first.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    ++generation_;
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistName) {
    auto it = sheets_.find(plistName);
    if (it == sheets_.end()) return;
    ++generation_;
    for (const auto& [name, frame] : it->second) {
        auto found = frames_.find(name);
        // Compared by object: a frame put under this name by addSpriteFrame since then stays.
        if (found != frames_.end() && found->second == frame) frames_.erase(found);
    }
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    ++generation_;
    frames_.clear();
    sheets_.clear();
}

}  // namespace engine

/*
 * Builds textures that carry only a name and a pixel size. A file's size is parsed from the first
 * 24 bytes of its PNG header, while a run-time picture takes the size it is given. Both factories
 * hand back a counted reference, and a failed load gives null and leaves nothing allocated.
 */
#include "engine/Texture2D.h"

#include "engine/FileUtils.h"

namespace engine {

namespace {

constexpr std::size_t kPngHeaderBytes = 24;  // signature (8), IHDR length (4), type (4), width, height
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// PNG limits each dimension to 2^31 - 1.
constexpr uint32_t kMaxPngDimension = 0x7fffffffu;

uint32_t bigEndian32(const uint8_t* p) {
    // Each byte is widened to unsigned before its shift, because a byte of 0x80 or more shifted by
    // 24 would not fit a signed int. Bytes 00 00 01 40 give 256 + 64 = 320.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

bool Texture2D::readPngSize(const std::vector<uint8_t>& header, uint32_t& width, uint32_t& height) {
    if (header.size() < kPngHeaderBytes) return false;
    for (std::size_t i = 0; i < sizeof kPngSignature; ++i)
        if (header[i] != kPngSignature[i]) return false;
    // The first chunk of every PNG is IHDR, 13 bytes long.
    if (bigEndian32(&header[8]) != 13) return false;
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return false;
    const uint32_t w = bigEndian32(&header[16]);
    const uint32_t h = bigEndian32(&header[20]);
    if (w == 0 || h == 0 || w > kMaxPngDimension || h > kMaxPngDimension) return false;
    // The outputs are written only after all checks have passed, so a false return leaves the
    // caller's values untouched.
    width = w;
    height = h;
    return true;
}

RefPtr<Texture2D> Texture2D::createMade(const std::string& name, uint32_t width, uint32_t height) {
    RefPtr<Texture2D> t = adopt(new Texture2D());
    t->fileName_ = name;
    t->width_ = width;
    t->height_ = height;
    return t;
}

RefPtr<Texture2D> Texture2D::loadFile(const std::string& name, std::string* error) {
    const FileUtils& files = FileUtils::instance();
    if (!files.exists(name)) {
        if (error) *error = "missing picture " + name;
        return nullptr;
    }
    uint32_t w = 0, h = 0;
    if (!readPngSize(files.readPrefix(name, kPngHeaderBytes), w, h)) {
        if (error) *error = "not a PNG picture " + name;
        return nullptr;
    }
    RefPtr<Texture2D> t = adopt(new Texture2D());
    t->fileName_ = name;
    t->width_ = w;
    t->height_ = h;
    return t;
}

}  // namespace engine

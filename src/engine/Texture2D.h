#pragma once
// A picture the game draws from. Headless nothing is decoded: the pixel size comes from the PNG
// header, which is all that layouts and sprite sizes need. A rendering back end loads the pixels
// itself from the same file name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

namespace engine {

class Texture2D : public Ref {
  public:
    // The picture of a file of the data folder, owned by the caller (the texture cache), or null
    // with the reason in *error when the file is missing or does not start like a PNG.
    static RefPtr<Texture2D> loadFile(const std::string& name, std::string* error = nullptr);
    // The size from the first bytes of a PNG file: signature, then the IHDR chunk. False when the
    // bytes are too few or not a PNG header.
    // A picture made at run time (a render texture), known by a name no file has; its pixels live in
    // the drawing back end.
    static RefPtr<Texture2D> createMade(const std::string& name, uint32_t width, uint32_t height);
    static bool readPngSize(const std::vector<uint8_t>& header, uint32_t& width, uint32_t& height);

    const std::string& getFileName() const { return fileName_; }
    uint32_t getPixelsWide() const { return width_; }
    uint32_t getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

  private:
    Texture2D() = default;

    std::string fileName_;
    uint32_t width_ = 0, height_ = 0;
};

}  // namespace engine

#pragma once
// An off-screen picture that nodes are drawn into, with its pixels read back. Its texture lies upside
// down, as render textures of the phone's engine do: a sprite showing it is mirrored vertically
// (scale y negative) to stand upright. Read-back and saved files are upright.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

class Canvas;
class Node;
class Sprite;

class RenderTexture : public Ref {
public:
    // A transparent picture of width x height points (one pixel each); sides below 1 are taken as 1.
    // Autoreleased.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    int getWidth() const;
    int getHeight() const;
    void clear(Color4B color);
    // The node and its subtree, placed by the node's own position, anchor, scale and rotation in
    // the picture's space (origin bottom left), whatever its parent; a hidden node draws nothing.
    void draw(Node& node);
    // The picture as drawn so far, under a name no file has, also in the texture cache. Stays valid
    // while held; later drawing shows in it after the next call.
    Texture2D* getTexture();
    // A sprite of the picture (upside down, see above), autoreleased.
    Sprite* createSprite();
    // Upright RGBA rows, top row first, 4 bytes a pixel.
    std::vector<uint8_t> readPixels() const;
    // The pixel at (x, y) counted from the bottom left, as the scene counts.
    Color4B pixelAt(int x, int y) const;
    // An upright PNG at a path of the file system (not the data folder). False with the reason in
    // *error when it cannot be written.
    bool saveToFile(const std::string& path, std::string* error = nullptr) const;

private:
    RenderTexture() = default;

    std::unique_ptr<Canvas> canvas_;
    RefPtr<Texture2D> texture_;
    std::string name_;
};

// An upright RGBA copy of the canvas written as PNG (SDL2_image).
bool savePng(const Canvas& canvas, const std::string& path, std::string* error);

}  // namespace engine

/*
 * Checks the texture cache from loading to removal: sizes read from PNG headers, failed loads,
 * lookup by name, and the different ways of emptying the cache. Textures are shared through one
 * cache object, and a sprite that shows a texture keeps it alive after the cache lets go. Failed
 * names are remembered too, so that a bad picture is reported once and not at each request. The
 * header parser is also tested alone on bytes built in memory.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "DrawingFixture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;

using TextureCacheTest = DrawingTest;

namespace {

// Counts matches by searching again one character after the last hit, so overlapping ones count
// too: "aa" occurs twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& word) {
    std::size_t n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(TextureCacheTest, SizeComesFromThePngHeaderOfARealPicture) {
    struct Case {
        const char* file;
        uint32_t width, height;
    };
    const Case cases[] = {
        {"drawing/heroes.png", 64, 32}, {"drawing/tiny.png", 3, 5}, {"drawing/bar.png", 10, 2}};
    for (const auto& c : cases) {
        Texture2D* t = TextureCache::instance().addImage(c.file);
        ASSERT_NE(t, nullptr) << c.file;
        EXPECT_EQ(t->getFileName(), c.file);
        EXPECT_EQ(t->getPixelsWide(), c.width) << c.file;
        EXPECT_EQ(t->getPixelsHigh(), c.height) << c.file;
        EXPECT_EQ(t->getContentSize(), Size(c.width, c.height)) << c.file;
    }
}

TEST_F(TextureCacheTest, MissingTruncatedOrForeignFilesGiveNoTextureAndOneLineEach) {
    const char* bad[] = {"drawing/truncated.png", "drawing/notpng.png", "drawing/absent.png"};
    testing::internal::CaptureStderr();
    for (const char* name : bad) {
        // Asked for twice, so that the second failure would show up as a second line in the
        // captured text.
        EXPECT_EQ(TextureCache::instance().addImage(name), nullptr) << name;
        EXPECT_EQ(TextureCache::instance().addImage(name), nullptr) << name;
        EXPECT_FALSE(TextureCache::instance().hasTexture(name)) << name;
    }
    // Removing by name does not make a bad file worth another line; the purge starts afresh.
    TextureCache::instance().removeTextureForKey("drawing/absent.png");
    // A third request for the same name, after a removal that must not clear the memory of its
    // failure.
    TextureCache::instance().addImage("drawing/absent.png");
    std::string err = testing::internal::GetCapturedStderr();
    for (const char* name : bad) EXPECT_EQ(occurrences(err, name), 1u) << err;
    EXPECT_EQ(TextureCache::instance().textureCount(), 0u);

    // The full purge also forgets failed names, so the next request reports the missing file
    // again.
    TextureCache::instance().removeAllTextures();
    testing::internal::CaptureStderr();
    TextureCache::instance().addImage("drawing/absent.png");
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(err, "drawing/absent.png"), 1u) << err;
}

TEST_F(TextureCacheTest, HeaderCheckRejectsDamagedHeaders) {
    // 64 x 32, as written by any PNG encoder.
    const std::vector<uint8_t> good = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                       'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 32};
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(Texture2D::readPngSize(good, w, h));
    EXPECT_EQ(w, 64u);
    EXPECT_EQ(h, 32u);

    struct Case {
        const char* what;
        std::size_t at;
        uint8_t value;
    };
    // Each case changes one byte. Index 19 is the low byte of the width, so writing 0 turns 64
    // into 0; index 16 is its high byte, so 0x80 makes the width 0x80000040, past the limit.
    // Indexes 23 and 20 do the same for the height.
    const Case cases[] = {
        {"signature", 1, 'Q'},   {"line-ending check byte", 6, 0},
        {"IHDR length", 11, 12}, {"first chunk not IHDR", 13, 'X'},
        {"zero width", 19, 0},   {"width above 2^31-1", 16, 0x80},
        {"zero height", 23, 0},  {"height above 2^31-1", 20, 0xff},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        bytes[c.at] = c.value;
        EXPECT_FALSE(Texture2D::readPngSize(bytes, w, h)) << c.what;
    }
    // Tries each shorter prefix, from 0 to 23 bytes; all must be refused without reading past the
    // end.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(Texture2D::readPngSize(std::vector<uint8_t>(good.begin(), good.begin() + n), w, h)) << n;
}

TEST_F(TextureCacheTest, RemovalByNameAndPurge) {
    TextureCache& cache = TextureCache::instance();
    Texture2D* heroes = cache.addImage("drawing/heroes.png");
    cache.addImage("drawing/tiny.png");
    cache.addImage("drawing/bar.png");
    ASSERT_EQ(cache.textureCount(), 3u);
    // The same pointer and an unchanged count show that one name has one texture.
    EXPECT_EQ(cache.addImage("drawing/heroes.png"), heroes);  // cached, not read again
    EXPECT_EQ(cache.getTextureForKey("drawing/heroes.png"), heroes);
    EXPECT_EQ(cache.textureCount(), 3u);

    cache.removeTextureForKey("drawing/heroes.png");
    EXPECT_EQ(cache.textureCount(), 2u);
    EXPECT_FALSE(cache.hasTexture("drawing/heroes.png"));
    EXPECT_EQ(cache.getTextureForKey("drawing/heroes.png"), nullptr);
    EXPECT_TRUE(cache.hasTexture("drawing/tiny.png"));

    // What every screen change does: the shared atlases by name, none of them cached here.
    cache.removeTextureForKey("drawing/heroes.png");
    // Removing names that are not cached must be a quiet no-op; the loop tries 35 of them and the
    // count stays at 2.
    for (int i = 0; i <= 34; ++i) cache.removeTextureForKey("GUI/Skirmara" + std::to_string(i) + ".png");
    EXPECT_EQ(cache.textureCount(), 2u);

    cache.removeAllTextures();
    EXPECT_EQ(cache.textureCount(), 0u);
    EXPECT_FALSE(cache.hasTexture("drawing/tiny.png"));
    // After the purge the picture is loaded afresh, and its size has to be right again.
    Texture2D* again = cache.addImage("drawing/tiny.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixelsHigh(), 5u);
}

TEST_F(TextureCacheTest, UnusedTexturesGoWhileShownOnesStayAlive) {
    TextureCache& cache = TextureCache::instance();
    Sprite* shown = Sprite::create("drawing/heroes.png");
    scene->addChild(shown);
    cache.addImage("drawing/tiny.png");
    cache.addImage("drawing/bar.png");

    // Nothing but the cache holds tiny.png and bar.png, so they go; the sprite's hold on
    // heroes.png keeps that one cached.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureCount(), 1u);
    EXPECT_TRUE(cache.hasTexture("drawing/heroes.png"));

    // Removed from the cache, the picture still belongs to the sprite that shows it.
    cache.removeAllTextures();
    // Runs a frame after the purge, so that anything released late would be gone before the
    // texture is read.
    step();
    ASSERT_NE(shown->getTexture(), nullptr);
    EXPECT_EQ(shown->getTexture()->getPixelsWide(), 64u);
}

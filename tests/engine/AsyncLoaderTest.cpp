/*
 * Checks that background jobs run off the main thread while their results come back on it, first
 * with plain jobs, then with picture and armature loads. The tests ask for work and step frames
 * until a flag or counter set by the call-back shows it is done. Real threads take part, so the
 * number of frames is left open and a time limit ends the wait. The shared texture cache is
 * emptied before and after each test.
 */
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/ArmatureDataManager.h"
#include "engine/AsyncLoader.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

namespace {

class AsyncLoaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::FileUtils::instance().getDataRoot();
        engine::FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
        // A picture left by an earlier test would already be cached and would fail the check that
        // nothing is there before a later frame.
        engine::TextureCache::instance().removeAllTextures();
    }
    void TearDown() override {
        engine::TextureCache::instance().removeAllTextures();
        engine::FileUtils::instance().setDataRoot(root);
        EngineTest::TearDown();
    }
    // Frames pass until done holds, for at most a few seconds of real time.
    bool stepUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::string root;
};

TEST_F(AsyncLoaderTest, JobsRunOnWorkersAndTheirCompletionsOnTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> workers;
    std::vector<std::thread::id> completions;
    std::mutex m;
    for (int i = 0; i < 8; ++i)
        engine::AsyncLoader::instance().run([&]() -> engine::AsyncLoader::Completion {
            {
                // Several workers may push at once, hence the lock; completions needs none, as it
                // is filled and read on the main thread.
                std::lock_guard lock(m);
                workers.push_back(std::this_thread::get_id());
            }
            return [&] { completions.push_back(std::this_thread::get_id()); };
        });
    ASSERT_TRUE(stepUntil([&] { return completions.size() == 8; }));
    // Each job writes its id before it returns its completion, so after 8 completions all 8 ids
    // are in place.
    for (auto id : workers) EXPECT_NE(id, main);
    for (auto id : completions) EXPECT_EQ(id, main);
    EXPECT_EQ(engine::AsyncLoader::instance().jobsInFlight(), 0u);
}

TEST_F(AsyncLoaderTest, PicturesReadInTheBackgroundJoinTheCacheAndFailuresAreSaidOnce) {
    auto& cache = engine::TextureCache::instance();
    engine::Texture2D* got = nullptr;
    bool answered = false;
    cache.addImageAsync("misc/NULL.png", [&](engine::Texture2D* t) {
        got = t;
        answered = true;
    });
    EXPECT_FALSE(cache.hasTexture("misc/NULL.png"));  // not before a later frame
    ASSERT_TRUE(stepUntil([&] { return answered; }));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(cache.getTextureForKey("misc/NULL.png"), got);
    EXPECT_GT(got->getPixelsWide(), 0u);

    // A name already cached answers with the cached picture.
    engine::Texture2D* again = nullptr;
    cache.addImageAsync("misc/NULL.png", [&](engine::Texture2D* t) { again = t; });
    step(1);
    EXPECT_EQ(again, got);

    // Both requests for the missing name must answer with null, yet the text captured across them
    // holds a single line.
    testing::internal::CaptureStderr();
    int misses = 0;
    for (int i = 0; i < 2; ++i)
        cache.addImageAsync("misc/none_such.png", [&](engine::Texture2D* t) { misses += t == nullptr; });
    ASSERT_TRUE(stepUntil([&] { return misses == 2; }));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "TextureCache: missing picture misc/none_such.png\n");

    // A purge while a picture is on its way: the answer still comes, the purged cache stays empty.
    answered = false;
    cache.addImageAsync("misc/icons/ALL_ICONS.png", [&](engine::Texture2D*) { answered = true; });
    // No frame has been stepped since the request, so the purge comes before the picture can join
    // the cache.
    cache.removeAllTextures();
    ASSERT_TRUE(stepUntil([&] { return answered; }));
    EXPECT_FALSE(cache.hasTexture("misc/icons/ALL_ICONS.png"));
}

// Records the thread of every copy and destruction of itself: a call-back holding game objects
// must only ever be copied and destroyed on the main thread, whose reference counts are not atomic.
struct Witness {
    std::mutex* m;
    std::vector<std::thread::id>* seen;
    Witness(std::mutex* m, std::vector<std::thread::id>* seen) : m(m), seen(seen) {}
    // With a copy constructor declared there is no implicit move, so moving a lambda that holds a
    // Witness copies it and is recorded too.
    Witness(const Witness& o) : m(o.m), seen(o.seen) { note(); }
    ~Witness() { note(); }
    void note() const {
        std::lock_guard lock(*m);
        seen->push_back(std::this_thread::get_id());
    }
};

TEST_F(AsyncLoaderTest, CallBacksOfBackgroundLoadsStayOnTheMainThread) {
    std::mutex m;
    std::vector<std::thread::id> seen;
    int answers = 0;
    {
        // This local dies before the wait starts, so from then on only the copies held by the
        // call-backs are left.
        Witness w(&m, &seen);
        engine::TextureCache::instance().addImageAsync("misc/NULL.png",
                                                       [w, &answers](engine::Texture2D*) { ++answers; });
        engine::ArmatureDataManager::instance().addArmatureFileInfoAsync(
            "misc/NULL.png", "misc/NULL.plist", "misc/bones/HERO.xml", [w, &answers](float) { ++answers; });
    }
    ASSERT_TRUE(stepUntil([&] { return answers == 2; }));
    // Two more frames let copies dropped after the answers be recorded as well.
    step(2);
    std::lock_guard lock(m);
    ASSERT_FALSE(seen.empty());
    for (std::thread::id id : seen) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace

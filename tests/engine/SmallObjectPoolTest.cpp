/*
 * Checks the block pool's promises: aligned blocks that never overlap, reuse within a size class,
 * and large requests that bypass the chunks. Each test makes its own pool, and blocks go back with
 * the size class they were taken from, because deallocate is told the size by its caller.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/SmallObjectPool.h"

using engine::SmallObjectPool;

TEST(SmallObjectPool, LiveBlocksAreAlignedAndNeverOverlapAcrossChunks) {
    SmallObjectPool pool;
    struct Block {
        unsigned char* p;
        std::size_t size;
    };
    std::vector<Block> blocks;
    const std::size_t sizes[] = {1, 16, 17, 40, 104, 255, 256};
    // Enough blocks of each size to fill several chunks.
    for (int round = 0; round < 300; ++round)
        for (std::size_t size : sizes) {
            auto* p = static_cast<unsigned char*>(pool.allocate(size));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % SmallObjectPool::GRAIN, 0u);
            // Fills the block with a value derived from its index, so the later pass can tell
            // which block was overwritten.
            std::memset(p, static_cast<int>(blocks.size() % 251), size);
            blocks.push_back({p, size});
        }
    // Seven sizes use at most seven classes, so more than seven chunks prove that some class had
    // to grow.
    EXPECT_GT(pool.chunkCount(), 7u);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t b = 0; b < blocks[i].size; ++b)
            ASSERT_EQ(blocks[i].p[b], i % 251) << "block " << i << " was overwritten";
    for (const Block& b : blocks) pool.deallocate(b.p, b.size);
}

TEST(SmallObjectPool, AFreedBlockServesTheNextRequestOfItsSizeClassOnly) {
    SmallObjectPool pool;
    void* a = pool.allocate(17);
    void* b = pool.allocate(17);
    pool.deallocate(a, 17);
    EXPECT_NE(pool.allocate(16), a);  // 16 bytes is the class below
    EXPECT_EQ(pool.allocate(32), a);  // 17 to 32 bytes share one class
    pool.deallocate(b, 17);
    pool.deallocate(a, 32);
    // b was freed before a, so a is on top and b follows.
    EXPECT_EQ(pool.allocate(20), a);  // last freed, first served
    EXPECT_EQ(pool.allocate(20), b);
    EXPECT_EQ(pool.chunkCount(), 2u);  // one chunk per size class used
}

TEST(SmallObjectPool, LargeBlocksComeFromTheGeneralHeap) {
    SmallObjectPool pool;
    void* p = pool.allocate(SmallObjectPool::MAX_BLOCK + 1);
    std::memset(p, 1, SmallObjectPool::MAX_BLOCK + 1);
    EXPECT_EQ(pool.chunkCount(), 0u);
    pool.deallocate(p, SmallObjectPool::MAX_BLOCK + 1);
    pool.deallocate(nullptr, 8);
}

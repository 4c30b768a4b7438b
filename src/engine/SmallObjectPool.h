#pragma once
// Blocks for small objects made and dropped by the hundred, such as the cells of every squad of
// every army read from a server text. A pool keeps one free list per block size (multiples of 16
// bytes up to MAX_BLOCK) and carves its blocks from large chunks, so a block costs a few
// instructions instead of a trip through the general heap. Larger sizes go to the general heap.
#include <cstddef>

namespace engine {

class SmallObjectPool {
public:
    static constexpr std::size_t GRAIN = 16;
    static constexpr std::size_t MAX_BLOCK = 256;
    static constexpr std::size_t CHUNK_SIZE = 16384;

    SmallObjectPool() = default;
    // Gives its chunks back: only for a pool none of whose blocks is still in use.
    ~SmallObjectPool();
    SmallObjectPool(const SmallObjectPool&) = delete;
    SmallObjectPool& operator=(const SmallObjectPool&) = delete;

    // A block of at least size bytes, aligned for any object; never null.
    void* allocate(std::size_t size);
    // p must come from allocate with the same size, from this pool or any other.
    void deallocate(void* p, std::size_t size) noexcept;
    // Chunks taken from the general heap so far.
    std::size_t chunkCount() const { return chunkCount_; }

    // For the class-level operator new and delete of pooled classes: the calling thread's pool, made
    // on first use and kept for the life of the process, since an object may be freed after its
    // thread has ended or during the exit of the program. Sanitized builds give each object its own
    // heap block instead, so that leaks and stale uses of those objects are still caught.
    static void* allocateObject(std::size_t size);
    static void deallocateObject(void* p, std::size_t size) noexcept;

private:
    static constexpr std::size_t CLASS_COUNT = MAX_BLOCK / GRAIN;
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk {
        Chunk* next;
    };

    FreeBlock* free_[CLASS_COUNT] = {};
    char* bump_[CLASS_COUNT] = {};
    char* bumpEnd_[CLASS_COUNT] = {};
    Chunk* chunks_ = nullptr;
    std::size_t chunkCount_ = 0;
};

}  // namespace engine

/*
 * Serves small blocks from per-size free lists, then from the unused part of that size's current
 * chunk, and takes a new chunk only when both run out. Freed blocks go back to their list, and
 * chunks are released only by the destructor. In address-sanitized builds, blocks not in use are
 * poisoned, so each path must unpoison memory before touching it.
 */
#include "engine/SmallObjectPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KV_POOL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_POOL_SANITIZED 1
#endif
#endif

#ifdef KV_POOL_SANITIZED
#include <sanitizer/asan_interface.h>
#define KV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KV_POISON(p, n) ((void)(p), (void)(n))
#define KV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {
// The chunk's first bytes link it to the pool's other chunks; blocks start after them, aligned.
constexpr std::size_t kChunkHeader = alignof(std::max_align_t) > SmallObjectPool::GRAIN
                                         ? alignof(std::max_align_t)
                                         : SmallObjectPool::GRAIN;
}  // namespace

SmallObjectPool::~SmallObjectPool() {
    while (chunks_) {
        Chunk* next = chunks_->next;
        KV_UNPOISON(chunks_, CHUNK_SIZE);
        ::operator delete(chunks_);
        chunks_ = next;
    }
}

void* SmallObjectPool::allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > MAX_BLOCK) return ::operator new(size);
    // Sizes 1 to 16 fall in class 0, 17 to 32 in class 1, and 256 in class 15.
    const std::size_t k = (size - 1) / GRAIN;
    const std::size_t block = (k + 1) * GRAIN;
    if (FreeBlock* b = free_[k]) {
        // Must come before the next line, because the link to the next free block is stored inside
        // the poisoned block itself.
        KV_UNPOISON(b, block);
        free_[k] = b->next;
        return b;
    }
    // Both pointers start as null, so the first request of a class also lands here. A tail too
    // short for a block is left unused: with a 16-byte header, 256-byte blocks fit 63 times and
    // leave 240 bytes.
    if (static_cast<std::size_t>(bumpEnd_[k] - bump_[k]) < block) {
        auto* chunk = static_cast<Chunk*>(::operator new(CHUNK_SIZE));
        chunk->next = chunks_;
        chunks_ = chunk;
        ++chunkCount_;
        bump_[k] = reinterpret_cast<char*>(chunk) + kChunkHeader;
        bumpEnd_[k] = reinterpret_cast<char*>(chunk) + CHUNK_SIZE;
        KV_POISON(bump_[k], CHUNK_SIZE - kChunkHeader);
    }
    void* p = bump_[k];
    bump_[k] += block;
    KV_UNPOISON(p, block);
    return p;
}

void SmallObjectPool::deallocate(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0) size = 1;
    if (size > MAX_BLOCK) {
        ::operator delete(p);
        return;
    }
    const std::size_t k = (size - 1) / GRAIN;
    auto* b = static_cast<FreeBlock*>(p);
    // The link is written while the block is still accessible; poisoning comes last.
    b->next = free_[k];
    free_[k] = b;
    KV_POISON(b, (k + 1) * GRAIN);
}

#ifdef KV_POOL_SANITIZED
void* SmallObjectPool::allocateObject(std::size_t size) {
    return ::operator new(size);
}

void SmallObjectPool::deallocateObject(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
#else
namespace {
// One pool per thread means that no locking is needed. A block freed on another thread joins that
// thread's list, and its chunk stays valid because these pools are not destroyed.
SmallObjectPool& threadPool() {
    // Never freed: see allocateObject.
    static thread_local SmallObjectPool* pool = nullptr;
    if (!pool) pool = new SmallObjectPool();
    return *pool;
}
}  // namespace

void* SmallObjectPool::allocateObject(std::size_t size) {
    return threadPool().allocate(size);
}

void SmallObjectPool::deallocateObject(void* p, std::size_t size) noexcept {
    threadPool().deallocate(p, size);
}
#endif

}  // namespace engine

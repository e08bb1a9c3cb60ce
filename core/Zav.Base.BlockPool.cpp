#include "Zav.Base.BlockPool.h"

#include "Zav.Platform.LargePages.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VBK_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VBK_POOL_ASAN 1
#endif
#endif

#if defined(VBK_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#define VBK_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define VBK_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define VBK_POOL_POISON(p, n) ((void)(p), (void)(n))
#define VBK_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

std::size_t RoundUp(std::size_t Value, std::size_t Unit)
{
    return (Value + Unit - 1) / Unit * Unit;
}

}  // namespace

TvbkBlockPool::TvbkBlockPool(std::size_t ABlockSize, std::size_t AChunkSize)
    : FBlockSize(RoundUp(std::max<std::size_t>(ABlockSize, 1), alignof(std::max_align_t))),
      FChunkSize(RoundUp(std::max(AChunkSize, FBlockSize), LargePageSize)),
      FBlocksPerChunk(FChunkSize / FBlockSize)
{
}

TvbkBlockPool::~TvbkBlockPool()
{
    ReleaseChunks(0);
}

void* TvbkBlockPool::Allocate()
{
    const std::lock_guard<std::mutex> lock(FLock);
    void* p = nullptr;
    if (!FFree.empty()) {
        p = FFree.back();
        FFree.pop_back();
    } else {
        if (FUnused == 0) {
            // Room for the chunk's blocks in the free list first, so that
            // giving them back never needs memory.
            FFree.reserve((FChunks.size() + 1) * FBlocksPerChunk);
            FChunks.reserve(FChunks.size() + 1);
            auto* chunk = static_cast<std::byte*>(AllocateLargePages(FChunkSize));
            if (!chunk)
                throw std::bad_alloc();
            VBK_POOL_POISON(chunk, FChunkSize);
            FChunks.push_back(chunk);
            FUnused = FBlocksPerChunk;
        }
        p = FChunks.back() + (FBlocksPerChunk - FUnused) * FBlockSize;
        --FUnused;
    }
    VBK_POOL_UNPOISON(p, FBlockSize);
    ++FLive;
    return p;
}

void TvbkBlockPool::Deallocate(void* P) noexcept
{
    if (!P)
        return;
    const std::lock_guard<std::mutex> lock(FLock);
    VBK_POOL_POISON(P, FBlockSize);
    --FLive;
    if (FLive == 0) {
        // All back: the chunks but the first go to the system, and the
        // first is handed out again from its start, so that a pool whose
        // one record comes and goes does not ask for a chunk each time.
        ReleaseChunks(1);
        return;
    }
    FFree.push_back(P);  // the room was reserved with the chunk
}

std::size_t TvbkBlockPool::LiveBlocks() const
{
    const std::lock_guard<std::mutex> lock(FLock);
    return FLive;
}

std::size_t TvbkBlockPool::ChunkCount() const
{
    const std::lock_guard<std::mutex> lock(FLock);
    return FChunks.size();
}

void TvbkBlockPool::ReleaseChunks(std::size_t Keep) noexcept
{
    Keep = std::min(Keep, FChunks.size());
    for (std::size_t i = Keep; i < FChunks.size(); ++i) {
        VBK_POOL_UNPOISON(FChunks[i], FChunkSize);
        FreeLargePages(FChunks[i], FChunkSize);
    }
    FChunks.resize(Keep);
    if (Keep == 0) {
        std::vector<std::byte*>().swap(FChunks);
        std::vector<void*>().swap(FFree);
    } else {
        // The kept chunk's blocks are all free again; the free list keeps
        // its room.
        FFree.clear();
    }
    // The kept chunk is handed out from its start.
    FUnused = Keep > 0 ? FBlocksPerChunk : 0;
    FLive = 0;
}

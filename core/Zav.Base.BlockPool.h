// Blocks of one size carved from large chunks, for objects that a
// calculation creates by the ten thousand and keeps: the result records of
// a year's hours. Taking a block costs no search of the heap, the records
// of successive hours lie next to each other in memory, and the chunks come
// in large pages where the system has them. A given-back block is taken
// again first. When the last block of the pool has been given back, every
// chunk but the first goes back to the system. Thread-safe.
//
// Under AddressSanitizer a block that is not handed out is poisoned, so a
// use after it was given back is still reported.
#pragma once

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

class TvbkBlockPool {
public:
    // Blocks of BlockSize bytes (rounded up to the alignment of any
    // object), ChunkSize bytes a chunk (rounded up to whole large pages).
    explicit TvbkBlockPool(std::size_t ABlockSize, std::size_t AChunkSize = std::size_t{4} << 20);
    // Every chunk goes back, also with blocks still out.
    ~TvbkBlockPool();
    TvbkBlockPool(const TvbkBlockPool&) = delete;
    TvbkBlockPool& operator=(const TvbkBlockPool&) = delete;

    // One block, uninitialised; std::bad_alloc when no chunk can be had.
    void* Allocate();
    // Gives back a block of this pool; nullptr does nothing.
    void Deallocate(void* P) noexcept;

    std::size_t BlockSize() const { return FBlockSize; }
    std::size_t BlocksPerChunk() const { return FBlocksPerChunk; }
    // The blocks handed out and not given back.
    std::size_t LiveBlocks() const;
    // The chunks held.
    std::size_t ChunkCount() const;

private:
    // With no block out: gives back every chunk but the first Keep (0 or 1).
    void ReleaseChunks(std::size_t Keep) noexcept;

    const std::size_t FBlockSize;
    const std::size_t FChunkSize;
    const std::size_t FBlocksPerChunk;
    mutable std::mutex FLock;
    std::vector<std::byte*> FChunks;
    std::vector<void*> FFree;      // given-back blocks, taken again first
    std::size_t FUnused = 0;       // blocks of the newest chunk never handed out
    std::size_t FLive = 0;
};

// The pool of the objects of class T, for T's own operator new and delete:
// PooledNew<T> takes a block of it for an object of T's size and goes to the
// general heap for any other (an object of a derived class), PooledDelete<T>
// gives it back the same way. The pool lives as long as the process, so that
// an object destroyed late still finds it.
template <class T>
TvbkBlockPool& PoolOf()
{
    static TvbkBlockPool* pool = new TvbkBlockPool(sizeof(T));
    return *pool;
}

template <class T>
void* PooledNew(std::size_t Size)
{
    if (Size != sizeof(T))
        return ::operator new(Size);
    return PoolOf<T>().Allocate();
}

template <class T>
void PooledDelete(void* P, std::size_t Size) noexcept
{
    if (Size != sizeof(T)) {
        ::operator delete(P);
        return;
    }
    PoolOf<T>().Deallocate(P);
}

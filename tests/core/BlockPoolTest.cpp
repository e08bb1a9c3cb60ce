/*
 * Drives a fixed-size block pool through its public calls, with the live-block and chunk counters
 * as the visible state. The tests cover block layout, the order of reuse, the release of chunks,
 * two threads on one pool and, under AddressSanitizer, the poisoning of blocks that are not handed
 * out. Each test builds its own pool and gives every block back before that pool is destroyed.
 */
#include "Zav.Base.BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Gates the poisoning test, whose query function exists only in the sanitizer's runtime.
#define POOL_TEST_ASAN 1
#endif

namespace {

bool Aligned(const void* P)
{
    return reinterpret_cast<std::uintptr_t>(P) % alignof(std::max_align_t) == 0;
}

TEST(BlockPool, BlocksAreDistinctAlignedAndHoldWhatIsWritten)
{
    TvbkBlockPool pool(100);
    // The size asked for is rounded up: with a largest alignment of 16, the 100 bytes become at
    // least 112.
    EXPECT_EQ(pool.BlockSize() % alignof(std::max_align_t), 0u);
    EXPECT_GE(pool.BlockSize(), 100u);
    // More than one chunk's worth, so that a second chunk is needed.
    const std::size_t n = pool.BlocksPerChunk() + 3;
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < n; ++i) {
        auto* p = static_cast<unsigned char*>(pool.Allocate());
        ASSERT_TRUE(Aligned(p));
        // The fill byte is the index modulo 251, so it fits a byte and neighbouring blocks differ;
        // block 251 gets 0 again.
        std::memset(p, static_cast<int>(i % 251), 100);
        blocks.push_back(p);
    }
    EXPECT_EQ(pool.LiveBlocks(), n);
    EXPECT_EQ(pool.ChunkCount(), 2u);
    // No two blocks overlap.
    std::vector<unsigned char*> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    // In address order it is enough to compare neighbours.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_GE(static_cast<std::size_t>(sorted[i] - sorted[i - 1]), pool.BlockSize());
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < 100; ++k)
            ASSERT_EQ(blocks[i][k], static_cast<unsigned char>(i % 251)) << i;
    for (unsigned char* p : blocks)
        pool.Deallocate(p);
    EXPECT_EQ(pool.LiveBlocks(), 0u);
}

TEST(BlockPool, AGivenBackBlockIsTakenAgainFirst)
{
    TvbkBlockPool pool(64);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    pool.Deallocate(b);
    EXPECT_EQ(pool.Allocate(), b);
    pool.Deallocate(a);
    pool.Deallocate(c);
    // Last in, first out.
    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(pool.LiveBlocks(), 3u);
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.LiveBlocks(), 3u);
    for (void* p : {a, b, c})
        pool.Deallocate(p);
}

TEST(BlockPool, WithEveryBlockBackOnlyTheFirstChunkStays)
{
    TvbkBlockPool pool(1000, 1);
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < 3 * pool.BlocksPerChunk(); ++i)
        blocks.push_back(pool.Allocate());
    EXPECT_EQ(pool.ChunkCount(), 3u);
    // The first block handed out marks the start of the chunk that is expected to survive.
    void* first = blocks.front();
    for (void* p : blocks)
        pool.Deallocate(p);
    EXPECT_EQ(pool.ChunkCount(), 1u);
    // The kept chunk is handed out again from its start.
    void* again = pool.Allocate();
    EXPECT_EQ(again, first);
    EXPECT_EQ(pool.ChunkCount(), 1u);
    pool.Deallocate(again);
    // A single block that comes and goes needs no new chunk.
    for (int i = 0; i < 100; ++i)
        pool.Deallocate(pool.Allocate());
    EXPECT_EQ(pool.ChunkCount(), 1u);
}

TEST(BlockPool, ThreadsShareOnePool)
{
    TvbkBlockPool pool(48, 1);
    const auto work = [&pool] {
        std::vector<void*> mine;
        // Each round adds 500 blocks and gives back every second one: 250 stay after the first
        // round, 375 after the second, 437 after the third. Gives and takes of both threads thus
        // keep mixing on the pool's free blocks.
        for (int round = 0; round < 20; ++round) {
            for (int i = 0; i < 500; ++i) {
                void* p = pool.Allocate();
                std::memset(p, round, 48);
                mine.push_back(p);
            }
            for (std::size_t i = 0; i < mine.size(); i += 2)
                pool.Deallocate(mine[i]);
            std::vector<void*> rest;
            for (std::size_t i = 1; i < mine.size(); i += 2)
                rest.push_back(mine[i]);
            mine.swap(rest);
        }
        for (void* p : mine)
            pool.Deallocate(p);
    };
    std::thread t1(work);
    std::thread t2(work);
    t1.join();
    t2.join();
    // Read after both joins, so no thread is still changing the counter.
    EXPECT_EQ(pool.LiveBlocks(), 0u);
}

#if defined(POOL_TEST_ASAN)
TEST(BlockPool, AGivenBackBlockIsPoisoned)
{
    TvbkBlockPool pool(256);
    // Stays live so that giving back p does not empty the pool.
    void* keep = pool.Allocate();
    auto* p = static_cast<char*>(pool.Allocate());
    EXPECT_FALSE(__asan_address_is_poisoned(p));
    EXPECT_FALSE(__asan_address_is_poisoned(p + 255));
    pool.Deallocate(p);
    EXPECT_TRUE(__asan_address_is_poisoned(p));
    EXPECT_TRUE(__asan_address_is_poisoned(p + 255));
    // Blocks never handed out are poisoned too.
    EXPECT_TRUE(__asan_address_is_poisoned(p + pool.BlockSize()));
    pool.Deallocate(keep);
}
#endif

}  // namespace

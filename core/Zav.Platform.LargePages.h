// Memory in large pages, where the system gives them. A year's results are
// some hundred megabytes of records written once: asked for as large
// (2 MiB) pages, that memory costs a few hundred first touches instead of
// tens of thousands. Where the system has no large pages for the process,
// the memory comes in ordinary pages; the behaviour is the same.
#pragma once

#include <cstddef>

// The size of one large page (bytes); allocations are multiples of it.
inline constexpr std::size_t LargePageSize = std::size_t{2} << 20;

// Size bytes (a multiple of LargePageSize), aligned to LargePageSize, not
// cleared; nullptr when the memory cannot be had.
void* AllocateLargePages(std::size_t Size) noexcept;
// Gives back memory of AllocateLargePages; nullptr does nothing.
void FreeLargePages(void* P, std::size_t Size) noexcept;

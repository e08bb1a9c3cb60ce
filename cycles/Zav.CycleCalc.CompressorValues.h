// One value per compressor of a pack (capacities, speeds, status codes) in
// a result record. A year stores hundreds of thousands of records, and a
// pack has a handful of compressors: the values of up to InlineCount
// compressors live inside the record itself, so that making, copying and
// freeing a record asks the heap for nothing; a larger pack keeps its
// values in one block of its own. It reads and compares like the
// std::vector it stands in for and converts to one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

template <class T>
class TvbkCompressorValues {
public:
    static constexpr std::size_t InlineCount = 6;

    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    TvbkCompressorValues() = default;
    TvbkCompressorValues(std::size_t N, const T& Value) { assign(N, Value); }
    TvbkCompressorValues(std::initializer_list<T> Values) { Take(Values.begin(), Values.size()); }
    TvbkCompressorValues(const std::vector<T>& Values) { Take(Values.data(), Values.size()); }
    TvbkCompressorValues(const TvbkCompressorValues& Other) { Take(Other.data(), Other.size()); }
    TvbkCompressorValues& operator=(const TvbkCompressorValues& Other)
    {
        if (&Other != this)
            Take(Other.data(), Other.size());
        return *this;
    }
    TvbkCompressorValues& operator=(const std::vector<T>& Values)
    {
        Take(Values.data(), Values.size());
        return *this;
    }
    TvbkCompressorValues& operator=(std::initializer_list<T> Values)
    {
        Take(Values.begin(), Values.size());
        return *this;
    }
    ~TvbkCompressorValues() = default;

    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    std::size_t size() const { return FSize; }
    bool empty() const { return FSize == 0; }
    T* data() { return FHeap ? FHeap.get() : FInline; }
    const T* data() const { return FHeap ? FHeap.get() : FInline; }
    T& operator[](std::size_t I) { return data()[I]; }
    const T& operator[](std::size_t I) const { return data()[I]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T* begin() { return data(); }
    T* end() { return data() + FSize; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + FSize; }

    void clear() { FSize = 0; }
    void assign(std::size_t N, const T& Value)
    {
        Reserve(N);
        std::fill_n(data(), N, Value);
        FSize = static_cast<std::uint32_t>(N);
    }
    // New entries get Value; the first min(N, size()) keep theirs.
    void resize(std::size_t N, const T& Value = T())
    {
        Reserve(N);
        if (N > FSize)
            std::fill(data() + FSize, data() + N, Value);
        FSize = static_cast<std::uint32_t>(N);
    }
    void push_back(const T& Value)
    {
        resize(FSize + 1, Value);
    }

    friend bool operator==(const TvbkCompressorValues& A, const TvbkCompressorValues& B)
    {
        return std::equal(A.begin(), A.end(), B.begin(), B.end());
    }
    friend bool operator==(const TvbkCompressorValues& A, const std::vector<T>& B)
    {
        return std::equal(A.begin(), A.end(), B.begin(), B.end());
    }

    // The same count and the same bits in every value.
    bool SameBits(const TvbkCompressorValues& Other) const
    {
        return FSize == Other.FSize && std::memcmp(data(), Other.data(), FSize * sizeof(T)) == 0;
    }

private:
    // Room for N values; the values held so far are kept.
    void Reserve(std::size_t N)
    {
        if (N <= Capacity())
            return;
        auto block = std::make_unique<T[]>(N);
        std::copy(data(), data() + FSize, block.get());
        FHeap = std::move(block);
        FHeapCapacity = static_cast<std::uint32_t>(N);
    }
    std::size_t Capacity() const { return FHeap ? FHeapCapacity : InlineCount; }
    void Take(const T* Values, std::size_t N)
    {
        Reserve(N);
        std::copy(Values, Values + N, data());
        FSize = static_cast<std::uint32_t>(N);
    }

    T FInline[InlineCount]{};
    std::uint32_t FSize = 0;
    std::uint32_t FHeapCapacity = 0;
    std::unique_ptr<T[]> FHeap;
};

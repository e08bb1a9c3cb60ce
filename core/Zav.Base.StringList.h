// A plain list of text lines, the form in which the ini files store string
// lists. UI code maps it to its own list types.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class TvbkStringList {
public:
    TvbkStringList() = default;
    TvbkStringList(std::initializer_list<std::string> lines) : FLines(lines) {}

    int Count() const { return static_cast<int>(FLines.size()); }
    bool Empty() const { return FLines.empty(); }
    const std::string& operator[](int i) const { return FLines.at(static_cast<size_t>(i)); }
    std::string& operator[](int i) { return FLines.at(static_cast<size_t>(i)); }
    void Add(std::string line) { FLines.push_back(std::move(line)); }
    void Clear() { FLines.clear(); }
    const std::vector<std::string>& Lines() const { return FLines; }
    std::vector<std::string>& Lines() { return FLines; }

    // Bracket a series of changes (a UI list may repaint once at the end).
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate()
    {
        if (FUpdateCount > 0)
            --FUpdateCount;
    }
    int UpdateCount() const { return FUpdateCount; }

    // The stream form: every line followed by CR LF.
    std::string Text() const;
    // Replaces the lines from a text whose lines end in CR LF, LF or CR; a
    // break at the very end adds no empty line.
    void SetText(std::string_view text);

    bool operator==(const TvbkStringList& other) const { return FLines == other.FLines; }

private:
    std::vector<std::string> FLines;
    int FUpdateCount = 0;
};

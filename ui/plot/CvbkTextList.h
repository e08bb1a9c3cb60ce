// The free texts of a plot surface: it draws them, picks the one nearest
// to the mouse for selection and stores them in the plot's ini sections and
// plot files. The list stores copies, never the caller's object; its own
// objects are what Get, the traversal and the selection hand out.
//
// An index is the caller's number: position AIndex - GetLow() + 1 of the
// list. A position outside the list (below the first or beyond the count)
// addresses nothing: Get shows "Error getting data: " and Delete "Error
// deleting data: " with the index, and both change nothing (Insert and Put
// beyond the count append copies up to that position).
#pragma once

#include "CvbkTextSettings.h"

#include <memory>
#include <vector>

// A node of the list with its own copy of a text.
class TvbkText {
public:
    explicit TvbkText(const TvbkTextSettings& ATextSettings);
    TvbkTextSettings& Get() { return FTextSettings; }
    void Put(const TvbkTextSettings& ATextSettings) { FTextSettings.Assign(ATextSettings); }

private:
    TvbkTextSettings FTextSettings;
};

class TvbkTextList {
public:
    TvbkTextList() = default;
    TvbkTextList(const TvbkTextList&) = delete;
    TvbkTextList& operator=(const TvbkTextList&) = delete;

    void Clear();
    // Exchanges the texts and the traversal state with Other.
    void Swap(TvbkTextList& Other);
    bool Empty() const { return FTexts.empty(); }
    void Add(const TvbkTextSettings& ATextSettings);
    void Insert(std::int32_t AIndex, const TvbkTextSettings& ATextSettings);
    void Put(std::int32_t AIndex, const TvbkTextSettings& ATextSettings);
    // The list's own object, or nullptr outside the list.
    TvbkTextSettings* Get(std::int32_t AIndex);
    void Delete(std::int32_t AIndex);
    // Traversals from index Start; nullptr past the end (or from a start
    // outside the list).
    void StartForward(std::int32_t Start);
    TvbkTextSettings* GetNext();
    void StartBackward(std::int32_t Start);
    TvbkTextSettings* GetPrev();
    std::int32_t GetNumber() const { return static_cast<std::int32_t>(FTexts.size()); }
    void SetLow(std::int32_t AIndex) { IndexStart = AIndex; }
    std::int32_t GetLow() const { return IndexStart; }
    std::int32_t GetHigh() const { return GetNumber() - IndexStart + 1; }

    // Each text at the scale, then drawn.
    void WriteText(TvbkCanvas& ACanvas, double Scale);
    // The text whose centre is nearest to (X, Y) (the first of equals);
    // SelectIndex names its 1-based position. A text of type 0 or less gives
    // nullptr; a selectable one shows its corners. An empty list gives
    // nullptr and leaves SelectIndex.
    TvbkTextSettings* SetSelection(std::int32_t X, std::int32_t Y, std::int32_t& SelectIndex);
    void Update();
    void PrepareForPrint();
    void RestoreFromPrint();
    void NewMaxMin();
    void SetWysiwyg(bool AMode);
    void SetScale(double AScale);

    // "NT" in Section, text i in Section + "_" + i. Reading clears the list
    // and loads every section into one object, so a key missing from a
    // section takes the value of the text before it; a count beyond the
    // sections of the container is refused (EInOutError).
    void SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(TvbkPlotTarget* AOwner, const std::string& Section, TvbkBinaryIniFile& Ini);
    // A count, then the texts; a count larger than the bytes left is refused
    // (EInOutError).
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(TvbkPlotTarget* AOwner, std::istream& F);

private:
    // The 0-based node of AIndex, or -1 outside the list.
    std::int64_t Node(std::int32_t AIndex) const;

    std::vector<std::unique_ptr<TvbkText>> FTexts;
    std::int32_t IndexStart = 1;
    std::int64_t ForwardPtr = -1;
    std::int64_t BackwardPtr = -1;
};

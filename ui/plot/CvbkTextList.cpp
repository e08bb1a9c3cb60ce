/*
 * Holds texts in a vector of separately allocated nodes and forwards drawing, printing, scaling
 * and storage to each of them in list order. Indexed calls turn the caller's number into a 0-based
 * node, and the two traversals keep such a node as their cursor, with -1 for none. Because the
 * nodes are allocated one by one, a pointer handed out by Get stays valid while the vector grows,
 * and ends with the removal of its text.
 */
#include "CvbkTextList.h"

#include "CvbkMessageService.h"
#include "UvbkUntypedFile.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.StringList.h"

#include <utility>

TvbkText::TvbkText(const TvbkTextSettings& ATextSettings) : FTextSettings(ATextSettings.TheOwner)
{
    // The constructor takes over only the owner; Assign copies the contents.
    FTextSettings.Assign(ATextSettings);
}

void TvbkTextList::Clear()
{
    // Both cursors are dropped with the texts, but IndexStart stays, so the caller's numbering
    // survives a Clear and a reload.
    FTexts.clear();
    ForwardPtr = -1;
    BackwardPtr = -1;
}

void TvbkTextList::Swap(TvbkTextList& Other)
{
    std::swap(FTexts, Other.FTexts);
    std::swap(IndexStart, Other.IndexStart);
    std::swap(ForwardPtr, Other.ForwardPtr);
    std::swap(BackwardPtr, Other.BackwardPtr);
}

std::int64_t TvbkTextList::Node(std::int32_t AIndex) const
{
    // The subtraction runs in 64 bits, so an extreme AIndex or IndexStart cannot overflow. With
    // IndexStart 5, index 7 is position 3 and gives node 2.
    const std::int64_t pos = static_cast<std::int64_t>(AIndex) - IndexStart + 1;
    return pos >= 1 && pos <= GetNumber() ? pos - 1 : -1;
}

void TvbkTextList::Add(const TvbkTextSettings& ATextSettings)
{
    FTexts.push_back(std::make_unique<TvbkText>(ATextSettings));
}

void TvbkTextList::Insert(std::int32_t AIndex, const TvbkTextSettings& ATextSettings)
{
    const std::int64_t pos = static_cast<std::int64_t>(AIndex) - IndexStart + 1;
    if (pos < 1) {
        return;
    }
    if (pos <= GetNumber()) {
        // The new text takes position pos and the texts from there on move up by one.
        FTexts.insert(FTexts.begin() + (pos - 1), std::make_unique<TvbkText>(ATextSettings));
        return;
    }
    // Fills the gap with copies: position 5 in a list of two texts appends three, as positions 3,
    // 4 and 5.
    while (GetNumber() < pos) {
        Add(ATextSettings);
    }
}

void TvbkTextList::Put(std::int32_t AIndex, const TvbkTextSettings& ATextSettings)
{
    const std::int64_t pos = static_cast<std::int64_t>(AIndex) - IndexStart + 1;
    if (pos < 1) {
        return;
    }
    if (pos <= GetNumber()) {
        // Overwrites the contents of the existing node, so pointers to this text stay valid and
        // see the new values.
        FTexts[static_cast<std::size_t>(pos - 1)]->Put(ATextSettings);
        return;
    }
    while (GetNumber() < pos) {
        Add(ATextSettings);
    }
}

TvbkTextSettings* TvbkTextList::Get(std::int32_t AIndex)
{
    const std::int64_t n = Node(AIndex);
    if (n < 0) {
        vbkShowError(nullptr, QString::fromStdString("Error getting data: " + std::to_string(AIndex)));
        return nullptr;
    }
    return &FTexts[static_cast<std::size_t>(n)]->Get();
}

void TvbkTextList::Delete(std::int32_t AIndex)
{
    const std::int64_t n = Node(AIndex);
    if (n < 0) {
        vbkShowError(nullptr, QString::fromStdString("Error deleting data: " + std::to_string(AIndex)));
        return;
    }
    FTexts.erase(FTexts.begin() + n);
    // The texts behind the erased one have moved down, so a running traversal ends here and must
    // be started again.
    ForwardPtr = -1;
    BackwardPtr = -1;
}

void TvbkTextList::StartForward(std::int32_t Start)
{
    ForwardPtr = Node(Start);
}

TvbkTextSettings* TvbkTextList::GetNext()
{
    if (ForwardPtr < 0 || ForwardPtr >= GetNumber()) {
        ForwardPtr = -1;
        return nullptr;
    }
    // Hands out the current text and steps on. After the last text the cursor equals the count,
    // and the next call resets it to -1 and returns nullptr.
    return &FTexts[static_cast<std::size_t>(ForwardPtr++)]->Get();
}

void TvbkTextList::StartBackward(std::int32_t Start)
{
    BackwardPtr = Node(Start);
}

TvbkTextSettings* TvbkTextList::GetPrev()
{
    if (BackwardPtr < 0 || BackwardPtr >= GetNumber()) {
        BackwardPtr = -1;
        return nullptr;
    }
    // Stepping back from node 0 leaves -1, which the next call reads as the end.
    return &FTexts[static_cast<std::size_t>(BackwardPtr--)]->Get();
}

void TvbkTextList::WriteText(TvbkCanvas& ACanvas, double Scale)
{
    for (auto& t : FTexts) {
        t->Get().SetScale(Scale);
        t->Get().WriteText(ACanvas);
    }
}

TvbkTextSettings* TvbkTextList::SetSelection(std::int32_t X, std::int32_t Y, std::int32_t& SelectIndex)
{
    if (FTexts.empty()) {
        return nullptr;
    }
    std::size_t best = 0;
    std::int32_t bestDist = FTexts[0]->Get().GetMinDist(X, Y);
    for (std::size_t i = 1; i < FTexts.size(); ++i) {
        const std::int32_t d = FTexts[i]->Get().GetMinDist(X, Y);
        // The strict comparison keeps the earlier text when two are equally near.
        if (d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    // Counts from 1 whatever IndexStart is, and is set even when the nearest text turns out not to
    // be selectable.
    SelectIndex = static_cast<std::int32_t>(best + 1);
    TvbkTextSettings& winner = FTexts[best]->Get();
    if (winner.TextType <= 0) {
        return nullptr;
    }
    winner.IndicateSelected();
    return &winner;
}

void TvbkTextList::Update()
{
    for (auto& t : FTexts) {
        t->Get().Update();
    }
}

void TvbkTextList::PrepareForPrint()
{
    for (auto& t : FTexts) {
        t->Get().PrepareForPrint();
    }
}

void TvbkTextList::RestoreFromPrint()
{
    for (auto& t : FTexts) {
        t->Get().RestoreFromPrint();
    }
}

void TvbkTextList::NewMaxMin()
{
    for (auto& t : FTexts) {
        t->Get().NewMaxMin();
    }
}

void TvbkTextList::SetWysiwyg(bool AMode)
{
    for (auto& t : FTexts) {
        t->Get().SetWysiwygMode(AMode);
    }
}

void TvbkTextList::SetScale(double AScale)
{
    for (auto& t : FTexts) {
        t->Get().SetScale(AScale);
    }
}

void TvbkTextList::SaveToIni(const std::string& Section, TvbkBinaryIniFile& Ini) const
{
    Ini.WriteInteger(Section, "NT", GetNumber());
    for (std::int32_t i = 1; i <= GetNumber(); ++i) {
        FTexts[static_cast<std::size_t>(i - 1)]->Get().SaveToIni(Section + "_" + std::to_string(i), Ini);
    }
}

void TvbkTextList::LoadFromIni(TvbkPlotTarget* AOwner, const std::string& Section, TvbkBinaryIniFile& Ini)
{
    Clear();
    const std::int32_t n = Ini.ReadInteger(Section, "NT", 0);
    TvbkStringList sections;
    Ini.ReadSections(sections);
    // Checked before any text is built, so a damaged count cannot start a huge loop. It is only an
    // upper bound: a count that passes may still name sections that do not exist.
    if (n > sections.Count()) {
        throw EInOutError("Damaged text list: " + std::to_string(n) + " texts in a container of " +
                          std::to_string(sections.Count()) + " sections");
    }
    TvbkTextSettings text(AOwner);
    for (std::int32_t i = 1; i <= n; ++i) {
        text.LoadFromIni(Section + "_" + std::to_string(i), Ini);
        Add(text);
    }
}

void TvbkTextList::SaveToFile(std::ostream& F) const
{
    vbkWriteI32(F, GetNumber());
    for (const auto& t : FTexts) {
        t->Get().SaveToFile(F);
    }
}

void TvbkTextList::LoadFromFile(TvbkPlotTarget* AOwner, std::istream& F)
{
    Clear();
    const std::int32_t n = vbkReadI32(F);
    vbkCheckRecordCount(F, n, TvbkTextSettings::MinRecordBytes);
    for (std::int32_t i = 0; i < n; ++i) {
        // A fresh object for each record, so a value that a record leaves unset falls back to the
        // default and not to the text before it.
        TvbkTextSettings text(AOwner);
        text.LoadFromFile(F);
        Add(text);
    }
}

/*
 * Moves a plot's content to and from binary streams and ini sections, and carries links over when
 * one content replaces another. The two stream readers check header and identifier, fill a new
 * content and hand it out only when every record was read, so a failure never touches an existing
 * one. Whole-plot records end in the same four settings records that a settings file holds, so
 * both kinds share one pair of methods for them. Nothing is written between records here, so each
 * load must call its parts in the order of the matching save.
 */
#include "CvbkPlotContent.h"

#include "CvbkIniFile.h"
#include "UvbkUntypedFile.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"

#include <cmath>
#include <exception>
#include <utility>

namespace {

// Header and identifier: false when either differs.
bool ReadFrame(std::istream& F, std::int32_t Identify)
{
    // The && stops at a wrong header, so the identifier is not read from the stream in that case.
    return ReadPlotFileHeader(F) && vbkReadI32(F) == Identify;
}

}  // namespace

void TvbkPlotContent::WritePlotFile(std::ostream& F, std::int32_t Identify) const
{
    WritePlotFileHeader(F);
    vbkWriteI32(F, Identify);
    SaveRecords(F);
}

void TvbkPlotContent::WriteSettingsFile(std::ostream& F, std::int32_t Identify, const std::vector<double>& Extra) const
{
    WritePlotFileHeader(F);
    vbkWriteI32(F, Identify);
    SaveSettingsRecords(F);
    // No count goes out, so the reader must bring a vector with the same number of elements.
    for (double v : Extra) {
        vbkWriteF64(F, v);
    }
}

std::unique_ptr<TvbkPlotContent> TvbkPlotContent::ReadPlotFile(TvbkPlotTarget* AParent, std::istream& F,
                                                               std::int32_t Identify)
{
    // This stands outside the try block: an exception raised while reading header or identifier
    // reaches the caller, whereas one from the records below becomes nullptr.
    if (!ReadFrame(F, Identify)) {
        return nullptr;
    }
    auto loaded = std::make_unique<TvbkPlotContent>(AParent);
    try {
        loaded->LoadRecords(AParent, F);
    } catch (const std::exception&) {
        return nullptr;
    }
    return loaded;
}

std::unique_ptr<TvbkPlotContent> TvbkPlotContent::ReadSettingsFile(TvbkPlotTarget* AParent, std::istream& F,
                                                                   std::int32_t Identify, std::vector<double>& Extra)
{
    if (!ReadFrame(F, Identify)) {
        return nullptr;
    }
    auto loaded = std::make_unique<TvbkPlotContent>(AParent);
    // Only the size of Extra is used. With three elements and a failure at the second, all three
    // of the caller's values stay as they were.
    std::vector<double> extra(Extra.size());
    try {
        loaded->LoadSettingsRecords(F);
        for (double& v : extra) {
            v = vbkReadF64(F);
            // NaN and infinity are thrown into the catch below, so they end as nullptr just like a
            // record that fails to load.
            if (!std::isfinite(v)) {
                throw EInOutError("An extra number of the settings file is no finite number");
            }
        }
    } catch (const std::exception&) {
        return nullptr;
    }
    // Nothing after this can fail, so Extra changes only together with a returned content.
    Extra = std::move(extra);
    return loaded;
}

void TvbkPlotContent::SaveRecords(std::ostream& F) const
{
    Curves().SaveToFile(F);
    TheTexts.SaveToFile(F);
    FLogoLines.SaveToFile(F);
    FTitleLines.SaveToFile(F);
    SaveSettingsRecords(F);
}

void TvbkPlotContent::LoadRecords(TvbkPlotTarget* AParent, std::istream& F)
{
    Curves().LoadFromFile(AParent, F);
    TheTexts.LoadFromFile(AParent, F);
    FLogoLines.LoadFromFile(F);
    FTitleLines.LoadFromFile(F);
    LoadSettingsRecords(F);
}

void TvbkPlotContent::SaveSettingsRecords(std::ostream& F) const
{
    FPrintSettings.SaveToFile(F);
    FXAxis.SaveToFile(F);
    FYAxis.SaveToFile(F);
    PlotSettings.SaveToFile(F);
}

void TvbkPlotContent::LoadSettingsRecords(std::istream& F)
{
    FPrintSettings.LoadFromFile(F);
    FXAxis.LoadFromFile(F);
    FYAxis.LoadFromFile(F);
    PlotSettings.LoadFromFile(F);
}

void TvbkPlotContent::SaveToIni(TvbkBinaryIniFile& AIni) const
{
    // The section names are fixed, so a second content saved to the same ini addresses the same
    // sections. SaveSettingsIni takes a prefix instead, which lets several sets stand side by
    // side.
    Curves().SaveToIni("C", AIni);
    TheTexts.SaveToIni("T", AIni);
    FLogoLines.SaveToIni("L", AIni);
    FTitleLines.SaveToIni("I", AIni);
    FPrintSettings.SaveToIni("P", AIni);
    FXAxis.SaveToIni("X", AIni);
    FYAxis.SaveToIni("Y", AIni);
    PlotSettings.SaveToIni("S", AIni);
}

void TvbkPlotContent::LoadFromIni(TvbkPlotTarget* AParent, TvbkBinaryIniFile& AIni)
{
    // This fills the content in place: if a later part throws, the earlier ones are already
    // replaced.
    Curves().LoadFromIni(AParent, "C", AIni);
    TheTexts.LoadFromIni(AParent, "T", AIni);
    FLogoLines.LoadFromIni("L", AIni);
    FTitleLines.LoadFromIni("I", AIni);
    FPrintSettings.LoadFromIni("P", AIni);
    FXAxis.LoadFromIni("X", AIni);
    FYAxis.LoadFromIni("Y", AIni);
    PlotSettings.LoadFromIni("S", AIni);
}

void TvbkPlotContent::SaveSettingsIni(const std::string& Section, TvbkBinaryIniFile& AIni) const
{
    // For Section "Main" the four parts go to "Main_P", "Main_X", "Main_Y" and "Main_S".
    FPrintSettings.SaveToIni(Section + "_P", AIni);
    FXAxis.SaveToIni(Section + "_X", AIni);
    FYAxis.SaveToIni(Section + "_Y", AIni);
    PlotSettings.SaveToIni(Section + "_S", AIni);
}

void TvbkPlotContent::LoadSettingsIni(const std::string& Section, TvbkBinaryIniFile& AIni)
{
    FPrintSettings.LoadFromIni(Section + "_P", AIni);
    FXAxis.LoadFromIni(Section + "_X", AIni);
    FYAxis.LoadFromIni(Section + "_Y", AIni);
    PlotSettings.LoadFromIni(Section + "_S", AIni);
}

void TvbkPlotContent::LoadSettingsIniCrypt(const std::string& Section, const TvbkIniFile& AIni)
{
    FPrintSettings.LoadFromIniCrypt(Section + "_P", AIni);
    FXAxis.LoadFromIniCrypt(Section + "_X", AIni);
    FYAxis.LoadFromIniCrypt(Section + "_Y", AIni);
    PlotSettings.LoadFromIniCrypt(Section + "_S", AIni);
}

void TvbkPlotContent::KeepSettingLinks(TvbkPlotContent& Old)
{
    // The pairs hold pointers, so the loop's copies still write to the real axes.
    const std::pair<TvbkLogLinAxis*, TvbkLogLinAxis*> axes[] = {{&FXAxis, &Old.FXAxis}, {&FYAxis, &Old.FYAxis}};
    for (auto [mine, old] : axes) {
        mine->OnGetLabelText = old->OnGetLabelText;
        mine->OnGetMaxStr = old->OnGetMaxStr;
        mine->Danish = old->Danish;
    }
    TvbkPlotSettings& oldSettings = Old.PlotSettings;
    if (oldSettings.AlignPlotsHorz()) {
        PlotSettings.SetAlignPlotsHorz(oldSettings.Plot2, true);
    }
    if (oldSettings.AlignPlotsVert()) {
        PlotSettings.SetAlignPlotsVert(oldSettings.Plot2, true);
    }
    // Set even when neither alignment is on, so the link to the other plot carries over by itself.
    PlotSettings.Plot2 = oldSettings.Plot2;
}

void TvbkPlotContent::KeepLinks(TvbkPlotContent& Old)
{
    if (Old.ExternalSet()) {
        // The giver's collection stays the plot's and holds what was read.
        TvbkCurves& external = Old.Curves();
        // FCurves must still be this content's own collection here; were it the external one,
        // Clear would empty the source of the loop. Curve numbers start at 1, and with no curves
        // read the external collection stays empty.
        external.Clear();
        for (std::int32_t i = 1; i <= FCurves->GetNumber(); ++i) {
            external.InsertCurve(PlotSettings.Parent, *FCurves->GetCurve(i));
        }
        // Last in this branch, because SetCurves frees the own collection that the loop reads
        // from.
        SetCurves(&external);
    } else {
        // The curves just read stay; only the chain and the filter come from the old collection.
        FCurves->SetExtraCurves(Old.Curves().ExtraCurves());
        FCurves->OnShouldDraw = Old.Curves().OnShouldDraw;
    }
    KeepSettingLinks(Old);
}

void TvbkPlotContent::TakeItems(TvbkPlotContent& Old)
{
    // Both pointers must be swapped together. Swapping the unique_ptr does not move the collection
    // itself, so FCurves still matches its owner, and a handed-in collection arrives with its null
    // FOwnCurves. Old receives whatever this content held.
    std::swap(FOwnCurves, Old.FOwnCurves);
    std::swap(FCurves, Old.FCurves);
    TheTexts.Swap(Old.TheTexts);
    FLogoLines.Swap(Old.FLogoLines);
    FTitleLines.Swap(Old.FTitleLines);
    KeepSettingLinks(Old);
}

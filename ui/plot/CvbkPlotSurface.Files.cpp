/*
 * Saves and restores the content of the plot as a whole plot file, as a settings file without the
 * curves and texts, or in an ini file. Whole saves and settings files first pass through
 * PrepareSave, which ends the mouse modes, and then FContent writes itself. Loading from a stream
 * or file builds a separate content that replaces the current one only after it was read, so a
 * refused file leaves the plot unchanged. The ini methods instead work directly on the current
 * content.
 */
#include "CvbkPlotSurface.h"

#include "DvbkSeperatorDlg.h"
#include "UvbkPlatformFileDialogs.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.PlatformExceptions.h"

#include <fstream>
#include <sstream>

namespace {

const char* const PlotFileFilter = "Plot files (*.plt)|*.plt";
const char* const SettingsFileFilter = "Plot settings (*.pls)|*.pls";

// Returns false when the user cancels, and AName then keeps its value. AskOpen follows the same
// rule.
bool AskSave(QWidget* AParent, const char* AFilter, const char* AExt, std::string& AName)
{
    TvbkSaveDialog d(AParent);
    d.Title = "Save";
    d.Filter = AFilter;
    d.DefaultExt = AExt;
    d.OverwritePrompt = true;
    d.PathMustExist = true;
    if (!d.Execute()) {
        return false;
    }
    AName = d.FileName;
    return true;
}

bool AskOpen(QWidget* AParent, const char* AFilter, std::string& AName)
{
    TvbkOpenDialog d(AParent);
    d.Title = "Open";
    d.Filter = AFilter;
    d.PathMustExist = true;
    d.FileMustExist = true;
    if (!d.Execute()) {
        return false;
    }
    AName = d.FileName;
    return true;
}

}  // namespace

void TvbkPlotSurface::PrepareSave()
{
    // Every mouse mode off through its own switch (none switches before the
    // first paint): the selections go and a drawn curve is stored.
    SetSelectCurveMode(false);
    SetDrawCurveMode(false);
    SetMeasure(false);
    SetSelectTextMode(false);
    SetDrawTextMode(false);
    // What gets written is the content, while the colour in use is held by the surface, so it is
    // copied over just before saving.
    PlotSettings().SetColor(FColor);
}

void TvbkPlotSurface::TakeLoaded(std::unique_ptr<TvbkPlotContent> AContent)
{
    // The swap comes first because PlotSettings must already give the loaded settings when the
    // colour is taken from them.
    SetContent(std::move(AContent));
    SetColor(PlotSettings().Color());
    ReDraw();
}

bool TvbkPlotSurface::InitSave(std::string& AName)
{
    if (!FirstDrawn) {
        return false;
    }
    return AskSave(this, PlotFileFilter, "plt", AName);
}

bool TvbkPlotSurface::InitLoad(std::string& AName)
{
    return AskOpen(this, PlotFileFilter, AName);
}

void TvbkPlotSurface::SaveToFile(std::ostream& F, std::int32_t Identify)
{
    PrepareSave();
    FContent->WritePlotFile(F, Identify);
}

bool TvbkPlotSurface::LoadFromFile(std::istream& F, std::int32_t Identify)
{
    std::unique_ptr<TvbkPlotContent> loaded = TvbkPlotContent::ReadPlotFile(this, F, Identify);
    if (!loaded) {
        return false;
    }
    // Needs both contents, so it has to run before TakeLoaded replaces the old one.
    loaded->KeepLinks(*FContent);
    TakeLoaded(std::move(loaded));
    return true;
}

void TvbkPlotSurface::SaveSettingsFile(const std::string& FileName, std::int32_t Identify,
                                       const std::vector<double>& Extra)
{
    PrepareSave();
    vbkWriteFileReplacing(FileName, [&](std::ostream& F) { FContent->WriteSettingsFile(F, Identify, Extra); });
}

bool TvbkPlotSurface::LoadSettingsFile(const std::string& FileName, std::int32_t Identify, std::vector<double>& Extra)
{
    // A folder, device or pipe, or a file above the bound, raises
    // EInputFileError (an EInOutError) naming it.
    std::istringstream in(vbkReadInputFile(FileName, TvbkInputFormat::PlotFile));
    std::unique_ptr<TvbkPlotContent> loaded = TvbkPlotContent::ReadSettingsFile(this, in, Identify, Extra);
    if (!loaded) {
        return false;
    }
    // The plot's curves, texts and blocks stay; so do its selection and
    // whether two points were reported.
    loaded->TakeItems(*FContent);
    // Selection and flags are read before the swap and written back after it, so they do not
    // depend on what SetContent does to them.
    TvbkCurve* selectedCurve = SelectedCurve;
    TvbkTextSettings* selectedText = SelectedText;
    const bool twoPoints = FTwoPointsAdded;
    const bool drawn = FirstDrawn;
    SetContent(std::move(loaded));
    SelectedCurve = selectedCurve;
    SelectedText = selectedText;
    FTwoPointsAdded = twoPoints;
    FirstDrawn = drawn;
    SetColor(PlotSettings().Color());
    ReDraw();
    return true;
}

std::string TvbkPlotSurface::SaveSettings(std::int32_t Identify, const std::vector<double>& Extra)
{
    std::string name;
    // Without a drawn plot no dialog appears. The empty result stands for that case as well as for
    // a cancelled dialog.
    if (!FirstDrawn || !AskSave(this, SettingsFileFilter, "pls", name)) {
        return "";
    }
    SaveSettingsFile(name, Identify, Extra);
    return name;
}

bool TvbkPlotSurface::LoadSettings(std::int32_t Identify, std::vector<double>& Extra)
{
    std::string name;
    if (!FirstDrawn || !AskOpen(this, SettingsFileFilter, name)) {
        return false;
    }
    return LoadSettingsFile(name, Identify, Extra);
}

void TvbkPlotSurface::SaveToIni(TvbkBinaryIniFile& AIni)
{
    PrepareSave();
    FContent->SaveToIni(AIni);
}

void TvbkPlotSurface::LoadFromIni(TvbkBinaryIniFile& AIni)
{
    // There is no separate content here, so axes, flags and selection are reset before reading; a
    // selection kept from earlier could point to an item that is replaced.
    ResetAxes();
    FirstDrawn = false;
    FTwoPointsAdded = false;
    SelectedCurve = nullptr;
    SelectedText = nullptr;
    FContent->LoadFromIni(this, AIni);
    SetColor(PlotSettings().Color());
    ReDraw();
}

void TvbkPlotSurface::SaveSettingsIni(const std::string& Section, TvbkBinaryIniFile& AIni)
{
    // Unlike SaveToIni this does not go through PrepareSave, so an active mouse mode and the
    // selection stay as they are.
    FContent->SaveSettingsIni(Section, AIni);
}

void TvbkPlotSurface::LoadSettingsIni(const std::string& Section, TvbkBinaryIniFile& AIni)
{
    FContent->LoadSettingsIni(Section, AIni);
}

void TvbkPlotSurface::LoadSettingsIniCrypt(const std::string& Section, const TvbkIniFile& AIni)
{
    FContent->LoadSettingsIniCrypt(Section, AIni);
}

// Plot files (".plt" records, ".pls" settings files) and the plot ini
// sections of a plot surface: round trips, refused and damaged files, and
// the settings file written through a part file.
#include "CvbkIniFile.h"
#include "CvbkPlotSurface.h"
#include "PlotTestSupport.h"
#include "ScopedReadOnlyFolder.h"
#include "NonFileInputs.h"
#include "TestSupport.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkUntypedFile.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.PlatformExceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>


using plottest::RecordOf;

namespace {

// Makes the protected mode flags reachable for the checks.
class TFilesSurface : public TvbkPlotSurface {
public:
    TFilesSurface() { resize(480, 360); }
    using TvbkPlotSurface::FDrawCurveMode;
    using TvbkPlotSurface::FMeasure;
    using TvbkPlotSurface::FSelectCurveMode;
    using TvbkPlotSurface::FTwoPointsAdded;
    using TvbkPlotSurface::MeasCount;
};

// A plot with something in every part of its content.
void FillPlot(TvbkPlotSurface& S, double Shift = 0)
{
    S.XAxis().cMin().SetValue(1);
    S.XAxis().cMax().SetValue(1000 + Shift);
    S.XAxis().SetAxisType(atLog);
    S.XAxis().Title().SetValue("Flow [m³/h]");
    S.YAxis().cMin().SetValue(-5);
    S.YAxis().cMax().SetValue(45 + Shift);
    S.YAxis().Title().SetValue("Temperature [°C]");
    S.YAxis().GridMajor().SetValue(true);
    for (int k = 1; k <= 2; ++k) {
        auto c = S.GetCurve();
        for (int i = 1; i <= 5; ++i) {
            c->AddXY(i * 100.0 * k, 10.0 * k + i + Shift);
        }
        c->Name().SetValue("Curve " + std::to_string(k));
        c->SetColor(k == 1 ? clRed : clBlue);
        c->SetCurveType(k);
        S.InsertCurve(*c);
    }
    TvbkFontData font;
    font.Name = "Arial";
    S.TextOut("Free text", 200, 20, 0, taNormal, taCoordinates, &font, 1);
    TvbkLogoList logo;
    logo.Add({"Zav"});
    logo.Add({"Pack plant"});
    S.SetLogoRect(true, logo, UpRight, clGreen, bsSolid);
    TvbkLogoList title;
    title.Add({"Project"});
    S.SetTitleRect(true, title, DownLeft, clBlack, bsClear);
    TvbkInteger margin(17);
    S.PrintSettings().SetXLeft(margin);
    S.SetKeyIntX(4);
    S.SetDisplayCurveNames(true);
    S.SetPlotColor(clYellow);
    S.SetColor(clSilver);
}

// Every part of the content as its records give it, and the control colour.
std::vector<std::string> Snapshot(TvbkPlotSurface& S)
{
    return {RecordOf(S.Curves()),   RecordOf(S.TheTexts()),      RecordOf(S.LogoLines()),
            RecordOf(S.TitleLines()), RecordOf(S.PrintSettings()), RecordOf(S.XAxis()),
            RecordOf(S.YAxis()),    RecordOf(S.PlotSettings()),  std::to_string(S.Color())};
}

std::string PltBytes(TvbkPlotSurface& S, std::int32_t Identify)
{
    std::ostringstream out(std::ios::binary);
    S.SaveToFile(out, Identify);
    return out.str();
}

bool LoadPlt(TvbkPlotSurface& S, const std::string& Bytes, std::int32_t Identify)
{
    std::istringstream in(Bytes, std::ios::binary);
    return S.LoadFromFile(in, Identify);
}

void PutI32(std::string& Bytes, std::size_t At, std::int32_t V)
{
    for (int i = 0; i < 4; ++i) {
        Bytes[At + i] = static_cast<char>((static_cast<std::uint32_t>(V) >> (8 * i)) & 0xFF);
    }
}

std::string ReadAll(const std::filesystem::path& P)
{
    std::ifstream in(P, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& P, const std::string& Bytes)
{
    std::ofstream out(P, std::ios::binary | std::ios::trunc);
    out << Bytes;
}

// Answers the file dialogs with a prepared name and records what they were
// given.
class TAnswers : public TvbkFileDialogRunner {
public:
    TAnswers() : FBefore(vbkSetFileDialogRunner(this)) {}
    ~TAnswers() override { vbkSetFileDialogRunner(FBefore); }
    TAnswers(const TAnswers&) = delete;
    TAnswers& operator=(const TAnswers&) = delete;

    bool Run(TvbkOpenDialog& D) override
    {
        ++Calls;
        Title = D.Title;
        Filter = D.Filter;
        DefaultExt = D.DefaultExt;
        Save = D.IsSave();
        Overwrite = Save && static_cast<TvbkSaveDialog&>(D).OverwritePrompt;
        FileMustExist = D.FileMustExist;
        PathMustExist = D.PathMustExist;
        if (Answer.empty()) {
            return false;
        }
        D.FileName = Answer;
        return true;
    }

    std::string Answer;
    int Calls = 0;
    std::string Title, Filter, DefaultExt;
    bool Save = false, Overwrite = false, FileMustExist = false, PathMustExist = false;

private:
    TvbkFileDialogRunner* FBefore;
};

}  // namespace

TEST(PlotFiles, APlotRecordRoundTripsEveryPart)
{
    TFilesSurface a;
    FillPlot(a);
    a.ReDraw();
    const std::string bytes = PltBytes(a, 7);
    ASSERT_GT(bytes.size(), 12u);
    EXPECT_EQ(bytes.substr(0, 4), "#TLP");
    std::int32_t version = 0, id = 0;
    std::memcpy(&version, bytes.data() + 4, 4);
    std::memcpy(&id, bytes.data() + 8, 4);
    EXPECT_EQ(version, 1);
    EXPECT_EQ(id, 7);

    TFilesSurface b;
    b.ReDraw();
    ASSERT_TRUE(LoadPlt(b, bytes, 7));
    EXPECT_EQ(Snapshot(b), Snapshot(a));
    EXPECT_EQ(b.Curves().GetCurve(2)->Name().Value(), "Curve 2");
    EXPECT_EQ(b.XAxis().Title().Value(), "Flow [m³/h]");
    EXPECT_EQ(b.Color(), clSilver);
    EXPECT_TRUE(b.FirstDrawn);
    // What loads is what saves again.
    EXPECT_EQ(PltBytes(b, 7), bytes);

    // Any version is read.
    std::string v3 = bytes;
    PutI32(v3, 4, 3);
    TFilesSurface c;
    EXPECT_TRUE(LoadPlt(c, v3, 7));
    EXPECT_EQ(Snapshot(c), Snapshot(a));
}

TEST(PlotFiles, AnotherIdentifierOrMagicLeavesThePlotAsItWas)
{
    TFilesSurface a;
    FillPlot(a);
    a.ReDraw();
    const std::string bytes = PltBytes(a, 7);

    TFilesSurface b;
    FillPlot(b, 3);
    b.ReDraw();
    const std::vector<std::string> before = Snapshot(b);
    EXPECT_FALSE(LoadPlt(b, bytes, 8));
    EXPECT_EQ(Snapshot(b), before);

    std::string wrong = bytes;
    wrong[0] = 'X';
    std::istringstream in(wrong, std::ios::binary);
    EXPECT_FALSE(b.LoadFromFile(in, 7));
    EXPECT_EQ(in.tellg(), 4);
    EXPECT_EQ(Snapshot(b), before);
    // A stream too short for the header is the caller's error.
    std::istringstream tiny(std::string("#TL"), std::ios::binary);
    EXPECT_THROW(b.LoadFromFile(tiny, 7), EInOutError);
}

TEST(PlotFiles, SavingSwitchesTheModesOffAndStoresTheDrawnCurve)
{
    TFilesSurface s;
    FillPlot(s);
    s.ReDraw();
    s.FDrawCurveMode = true;
    s.FMeasure = false;
    s.MeasCount = 1;
    s.SetCursorMaxMin(false);
    s.UserCurve = s.GetCurve();
    s.UserCurve->AddXY(300, 20);
    s.UserCurve->AddXY(400, 25);
    s.SelectedCurve = s.Curves().GetCurve(1);
    const std::string bytes = PltBytes(s, 1);
    EXPECT_FALSE(s.FDrawCurveMode);
    EXPECT_EQ(s.MeasCount, 0);
    EXPECT_TRUE(s.CursorMaxMin());
    EXPECT_EQ(s.SelectedCurve, nullptr);
    EXPECT_EQ(s.UserCurve->GetNumber(), 0);
    ASSERT_EQ(s.Curves().GetNumber(), 3);
    EXPECT_EQ(s.Curves().GetCurve(3)->GetNumber(), 2);
    TFilesSurface back;
    ASSERT_TRUE(LoadPlt(back, bytes, 1));
    EXPECT_EQ(back.Curves().GetNumber(), 3);

    // A handler takes the drawn curve instead of the collection.
    s.UserCurve->AddXY(500, 30);
    int handed = 0;
    s.OnAddDrawnCurve = [&](QObject* Sender, TvbkCurve* C) {
        EXPECT_EQ(Sender, &s);
        handed = C->GetNumber();
    };
    TvbkBinaryIniFile ini(false);
    s.SaveToIni(ini);
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(s.Curves().GetNumber(), 3);
    EXPECT_EQ(s.UserCurve->GetNumber(), 0);
}

TEST(PlotFiles, SavingSwitchesTheModesOffThroughTheirOwnSwitches)
{
    TFilesSurface s;
    FillPlot(s);
    s.ReDraw();
    // A curve drawn in page view and stored by the save takes the plot's
    // page scale, as every curve the plot takes in.
    s.SetWysiwygMode(true);
    s.SetScale(2);
    s.SetDrawCurveMode(true);
    s.UserCurve = s.GetCurve();
    s.UserCurve->AddXY(300, 20);
    s.UserCurve->AddXY(400, 25);
    (void)PltBytes(s, 1);
    ASSERT_EQ(s.Curves().GetNumber(), 3);
    const TvbkInteger& width = s.Curves().GetCurve(3)->CurveStyle().Width();
    EXPECT_TRUE(width.WysiwygMode());
    EXPECT_DOUBLE_EQ(width.Scale(), 2);

    // Measuring switched on after the zoom rectangle was switched off by
    // hand: the save ends it and the switch stays off.
    s.SetCursorMaxMin(false);
    s.SetMeasure(true);
    ASSERT_TRUE(s.FMeasure);
    TvbkBinaryIniFile ini(false);
    s.SaveToIni(ini);
    EXPECT_FALSE(s.FMeasure);
    EXPECT_FALSE(s.CursorMaxMin());
    // A selected text is let go.
    s.SetSelectTextMode(true);
    s.SelectedText = s.TheTexts().Get(1);
    ASSERT_TRUE(s.SelectTextMode());
    (void)PltBytes(s, 1);
    EXPECT_FALSE(s.SelectTextMode());
    EXPECT_EQ(s.SelectedText, nullptr);
}

TEST(PlotFiles, DamagedPlotRecordsAreRefusedWithThePlotIntact)
{
    TFilesSurface a;
    FillPlot(a);
    a.ReDraw();
    const std::string bytes = PltBytes(a, 5);

    TFilesSurface b;
    FillPlot(b, 7);
    b.ReDraw();
    b.SetWysiwygMode(false);
    const std::vector<std::string> before = Snapshot(b);
    const double xMax = b.XMax();

    // Cut anywhere after the identifier: inside the curves, the texts, the
    // blocks, the settings, the axes, one byte short.
    for (std::size_t n = 12; n < bytes.size(); ++n) {
        ASSERT_FALSE(LoadPlt(b, bytes.substr(0, n), 5)) << "cut at " << n;
    }
    EXPECT_EQ(Snapshot(b), before);
    EXPECT_EQ(b.XMax(), xMax);
    EXPECT_EQ(b.Curves().GetNumber(), 2);

    // Counts beyond the bytes left: curves, texts and logo lines, and a
    // curve name's length.
    const std::size_t curves = 12;
    const std::size_t texts = curves + RecordOf(a.Curves()).size();
    struct Patch {
        const char* What;
        std::size_t At;
    };
    std::vector<Patch> patches = {{"curve count", curves}, {"text count", texts}};
    // The first curve's point count and its name's length: the only places
    // where these numbers stand as int32 in the record.
    std::string fivePoints("\x05\x00\x00\x00", 4);
    const std::size_t points = bytes.find(fivePoints, curves + 4);
    ASSERT_NE(points, std::string::npos);
    patches.push_back({"point count", points});
    std::string nameLength("\x07\x00\x00\x00" "C\x00u\x00", 8);
    const std::size_t name = bytes.find(nameLength, curves + 4);
    ASSERT_NE(name, std::string::npos);
    patches.push_back({"name length", name});
    for (const Patch& p : patches) {
        for (std::int32_t v : {std::numeric_limits<std::int32_t>::max(), static_cast<std::int32_t>(bytes.size())}) {
            std::string damaged = bytes;
            PutI32(damaged, p.At, v);
            EXPECT_FALSE(LoadPlt(b, damaged, 5)) << p.What << " " << v;
        }
    }
    EXPECT_EQ(Snapshot(b), before);

    // A range that is no number.
    TFilesSurface n;
    FillPlot(n);
    n.ReDraw();
    n.XAxis().cMax().SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(LoadPlt(b, PltBytes(n, 5), 5));
    EXPECT_EQ(Snapshot(b), before);
}

TEST(PlotFiles, TheFuzzFindingsLoadOrAreRefusedAndWhatLoadsRoundTrips)
{
    // Inputs the fuzzing of the plot file readers found (see
    // tests/data/fuzz-findings/README.md), read as ".plt" and as ".pls";
    // a ".plt" that loads is painted too.
    TFilesSurface s;
    for (const char* name :
         {"plot-settings-minor-ticks-hang.bin", "plot-file-font-size-overflow.bin",
          "plot-file-margin-beyond-page.bin", "plot-file-scale-beyond-page.bin",
          "plot-file-tick-length-overflow.bin", "plot-file-curve-width-overflow.bin",
          "plot-file-text-geometry-overflow.bin", "plot-file-logo-font-size-negation.bin"}) {
        SCOPED_TRACE(name);
        const std::vector<unsigned char> raw =
            testsupport::ReadBytes(testsupport::Fixture(std::string("fuzz-findings/") + name));
        const std::string bytes(raw.begin(), raw.end());
        for (bool settings : {false, true}) {
            std::istringstream in(bytes, std::ios::binary);
            std::vector<double> extra(3, 0.0);
            std::unique_ptr<TvbkPlotContent> loaded =
                settings ? TvbkPlotContent::ReadSettingsFile(&s, in, 1, extra)
                         : TvbkPlotContent::ReadPlotFile(&s, in, 1);
            if (!loaded) {
                continue;
            }
            std::ostringstream out(std::ios::binary);
            settings ? loaded->WriteSettingsFile(out, 1, extra) : loaded->WritePlotFile(out, 1);
            std::istringstream again(out.str(), std::ios::binary);
            std::vector<double> extraAgain(3, 0.0);
            std::unique_ptr<TvbkPlotContent> back =
                settings ? TvbkPlotContent::ReadSettingsFile(&s, again, 1, extraAgain)
                         : TvbkPlotContent::ReadPlotFile(&s, again, 1);
            ASSERT_NE(back, nullptr);
            std::ostringstream out2(std::ios::binary);
            settings ? back->WriteSettingsFile(out2, 1, extraAgain) : back->WritePlotFile(out2, 1);
            EXPECT_EQ(out2.str(), out.str());
            if (!settings) {
                TFilesSurface shown;
                std::istringstream plt(bytes, std::ios::binary);
                try {
                    // A plot no pixel holds may refuse to paint, with an
                    // error, never more.
                    ASSERT_TRUE(shown.LoadFromFile(plt, 1));
                    (void)shown.ShownImage();
                } catch (const EMathError&) {
                }
            }
        }
    }
}

TEST(PlotFiles, ALoadKeepsTheLinksNoFileHolds)
{
    TvbkCurves mine;
    TvbkCurves chained;
    TFilesSurface a;
    FillPlot(a);
    a.ReDraw();
    const std::string bytes = PltBytes(a, 2);

    // A handed-in collection stays the plot's and receives the file's curves.
    TFilesSurface b;
    b.SetCurves(&mine);
    b.XAxis().OnGetLabelText = [](TvbkAxisTickGrid*, double) { return std::string("L"); };
    b.YAxis().Danish = true;
    ASSERT_TRUE(LoadPlt(b, bytes, 2));
    EXPECT_EQ(&b.Curves(), &mine);
    EXPECT_EQ(mine.GetNumber(), 2);
    EXPECT_TRUE(static_cast<bool>(b.XAxis().OnGetLabelText));
    EXPECT_TRUE(b.YAxis().Danish);

    // An own collection keeps its chain.
    TFilesSurface c;
    c.Curves().SetExtraCurves(&chained);
    ASSERT_TRUE(LoadPlt(c, bytes, 2));
    EXPECT_EQ(c.Curves().ExtraCurves(), &chained);
    b.SetCurves(nullptr);
}

TEST(PlotFiles, ASettingsFileThatIsNoFileIsRefusedByNameAndKind)
{
    testsupport::TempDir dir;
    for (const auto& input : testsupport::MakeNonFileInputs(dir.path(), "plot", ".pls")) {
        SCOPED_TRACE(input.Kind);
        TFilesSurface surface;
        std::vector<double> extra;
        std::string message;
        try {
            surface.LoadSettingsFile(input.Path.string(), 9, extra);
        } catch (const EInOutError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(input.Path.string()), std::string::npos) << message;
        EXPECT_NE(message.find(input.Expected), std::string::npos) << message;
    }
}

TEST(PlotFiles, SettingsFilesCarryTheExtraNumbersAndKeepThePlotItems)
{
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "plot.pls").string();
    TFilesSurface a;
    FillPlot(a);
    a.ReDraw();
    a.SaveSettingsFile(file, 9, {1.5, -2.25, 1e300});

    TFilesSurface b;
    FillPlot(b, 5);
    b.Curves().GetCurve(1)->AddXY(1000, 1);
    b.ReDraw();
    b.FTwoPointsAdded = true;
    const std::string curves = RecordOf(b.Curves());
    std::vector<double> three(3, 0.0);
    ASSERT_TRUE(b.LoadSettingsFile(file, 9, three));
    EXPECT_EQ(three, (std::vector<double>{1.5, -2.25, 1e300}));
    EXPECT_EQ(RecordOf(b.XAxis()), RecordOf(a.XAxis()));
    EXPECT_EQ(RecordOf(b.YAxis()), RecordOf(a.YAxis()));
    EXPECT_EQ(RecordOf(b.PrintSettings()), RecordOf(a.PrintSettings()));
    EXPECT_EQ(RecordOf(b.Curves()), curves);
    EXPECT_EQ(b.TheTexts().GetNumber(), 1);
    EXPECT_EQ(b.LogoLines().GetNumber(), 2);
    EXPECT_TRUE(b.FTwoPointsAdded);

    // The file has no count: a shorter array leaves the rest unread, a
    // longer one fails at the end of the file and changes nothing.
    std::vector<double> one(1, 0.0);
    ASSERT_TRUE(b.LoadSettingsFile(file, 9, one));
    EXPECT_EQ(one, std::vector<double>{1.5});
    TFilesSurface c;
    FillPlot(c, 2);
    c.ReDraw();
    const std::vector<std::string> before = Snapshot(c);
    std::vector<double> four(4, 7.0);
    EXPECT_FALSE(c.LoadSettingsFile(file, 9, four));
    EXPECT_EQ(four, std::vector<double>(4, 7.0));
    EXPECT_EQ(Snapshot(c), before);
    EXPECT_FALSE(c.LoadSettingsFile(file, 10, three));
    EXPECT_EQ(Snapshot(c), before);

    // Cut short, or an extra number that is no number.
    const std::string bytes = ReadAll(file);
    const std::string cut = (dir.path() / "cut.pls").string();
    for (std::size_t n : {std::size_t{20}, bytes.size() / 2, bytes.size() - 9}) {
        WriteAll(cut, bytes.substr(0, n));
        EXPECT_FALSE(c.LoadSettingsFile(cut, 9, three)) << n;
    }
    a.SaveSettingsFile(cut, 9, {1, std::numeric_limits<double>::infinity(), 3});
    EXPECT_FALSE(c.LoadSettingsFile(cut, 9, three));
    EXPECT_EQ(Snapshot(c), before);
    EXPECT_THROW(c.LoadSettingsFile((dir.path() / "none.pls").string(), 9, three), EInOutError);
}

TEST(PlotFiles, AFailedSettingsWriteKeepsThePreviousFile)
{
    testsupport::TempDir dir;
    const std::filesystem::path file = dir.path() / "kept.pls";
    TFilesSurface a;
    FillPlot(a);
    a.ReDraw();
    a.SaveSettingsFile(file.string(), 1, {4});
    const std::string old = ReadAll(file);
    // A folder and a file named like part files are not the writer's: the
    // save goes past them and leaves them as they are.
    std::filesystem::create_directory(file.string() + ".part");
    testsupport::WriteText(dir.path() / "kept.pls.tmp", "someone's");
    a.XAxis().cMax().SetValue(55);
    a.SaveSettingsFile(file.string(), 1, {4, 5});
    EXPECT_NE(ReadAll(file), old);
    EXPECT_TRUE(std::filesystem::is_directory(file.string() + ".part"));
    EXPECT_EQ(ReadAll(dir.path() / "kept.pls.tmp"), "someone's");

    // A folder that became read-only (a small tmpfs remounted read-only,
    // which holds even for root): the new settings cannot be written and
    // the file there stays as it was.
    const testsupport::ScopedReadOnlyFolder readOnly(dir.path() / "ro");
    if (!readOnly.Mounted())
        GTEST_SKIP() << readOnly.Why();
    const std::filesystem::path& folder = readOnly.path();
    const std::filesystem::path inFolder = folder / "plot.pls";
    a.XAxis().cMax().SetValue(10);
    a.SaveSettingsFile(inFolder.string(), 1, {4});
    const std::string before = ReadAll(inFolder);
    ASSERT_TRUE(readOnly.MakeReadOnly());
    a.XAxis().cMax().SetValue(66);
    EXPECT_THROW(a.SaveSettingsFile(inFolder.string(), 1, {4, 5}), EInOutError);
    EXPECT_EQ(ReadAll(inFolder), before);
    // Through the dialog the error reaches the caller too.
    TAnswers answers;
    answers.Answer = inFolder.string();
    EXPECT_THROW(a.SaveSettings(1, {4}), EInOutError);
    EXPECT_EQ(ReadAll(inFolder), before);
    TFilesSurface back;
    back.ReDraw();
    std::vector<double> one(1, 0.0);
    ASSERT_TRUE(back.LoadSettingsFile(inFolder.string(), 1, one));
    EXPECT_EQ(back.XAxis().cMax().Value(), 10);
    EXPECT_FALSE(std::filesystem::exists(inFolder.string() + ".part"));
}

TEST(PlotFiles, DialogsAskOnlyWhenTheyMay)
{
    TAnswers answers;
    TFilesSurface s;
    FillPlot(s);
    std::string name = "unchanged";
    std::vector<double> extra(2, 0.0);
    // Before the first paint: no dialog.
    EXPECT_FALSE(s.InitSave(name));
    EXPECT_EQ(s.SaveSettings(1, extra), "");
    EXPECT_FALSE(s.LoadSettings(1, extra));
    EXPECT_EQ(answers.Calls, 0);
    EXPECT_EQ(name, "unchanged");
    // Opening a plot file may be asked for at any time.
    EXPECT_FALSE(s.InitLoad(name));
    EXPECT_EQ(answers.Calls, 1);
    EXPECT_EQ(answers.Title, "Open");
    EXPECT_EQ(answers.Filter, "Plot files (*.plt)|*.plt");
    EXPECT_TRUE(answers.FileMustExist);
    EXPECT_FALSE(answers.Save);

    s.ReDraw();
    testsupport::TempDir dir;
    answers.Answer = (dir.path() / "plot").string();
    ASSERT_TRUE(s.InitSave(name));
    EXPECT_EQ(name, answers.Answer + ".plt");
    EXPECT_EQ(answers.Title, "Save");
    EXPECT_EQ(answers.DefaultExt, "plt");
    EXPECT_TRUE(answers.Save && answers.Overwrite && answers.PathMustExist);

    const std::string saved = s.SaveSettings(3, {2, 3});
    EXPECT_EQ(saved, answers.Answer + ".pls");
    EXPECT_EQ(answers.Filter, "Plot settings (*.pls)|*.pls");
    answers.Answer = saved;
    ASSERT_TRUE(s.LoadSettings(3, extra));
    EXPECT_EQ(extra, (std::vector<double>{2, 3}));
    EXPECT_EQ(answers.Title, "Open");
    answers.Answer.clear();
    EXPECT_EQ(s.SaveSettings(3, {2, 3}), "");
    EXPECT_FALSE(s.LoadSettings(3, extra));
}

TEST(PlotFiles, IniSectionsRoundTripTheWholePlotAndTheSettings)
{
    TFilesSurface a;
    FillPlot(a);
    a.ReDraw();
    TvbkBinaryIniFile ini(false);
    a.SaveToIni(ini);
    for (const char* section : {"C", "T", "L", "I", "P", "X", "Y", "S"}) {
        EXPECT_TRUE(ini.SectionExists(section)) << section;
    }
    TFilesSurface b;
    b.LoadFromIni(ini);
    EXPECT_EQ(Snapshot(b), Snapshot(a));
    EXPECT_EQ(b.Curves().GetCurve(1)->Name().Value(), "Curve 1");
    EXPECT_EQ(b.LogoLines().Get(2).Line, "Pack plant");
    EXPECT_EQ(b.TitleLines().Get(1).Line, "Project");
    EXPECT_EQ(b.TheTexts().Get(1)->Text().Value(), "Free text");

    TvbkBinaryIniFile settings(false);
    a.SaveSettingsIni("Plot1", settings);
    TvbkStringList sections;
    settings.ReadSections(sections);
    EXPECT_EQ(sections.Lines(), (std::vector<std::string>{"Plot1_P", "Plot1_X", "Plot1_Y", "Plot1_S"}));
    TFilesSurface c;
    c.LoadSettingsIni("Plot1", settings);
    EXPECT_EQ(RecordOf(c.XAxis()), RecordOf(a.XAxis()));
    EXPECT_EQ(RecordOf(c.YAxis()), RecordOf(a.YAxis()));
    EXPECT_EQ(RecordOf(c.PrintSettings()), RecordOf(a.PrintSettings()));
    EXPECT_EQ(c.Curves().GetNumber(), 0);

    // The same sections from a sectioned settings file.
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "plot.ini").string();
    {
        TvbkIniFile w(file);
        w.WriteInteger("Plot1_P", "AW_L", 3);
        w.WriteFloat("Plot1_X", "CX_L", 500);
        w.WriteFloat("Plot1_Y", "CM_L", -40);
        w.WriteInteger("Plot1_S", "PC", clLime);
        w.UpdateFile();
    }
    TvbkIniFile r(file);
    TFilesSurface d;
    d.LoadSettingsIniCrypt("Plot1", r);
    EXPECT_EQ(d.PrintSettings().AddWidth().IntValue(), 3);
    EXPECT_EQ(d.XAxis().cMax().Value(), 500);
    EXPECT_EQ(d.YAxis().cMin().Value(), -40);
    EXPECT_EQ(d.PlotSettings().PlotColor(), clLime);

    // Every key the settings sections hold, exported to a text settings
    // file, reads back as it was written.
    const std::string exported = (dir.path() / "exported.ini").string();
    settings.SaveToTextIni(exported);
    TvbkIniFile text(exported);
    TFilesSurface e;
    e.LoadSettingsIniCrypt("Plot1", text);
    EXPECT_EQ(RecordOf(e.PrintSettings()), RecordOf(a.PrintSettings()));
    EXPECT_EQ(RecordOf(e.XAxis()), RecordOf(a.XAxis()));
    EXPECT_EQ(RecordOf(e.YAxis()), RecordOf(a.YAxis()));
    // Of the margins the settings file gives only their flags: the rest
    // stays as a new plot has it.
    TFilesSurface expected;
    expected.LoadSettingsIni("Plot1", settings);
    TFilesSurface fresh;
    for (auto margin : {&TvbkPlotSurface::XLeft, &TvbkPlotSurface::XRight, &TvbkPlotSurface::YTop,
                        &TvbkPlotSurface::YBottom}) {
        (expected.*margin)().Assign((fresh.*margin)());
    }
    EXPECT_EQ(RecordOf(e.PlotSettings()), RecordOf(expected.PlotSettings()));
    EXPECT_EQ(e.PlotSettings().PlotColor(), clYellow);
    EXPECT_EQ(e.KeyIntX(), 4);
}

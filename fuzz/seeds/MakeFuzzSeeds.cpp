// Writes the seed corpora of the fuzz targets with the project's own
// writers: make_fuzz_seeds <corpus folder> fills <corpus folder>/<target>/
// with small files of every form the target reads. The corpora in the
// repository were made with it; run it again after a change of a file
// format. Manufacturer data files have no writer in the project, so their
// seeds are laid out as a manufacturer delivers them.
#include "CvbkIniFile.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.GenericProfile.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.SafeIniFile.h"
#include "Zav.Base.StringList.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Units.BasicUnits.h"

#ifdef QUELVOR_PLOT_SEEDS
#include "CvbkPlotContent.h"
#include "PlotTestTarget.h"
#endif

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path gRoot;

fs::path Target(const std::string& ATarget, const std::string& AName)
{
    fs::path dir = gRoot / ATarget;
    fs::create_directories(dir);
    fs::path file = dir / AName;
    fs::remove(file);
    return file;
}

void Put(const std::string& ATarget, const std::string& AName, const std::string& ABytes)
{
    std::ofstream out(Target(ATarget, AName), std::ios::binary | std::ios::trunc);
    out.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
}

std::string Bytes(const fs::path& AFile)
{
    std::ifstream in(AFile, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ContainerBytes(TvbkBinaryIniFile& AIni)
{
    std::ostringstream out;
    AIni.SaveToStream(out);
    return out.str();
}

// ---- binary ini container ----

void BinaryIniSeeds()
{
    TvbkBinaryIniFile empty(false);
    Put("BinaryIniFileLoad", "empty.bin", ContainerBytes(empty));
    TvbkBinaryIniFile ini(false);
    ini.WriteString("General", "Name", "Kühlhaus Nord");
    ini.WriteString("General", "Empty", "");
    ini.WriteInteger("General", "Count", 3);
    ini.WriteBool("General", "Enabled", true);
    ini.WriteDouble("General", "Temperature", -18.5);
    ini.WriteSingle("General", "Factor", 0.75f);
    ini.WriteExtended("General", "Precise", 1.0 / 3.0);
    ini.WriteDate("General", "Date", 45000.0);
    ini.WriteTime("General", "Time", 0.5);
    ini.WriteDateTime("General", "Stamp", 45000.25);
    ini.WriteStringList("Lists", "Lines", TvbkStringList{"first", "second", "third"});
    TvbkFontData font{"Segoe UI", 9, 0x00112233, fsBold | fsItalic, 0, -12, TFontPitch::fpVariable};
    ini.WriteFont("Fonts", "Grid", font);
    const std::uint8_t raw[6] = {0, 1, 2, 0xFE, 0xFF, 7};
    ini.WriteData("Raw", "Block", raw, sizeof raw);
    Put("BinaryIniFileLoad", "types.bin", ContainerBytes(ini));
}

// ---- profiles ----

std::string ProfileBytes(const TvbkGenericProfile& p)
{
    TvbkBinaryIniFile ini(false);
    p.SaveToIni(ini, "Profile");
    return ContainerBytes(ini);
}

void ProfileSeeds()
{
    const std::string target = "GenericProfileLoad";
    TvbkGenericProfile def(TProfileKind::pkCoolingCapacity);
    Put(target, "default-day.bin", ProfileBytes(def));

    TvbkGenericProfile week(TProfileKind::pkCoolingCapacity);
    week.SetProfileName("Shop");
    week.SetConstantProfile(false);
    week.DimValue().SetSIValue(25000.0);
    week.ConstValue().SetSIValue(10.0);
    for (std::int32_t i = 0; i < week.ItemCount(); ++i)
        week.SetSIProfileValueIdx(i, 40.0 + 2.5 * i);
    week.SetWeekVary(true);
    week.GetSpecialDay(6).SpecialDayHandling = TSpecialDayHandling::sdhProfileMult;
    week.GetSpecialDay(6).MultVal = 0.5;
    week.GetSpecialDay(7).SpecialDayHandling = TSpecialDayHandling::sdhConstant;
    week.GetSpecialDay(7).ConstVal().SetSIValue(20.0);
    week.GetSpecialDay(1).SpecialDayHandling = TSpecialDayHandling::sdhProfilePlus;
    week.GetSpecialDay(1).PlusVal().SetSIValue(5.0);
    week.SetChangeByTambSign(-1);
    Put(target, "week-varying-day.bin", ProfileBytes(week));

    TvbkGenericProfile months(TProfileKind::pkTemperature);
    months.SetProfileName("Ground");
    months.SetConstantProfile(false);
    months.SetProfileDurInt(TDurationUnit::duYear, TIntervalUnit::iuMonth, 1, 1);
    months.SetRelative(false);
    for (std::int32_t i = 0; i < months.ItemCount(); ++i)
        months.SetSIProfileValueIdx(i, 275.0 + (i < 6 ? i : 12 - i) * 2.0);
    Put(target, "year-of-months.bin", ProfileBytes(months));

    TvbkGenericProfile days(TProfileKind::pkHeatingCapacity);
    days.SetProfileName("Heating");
    days.SetConstantProfile(false);
    days.SetProfileDurInt(TDurationUnit::duYear, TIntervalUnit::iuDay, 1, 1);
    days.DimValue().SetSIValue(80000.0);
    for (std::int32_t i = 0; i < days.ItemCount(); ++i)
        days.SetSIProfileValueIdx(i, 100.0 - (i % 180) * 0.4);
    Put(target, "year-of-days.bin", ProfileBytes(days));

    TvbkGenericProfile twoHours(TProfileKind::pkCoolingCapacity);
    twoHours.SetProfileName("Process");
    twoHours.SetConstantProfile(false);
    twoHours.SetProfileDurInt(TDurationUnit::duWeek, TIntervalUnit::iuHour, 1, 2);
    twoHours.SetRelative(false);
    for (std::int32_t i = 0; i < twoHours.ItemCount(); ++i)
        twoHours.SetSIProfileValueIdx(i, 1000.0 * (i % 12));
    Put(target, "week-two-hourly.bin", ProfileBytes(twoHours));

    // The delimited export in both dialects.
    fs::path tmp = fs::temp_directory_path() / "make_fuzz_seeds_profile.csv";
    vbkSetUserDecimalSeparator('.');
    week.ExportToExcel(tmp.string(), nullptr);
    Put(target, "export-comma.csv", Bytes(tmp));
    vbkSetUserDecimalSeparator(',');
    TvbkStringList comments{"one", "two", "three"};
    months.ExportToExcel(tmp.string(), &comments);
    Put(target, "export-semicolon.csv", Bytes(tmp));
    vbkSetUserDecimalSeparator('\0');
    fs::remove(tmp);
}

// ---- settings files ----

void SettingsSeeds()
{
    fs::path dir = fs::temp_directory_path() / "make_fuzz_seeds_ini";
    fs::create_directories(dir);
    const fs::path binary = dir / "binary.ini";
    const fs::path text = dir / "text.ini";
    fs::remove(binary);
    fs::remove(text);
    {
        TvbkIniFile ini(binary.string());
        ini.WriteString("Plot", "Title", "Log p-h");
        ini.WriteInteger("Plot", "Width", 640);
        ini.WriteBool("Plot", "Grid", true);
        ini.WriteFloat("Plot", "Scale", 1.25);
        ini.WriteSingle("Plot", "Line", 0.5f);
        ini.WriteStringList("Plot", "Series", TvbkStringList{"Qe", "Qc", "COP"});
        TvbkFontData font{"Arial", 10, 0x000000FF, fsUnderline, 0, -13, TFontPitch::fpDefault};
        ini.WriteFont("Plot", "Axis", font);
        const std::uint8_t raw[3] = {9, 8, 7};
        ini.WriteData("Raw", "Bytes", raw, sizeof raw);
        ini.UpdateFile();
        ini.SetReadOnly(true);
    }
    {
        TvbkSafeIniFile ini(text.string());
        ini.WriteString("General", "Name", "Quelvor");
        ini.WriteFloat("General", "Factor", 2.5);
        ini.WriteStringList("General", "Recent", TvbkStringList{"a.qvr", "b.qvr"});
        TvbkFontData font{"Tahoma", 8, 5, fsBold | fsStrikeOut, 0, 0, TFontPitch::fpDefault};
        ini.WriteFont("Fonts", "Grid", font);
        ini.UpdateFile();
    }
    Put("SectionedIniFileLoad", "binary.ini", Bytes(binary));
    Put("SectionedIniFileLoad", "text.ini", Bytes(text));
    Put("TextIniParse", "settings.ini", Bytes(text));

    // The container's text export, with its comment lines.
    const fs::path exported = dir / "export.ini";
    fs::remove(exported);
    TvbkBinaryIniFile container(false);
    container.WriteInteger("General", "Count", 2);
    container.WriteString("General", "Name", "Pack 1");
    container.WriteDouble("Values", "Te", -10.0);
    container.WriteBool("Values", "On", false);
    container.WriteStringList("Values", "Lines", TvbkStringList{"x", "y"});
    container.SaveToTextIni(exported.string());
    Put("TextIniParse", "container-export.ini", Bytes(exported));
    fs::remove_all(dir);
}

// ---- compressor database and imports ----

std::unique_ptr<TvbkCompressorPolynomial> Compressor(const std::string& AManufacturer,
                                                     const std::string& AName, int ASteps, bool ATable)
{
    auto p = std::make_unique<TvbkCompressorPolynomial>();
    p->SetManufacturer(AManufacturer);
    p->SetName(AName);
    p->SetCategory("Series");
    p->SetRNumber("R134a");
    p->NameAliases().Add(AName + "-old");
    p->Contact().Add("Street 1");
    p->SetReference("Catalogue 2026");
    p->DefineCapacitySteps(ASteps, 100.0 / ASteps, 100.0);
    for (int s = 1; s <= ASteps; ++s) {
        TCoeffArray c{};
        for (int k = 0; k < 10; ++k)
            c[static_cast<std::size_t>(k)] = 1000.0 * s + k * 0.5;
        p->QeElement().DefineCoeff(s, c);
        c[0] = 300.0 * s;
        p->WElement().DefineCoeff(s, c);
    }
    if (ATable) {
        TvbkCompressorPolyElement& qe = p->QeElement();
        qe.SetRawNumTeTc(1, 2, 2);
        qe.SetRawTc(1, 1, 30.0);
        qe.SetRawTc(1, 2, 40.0);
        qe.SetRawTe(1, 1, -10.0);
        qe.SetRawTe(1, 2, 0.0);
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 2; ++j)
                qe.SetRawData(1, i, j, 5000.0 + 1000.0 * i - 500.0 * j);
    }
    p->Envelope().AddPoint(-40.0, 20.0);
    p->Envelope().AddPoint(-40.0, 45.0);
    p->Envelope().AddPoint(5.0, 55.0);
    p->Envelope().AddPoint(10.0, 30.0);
    return p;
}

std::string DataRow(const std::string& AName, int ASteps)
{
    std::vector<std::string> f(static_cast<std::size_t>(49 + 40 * ASteps));
    const std::vector<std::string> head = {
        AName,  "ZS", "Scroll", "Hermetic", "0",  "R134a", "36", "2900", "0",  "1",   "-10",  "10",
        "-300", "45", "0",      "0",        "0",  "1",     "AC", "50",   "3",  "400", "12,5", "25",
        "70",   "4",  "4",      "-40",      "20", "-40",   "50", "10",   "60", "10",  "20"};
    for (std::size_t i = 0; i < head.size(); ++i)
        f[i] = head[i];
    f[47] = std::to_string(ASteps);
    f[48] = "50";
    for (int s = 0; s < ASteps; ++s)
        for (int block = 0; block < 4; ++block)
            for (int c = 0; c < 10; ++c)
                f[static_cast<std::size_t>(49 + 40 * s + 10 * block + c)] =
                    c == 0 ? std::to_string(1000 * (block + 1) + s) : "0,5";
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i)
        line += (i ? ";" : "") + f[i];
    return line;
}

void CompressorSeeds()
{
    InitStandardDimValues();
    TvbkManufacturerList db;
    db.AddCompressor(Compressor("Bitzer", "4FES-5Y", 1, true));
    db.AddCompressor(Compressor("Bitzer", "4EES-6Y", 2, false));
    db.AddCompressor(Compressor("Copeland", "ZS21K4E", 1, false));
    std::ostringstream out;
    db.SaveToStream(out, csSaveAll);
    Put("CompressorDatabaseLoad", "small.ini", out.str());
    std::ostringstream empty;
    TvbkManufacturerList none;
    none.SaveToStream(empty, csSaveAll);
    Put("CompressorDatabaseLoad", "empty.ini", empty.str());

    fs::path tmp = fs::temp_directory_path() / "make_fuzz_seeds_metadata.csv";
    db.ExportMetadataToFile(tmp.string(), csSaveAll);
    const std::string metadata = Bytes(tmp);
    fs::remove(tmp);
    const std::string data =
        "UserName;Jane Roe;;;;\r\n"
        "Company;ACME Cooling;;;;\r\n"
        "Contact; Street 1 ;;City;;\r\n"
        "Reference;Catalogue 2026;;;;\r\n"
        "Manufacturer name;Copeland;;;;\r\n"
        "QeFactor;2;;;;\r\n"
        "PowerFactor;1;;;;\r\n"
        "mDotFactor;3600;;;;\r\n"
        "free;;;;;\r\n"
        "free;;;;;\r\n" +
        DataRow("ZS 21", 1) + "\r\n" + DataRow("ZS 30", 2) + "\r\n";
    for (const char* target : {"CompressorDataFileImport", "CompressorImportRow"}) {
        Put(target, "metadata.csv", metadata);
        Put(target, "data.csv", data);
    }
}

#ifdef QUELVOR_PLOT_SEEDS
// A plot record and a settings file as the fuzz target reads them
// (identifier 1, three extra numbers): a new plot, and one with something
// in every part.
void PlotSeeds()
{
    plottest::TTestTarget target(400, 300);
    const auto put = [](const TvbkPlotContent& C, const char* AName, bool Settings) {
        std::ostringstream out(std::ios::binary);
        if (Settings) {
            C.WriteSettingsFile(out, 1, {1.5, -2, 1e6});
        } else {
            C.WritePlotFile(out, 1);
        }
        Put("PlotFileLoad", AName, out.str());
    };
    TvbkPlotContent fresh(&target);
    put(fresh, "new.plt", false);
    put(fresh, "new.pls", true);

    TvbkPlotContent full(&target);
    full.FXAxis.cMin().SetValue(1);
    full.FXAxis.cMax().SetValue(1000);
    full.FXAxis.SetAxisType(atLog);
    full.FXAxis.Title().SetValue("Flow [m³/h]");
    full.FYAxis.cMin().SetValue(0);
    full.FYAxis.cMax().SetValue(86400);
    full.FYAxis.LabelType().SetValue(ltTimeAxis);
    full.FYAxis.GridMajor().SetValue(true);
    TvbkCurve curve(&target);
    curve.AddXY(2, 3600);
    curve.AddXY(500, 43200);
    curve.Name().SetValue("Pack 1");
    curve.CurveLabel().LabelType().SetValue(ltTextValue);
    TvbkCoordinate* point = curve.Node(1);
    point->ShowLabel.SetValue(true);
    point->LabelText.SetValue("Design");
    full.Curves().InsertCurve(&target, curve);
    TvbkTextSettings text(&target);
    text.Text().SetValue("Free text");
    full.TheTexts.Add(text);
    full.FLogoLines.Add({"Zav"});
    full.FLogoLines.LogoRect = true;
    full.FTitleLines.Add({"R744 booster"});
    full.FTitleLines.LogoRect = true;
    put(full, "full.plt", false);
    put(full, "full.pls", true);
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_fuzz_seeds <corpus folder>\n";
        return 2;
    }
    gRoot = argv[1];
    InitUnitSystem();
    SetEuropeanUnits();
    BinaryIniSeeds();
    ProfileSeeds();
    SettingsSeeds();
    CompressorSeeds();
#ifdef QUELVOR_PLOT_SEEDS
    PlotSeeds();
#endif
    return 0;
}

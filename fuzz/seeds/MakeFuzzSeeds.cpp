// Writes the seed corpora of the fuzz targets with the project's own
// writers: make_fuzz_seeds <corpus folder> fills <corpus folder>/<target>/
// with small files of every form the target reads. The corpora in the
// repository were made with it; run it again after a change of a file
// format. Manufacturer data files have no writer in the project, so their
// seeds are laid out as a manufacturer delivers them.
#include "CvbkIniFile.h"
#include "CvbkRunSchedule.h"
#include "CvbkWeatherDataHolder.h"
#include "DefaultWeatherSource.h"
#include "ExampleSystems.h"
#include "FuzzWeatherKeys.h"
#include "UvbkWeatherDecodingFile.h"
#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.GenericProfile.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.SafeIniFile.h"
#include "Zav.Base.StringList.h"
#include "Zav.Compressor.Envelope.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"
#include "Zav.Units.ValueWithUnit.h"

#ifdef QUELVOR_APP_SEEDS
#include "CvbkPackProject.h"
#include "CvbkReportPlot.h"
#include "UQuelvorSettings.h"
#include "UvbkWaterCosts.h"

#include <QImage>
#endif
#ifdef QUELVOR_PLOT_SEEDS
#include "CvbkPlotContent.h"
#include "PlotTestTarget.h"
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Set once by main before the first seed function runs. Target builds each output path from it, so
// nothing may be written before main has assigned it.
fs::path gRoot;

// Makes the target's folder when it is missing and removes an older file of the same name, so a
// writer given this path starts from nothing. Files of other names in the folder stay: a seed
// renamed here leaves its old file in the corpus until it is deleted by hand.
fs::path Target(const std::string& ATarget, const std::string& AName)
{
    fs::path dir = gRoot / ATarget;
    fs::create_directories(dir);
    fs::path file = dir / AName;
    fs::remove(file);
    return file;
}

// The seed functions pass their bytes through here. Binary mode matters: many seeds hold zero
// bytes, lone line feeds or CRLF pairs, and text mode would change line ends on some platforms.
// The length comes from the string, so a zero byte does not end the seed.
void Put(const std::string& ATarget, const std::string& AName, const std::string& ABytes)
{
    std::ofstream out(Target(ATarget, AName), std::ios::binary | std::ios::trunc);
    out.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
}

// Reads a whole file unchanged, the counterpart of Put. It serves the writers that can only write
// to a path: they write a temporary file, which is read back here and then stored as a seed. An
// empty file gives an empty string.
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
    // A container without a single section, the smallest input its own writer can produce.
    TvbkBinaryIniFile empty(false);
    Put("BinaryIniFileLoad", "empty.bin", ContainerBytes(empty));
    // One entry for each typed writer, so that the reader meets every stored form in a single
    // seed. The name holds a character outside ASCII, and the entry "Empty" has a key with no text
    // behind it.
    TvbkBinaryIniFile ini(false);
    ini.WriteString("General", "Name", "Kühlhaus Nord");
    ini.WriteString("General", "Empty", "");
    ini.WriteInteger("General", "Count", 3);
    ini.WriteBool("General", "Enabled", true);
    ini.WriteDouble("General", "Temperature", -18.5);
    ini.WriteSingle("General", "Factor", 0.75f);
    // One third has no exact binary form, so a precision lost between writing and reading shows
    // here, while -18.5 and 0.75 above are exact in any floating type.
    ini.WriteExtended("General", "Precise", 1.0 / 3.0);
    ini.WriteDate("General", "Date", 45000.0);
    ini.WriteTime("General", "Time", 0.5);
    ini.WriteDateTime("General", "Stamp", 45000.25);
    ini.WriteStringList("Lists", "Lines", TvbkStringList{"first", "second", "third"});
    TvbkFontData font{"Segoe UI", 9, 0x00112233, fsBold | fsItalic, 0, -12, TFontPitch::fpVariable};
    ini.WriteFont("Fonts", "Grid", font);
    // The block starts with a zero byte and holds bytes above 0x7F. It is passed with its size, so
    // neither may be taken for an end mark or for text.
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

// Each profile is given its duration and interval before its values, because ItemCount() is read
// when the filling loop starts. Setting the interval after the loop would leave the values on
// another number of items.
void ProfileSeeds()
{
    const std::string target = "GenericProfileLoad";
    TvbkGenericProfile def(TProfileKind::pkCoolingCapacity);
    Put(target, "default-day.bin", ProfileBytes(def));

    // The values rise by 2.5 for each item from 40, so item 10 gets 65. Days 6, 7 and 1 then each
    // get a different handling with the value that belongs to it: a factor, a constant and an
    // addend.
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
    // A triangle over the twelve months: item 0 gets 275, item 5 gets 285, item 6 the peak of 287,
    // and item 11 is back at 277. The values are absolute, which is why SetRelative(false) comes
    // before.
    for (std::int32_t i = 0; i < months.ItemCount(); ++i)
        months.SetSIProfileValueIdx(i, 275.0 + (i < 6 ? i : 12 - i) * 2.0);
    Put(target, "year-of-months.bin", ProfileBytes(months));

    TvbkGenericProfile days(TProfileKind::pkHeatingCapacity);
    days.SetProfileName("Heating");
    days.SetConstantProfile(false);
    days.SetProfileDurInt(TDurationUnit::duYear, TIntervalUnit::iuDay, 1, 1);
    days.DimValue().SetSIValue(80000.0);
    // A saw tooth: item 0 gets 100, item 179 gets 100 - 179 * 0.4 = 28.4, and item 180 starts at
    // 100 again, so the values never reach zero or below.
    for (std::int32_t i = 0; i < days.ItemCount(); ++i)
        days.SetSIProfileValueIdx(i, 100.0 - (i % 180) * 0.4);
    Put(target, "year-of-days.bin", ProfileBytes(days));

    TvbkGenericProfile twoHours(TProfileKind::pkCoolingCapacity);
    twoHours.SetProfileName("Process");
    twoHours.SetConstantProfile(false);
    twoHours.SetProfileDurInt(TDurationUnit::duWeek, TIntervalUnit::iuHour, 1, 2);
    twoHours.SetRelative(false);
    // The values run from 0 to 11000 and start again after twelve items, which at two hours each
    // is one day. Zero values are among them on purpose of the formula: items 0, 12, 24 and so on.
    for (std::int32_t i = 0; i < twoHours.ItemCount(); ++i)
        twoHours.SetSIProfileValueIdx(i, 1000.0 * (i % 12));
    Put(target, "week-two-hourly.bin", ProfileBytes(twoHours));

    // The delimited export in both dialects.
    fs::path tmp = fs::temp_directory_path() / "make_fuzz_seeds_profile.csv";
    // The separator is a setting of the whole process and decides the dialect of the export, so it
    // is set before each call. Both exports use the same temporary file, and the first must be
    // read back before the second replaces it.
    vbkSetUserDecimalSeparator('.');
    week.ExportToExcel(tmp.string(), nullptr);
    Put(target, "export-comma.csv", Bytes(tmp));
    vbkSetUserDecimalSeparator(',');
    // Only this export gets comments; the one above passes a null pointer. So the two files differ
    // in this part as well as in their separators.
    TvbkStringList comments{"one", "two", "three"};
    months.ExportToExcel(tmp.string(), &comments);
    Put(target, "export-semicolon.csv", Bytes(tmp));
    // Puts the setting back before the later seed functions run, since they write numbers in the
    // same process.
    vbkSetUserDecimalSeparator('\0');
    fs::remove(tmp);
}

// ---- settings files ----

void SettingsSeeds()
{
    // The files are removed first because an ini object opened on a file left by an earlier,
    // broken-off run could take over its entries, and the seed would then depend on that run.
    fs::path dir = fs::temp_directory_path() / "make_fuzz_seeds_ini";
    fs::create_directories(dir);
    const fs::path binary = dir / "binary.ini";
    const fs::path text = dir / "text.ini";
    fs::remove(binary);
    fs::remove(text);
    {
        // The block ends the object's life before the file is read back below. UpdateFile() has to
        // come before SetReadOnly(true), since it is the call that writes the entries.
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
        // The same kinds of entries through the text writer. This one file serves two targets: the
        // reader that accepts both forms, and the plain text parser.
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
    // Built in memory as a container and then written as text, so the parser also meets a text
    // file that did not come from TvbkSafeIniFile.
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
    // Capacity steps are numbered from 1 and ASteps must be at least 1, as it is a divisor: with 2
    // steps the call below passes 50 and 100, with 1 step it passes 100 twice. The steps are
    // defined before their coefficients, which are stored by step number.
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
        // Coefficient k of step s is 1000 * s + 0.5 * k, so step 2 has 2001.5 at k = 3. Each
        // number thus tells its step and place, and a mix-up between steps would be visible in the
        // file.
        TCoeffArray c{};
        for (int k = 0; k < 10; ++k)
            c[static_cast<std::size_t>(k)] = 1000.0 * s + k * 0.5;
        p->QeElement().DefineCoeff(s, c);
        // Only the first coefficient changes for the second element; the other nine stay as they
        // were for the first. Step 1 therefore gets 300, 1000.5, 1001 and so on.
        c[0] = 300.0 * s;
        p->WElement().DefineCoeff(s, c);
    }
    if (ATable) {
        // A measured table for step 1 beside the coefficients. Its size, 2 by 2, is set before any
        // temperature or value is stored. The values are 5500 and 5000 for i = 1, and 6500 and
        // 6000 for i = 2.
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
    // The points go round the outline in order, up the cold side and down the warm one. Adding
    // them in another order would describe a different, crossing polygon.
    p->Envelope().AddPoint(-40.0, 20.0);
    p->Envelope().AddPoint(-40.0, 45.0);
    p->Envelope().AddPoint(5.0, 55.0);
    p->Envelope().AddPoint(10.0, 30.0);
    return p;
}

// Builds one semicolon-separated row: 49 leading fields, then 40 for each step, so 89 fields for
// one step and 129 for two. Fields not assigned stay empty but keep their separators, because a
// field is known only by its position.
std::string DataRow(const std::string& AName, int ASteps)
{
    std::vector<std::string> f(static_cast<std::size_t>(49 + 40 * ASteps));
    // These fill fields 0 to 34; fields 35 to 46 stay empty. The second "4" in the last line is
    // followed by four pairs of numbers, so a pair added there needs that number changed and moves
    // every field behind it. Decimals use a comma, which is free because the fields are split by
    // semicolons.
    const std::vector<std::string> head = {
        AName,  "ZS", "Scroll", "Hermetic", "0",  "R134a", "36", "2900", "0",  "1",   "-10",  "10",
        "-300", "45", "0",      "0",        "0",  "1",     "AC", "50",   "3",  "400", "12,5", "25",
        "70",   "4",  "4",      "-40",      "20", "-40",   "50", "10",   "60", "10",  "20"};
    for (std::size_t i = 0; i < head.size(); ++i)
        f[i] = head[i];
    f[47] = std::to_string(ASteps);
    f[48] = "50";
    // Each step has four blocks of ten coefficients. Step index 1, block 2 starts at field 49 + 40
    // + 20 = 109 and begins with 1000 * 3 + 1 = 3001; the nine fields behind it are "0,5".
    for (int s = 0; s < ASteps; ++s)
        for (int block = 0; block < 4; ++block)
            for (int c = 0; c < 10; ++c)
                f[static_cast<std::size_t>(49 + 40 * s + 10 * block + c)] =
                    c == 0 ? std::to_string(1000 * (block + 1) + s) : "0,5";
    std::string line;
    // The separator goes before each field but the first, so the row ends without one. The caller
    // adds the line end.
    for (std::size_t i = 0; i < f.size(); ++i)
        line += (i ? ";" : "") + f[i];
    return line;
}

void CompressorSeeds()
{
    // Needs the unit system that main has set up. The later functions that work with compressors
    // and envelopes do not call it themselves, so CompressorSeeds has to stay ahead of them in
    // main.
    InitStandardDimValues();
    TvbkManufacturerList db;
    // Two manufacturers, one of them with two compressors, cover a list with siblings and one
    // without. The three also cover one and two capacity steps, and a compressor with and without
    // a raw table. AddCompressor takes over the ownership.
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
    // Ten header lines in a fixed order, then one row for each compressor. The spaces around the
    // street, the empty field after it and the two "free" lines are there to be read, so the text
    // should not be tidied.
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
    // Both importers get both layouts, so each also starts from a well-formed file of the kind the
    // other one is closer to.
    for (const char* target : {"CompressorDataFileImport", "CompressorImportRow"}) {
        Put(target, "metadata.csv", metadata);
        Put(target, "data.csv", data);
    }
}

// ---- weather archives, EPW files, building-simulation files, projects ----

// A year of ".dat" lines "dry bulb, dew point, wet bulb, RH, pressure"
// (short numbers: the enciphered seeds do not shrink in the archive), and
// then Last when given.
std::string WeatherYear(int Offset, const std::string& Last = {})
{
    std::string text;
    for (int h = 0; h < 8760; ++h) {
        const int t = Offset + (h % 24) / 3 - (h / 730) % 6;
        text += std::to_string(t) + "," + std::to_string(t - 4) + "," + std::to_string(t - 2) + ",7" +
                std::to_string(h % 3) + ",10" + std::to_string(h % 7) + "000\r\n";
    }
    // Comes after the 8760 hours, so a ground line given here is the last line of the year.
    // Without it the year ends with its last hour.
    if (!Last.empty())
        text += Last + "\r\n";
    return text;
}

// Gives two depths, each followed by three empty fields and twelve values. to_string writes six
// decimals, so the first three characters are kept: "0.500000" becomes "0.5". The shallow depth
// runs from 2 to 13, the deep one from 6 to 11 in pairs. The leading 2 must match the number of
// depths.
std::string MonthlyGround()
{
    std::string line = "GROUND TEMPERATURES,2";
    for (double depth : {0.5, 2.0}) {
        line += "," + std::to_string(depth).substr(0, 3) + ",,,";
        for (int m = 0; m < 12; ++m)
            line += "," + std::to_string(depth < 1 ? 2 + m : 6 + m / 2);
    }
    return line;
}

std::string DailyGround()
{
    // One depth with a value for each of the 365 days. The values climb by 1 every ten days and
    // fall back: day 1 gives 5, day 119 gives 16, day 120 gives 5 again.
    std::string line = "EXT GROUND TEMPERATURES,1.0";
    for (int d = 1; d <= 365; ++d)
        line += "," + std::to_string(5 + (d % 120) / 10);
    return line;
}

// A ".qvw" year: nine header lines (the location line second, the ground
// line fifth), then the hours.
std::string QvwYear(int Offset)
{
    // The filler lines are numbered from zero, so "h2" is the third line. The ground line sits in
    // the header here, and the hours get no closing line, unlike the ".dat" years.
    return "Quelvor weather\r\nLOCATION,Bern,BE,Switzerland,Fuzz Seeds,066310\r\nh2\r\nh3\r\n" +
           MonthlyGround() + "\r\nh5\r\nh6\r\nh7\r\nh8\r\n" + WeatherYear(Offset);
}

// An archive as the weather target reads it: the settings byte, then the
// archive's bytes.
void PutArchive(const std::string& AName, std::uint8_t AFlags,
                const std::vector<TWeatherArchiveEntry>& AEntries)
{
    // The writer needs a path, so the archive is made in a temporary file, removed before and
    // after. The settings byte is built with std::string(1, ...) because it may be 0x00, which a
    // string literal would drop as its end.
    const fs::path tmp = fs::temp_directory_path() / "make_fuzz_seeds_weather.zip";
    fs::remove(tmp);
    WriteWeatherArchive(tmp.string(), AEntries);
    Put("WeatherArchiveLoad", AName, std::string(1, static_cast<char>(AFlags)) + Bytes(tmp));
    fs::remove(tmp);
}

void WeatherSeeds()
{
    // The same table and key the fuzz target gives its holder. With any others the enciphered
    // entries below would not decode to a year, and those seeds would only reach the refusal.
    const TvbkZidareTable& table = fuzzweather::ZidareTable;
    const std::string& key = fuzzweather::XTEAKey;
    // Plain entries with and without folder entries, ground data on (and a
    // second depth tried), a monthly ground line, a year without one.
    PutArchive("plain-dat-ground.bin", 0x04 | 0x08,
               {{"DEU/", ""},
                {"DEU/Frankfurt TMYx.dat", WeatherYear(10, MonthlyGround())},
                {"USA/Colorado/DENVER[Ref 2].dat", WeatherYear(5)},
                {"XXX/somewhere.dat", WeatherYear(0, "GROUND TEMPERATURES,0")}});
    // Enciphered by etZidare, the daily ground line.
    PutArchive(
        "zidare-dat-daily-ground.bin", 0x01 | 0x04,
        {{"ROM/", ""}, {"ROM/Bucuresti TMYx.dat", ZidareEncode(WeatherYear(12, DailyGround()), table)}});
    // Enciphered by etXTEA, both entry forms.
    PutArchive("xtea-qvw-and-dat.bin", 0x01 | 0x02 | 0x04,
               {{"CHE/", ""},
                {"CHE/Bern.qvw", EncryptStream(QvwYear(8), key)},
                {"CHE/Basel.dat", EncryptStream(WeatherYear(9, MonthlyGround()), key)}});
    // Ground data off: every line is an hour (the ".qvw" header too).
    PutArchive("plain-no-ground.bin", 0x00,
               {{"CHE/Bern.qvw", QvwYear(3)}, {"CHE/Zurich.dat", WeatherYear(4)}});
    // Small entries, every one refused: too few hours, a bad ground line,
    // a damaged enciphered chunk.
    PutArchive("short-entries.bin", 0x04,
               {{"DEU/Short.dat", "1,2,3,4,5\r\n6,7,8,9,10\r\n"},
                {"DEU/Ground.dat", "GROUND TEMPERATURES,x\r\n"},
                {"DEU/Nan.dat", "nan,1,2,3,4\r\ninf,1,2,3,4\r\n"}});
    PutArchive("xtea-short.bin", 0x01 | 0x02, {{"DEU/Chunk.dat", EncryptStream("1,2,3,4,5\r\n", key)}});

    // Decoding files: the settings byte 0x80, then the file.
    const fs::path ini = fs::temp_directory_path() / "make_fuzz_seeds_decoding.ini";
    fs::remove(ini);
    {
        // The numbers are joined with a comma before each one but the first. The section and key
        // names come from the decoding file's own header, so a renamed key reaches this seed
        // without a change here. The block closes the file before it is read back.
        TvbkSafeIniFile file(ini.string());
        std::string numbers;
        for (std::int32_t v : table)
            numbers += (numbers.empty() ? "" : ",") + std::to_string(v);
        file.WriteString(WeatherDecodingSection, WeatherDecodingTableKey, numbers);
        file.WriteString(WeatherDecodingSection, WeatherDecodingKeyKey, key);
        file.UpdateFile();
    }
    Put("WeatherArchiveLoad", "decoding.bin", "\x80" + Bytes(ini));
    // The same file as above with bit 3 set too, 0x80 | 0x08, so that a second ground depth is
    // tried on the archive this file decodes.
    Put("WeatherArchiveLoad", "decoding-second-depth.bin", "\x88" + Bytes(ini));
    fs::remove(ini);
}

// Needs at least one ".epw" file in the data folder. Each file gives a short seed with its own
// header, which keeps the corpus small, and one file is stored whole so that a complete year is
// also read.
void EpwSeeds()
{
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(QUELVOR_WEATHER_DATA))
        if (e.path().extension() == ".epw")
            files.push_back(e.path());
    // A directory is listed in no defined order. Sorting makes the run repeatable: when two files
    // have the same smallest size, min_element takes the first, which is then the same one on
    // every machine.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        // The header and the first two days.
        std::ifstream in(f, std::ios::binary);
        std::string text, line;
        // Eight header lines and 48 hours make 56 lines; a shorter file gives what it has. getline
        // takes the line feed away and it is put back, while a carriage return stays in the line
        // because the file is open in binary mode.
        for (int l = 0; l < 8 + 48 && std::getline(in, line); ++l)
            text += line + "\n";
        Put("EpwFileRead", f.stem().string() + "-48h.epw", text);
    }
    // One whole year: the smallest file.
    const auto smallest = *std::min_element(
        files.begin(), files.end(),
        [](const fs::path& a, const fs::path& b) { return fs::file_size(a) < fs::file_size(b); });
    Put("EpwFileRead", smallest.filename().string(), Bytes(smallest));
}

// Text as UTF-16 with its byte-order mark.
std::string Utf16(const std::string& AUtf8, bool ABigEndian)
{
    std::string out = ABigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE");
    for (std::size_t i = 0; i < AUtf8.size();) {
        const auto c = static_cast<unsigned char>(AUtf8[i]);
        unsigned cp = c;
        std::size_t n = 1;
        if (c >= 0xC0 && c < 0xE0 && i + 1 < AUtf8.size()) {
            // For the bytes C3 A4 this gives (3 << 6) | 0x24 = 0xE4. The low byte is then E4 and
            // the high byte 0, written as E4 00 in little-endian order and 00 E4 in big-endian
            // order.
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(AUtf8[i + 1]) & 0x3Fu);
            n = 2;
        }
        i += n;
        const char hi = static_cast<char>(cp >> 8), lo = static_cast<char>(cp & 0xFF);
        // The braces build the string from the two characters themselves, so the zero high byte of
        // an ASCII letter is kept.
        out += ABigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

void BSimSeeds()
{
    const std::string target = "BSimFileLoad";
    // Hours of 1 January, 28 and 29 February (skipped) and the year's end.
    const auto table = [](const std::string& AEnd, bool AComma) {
        std::string text = "Time\tMonth\tDay\tHour\tHeating load kW\tCooling" + AEnd;
        const int rows[][3] = {{1, 1, 1}, {1, 1, 2}, {2, 28, 24}, {2, 29, 1}, {3, 1, 1}, {12, 31, 24}};
        int n = 0;
        for (const auto& r : rows) {
            // Uses n before the next line raises it, so the value lags the row number: the first
            // row has 1 and 0.5, the fourth, 29 February, has 4 and 3.5. The last column repeats
            // the value with a minus sign.
            const std::string a = std::to_string(n) + (AComma ? ",5" : ".5");
            text += std::to_string(++n) + "\t" + std::to_string(r[0]) + "\t" + std::to_string(r[1]) + "\t" +
                    std::to_string(r[2]) + "\t" + a + "\t-" + a + AEnd;
        }
        return text;
    };
    Put(target, "crlf.txt", table("\r\n", false));
    Put(target, "lf.txt", table("\n", false));
    Put(target, "cr.txt", table("\r", false));
    Put(target, "decimal-comma.txt", table("\r\n", true));
    // One text in four encodings, so a difference in the names after loading can only come from
    // the decoding. Its month and day columns are short-named, the names hold umlauts, and an
    // empty line closes it.
    const std::string names = "T\tM\tD\tH\tW\xC3\xA4rme kW\tK\xC3\xBChlung\r\n1\t6\t1\t13\t2.5\t3\r\n\r\n";
    Put(target, "utf8-bom.txt", "\xEF\xBB\xBF" + names);
    // The only one of the four without a byte-order mark: its umlauts are single bytes that are
    // not valid UTF-8 here, so the reader has to fall back on the code page.
    Put(target, "ansi.txt", Utf8ToAnsi(names));
    Put(target, "utf16le-bom.txt", Utf16(names, false));
    Put(target, "utf16be-bom.txt", Utf16(names, true));
}

// Writes the sections the year run reads, under the names it looks for. The weather location is
// stored twice, in the older form and as given. The holder named names has no archive loaded and
// is there only to convert between the two.
std::string ProjectBytes(TvbkPackSystemList& ASystems, const TvbkRunSchedule& ASchedule,
                         const std::string& AWeather, double AOffset)
{
    TvbkBinaryIniFile ini(false);
    ASystems.Save(ini, "Systems", {});
    ASchedule.SaveToIni(ini, "RunSchedule");
    TvbkWeatherDataHolder names;
    ini.WriteString("Weather", "FileName", names.legacyFileName(AWeather));
    ini.WriteString("Weather", "FileNameAlpha3", AWeather);
    TvbkTemperatureDiff offset(0.0);
    offset.SetSIValue(AOffset);
    offset.SaveToIni(ini, "Weather", "AddToAmb");
    return ContainerBytes(ini);
}

void ProjectSeeds()
{
    TvbkManufacturerList db;
    // The packs below are built from compressors in this database, so there is no point in going
    // on without it. main does not catch the exception, and the run ends before the project seeds
    // are written.
    if (!db.LoadFromFile(std::string(QUELVOR_FUZZ_DATA_FOLDER) + "/Compressors.ini"))
        throw std::runtime_error("no default compressor database in " QUELVOR_FUZZ_DATA_FOLDER);
    {
        TvbkPackSystemList systems;
        systems.Add(MakeR404APack(db));
        TvbkRunSchedule schedule;
        schedule.DefaultSchedule();
        Put("YearRunProjectLoad", "r404a-pack.qvrprj",
            ProjectBytes(systems, schedule, "DEU/Frankfurt TMYx.dat", 0.0));
    }
    {
        TvbkPackSystemList systems;
        systems.Add(MakeR744Booster(db));
        systems.Add(MakeR404APack(db));
        TvbkRunSchedule schedule;
        // The defaults come first and the changes after, so that filling the schedule does not
        // undo them. One month and one weekday are off; the weekday entries count only with
        // HasWeekSchedule set, which is why it is switched on too.
        schedule.DefaultSchedule();
        schedule.MonthSchedule[8] = false;
        schedule.HasWeekSchedule = true;
        schedule.WeekSchedule[7].Running = false;
        Put("YearRunProjectLoad", "booster-and-pack.qvrprj",
            ProjectBytes(systems, schedule, "ITA/Roma TMYx.dat", 1.5));
    }
}

#ifdef QUELVOR_APP_SEEDS
// A project document with two systems and every part filled, an empty one,
// and the program ini as the program writes it, with a "created by" list.
void AppSeeds()
{
    TvbkManufacturerList db;
    if (!db.LoadFromFile(std::string(QUELVOR_FUZZ_DATA_FOLDER) + "/Compressors.ini"))
        throw std::runtime_error("no default compressor database in " QUELVOR_FUZZ_DATA_FOLDER);
    // One folder for all files of this function, removed at its end. It is not emptied first, so a
    // file left by a broken-off run is written over under the same name.
    const fs::path tmp = fs::temp_directory_path() / "make_fuzz_seeds_app";
    fs::create_directories(tmp);
    {
        TvbkPackProject project;
        project.Systems().Add(MakeR744Booster(db));
        project.Systems().Add(MakeR404APack(db));
        project.ProjectName = "Market hall";
        project.Comments().Add("first line");
        project.RunSchedule().DefaultSchedule();
        project.AddToAmb().SetSIValue(1.5);
        {
            // One report plot with two curves and a week of the time axis.
            TvbkBinaryIniFile plotIni(false);
            // The plot is described in a container and read with Load, the way a stored project
            // would bring it. The axis runs from 39448 to 39455, seven units in steps of 1.
            plotIni.WriteStringList("Plot", "CurveNames", TvbkStringList{"Ambient temperature", "MT: Te"});
            plotIni.WriteFloat("Plot", "XMin", 39448.0);
            plotIni.WriteFloat("Plot", "XMax", 39455.0);
            plotIni.WriteFloat("Plot", "XIncr", 1.0);
            auto plot = std::make_unique<TvbkReportPlot>();
            plot->Load(plotIni, "Plot");
            project.RepPlots().Add(std::move(plot));
        }
        project.Save((tmp / "p.qvrprj").string(), {});
        Put("ProjectFileLoad", "two-systems.qvrprj", Bytes(tmp / "p.qvrprj"));
        TvbkPackProject empty;
        empty.Save((tmp / "e.qvrprj").string(), {});
        Put("ProjectFileLoad", "empty-project.qvrprj", Bytes(tmp / "e.qvrprj"));
    }
    {
        TQuelvorSettings settings;
        settings.LanguageID = "de";
        settings.DefaultCreatedBy.Add("A. Engineer");
        settings.DefaultCreatedBy.Add("Cold & Co");
        settings.FDefFileDir = "/home/user/Documents/Projects/";
        // Has to come before the list below: the next block opens the finished file and adds its
        // section to it.
        WriteSettings((tmp / "Quelvor.ini").string(), settings, "DEU/Frankfurt TMYx.dat");
        {
            // The recent-files list the window keeps in the same file.
            TvbkSafeIniFile ini((tmp / "Quelvor.ini").string());
            // The count must match the numbered entries, which start at 0: two entries are
            // MenuName0 and MenuName1. Each needs its three keys, and the parameter is present
            // though empty.
            ini.WriteInteger("ReopenProject", "OpenCount", 2);
            ini.WriteString("ReopenProject", "MenuName0", "Example.qvrprj");
            ini.WriteString("ReopenProject", "MenuParam0", "");
            ini.WriteString("ReopenProject", "MenuPath0", "/home/user/Documents/Projects/Example.qvrprj");
            ini.WriteString("ReopenProject", "MenuName1", "Hall.qvrprj");
            ini.WriteString("ReopenProject", "MenuParam1", "");
            ini.WriteString("ReopenProject", "MenuPath1", "/home/user/Hall.qvrprj");
            ini.UpdateFile();
        }
        Put("ProgramSettingsRead", "Quelvor.ini", Bytes(tmp / "Quelvor.ini"));
    }
    // Version service replies: the media-type byte, then the body.
    Put("VersionReplyParse", "newer-version",
        std::string("\x01") +
            R"({"latest":{"version":"5.7.0.0","date":"2025-03-01","url":"https://www.example.org/download/"}})");
    // std::string(1, '\0') makes a string of one zero byte. The literal "\0" would be taken as an
    // empty string, and the first character of the body would then be read as the media type.
    Put("VersionReplyParse", "equal-version-http-link",
        std::string(1, '\0') + R"({"latest":{"version":"5.6","date":"2024-01-01","url":"http://example.org/"}})");
    Put("VersionReplyParse", "text-plain",
        std::string("\x03") + R"({"latest":{"version":"9.9.9.9","date":"x","url":"https://example.org/"}})");
    // The version is a number here and not a text, and date and link are absent, so the parser
    // meets well-formed JSON of the wrong shape.
    Put("VersionReplyParse", "number-member", std::string(1, '\0') + R"({"latest":{"version":5}})");
    fs::remove_all(tmp);
}
#endif

#ifdef QUELVOR_PLOT_SEEDS
// A plot record and a settings file as the fuzz target reads them
// (identifier 1, three extra numbers): a new plot, and one with something
// in every part.
void PlotSeeds()
{
    // Declared before the contents, curve and text that are given its address, so it is destroyed
    // after them.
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
    // The lower end is 1, above zero, because a logarithmic axis has no place for zero; it is set
    // before the axis type changes. The curve's points, (2, 3600) and (500, 43200), lie inside
    // both axes.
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
    // The curve gets its name, points and labelled node first and is inserted complete, so the
    // plot is right whether or not it keeps its own copy.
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

// ---- the editor's envelope store ----

std::string EnvelopeStoreBytes(int ACount, int ACountWritten)
{
    TvbkBinaryIniFile ini(false);
    ini.WriteInteger("General", "NumEnvelopes", ACountWritten);
    for (int i = 1; i <= ACount; ++i) {
        TvbkCompressorEnvelope e;
        // The index moves the outline a little, so no two envelopes are equal: the first starts at
        // -39 and ends at 26, the second starts at -38 and ends at 27.
        e.AddPoint(-40 + i, 20);
        e.AddPoint(-40 + i, 45);
        e.AddPoint(-10, 55);
        e.AddPoint(10, 55);
        e.AddPoint(10, 25 + i);
        const std::string section = "Envelope_" + std::to_string(i);
        e.Save(ini, section);
        ini.WriteString(section, "Name", i == 2 ? "" : "Scroll " + std::to_string(i));
    }
    return ContainerBytes(ini);
}

void EnvelopeStoreSeeds()
{
    Put("EnvelopeStore", "empty.ini", EnvelopeStoreBytes(0, 0));
    Put("EnvelopeStore", "two.ini", EnvelopeStoreBytes(2, 2));
    // Claims five envelopes and holds two, so the reader asks for "Envelope_3" to "Envelope_5",
    // which are not there.
    Put("EnvelopeStore", "count-beyond.ini", EnvelopeStoreBytes(2, 5));
}

// ---- condition sets and profile text imports ----

void ConditionSetSeeds()
{
    const fs::path tmp = fs::temp_directory_path() / "make_fuzz_seeds_conditions";
    fs::create_directories(tmp);
    // One list grows through the function and is saved after each stage, so every file holds all
    // sets added up to then: none, two, and three.
    TvbkTestConditionSetList list;
    list.SaveToFile((tmp / "empty.cdc").string());
    Put("ConditionSetLoad", "empty.cdc", Bytes(tmp / "empty.cdc"));
    // Starts from a full standard set and replaces a single application in it, so the other
    // applications keep their standard conditions.
    TTestConditionSet cold = StandardTestConditionSet("Cold store", tcCustom);
    MakeTestCondition(cold.Appl[taLBP], "Cold store", tcCustom, taLBP, -30, -300, 5, 38, 3, false);
    TTestConditionSet co2 = StandardTestConditionSet("CO2 shop", tcEN12900CO2Transcritical);
    MakeTestCondition(co2.Appl[taMBP], "CO2 shop", tcEN12900CO2Transcritical, taMBP, -8, 10, -300, 85, 33, true);
    list.Add(cold);
    list.Add(co2);
    list.SaveToFile((tmp / "two.cdc").string());
    Put("ConditionSetLoad", "two.cdc", Bytes(tmp / "two.cdc"));
    // A set of a non-finite evaporating temperature, refused by its name.
    TTestConditionSet broken = StandardTestConditionSet("Broken set", tcCustom);
    MakeTestCondition(broken.Appl[taLBP], "Broken set", tcCustom, taLBP, std::numeric_limits<double>::quiet_NaN(),
                      -300, 5, 38, 3, false);
    // The broken set stands behind two good ones. A reader that refuses the file has therefore
    // already read valid sets when it meets the bad one.
    list.Add(broken);
    list.SaveToFile((tmp / "nan-condition.cdc").string());
    Put("ConditionSetLoad", "nan-condition.cdc", Bytes(tmp / "nan-condition.cdc"));
    fs::remove_all(tmp);
}

void ProfileTextSeeds()
{
    const fs::path tmp = fs::temp_directory_path() / "make_fuzz_seeds_profile_text";
    fs::create_directories(tmp);
    // A profile as constructed, written once and used for two seeds. Their first bytes, 0x04 and
    // 0x05, differ only in bit 0, so the same text is imported under two settings.
    TvbkGenericProfile day(TProfileKind::pkCoolingCapacity);
    day.ExportToText((tmp / "day.txt").string());
    // The first byte of an input chooses the import's settings.
    Put("ProfileTextImport", "day-hours.txt", std::string(1, '\x04') + Bytes(tmp / "day.txt"));
    Put("ProfileTextImport", "day-const.txt", std::string(1, '\x05') + Bytes(tmp / "day.txt"));
    fs::remove_all(tmp);
}

#ifdef QUELVOR_APP_SEEDS
// ---- translation catalogues, water-cost files and pictures ----

void CatalogueSeeds()
{
    const fs::path tmp = fs::temp_directory_path() / "make_fuzz_seeds_catalogue";
    fs::create_directories(tmp);
    {
        // The entry with the empty msgid is the catalogue's header and names its character set.
        // The block closes the stream, so the compiler started below finds the whole text on disk.
        std::ofstream po(tmp / "de.po", std::ios::binary);
        po << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
              "msgid \"Language\"\nmsgstr \"Sprache\"\n\nmsgid \"File\"\nmsgstr \"Datei\"\n";
    }
    // Compiled by gettext's own compiler, as the shipped catalogues are.
    const std::string command =
        "msgfmt -o '" + (tmp / "Quelvor.mo").string() + "' '" + (tmp / "de.po").string() + "'";
    // Without msgfmt on the machine, or when it fails, the seed is left out and the run goes on.
    // The quotes in the command keep a temporary path with spaces in one piece.
    if (std::system(command.c_str()) == 0)
        Put("CatalogueLoad", "de.mo", Bytes(tmp / "Quelvor.mo"));
    fs::remove_all(tmp);
}

void WaterCostSeeds()
{
    const fs::path tmp = fs::temp_directory_path() / "make_fuzz_seeds_water";
    fs::create_directories(tmp);
    TvbkWaterPrices prices;
    prices.WaterSupply = 2.5;
    prices.Drainage = 1.75;
    prices.TankBands = {{10.0, 800.0}, {50.0, 650.0}, {0.0, 500.0}};
    SaveWaterPrices((tmp / "prices.ini").string(), prices);
    // The first byte chooses the file: even a price file, odd a year of
    // precipitation.
    Put("WaterCostFiles", "prices.ini", std::string(1, '\0') + Bytes(tmp / "prices.ini"));
    // Every hour is dry except two, one written with a point and one with a comma, so both decimal
    // marks occur in one file. PrecipitationHours fixes the number of lines and must be above 2000
    // for the second index.
    std::vector<std::string> rain(PrecipitationHours, "0");
    rain[100] = "1.5";
    rain[2000] = "0,25";
    WriteTextLines((tmp / "Town.RainWater").string(), rain);
    Put("WaterCostFiles", "Town.RainWater", std::string(1, '\x01') + Bytes(tmp / "Town.RainWater"));
    fs::remove_all(tmp);
}

void PictureSeeds()
{
    const fs::path tmp = fs::temp_directory_path() / "make_fuzz_seeds_pictures";
    fs::create_directories(tmp);
    QImage logo(24, 12, QImage::Format_RGB32);
    logo.fill(0x3366cc);
    // Draws a diagonal: x runs from 0 to 23 and x / 2 from 0 to 11, which just fits the height of
    // 12. Changing the size above means changing this loop with it.
    for (int x = 0; x < 24; ++x)
        logo.setPixel(x, x / 2, 0xffffff);
    for (const auto& [format, extension] : {std::pair{"PNG", "png"}, std::pair{"BMP", "bmp"}}) {
        const fs::path file = tmp / (std::string("logo.") + extension);
        // save() returns false when Qt has no writer for the format, and that picture is then left
        // out.
        if (logo.save(QString::fromStdString(file.string()), format))
            Put("PictureFileLoad", file.filename().string(), Bytes(file));
    }
    fs::remove_all(tmp);
}
#endif

// Takes one argument, the corpus folder, and returns 2 without writing anything when it is not
// given exactly that. An exception from a seed function is not caught, so the seeds written before
// it stay and the later ones are missing.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_fuzz_seeds <corpus folder>\n";
        return 2;
    }
    gRoot = argv[1];
    // Both unit calls come before every seed function, because profiles, compressors and
    // temperatures convert through the unit system. The choice of units is set here and not left
    // to a default, so repeated runs write the same numbers.
    InitUnitSystem();
    SetEuropeanUnits();
    BinaryIniSeeds();
    ProfileSeeds();
    SettingsSeeds();
    CompressorSeeds();
    EnvelopeStoreSeeds();
    WeatherSeeds();
    EpwSeeds();
    BSimSeeds();
    ProjectSeeds();
#ifdef QUELVOR_PLOT_SEEDS
    PlotSeeds();
#endif
    ConditionSetSeeds();
    ProfileTextSeeds();
#ifdef QUELVOR_APP_SEEDS
    AppSeeds();
    CatalogueSeeds();
    WaterCostSeeds();
    PictureSeeds();
#endif
    return 0;
}

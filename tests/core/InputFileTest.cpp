/*
 * Checks that outside files are vetted before their content is used: what kind of entry the path
 * is, how large it is, and whether the content is well formed. The two kinds of failure are
 * reported differently. A path that is no file, is missing or is too large raises an exception
 * whose message names it, whereas a damaged container makes the load return false. Most tests
 * write small files into a temporary folder, run a reader through Refusal to turn an exception
 * into its text, and search that text for the expected parts.
 */
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.GenericProfile.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformIniFiles.h"
#include "Zav.Base.SafeIniFile.h"
#include "CvbkIniFile.h"
#include "Zav.Units.BasicUnits.h"

#include "NonFileInputs.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using testsupport::TempDir;

namespace {

// The loops below cover just the formats in this list, so a new format needs an entry here to be
// checked.
const std::vector<TvbkInputFormat> kFormats = {
    TvbkInputFormat::Database,  TvbkInputFormat::Project,   TvbkInputFormat::WeatherArchive,
    TvbkInputFormat::DecodingFile, TvbkInputFormat::Profile, TvbkInputFormat::BSimFile,
    TvbkInputFormat::Picture,   TvbkInputFormat::Catalogue, TvbkInputFormat::Settings,
    TvbkInputFormat::TextTable, TvbkInputFormat::PlotFile};

void WriteBytes(const std::filesystem::path& File, const std::string& Bytes)
{
    // Binary mode keeps line breaks as given. The temporary stream closes at the end of the
    // statement, so the file is complete when the function returns.
    std::ofstream(File, std::ios::binary) << Bytes;
}

// The message of what Read raises, or "" when it raises nothing.
std::string Refusal(const std::function<void()>& Read)
{
    // Only types derived from std::exception are turned into text. Anything else passes through
    // and fails the calling test.
    try {
        Read();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace

TEST(InputFile, RefusesEachNonFileAndEachOversizedFileByNameAndKind)
{
    TempDir dir;
    for (const auto& input : testsupport::MakeNonFileInputs(dir.path(), "input", ".dat")) {
        // Every input is tried with every format, because the refusal has to come from the path
        // itself and not from the rules of one format. The entry exists, so the message may not
        // claim otherwise; that wording is kept for a missing path, tried last.
        for (TvbkInputFormat format : kFormats) {
            SCOPED_TRACE(input.Kind + " as a " + vbkInputFormatName(format));
            const std::string message = Refusal([&] { vbkOpenInputFile(input.Path, format); });
            EXPECT_NE(message.find(input.Path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(input.Expected), std::string::npos) << message;
            EXPECT_EQ(message.find("does not exist"), std::string::npos) << message;
        }
    }
    const std::string missing = Refusal([&] { vbkOpenInputFile(dir / "none.ini", TvbkInputFormat::Settings); });
    EXPECT_NE(missing.find("does not exist"), std::string::npos) << missing;
}

TEST(InputFile, ReadsAFileUpToItsBoundAndNoMore)
{
    TempDir dir;
    // Taken from the code under test, so the test follows when the bound changes: a file of
    // exactly this size passes, one byte more does not.
    const std::uint64_t bound = vbkInputFileBound(TvbkInputFormat::DecodingFile);
    const std::filesystem::path at = dir / "at.ini";
    const std::filesystem::path above = dir / "above.ini";
    WriteBytes(at, std::string(static_cast<size_t>(bound), 'a'));
    WriteBytes(above, std::string(static_cast<size_t>(bound) + 1, 'a'));
    TvbkInputFile file = vbkOpenInputFile(at, TvbkInputFormat::DecodingFile);
    EXPECT_EQ(file.Size(), bound);
    EXPECT_EQ(file.ReadAll().size(), bound);
    // Caught by its own type instead of through Refusal, because the test also needs Kind().
    // FAIL() is reached only when nothing was raised.
    try {
        vbkOpenInputFile(above, TvbkInputFormat::DecodingFile);
        FAIL() << "a file one byte above the bound is read";
    } catch (const EInputFileError& e) {
        EXPECT_EQ(e.Kind(), EInputFileError::TKind::TooLarge);
        EXPECT_NE(std::string(e.what()).find(std::to_string(bound + 1) + " bytes"), std::string::npos) << e.what();
    }
    // The same file is well inside the bound of a larger format.
    EXPECT_EQ(vbkReadInputFile(above, TvbkInputFormat::Settings).size(), bound + 1);
    // Every bound is far below a gigabyte and above the largest shipped file.
    for (TvbkInputFormat format : kFormats) {
        EXPECT_LT(vbkInputFileBound(format), 1ULL << 30);
        EXPECT_GE(vbkInputFileBound(format), 1ULL << 20);
    }
}

// The core's readers of outside files, each given the four entries that are
// no input: refused with the path and what it is, never read.
TEST(InputFile, TheCoreReadersRefuseWhatIsNoFile)
{
    InitUnitSystem();
    SetEuropeanUnits();
    TempDir dir;
    // Each entry wraps one reader so that the loop can treat them alike. For the three ini classes
    // the constructor does the reading and has to throw. This differs from TvbkIniFile given a
    // regular file with damaged content, which is constructed and sets Error.
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> readers = {
        {"container (database)", [](const std::string& f) { TvbkBinaryIniFile(false).LoadFromFile(f); }},
        {"container (project)",
         [](const std::string& f) { TvbkBinaryIniFile(false).LoadFromFile(f, TvbkInputFormat::Project); }},
        {"text ini", [](const std::string& f) { TvbkMemIniFile ini(f); }},
        {"safe ini", [](const std::string& f) { TvbkSafeIniFile ini(f); }},
        {"crypt ini", [](const std::string& f) { TvbkIniFile ini(f); }},
        {"profile text import",
         [](const std::string& f) { TvbkGenericProfile(TProfileKind::pkCoolingCapacity).ImportFromExcel(f); }},
        {"file bytes", [](const std::string& f) { vbkReadFileBytes(f); }},
    };
    for (const auto& [reader, read] : readers) {
        for (const auto& input : testsupport::MakeNonFileInputs(dir.path(), reader, ".ini")) {
            SCOPED_TRACE(reader + " on " + input.Kind);
            const std::string message = Refusal([&] { read(input.Path.string()); });
            EXPECT_NE(message.find(input.Path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(input.Expected), std::string::npos) << message;
        }
    }
}

TEST(InputFile, AContainerOfZerosOrWithBytesAfterItsLastSectionIsDamaged)
{
    TempDir dir;
    TvbkBinaryIniFile written(false);
    written.WriteString("Systems", "Name", "Pack");
    std::ostringstream out;
    written.SaveToStream(out);
    // The good image from which the damaged ones are made. It is loaded first, so that a later
    // false can be put down to the added bytes.
    const std::string container = out.str();
    WriteBytes(dir / "whole.qvrprj", container);
    WriteBytes(dir / "trailing.qvrprj", container + "garbage");
    // Starts like the empty container of four zero bytes, but 1,048,572 more bytes follow, so it
    // is refused for the same reason as the trailing garbage.
    WriteBytes(dir / "zeros.qvrprj", std::string(1 << 20, '\0'));
    WriteBytes(dir / "four-zeros.qvrprj", std::string(4, '\0'));

    TvbkBinaryIniFile whole(false);
    ASSERT_TRUE(whole.LoadFromFile((dir / "whole.qvrprj").string(), TvbkInputFormat::Project));
    EXPECT_EQ(whole.ReadString("Systems", "Name", ""), "Pack");
    EXPECT_FALSE(TvbkBinaryIniFile(false).LoadFromFile((dir / "trailing.qvrprj").string(), TvbkInputFormat::Project));
    EXPECT_FALSE(TvbkBinaryIniFile(false).LoadFromFile((dir / "zeros.qvrprj").string(), TvbkInputFormat::Project));
    // Four zero bytes are exactly the empty container.
    EXPECT_TRUE(TvbkBinaryIniFile(false).LoadFromFile((dir / "four-zeros.qvrprj").string()));
    // One extra byte is enough, and the stream path applies the same rule as the file path.
    std::istringstream trailing(container + "x");
    EXPECT_FALSE(TvbkBinaryIniFile(false).LoadFromStream(trailing));
}

TEST(InputFile, TheTextIniCheckLooksAtTheFirstBytesOnly)
{
    TempDir dir;
    // A text ini is still one after a long comment block...
    WriteBytes(dir / "text.ini", std::string(";") + std::string(1000, 'c') + "\r\n[General]\r\nCount=1\r\n");
    TvbkBinaryIniFile text(false);
    // The container class takes a text ini too and then answers reads from it; IsTextIni() tells
    // which of the two was loaded.
    ASSERT_TRUE(text.LoadFromFile((dir / "text.ini").string()));
    EXPECT_TRUE(text.IsTextIni());
    EXPECT_EQ(text.ReadInteger("General", "Count", 0), 1);
    // ...but bytes without a line break are not read as one line: 8 MB of
    // "[" is no text ini and no container.
    WriteBytes(dir / "brackets.ini", std::string(8 << 20, '['));
    // A fresh instance, so that IsTextIni() cannot still be true from the load above.
    TvbkBinaryIniFile brackets(false);
    EXPECT_FALSE(brackets.LoadFromFile((dir / "brackets.ini").string()));
    EXPECT_FALSE(brackets.IsTextIni());
}

TEST(InputFile, QuotesAtMostTwoHundredCharacters)
{
    EXPECT_EQ(vbkQuoteExcerpt("short"), "short");
    // The limit is inclusive: 200 characters are quoted whole, and from 201 on the first 200 are
    // followed by three dots.
    EXPECT_EQ(vbkQuoteExcerpt(std::string(200, 'x')), std::string(200, 'x'));
    EXPECT_EQ(vbkQuoteExcerpt(std::string(201, 'x')), std::string(200, 'x') + "...");
    // Never inside a character: 300 degree signs give 200 of them.
    std::string degrees;
    for (int i = 0; i < 300; ++i)
        degrees += "\xC2\xB0";
    // Characters are counted, not bytes. A degree sign takes two bytes in UTF-8, so 200 of them
    // are 400 bytes; a cut after 200 bytes would keep only 100.
    EXPECT_EQ(vbkQuoteExcerpt(degrees), degrees.substr(0, 400) + "...");
}

TEST(InputFile, AProfileImportQuotesAtMostTwoHundredCharactersOfABadLine)
{
    InitUnitSystem();
    SetEuropeanUnits();
    TempDir dir;
    // About a million digits followed by an x, which makes the field no number. The remaining
    // header lines are filled in, so the duration is what the import stumbles over.
    const std::string longField(1 << 20, '7');
    WriteBytes(dir / "long.csv", "Duration =;" + longField + "x;\n" + std::string("Duration unit =;2;\n") +
                                     "Interval =;1;\nInterval unit =;2;\nRelative =;0;\n"
                                     "Constant contribution =;1;\nDimensioning value =;1;\n1\n");
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    const std::string message = Refusal([&] { p.ImportFromExcel((dir / "long.csv").string()); });
    ASSERT_FALSE(message.empty());
    // Leaves room for the path and the wording around the excerpt. The failure output is cut to
    // 300 characters as well, or a broken limit would print the whole field.
    EXPECT_LT(message.size(), 600u) << message.substr(0, 300);
    // The excerpt has to begin with the field. If it began with the line, the 11 characters of
    // "Duration =;" would leave room for only 189 sevens before the dots.
    EXPECT_NE(message.find(std::string(200, '7') + "..."), std::string::npos) << message.substr(0, 300);
    EXPECT_NE(message.find("long.csv"), std::string::npos);
}

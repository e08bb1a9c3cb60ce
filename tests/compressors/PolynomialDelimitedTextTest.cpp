/*
 * Checks the functions that turn delimited text into fields and numbers. DetectDelimiter and
 * DetectQuoteChar choose characters by counting them in a line, SplitDelimitedLine cuts a line
 * with such characters, and ImportFloat converts a single field. The detectors return '\0' when
 * nothing qualifies, and the splitter takes that as no quoting.
 */
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.Polynomial.DelimitedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets the user's decimal separator for one test and restores the
// environment's choice afterwards.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char Separator) { vbkSetUserDecimalSeparator(Separator); }
    ~ScopedDecimalSeparator() { vbkSetUserDecimalSeparator('\0'); }
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;
};

using Fields = std::vector<std::string>;

}  // namespace

TEST(DelimitedTextTest, DelimiterNeedsFiveOccurrencesAndPrefersCommaThenSemicolonThenTab)
{
    EXPECT_EQ(DetectDelimiter("a,b,c,d,e,f"), ',');
    EXPECT_EQ(DetectDelimiter("a,b,c,d,e"), '\0');  // four commas only
    // Semicolon and comma both occur five times here, so the order of preference decides. In the
    // next line a single comma does not qualify, and the semicolon wins.
    EXPECT_EQ(DetectDelimiter("a;b;c;d;e;f,g,h,i,j,k"), ',');
    EXPECT_EQ(DetectDelimiter("a;b;c;d;e;f,g"), ';');
    EXPECT_EQ(DetectDelimiter("a\tb\tc\td\te\tf;g;h"), '\t');
    EXPECT_EQ(DetectDelimiter(""), '\0');
    EXPECT_EQ(CountChar("a;;b;", ';'), 3);
}

TEST(DelimitedTextTest, QuoteCharNeedsTwoOccurrencesAndPrefersTheDoubleQuote)
{
    EXPECT_EQ(DetectQuoteChar("\"a\";'b'"), '"');
    EXPECT_EQ(DetectQuoteChar("\"a;'b'"), '\'');
    EXPECT_EQ(DetectQuoteChar("\"a;'b"), '\0');
}

TEST(DelimitedTextTest, SplitKeepsBlanksAndUnquotesEnclosedFields)
{
    // A quoted field may contain the delimiter, and a doubled quote in it stands for one. Text
    // after the closing quote joins the field, so "ab"cd gives abcd, and an unclosed quote runs to
    // the end of the line. An empty line has no field, but a lone delimiter has two.
    const struct {
        std::string line;
        char quote;
        Fields fields;
    } cases[] = {
        {"a; b ;c", '"', {"a", " b ", "c"}},
        {"a;;", '"', {"a", "", ""}},
        {"", '"', {}},
        {";", '"', {"", ""}},
        {"\"x;y\";z", '"', {"x;y", "z"}},
        {"\"say \"\"hi\"\"\";2", '"', {"say \"hi\"", "2"}},
        {"\"x;y\";z", '\0', {"\"x", "y\"", "z"}},
        {"\"open;rest", '"', {"open;rest"}},
        {"\"ab\"cd;e", '"', {"abcd", "e"}},
        {"'a;b';c", '\'', {"a;b", "c"}},
        {"a\tb", '\0', {"a\tb"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitDelimitedLine(c.line, ';', c.quote), c.fields) << c.line;
    EXPECT_EQ(SplitDelimitedLine("a\tb", '\t', '\0'), (Fields{"a", "b"}));
}

TEST(DelimitedTextTest, ImportFloatTakesBothDecimalSeparatorsUnderEitherLocale)
{
    for (char separator : {'.', ','}) {
        ScopedDecimalSeparator scoped(separator);
        SCOPED_TRACE(std::string("decimal separator ") + separator);
        EXPECT_DOUBLE_EQ(ImportFloat("1,5", 0.0), 1.5);
        EXPECT_DOUBLE_EQ(ImportFloat("1.5", 0.0), 1.5);
        EXPECT_DOUBLE_EQ(ImportFloat("-0,25", 0.0), -0.25);
        EXPECT_DOUBLE_EQ(ImportFloat("12", 0.0), 12.0);
        // A number with both separators is not interpreted under either setting; the default of 7
        // comes back.
        EXPECT_DOUBLE_EQ(ImportFloat("1.234,5", 7.0), 7.0);
        EXPECT_DOUBLE_EQ(ImportFloat("1,234.5", 7.0), 7.0);
        EXPECT_DOUBLE_EQ(ImportFloat("", 0.0), 0.0);
        EXPECT_DOUBLE_EQ(ImportFloat("", 5.0), 5.0);
        EXPECT_DOUBLE_EQ(ImportFloat("abc", 2.0), 2.0);
        EXPECT_DOUBLE_EQ(ImportFloat("2,5e3", 0.0), 2500.0);
    }
}

// A default of -300 marks the number as mandatory. The comparison has a small tolerance: -300 +
// 1e-13 still raises, while -299 is an ordinary default and is returned.
TEST(DelimitedTextTest, ImportFloatRaisesForAMandatoryNumberThatIsNotANumber)
{
    try {
        ImportFloat("n/a", -300.0);
        FAIL() << "no error raised";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Unexpected value");
    }
    EXPECT_THROW(ImportFloat("", -300.0), Exception);
    EXPECT_THROW(ImportFloat("1.234,5", -300.0 + 1e-13), Exception);
    // A number is read whatever the default.
    EXPECT_DOUBLE_EQ(ImportFloat("-300", -300.0), -300.0);
    EXPECT_DOUBLE_EQ(ImportFloat("x", -299.0), -299.0);
}

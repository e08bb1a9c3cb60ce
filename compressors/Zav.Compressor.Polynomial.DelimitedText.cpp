/*
 * Picks the delimiter and quote character of a text by counting characters in one line, cuts lines
 * into fields, and turns field text into numbers. Both detectors return '\0' for none, and the
 * splitter takes that value as its quote argument to mean no quoting. Splitting and number reading
 * are separate steps, so fields stay text until ImportNumber or ImportFloat is called on them.
 */
#include "Zav.Compressor.Polynomial.DelimitedText.h"

#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.SameValue.h"

#include <algorithm>

namespace {

// A delimiter or quote character counts when it occurs at least this often
// in the first line.
constexpr int DelimiterMinCount = 5;
constexpr int QuoteMinCount = 2;

}  // namespace

int CountChar(const std::string& Text, char Ch)
{
    return static_cast<int>(std::count(Text.begin(), Text.end(), Ch));
}

char DetectDelimiter(const std::string& Line)
{
    // The order decides, not the highest count: 5 commas and 20 semicolons give the comma.
    for (char candidate : {',', ';', '\t'})
        if (CountChar(Line, candidate) >= DelimiterMinCount)
            return candidate;
    return '\0';
}

char DetectQuoteChar(const std::string& Line)
{
    for (char candidate : {'"', '\''})
        if (CountChar(Line, candidate) >= QuoteMinCount)
            return candidate;
    return '\0';
}

std::vector<std::string> SplitDelimitedLine(const std::string& Line, char Delimiter, char QuoteChar)
{
    std::vector<std::string> fields;
    if (Line.empty())
        return fields;
    const std::size_t n = Line.size();
    std::size_t i = 0;
    while (true) {
        std::string field;
        if (QuoteChar != '\0' && i < n && Line[i] == QuoteChar) {
            ++i;
            while (i < n) {
                if (Line[i] == QuoteChar) {
                    if (i + 1 < n && Line[i + 1] == QuoteChar) {
                        field += QuoteChar;
                        i += 2;
                        continue;
                    }
                    ++i;  // the closing quote
                    break;
                }
                field += Line[i++];
            }
        }
        while (i < n && Line[i] != Delimiter)
            field += Line[i++];
        // The field is stored before the end test, so "a;" split at ";" stores "a", steps over the
        // delimiter and stores an empty field.
        fields.push_back(std::move(field));
        if (i >= n)
            break;
        ++i;  // the delimiter; a delimiter at the very end gives a last, empty field
    }
    return fields;
}

bool ImportNumber(const std::string& Text, double& Value)
{
    const char decimal = vbkUserFormatSettings().DecimalSeparator;
    std::string text = Text;
    const char other = decimal == '.' ? ',' : '.';
    // One mark is replaced at most: with "." as decimal separator, "1,234,5" becomes "1.234,5" and
    // still holds a comma.
    const std::size_t pos = text.find(other);
    if (pos != std::string::npos)
        text[pos] = decimal;
    return vbkTextToFloat(text, decimal, Value);
}

double ImportFloat(const std::string& Text, double Default)
{
    double value = 0.0;
    if (ImportNumber(Text, value))
        return value;
    if (SameValue(Default, -300.0))
        throw Exception("Unexpected value");
    return Default;
}

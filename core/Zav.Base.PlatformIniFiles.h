// Stands in for the platform's ini file classes: a generic ini interface,
// one text-ini engine (sections and keys compared case-insensitively, order
// preserved, comments kept) and a text ini file that is either held in
// memory and written on request, or written through to disk at every
// change. Also the file-level helpers the ini files share.
#pragma once

#include "Zav.Base.InputFile.h"
#include "Zav.Base.PlatformExceptions.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TvbkStringList;

// A file error of an ini file (a file that cannot be opened, read or
// written). Its message names the file.
class EIniFileError : public EInOutError {
public:
    explicit EIniFileError(const std::string& message) : EInOutError(message) {}
};

// Days since 30 December 1899, the time of day as the fraction.
using TDateTime = double;

// The form under which ini section and key names are compared: ASCII and
// Latin-1 letters folded to lower case.
std::string vbkIniFoldName(std::string_view name);

// Writes a whole file so that the previous content stays until the new one
// is complete: a temporary file beside it is written, flushed to disk and
// renamed over the file. Throws EIniFileError on failure (the temporary file
// is removed again).
void vbkReplaceFileContents(const std::filesystem::path& file, std::string_view bytes);

// The whole file, opened as a file of Format (vbkOpenInputFile); throws
// EIniFileError when it is missing, no regular file, above the format's
// bound or cannot be read.
std::string vbkReadFileBytes(const std::filesystem::path& file,
                             TvbkInputFormat Format = TvbkInputFormat::Settings);

// Text forms of date-time values used by the text ini files:
// "YYYY-MM-DD", "HH:MM:SS" (".zzz" when there are milliseconds) and both
// separated by one blank. The readers accept exactly these forms.
std::string vbkDateToText(TDateTime value);
std::string vbkTimeToText(TDateTime value);
std::string vbkDateTimeToText(TDateTime value);
bool vbkTextToDate(std::string_view text, TDateTime& value);
bool vbkTextToTime(std::string_view text, TDateTime& value);
bool vbkTextToDateTime(std::string_view text, TDateTime& value);

// The generic ini interface: typed reads with defaults and writes by
// section and key. Integers are stored in decimal, booleans as 1 and 0,
// floats with the user's decimal separator.
class TvbkCustomIniFile {
public:
    explicit TvbkCustomIniFile(std::string FileName) : FFileName(std::move(FileName)) {}
    virtual ~TvbkCustomIniFile() = default;
    TvbkCustomIniFile(const TvbkCustomIniFile&) = delete;
    TvbkCustomIniFile& operator=(const TvbkCustomIniFile&) = delete;

    const std::string& FileName() const { return FFileName; }

    virtual std::string ReadString(const std::string& Section, const std::string& Ident,
                                   const std::string& Default) const = 0;
    virtual void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) = 0;
    virtual std::int32_t ReadInteger(const std::string& Section, const std::string& Ident,
                                     std::int32_t Default) const;
    virtual void WriteInteger(const std::string& Section, const std::string& Ident, std::int32_t Value);
    // Reads the integer form: non-zero is true.
    virtual bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;
    virtual void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
    virtual double ReadFloat(const std::string& Section, const std::string& Ident, double Default) const;
    virtual void WriteFloat(const std::string& Section, const std::string& Ident, double Value);
    virtual TDateTime ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default) const;
    virtual TDateTime ReadDateTime(const std::string& Section, const std::string& Ident,
                                   TDateTime Default) const;
    virtual TDateTime ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default) const;
    virtual void WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value);
    virtual void WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value);
    virtual void WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value);

    virtual bool SectionExists(const std::string& Section) const;
    virtual bool ValueExists(const std::string& Section, const std::string& Ident) const;
    // Replace the list's contents with the key names of a section / all
    // section names, in file order.
    virtual void ReadSection(const std::string& Section, TvbkStringList& Strings) const = 0;
    virtual void ReadSections(TvbkStringList& Strings) const = 0;
    virtual void EraseSection(const std::string& Section) = 0;
    virtual void DeleteKey(const std::string& Section, const std::string& Ident) = 0;
    // Writes the file (throws EIniFileError on failure).
    virtual void UpdateFile() = 0;

private:
    std::string FFileName;
};

// The text-ini engine: lines of a text ini file with sections and keys.
// Lines that are neither a section header nor a key (comments, blank lines)
// are kept in place. A section that appears twice is merged into the first;
// of two equal keys the first counts.
class TvbkIniDocument {
public:
    void Parse(std::string_view utf8Text);
    std::string Text() const;  // lines ending in CR LF
    void Clear();

    const std::string* Find(std::string_view Section, std::string_view Key) const;
    void Set(const std::string& Section, const std::string& Key, const std::string& Value);
    bool HasSection(std::string_view Section) const;
    bool EraseSection(std::string_view Section);
    bool DeleteKey(std::string_view Section, std::string_view Key);
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view Section) const;

private:
    struct TLine {
        bool IsKey = false;
        std::string Key;    // key name, or the whole raw line
        std::string Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TLine> Lines;
        std::unordered_map<std::string, size_t> Index;  // folded key -> line
        void Reindex();
    };
    TSection* FindSection(std::string_view Section);
    const TSection* FindSection(std::string_view Section) const;
    void ReindexSections();

    std::vector<std::string> FPreamble;  // lines before the first section
    std::vector<TSection> FSections;
    std::unordered_map<std::string, size_t> FIndex;  // folded name -> section
};

enum class TIniWriteMode { InMemory, WriteThrough };

// A text ini file. It reads the file when created (a missing file is
// empty). InMemory: changes stay in memory until UpdateFile. WriteThrough:
// every change is written to the file at once. The file is stored in
// Windows-1252, or in UTF-8 with a byte-order mark when it was read so or
// holds text that code page cannot represent; saves replace the file only
// with a complete new one.
class TvbkMemIniFile : public TvbkCustomIniFile {
public:
    explicit TvbkMemIniFile(const std::string& FileName, TIniWriteMode Mode = TIniWriteMode::InMemory);

    std::string ReadString(const std::string& Section, const std::string& Ident,
                           const std::string& Default) const override;
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) override;
    bool SectionExists(const std::string& Section) const override;
    bool ValueExists(const std::string& Section, const std::string& Ident) const override;
    void ReadSection(const std::string& Section, TvbkStringList& Strings) const override;
    void ReadSections(TvbkStringList& Strings) const override;
    void EraseSection(const std::string& Section) override;
    void DeleteKey(const std::string& Section, const std::string& Ident) override;
    void UpdateFile() override;

    // Forgets every section (not written before the next change or save).
    void Clear();
    TIniWriteMode WriteMode() const { return FMode; }

private:
    void Changed();

    TvbkIniDocument FDoc;
    TIniWriteMode FMode;
    bool FUtf8 = false;
};

// The typed section-and-key container in which documents are stored, and
// the text ini reader and writer it uses for legacy text files and for the
// text export.
//
// File format (little-endian, no header): uint32 section count; per
// section an int64 name length with the name's bytes (Windows-1252), a
// uint32 item count, and per item its name (as the section's), a uint32
// value size, a type byte (TItemType) and the value bytes. Sections and
// keys keep their insertion order; names compare case-insensitively.
#pragma once

#include "Zav.Base.FontData.h"
#include "Zav.Base.PlatformIniFiles.h"
#include "Zav.Base.StringList.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The type byte of a stored value; the numbers are part of the file format.
enum class TItemType : std::uint8_t {
    itString = 0,     // ANSI text with a terminating NUL
    itInteger = 1,    // int32
    itBoolean = 2,    // one byte, 1 or 0
    itBinary = 3,     // the caller's bytes
    itDate = 4,       // double date-time
    itTime = 5,       // double date-time
    itDateTime = 6,   // double date-time
    itExtended = 7,   // double
    itDouble = 8,     // double
    itSingle = 9,     // float
    itStrList = 10,   // lines with CR LF, ANSI
    itFont = 11,      // font record
};

// Progress events. Sender is the object that raises them.
using TInitShowProgressEvent = std::function<void(const void* Sender, std::int32_t TotalCount)>;
using TOnShowProgressEvent = std::function<void(const void* Sender, std::int32_t Count)>;
using TDetailShowProgressEvent =
    std::function<void(const void* Sender, std::int32_t Count, const std::string& Caption)>;

// A text ini file with a tolerant float reader and the text key forms for
// fonts and string lists. By default every change goes to the file at once;
// in memory mode nothing reaches the disk before UpdateFile.
class TvbkTextIniFile : public TvbkMemIniFile {
public:
    explicit TvbkTextIniFile(const std::string& FileName, TIniWriteMode Mode = TIniWriteMode::WriteThrough)
        : TvbkMemIniFile(FileName, Mode)
    {
    }

    // Every character other than "+", "-", the digits, "E" and "e" becomes
    // "." and the text converts with "." whatever the user's locale: "1,5"
    // reads 1.5. Empty or unreadable values give Default.
    double ReadFloat(const std::string& Section, const std::string& Ident, double Default) const override;

    void ReadFont(const std::string& Section, const std::string& Key, std::string& AName, std::int32_t& ASize,
                  TColor& AColor, TFontStyles& AStyle) const;
    void WriteFont(const std::string& Section, const std::string& Key, const std::string& AName,
                   std::int32_t ASize, TColor AColor, TFontStyles AStyle);
    void ReadStringList(const std::string& Section, const std::string& Key, TvbkStringList& AList) const;
    void WriteStringList(const std::string& Section, const std::string& Key, const TvbkStringList& AList);
};

class TvbkBinaryIniFile {
public:
    // An empty container without a file name; it reads nothing.
    explicit TvbkBinaryIniFile(bool UpdateOnClose, TInitShowProgressEvent OnInitShowLoadProgress = {},
                               TOnShowProgressEvent OnShowLoadProgress = {});
    // The same bound to a file, which the save writes. It does not read it.
    TvbkBinaryIniFile(const std::string& FileName, bool UpdateOnClose,
                      TInitShowProgressEvent OnInitShowLoadProgress = {},
                      TOnShowProgressEvent OnShowLoadProgress = {});
    // With UpdateOnClose, saves unless the content was saved by UpdateFile
    // and not changed since. Never throws; a failed save leaves the previous
    // file in place.
    ~TvbkBinaryIniFile();
    TvbkBinaryIniFile(const TvbkBinaryIniFile&) = delete;
    TvbkBinaryIniFile& operator=(const TvbkBinaryIniFile&) = delete;

    const std::string& FileName() const { return FFileName; }
    bool IsTextIni() const { return FIsTextIni; }

    TInitShowProgressEvent OnInitShowSaveProgress;
    TOnShowProgressEvent OnShowSaveProgress;

    // Binds the container to AFile and loads it. False for a missing or
    // empty file and for a damaged one (what was read until the damage
    // stays). A legacy text ini gives true and is read key by key (below);
    // the file itself stays untouched until the next save. Throws
    // EIniFileError when the file exists but cannot be read, is no regular
    // file or is above the bound of Format (vbkOpenInputFile). Bytes after
    // the last section make the file damaged.
    bool LoadFromFile(const std::string& AFile, TvbkInputFormat Format = TvbkInputFormat::Database);
    // Adds the sections of the stream to the present ones. False for a
    // damaged stream (counts above 100000, names or values that run past
    // its end, bytes after the last section, stream errors, an exception of
    // a progress event).
    bool LoadFromStream(std::istream& AStream);
    // Throws EIniFileError when the stream fails.
    void SaveToStream(std::ostream& AStream);
    // Exports into a text ini file (keeping what the file holds): every
    // value but binary ones, then one comment line per exported value
    // ";Section=Key=Type".
    void SaveToTextIni(const std::string& FileName);
    // Saves to FileName() (nothing without a file name): a part file
    // FileName() + ".part" of an earlier save goes, and the new content
    // replaces the document in one step through the replacing writer
    // (Zav.Base.ReplacingWriter.h), keeping its permissions; a stale
    // ".bak" goes too. After PreventOverwrite the new content is written
    // to the part file instead and the document stays. Throws
    // EIniFileError on failure; the previous document (and part file) is
    // then unchanged and nothing is left beside it.
    void UpdateFile();
    // Keeps the previous file at the save; the new content goes into the
    // ".part" file.
    void PreventOverwrite() { FAllowOverwrite = false; }
    // At the save that replaces the document, the previous document is kept
    // as FileName() + ".bak" (written through the replacing writer before
    // the document is replaced; a backup that cannot be written fails the
    // save, the document unchanged) instead of a stale ".bak" going.
    void KeepBackup() { FKeepBackup = true; }
    void Clear();

    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
    std::int32_t ReadInteger(const std::string& Section, const std::string& Ident, std::int32_t Default);
    void WriteInteger(const std::string& Section, const std::string& Ident, std::int32_t Value);
    bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
    void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
    TDateTime ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default);
    void WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value);
    TDateTime ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default);
    void WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value);
    TDateTime ReadDateTime(const std::string& Section, const std::string& Ident, TDateTime Default);
    void WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value);
    double ReadFloat(const std::string& Section, const std::string& Ident, double Default);
    void WriteFloat(const std::string& Section, const std::string& Ident, double Value);
    double ReadDouble(const std::string& Section, const std::string& Ident, double Default);
    void WriteDouble(const std::string& Section, const std::string& Ident, double Value);
    double ReadExtended(const std::string& Section, const std::string& Ident, double Default);
    void WriteExtended(const std::string& Section, const std::string& Ident, double Value);
    float ReadSingle(const std::string& Section, const std::string& Ident, float Default);
    void WriteSingle(const std::string& Section, const std::string& Ident, float Value);
    // Replaces the list's lines when the value exists and is not empty.
    void ReadStringList(const std::string& Section, const std::string& Ident, TvbkStringList& AList);
    void WriteStringList(const std::string& Section, const std::string& Ident, const TvbkStringList& AList);
    // Sets height, pitch, style, charset, colour and name from the stored
    // record; ASize is never set (the record holds no point size).
    void ReadFont(const std::string& Section, const std::string& Ident, std::string& AName, std::int32_t& ASize,
                  TColor& AColor, TFontStyles& AStyle, std::uint8_t& ACharset, std::int32_t& AHeight,
                  TFontPitch& APitch);
    // Ignores ASize.
    void WriteFont(const std::string& Section, const std::string& Ident, const std::string& AName,
                   std::int32_t ASize, TColor AColor, TFontStyles AStyle, std::uint8_t ACharset,
                   std::int32_t AHeight, TFontPitch APitch);
    void ReadFont(const std::string& Section, const std::string& Ident, TvbkFontData& AFont);
    void WriteFont(const std::string& Section, const std::string& Ident, const TvbkFontData& AFont);
    // Replaces Value with the stored bytes and returns their number; without
    // the key returns 0 and leaves Value alone.
    std::int32_t ReadBinaryStream(const std::string& Section, const std::string& Ident,
                                  std::vector<std::uint8_t>& Value);
    void WriteBinaryStream(const std::string& Section, const std::string& Ident,
                           const std::vector<std::uint8_t>& Value, TItemType ItemType = TItemType::itBinary);
    // Copies at most BufferSize stored bytes into Buffer and returns the
    // number copied (0 without the key).
    std::int32_t ReadData(const std::string& Section, const std::string& Ident, void* Buffer,
                          std::int32_t BufferSize);
    std::int32_t WriteData(const std::string& Section, const std::string& Ident, const void* Buffer,
                           std::int32_t Count);

    // Moves the sections of Other behind the present ones, in their order;
    // the keys of a section this container holds already are written into
    // it as WriteBinaryStream would write them. Other is left empty.
    void AppendSections(TvbkBinaryIniFile&& Other);

    bool SectionExists(const std::string& Section);
    // The binary store only, also for a legacy text file.
    bool ValueExists(const std::string& Section, const std::string& Ident);
    // Append (without clearing) the key names of a section / all section
    // names, in order.
    void ReadSection(const std::string& Section, TvbkStringList& Strings);
    void ReadSections(TvbkStringList& Strings);
    void EraseSection(const std::string& Section);
    void DeleteKey(const std::string& Section, const std::string& Ident);

private:
    struct TItem {
        TItemType FItemType = TItemType::itString;
        std::vector<std::uint8_t> FValue;
    };
    struct TSection {
        std::vector<std::pair<std::string, TItem>> FItems;
        std::unordered_map<std::string, size_t> FIndex;  // folded name -> first item of that name
        void Reindex();
    };

    TSection* FindSection(const std::string& Section);
    TItem* FindItem(const std::string& Section, const std::string& Ident);
    TItem& PrepareWrite(const std::string& Section, const std::string& Ident, TItemType Type, size_t Size);
    void WriteBytes(const std::string& Section, const std::string& Ident, TItemType Type, const void* Bytes,
                    size_t Size);
    void ForgetCurrent();
    void Modified() { FSavedClean = false; }
    bool LoadStreamBody(std::istream& AStream);

    std::string FFileName;
    std::vector<std::pair<std::string, std::unique_ptr<TSection>>> FSections;
    std::unordered_map<std::string, size_t> FSectionIndex;  // folded name -> first section of that name
    std::string FCurrentSectionName;  // folded
    std::int32_t FSectionIndexCur = -1;
    std::string FCurrentItemName;  // folded
    std::int32_t FItemIndex = -1;
    bool FUpdateOnClose;
    bool FAllowOverwrite;
    bool FIsTextIni = false;
    bool FSavedClean = false;
    bool FKeepBackup = false;
    std::unique_ptr<TvbkTextIniFile> FTextIni;
    TInitShowProgressEvent FInitShowLoadProgress;
    TOnShowProgressEvent FShowLoadProgress;
};

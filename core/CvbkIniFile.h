// A settings file with the interface of the settings ini that keeps its
// sections in a binary file of raw items behind a 12-byte header, laid out
// for an enciphered body. A file that is not in that form (an older text
// ini) is used as the plain settings ini on that text.
//
// File format (little-endian): int32 cipher id (-1 or any value up to 0:
// plain body; above 0: the id of the cipher of an enciphered body), 8 bytes
// initialisation vector (zero for a plain body), uint32 section count; per
// section an int64 name length L and L UTF-16 code units, a uint32 item
// count, and per item its name (as the section's), a uint32 value size and
// the value bytes. Values carry no type: the writer decides the bytes.
//
// No cipher is built in: files are always written with a plain body (cipher
// id -1), and a file whose header announces a cipher is not read (it is
// reported by Unreadable and left untouched).
#pragma once

#include "Zav.Base.FontData.h"
#include "Zav.Base.SafeIniFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TvbkStringList;

class TvbkIniFile : public TvbkSafeIniFile {
public:
    // Opens FileName: a missing or empty file gives an empty store in
    // binary form; a file with a plain header is read into the store; a
    // text ini switches to the text form (Error set). A damaged binary file
    // or one with an enciphered body leaves the store empty with Error and
    // Unreadable set. Throws EIniFileError when the file cannot be read.
    explicit TvbkIniFile(const std::string& FileName);
    // Saves (UpdateFile) unless ReadOnly or Error is set. Never throws; a
    // failed save leaves the previous file in place.
    ~TvbkIniFile() override;

    // Encipher the body on saving (true after creation; without a cipher the
    // body is written plain).
    bool Cryptation() const { return FCryptation; }
    void SetCryptation(bool Value) { FCryptation = Value; }
    std::int32_t CipherID() const { return FCipherID; }
    void SetCipherID(std::int32_t Value) { FCipherID = Value; }
    // The pass phrase for a cipher. It starts as DefaultPassword(), a
    // setting of the program (empty unless the program sets it).
    const std::string& Password() const { return FPassword; }
    void SetPassword(const std::string& Value) { FPassword = Value; }
    static std::string DefaultPassword();
    static void SetDefaultPassword(const std::string& Value);
    // Never save on destruction.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    // The file was a damaged binary file or had an enciphered body.
    bool Unreadable() const { return FUnreadable; }
    // The header did not announce a plain binary body; never saved on
    // destruction.
    bool Error = false;

    std::string ReadString(const std::string& Section, const std::string& Ident,
                           const std::string& Default) const override;
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) override;
    std::int32_t ReadInteger(const std::string& Section, const std::string& Ident,
                             std::int32_t Default) const override;
    void WriteInteger(const std::string& Section, const std::string& Ident, std::int32_t Value) override;
    bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const override;
    void WriteBool(const std::string& Section, const std::string& Ident, bool Value) override;
    TDateTime ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default) const override;
    TDateTime ReadDateTime(const std::string& Section, const std::string& Ident,
                           TDateTime Default) const override;
    double ReadFloat(const std::string& Section, const std::string& Ident, double Default) const override;
    TDateTime ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default) const override;
    void WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value) override;
    void WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value) override;
    void WriteFloat(const std::string& Section, const std::string& Ident, double Value) override;
    void WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value) override;
    void ReadSection(const std::string& Section, TvbkStringList& Strings) const override;
    void ReadSections(TvbkStringList& Strings) const override;
    void EraseSection(const std::string& Section) override;
    void DeleteKey(const std::string& Section, const std::string& Ident) override;
    // Binary form: writes the whole file anew through a temporary file and
    // a rename. Text form: writes the text file. Throws EIniFileError.
    void UpdateFile() override;
    void ReadStringList(const std::string& ASection, const std::string& aKey, TvbkStringList& AList) const override;
    void WriteStringList(const std::string& ASection, const std::string& aKey, const TvbkStringList& AList) override;
    bool SectionExists(const std::string& Section) const override;
    // The store only, also in the text form.
    bool ValueExists(const std::string& Section, const std::string& Ident) const override;

    double ReadDouble(const std::string& Section, const std::string& Ident, double Default) const
    {
        return ReadFloat(Section, Ident, Default);
    }
    void WriteDouble(const std::string& Section, const std::string& Ident, double Value)
    {
        WriteFloat(Section, Ident, Value);
    }
    // Extended, single and raw values always use the store.
    double ReadExtended(const std::string& Section, const std::string& Ident, double Default) const;
    void WriteExtended(const std::string& Section, const std::string& Ident, double Value);
    float ReadSingle(const std::string& Section, const std::string& Ident, float Default) const;
    void WriteSingle(const std::string& Section, const std::string& Ident, float Value);
    std::int32_t ReadBinaryStream(const std::string& Section, const std::string& Ident,
                                  std::vector<std::uint8_t>& Value) const;
    void WriteBinaryStream(const std::string& Section, const std::string& Ident,
                           const std::vector<std::uint8_t>& Value);
    // Copies at most BufferSize bytes; returns the number copied.
    std::int32_t ReadData(const std::string& Section, const std::string& Ident, void* Buffer,
                          std::int32_t BufferSize) const;
    std::int32_t WriteData(const std::string& Section, const std::string& Ident, const void* Buffer,
                           std::int32_t Count);

    // Font under key K in the store: K_FCH (charset), K_FCO (colour), K_FH
    // (height), K_FN (name), K_FP (pitch), K_FS (size), K_FB, K_FI, K_FU, K_FO
    // (bold, italic, underline, strike-out), each read with the incoming
    // value as default. In the text form: the settings ini's font keys.
    using TvbkSafeIniFile::ReadFont;
    using TvbkSafeIniFile::WriteFont;
    void ReadFont(const std::string& aSection, const std::string& aKey, std::string& AName, std::int32_t& ASize,
                  TColor& AColor, TFontStyles& AStyle, std::uint8_t& ACharset, std::int32_t& AHeight,
                  TFontPitch& APitch) const;
    void WriteFont(const std::string& aSection, const std::string& aKey, const std::string& AName,
                   std::int32_t ASize, TColor AColor, TFontStyles AStyle, std::uint8_t ACharset,
                   std::int32_t AHeight, TFontPitch APitch);
    void ReadFont(const std::string& aSection, const std::string& aKey, TvbkFontData& AFont) const;
    void WriteFont(const std::string& aSection, const std::string& aKey, const TvbkFontData& AFont);

    // Exports the store into a text ini file, replacing its contents. Items
    // are written by their size: 1 byte as a boolean, 4 as an integer (and
    // Key_float when the bytes read as a single are not tiny), 8 as a float,
    // with Key_str when the bytes read as text are not blank; other sizes
    // as a string list when they hold two lines or more, else as text.
    void SaveToTextIni(const std::string& FileName);

protected:
    virtual std::string StoreReadString(const std::string& Section, const std::string& Ident,
                                        const std::string& Default) const;
    virtual std::int32_t StoreReadInteger(const std::string& Section, const std::string& Ident,
                                          std::int32_t Default) const;
    virtual bool StoreReadBool(const std::string& Section, const std::string& Ident, bool Default) const;
    virtual void StoreReadSection(const std::string& Section, TvbkStringList& Strings) const;

private:
    using TBytes = std::vector<std::uint8_t>;
    struct TSection {
        std::vector<std::pair<std::string, TBytes>> FItems;
        std::unordered_map<std::string, size_t> FIndex;
        void Reindex();
    };

    bool LoadBinary(const std::string& bytes);
    const TSection* FindSection(const std::string& Section) const;
    const TBytes* FindItem(const std::string& Section, const std::string& Ident) const;
    void Put(const std::string& Section, const std::string& Ident, const void* Bytes, size_t Size);
    template <class T>
    bool Get(const std::string& Section, const std::string& Ident, T& Value) const;
    void ForgetCurrent() const;
    std::string Body() const;

    std::vector<std::pair<std::string, std::unique_ptr<TSection>>> FSections;
    std::unordered_map<std::string, size_t> FSectionIndex;
    mutable std::string FCurrentSectionName;
    mutable std::int32_t FSectionIndexCur = -1;
    mutable std::string FCurrentItemName;
    mutable std::int32_t FItemIndex = -1;
    bool FCryptation = true;
    std::int32_t FCipherID = 5;
    std::string FPassword;
    bool FReadOnly = false;
    bool FOldIni = false;
    bool FUnreadable = false;
};

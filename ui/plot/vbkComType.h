// The shared vocabulary of the plot library: its enumerations and small
// records, the header of the plot files, and the persistent typed values
// from which axes, curves, curve labels, free texts and the plot and print
// settings are built.
//
// A value object carries one setting (a number, a length, a text, a colour,
// a font, a line style, a curve-label style) with two flags, Enabled and
// Visible, which the settings dialogs read to decide whether the setting is
// offered for change and whether it is shown. Every value copies itself
// from another value of its class (Assign; another class raises
// EInvalidCast after Enabled and Visible were copied) and stores itself in
// three forms:
// - items of the binary ini container under a section and a key K given by
//   the holder, each under K plus a suffix ("_E", "_V", "_L", ...); a
//   member of a composite uses the composite's key plus its suffix as its
//   own K, so keys nest;
// - the same keys read from the crypt ini file (read only);
// - a fixed little-endian record on a plot file (UvbkUntypedFile.h); a
//   value's record starts with its Enabled and Visible bytes.
// Loads pass the current value as the default, so a missing item leaves the
// field unchanged; a missing "_W" item turns WYSIWYG mode off. A stored
// ordinal outside its type keeps the field, and a font name longer than 31
// bytes in a record reads 31: plot files come from users.
//
// Lengths, line widths and font sizes that follow the drawing scale carry a
// WYSIWYG mode and a scale: while a plot is drawn to match a printed page,
// their scaled readings are multiplied by the scale.
//
// The persistence operations are not virtual: each class has its own, which
// first performs its base class's and then handles its own fields; a holder
// calls the operation of the class it declared.
#pragma once

#include "UvbkPlatformGraphics.h"
#include "UvbkPlatformPrinter.h"

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

class TvbkBinaryIniFile;
class TvbkIniFile;

enum TLessEqGreat : std::uint8_t { legLess, legEqual, legGreater };
enum TSymbol : std::uint8_t {
    sSquare,
    sCircle,
    sTriangle,
    sStar,
    sSquareFilled,
    sCircleFilled,
    sTriangleFilled
};
enum TLabelType : std::uint8_t { ltFixed, ltExponential, ltTimeAxis };
enum TAxisType : std::uint8_t { atLinear, atLog };
enum TUnitType : std::uint8_t { utmm, utPix };
enum TTextFrame : std::uint8_t { tfNone, tfRect, tfCircle };
enum TTextAnchor : std::uint8_t { taScreen, taCoordinates };
enum TTextAlignment : std::uint8_t {
    taNormal,
    taAngular,
    taCenterHorizontal,
    taCenterVertical,
    taNormalRight,
    taCenterVerticalRight
};
enum TCurveLabelType : std::uint8_t { ltNone, ltOnlyText, ltTextValue };
enum TLabelOrientation : std::uint8_t { loVert, loHorz, loAngular };
enum TLabelPos : std::uint8_t { lpInside, lpOutside };
enum TLabelEnd : std::uint8_t { leFirst, leLast, leMiddle };
enum TPointLabelDirection : std::uint8_t {
    pldNorth,
    pldNorthEast,
    pldEast,
    pldSouthEast,
    pldSouth,
    pldSouthWest,
    pldWest,
    pldNorthWest
};
enum TWaterMarkPos : std::uint8_t {
    wmUpLeft,
    wmUpCenter,
    wmUpRight,
    wmLeft,
    wmCenter,
    wmRight,
    wmDownLeft,
    wmDownCenter,
    wmDownRight
};

struct TCoordinateSet {
    double x = 0;
    double y = 0;
};
using PCoordinateSet = TCoordinateSet*;

struct TMeasData {
    TCoordinateSet P1;
    TCoordinateSet P2;
};

// Pixels per millimetre, [0] horizontally, [1] vertically.
using TConvFactor = std::array<double, 2>;

struct TDrawArea {
    std::int32_t DrawAreaVert = 0;  // height in pixels
    std::int32_t DrawAreaHorz = 0;  // width in pixels
    bool operator==(const TDrawArea&) const = default;
};
TDrawArea MakeDrawArea(std::int32_t Vert, std::int32_t Horz);

// The plot-file header: the int32 0x504C5423 (the bytes "#TLP") and the
// int32 format version 1.
inline constexpr std::int32_t PlotFileMagic = 0x504C5423;
void WritePlotFileHeader(std::ostream& F);
// Reads one int32; true (after reading the version, whatever it is) when it
// is the magic number, else false with nothing more read. A file shorter
// than that raises EInOutError.
bool ReadPlotFileHeader(std::istream& F);

// The largest length (millimetres or pixels) or line width a stored plot
// value holds, and the largest scale: beyond, no page holds it and its
// pixels pass the 32-bit integers, so a file record beyond them is damaged.
inline constexpr double MaxStoredLength = 10000;
inline constexpr double MaxStoredScale = 100;
// Raises EInOutError ("Damaged plot record: " What ...) unless |V| <= Limit.
void vbkRequireWithin(double V, double Limit, const char* What);

class TvbkDialogValue {
public:
    virtual ~TvbkDialogValue() = default;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }

    // Copies Enabled and Visible; the classes then copy their fields.
    virtual void Assign(const TvbkDialogValue& Source);

    void SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

protected:
    // Raises EInvalidCast naming both classes.
    [[noreturn]] void InvalidCast(const TvbkDialogValue& Source) const;

    bool FEnabled = true;
    bool FVisible = true;
};

class TvbkInteger : public TvbkDialogValue {
public:
    TvbkInteger() = default;
    explicit TvbkInteger(std::int32_t AValue) : FValue(AValue) {}

    std::int32_t IntValue() const { return FValue; }
    void SetIntValue(std::int32_t AValue) { FValue = AValue; }
    // The scaled reading: trunc(value * scale) in WYSIWYG mode, else the
    // value. Writing stores the number given.
    std::int32_t Value() const;
    void SetValue(std::int32_t AValue) { FValue = AValue; }
    // Carried by the ini and file forms only.
    std::int32_t DefValue() const { return FDefValue; }
    void SetDefValue(std::int32_t AValue) { FDefValue = AValue; }
    double Scale() const { return FScale; }
    void SetScale(double AScale) { FScale = AScale; }
    bool WysiwygMode() const { return FWysiwygMode; }
    void SetWysiwygMode(bool AMode) { FWysiwygMode = AMode; }

    void Assign(const TvbkDialogValue& Source) override;
    void SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    std::int32_t FValue = 0;
    std::int32_t FDefValue = 0;
    double FScale = 1.0;
    bool FWysiwygMode = false;
};

// A length in millimetres or pixels.
class TvbkUnitValue : public TvbkDialogValue {
public:
    TvbkUnitValue() = default;
    TvbkUnitValue(std::int32_t AValue, TUnitType AUnit) : FValue(AValue), FUnitType(AUnit) {}

    std::int32_t UnitValue() const { return FValue; }
    void SetUnitValue(std::int32_t AValue) { FValue = AValue; }
    TUnitType UnitType() const { return FUnitType; }
    void SetUnitType(TUnitType AUnit) { FUnitType = AUnit; }
    // rnd(value * scale) in WYSIWYG mode, else the value.
    std::int32_t Value() const;
    void SetValue(std::int32_t AValue) { FValue = AValue; }
    // Pixels at Factor pixels per millimetre: rnd(v) for pixels, rnd(Factor
    // * v) for millimetres, v the value (scaled in WYSIWYG mode).
    std::int32_t ValuePix(double Factor) const;
    // Millimetres: rnd(value / Factor) for pixels, the value for
    // millimetres; the scale does not enter.
    std::int32_t Valuemm(double Factor) const;
    double Scale() const { return FScale; }
    void SetScale(double AScale) { FScale = AScale; }
    bool WysiwygMode() const { return FWysiwygMode; }
    void SetWysiwygMode(bool AMode) { FWysiwygMode = AMode; }

    void Assign(const TvbkDialogValue& Source) override;
    void SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    std::int32_t FValue = 0;
    TUnitType FUnitType = utmm;
    double FScale = 1.0;
    bool FWysiwygMode = false;
};

class TvbkDouble : public TvbkDialogValue {
public:
    TvbkDouble() = default;
    explicit TvbkDouble(double AValue) : FValue(AValue) {}
    double Value() const { return FValue; }
    void SetValue(double AValue) { FValue = AValue; }

    void Assign(const TvbkDialogValue& Source) override;
    void SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    double FValue = 0.0;
};

class TvbkString : public TvbkDialogValue {
public:
    TvbkString() = default;
    explicit TvbkString(std::string AValue) : FValue(std::move(AValue)) {}
    const std::string& Value() const { return FValue; }
    void SetValue(const std::string& AValue) { FValue = AValue; }

    void Assign(const TvbkDialogValue& Source) override;
    void SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    std::string FValue;
};

class TvbkBoolean : public TvbkDialogValue {
public:
    TvbkBoolean() = default;
    explicit TvbkBoolean(bool AValue) : FValue(AValue) {}
    bool Value() const { return FValue; }
    void SetValue(bool AValue) { FValue = AValue; }

    void Assign(const TvbkDialogValue& Source) override;
    void SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    bool FValue = false;
};

class TDvbkColor : public TvbkDialogValue {
public:
    TDvbkColor() = default;
    explicit TDvbkColor(TColor AValue) : FValue(AValue) {}
    TColor Value() const { return FValue; }
    void SetValue(TColor AValue) { FValue = AValue; }

    void Assign(const TvbkDialogValue& Source) override;
    void SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    TColor FValue = clBlack;
};

// The values of one enumeration: ini item K + suffix (an integer ordinal),
// record one ordinal byte. TSelf is the value class (an Assign from any
// other class raises).
template <class TSelf, class TEnum, int Count>
class TDvbkEnumValue : public TvbkDialogValue {
public:
    TEnum Value() const { return FValue; }
    virtual void SetValue(TEnum AValue) { FValue = AValue; }

    void Assign(const TvbkDialogValue& Source) override;
    void SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

protected:
    explicit TDvbkEnumValue(TEnum ADefault, const char* ASuffix = "_L") : FValue(ADefault), FSuffix(ASuffix) {}
    // A loaded or copied value: stored directly (the printer orientation
    // passes it through its setter).
    virtual void TakeValue(TEnum AValue) { FValue = AValue; }
    // A stored ordinal: taken when it names a member, else the field stays.
    void TakeOrdinal(std::int64_t Ordinal);

    TEnum FValue;
    const char* FSuffix;
};

class TDvbkPenStyle : public TDvbkEnumValue<TDvbkPenStyle, TPenStyle, PenStyleCount> {
public:
    TDvbkPenStyle() : TDvbkEnumValue(psSolid) {}
};
class TDvbkLabelType : public TDvbkEnumValue<TDvbkLabelType, TLabelType, 3> {
public:
    TDvbkLabelType() : TDvbkEnumValue(ltFixed) {}
};
// Its ini item is K + "_PD".
class TDPointLabelDirection : public TDvbkEnumValue<TDPointLabelDirection, TPointLabelDirection, 8> {
public:
    TDPointLabelDirection() : TDvbkEnumValue(pldNorth, "_PD") {}
};
class TDvbkAxisType : public TDvbkEnumValue<TDvbkAxisType, TAxisType, 2> {
public:
    TDvbkAxisType() : TDvbkEnumValue(atLinear) {}
};
class TDvbkTextAnchor : public TDvbkEnumValue<TDvbkTextAnchor, TTextAnchor, 2> {
public:
    TDvbkTextAnchor() : TDvbkEnumValue(taScreen) {}
};
class TDvbkCurveLabelType : public TDvbkEnumValue<TDvbkCurveLabelType, TCurveLabelType, 3> {
public:
    TDvbkCurveLabelType() : TDvbkEnumValue(ltNone) {}
};
class TDvbkLabelPos : public TDvbkEnumValue<TDvbkLabelPos, TLabelPos, 2> {
public:
    TDvbkLabelPos() : TDvbkEnumValue(lpInside) {}
};
class TDvbkLabelEnd : public TDvbkEnumValue<TDvbkLabelEnd, TLabelEnd, 3> {
public:
    TDvbkLabelEnd() : TDvbkEnumValue(leFirst) {}
};
class TDvbkLabelOrientation : public TDvbkEnumValue<TDvbkLabelOrientation, TLabelOrientation, 3> {
public:
    TDvbkLabelOrientation() : TDvbkEnumValue(loVert) {}
};

// The paper orientation. Its setter (used by Assign and the three loads)
// stores the value and, when the system lists a printer that supports
// orientation, gives it to that printer; without one the value is kept
// all the same, so a stored landscape setting survives a save.
class TDvbkPrinterOrientation
    : public TDvbkEnumValue<TDvbkPrinterOrientation, TPrinterOrientation, 2> {
public:
    TDvbkPrinterOrientation() : TDvbkEnumValue(poPortrait) {}
    void SetValue(TPrinterOrientation AValue) override;

protected:
    void TakeValue(TPrinterOrientation AValue) override { SetValue(AValue); }
};

// A font: name "Times New Roman", 10 points; its ini form is one font item
// under K itself, then "_S" and "_W". Size and height are kept consistent
// at 96 pixels per inch (a height of -13 is 10 points).
class TDvbkFont : public TvbkDialogValue {
public:
    TDvbkFont();
    const TvbkFontData& Value() const { return FValue; }
    // Copies the font given.
    void SetValue(const TvbkFontData& AValue) { FValue = AValue; }
    double Scale() const { return FScale; }
    void SetScale(double AScale) { FScale = AScale; }
    bool WysiwygMode() const { return FWysiwygMode; }
    void SetWysiwygMode(bool AMode) { FWysiwygMode = AMode; }
    // The canvas takes the font; in WYSIWYG mode at trunc(size * scale).
    void SetFont(TvbkCanvas& ACanvas) const;

    void Assign(const TvbkDialogValue& Source) override;
    void SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini);
    // Name in 32 bytes (length byte, at most 31 bytes Windows-1252, zeros),
    // colour, size, style, scale, WYSIWYG mode.
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    // Name, size, colour, style, character set, height and pitch as a font
    // item gives them, in that order: the height decides the size.
    void ApplyLoaded(const TvbkFontData& Loaded);

    TvbkFontData FValue;
    double FScale = 1.0;
    bool FWysiwygMode = false;
};

// The pen and point symbols of a curve.
class TvbkLineStyle : public TvbkDialogValue {
public:
    TvbkLineStyle();

    // Pen width in pixels.
    const TvbkInteger& Width() const { return FWidth; }
    TvbkInteger& Width() { return FWidth; }
    void SetWidth(const TvbkInteger& AValue) { FWidth.Assign(AValue); }
    const TDvbkColor& Color() const { return FColor; }
    TDvbkColor& Color() { return FColor; }
    void SetColor(const TDvbkColor& AValue) { FColor.Assign(AValue); }
    const TDvbkPenStyle& PenStyle() const { return FPenStyle; }
    TDvbkPenStyle& PenStyle() { return FPenStyle; }
    void SetPenStyle(const TDvbkPenStyle& AValue) { FPenStyle.Assign(AValue); }
    // Lines between the points are drawn.
    const TvbkBoolean& LineDraw() const { return FLineDraw; }
    TvbkBoolean& LineDraw() { return FLineDraw; }
    void SetLineDraw(const TvbkBoolean& AValue) { FLineDraw.Assign(AValue); }
    // The draw flag of a curve.
    const TvbkBoolean& ShouldDraw() const { return FShouldDraw; }
    TvbkBoolean& ShouldDraw() { return FShouldDraw; }
    void SetShouldDraw(const TvbkBoolean& AValue) { FShouldDraw.Assign(AValue); }
    // Point symbols are drawn.
    const TvbkBoolean& PointsDraw() const { return FPointsDraw; }
    TvbkBoolean& PointsDraw() { return FPointsDraw; }
    void SetPointsDraw(const TvbkBoolean& AValue) { FPointsDraw.Assign(AValue); }
    // Symbol size (2 mm).
    const TvbkUnitValue& PointsSize() const { return FPointsSize; }
    TvbkUnitValue& PointsSize() { return FPointsSize; }
    void SetPointsSize(const TvbkUnitValue& AValue) { FPointsSize.Assign(AValue); }
    TSymbol Symbol() const { return FSymbol; }
    void SetSymbol(TSymbol AValue) { FSymbol = AValue; }
    // Spacing of the point symbols.
    const TvbkInteger& PointsFrequency() const { return FPointsFrequency; }
    TvbkInteger& PointsFrequency() { return FPointsFrequency; }
    void SetPointsFrequency(const TvbkInteger& AValue) { FPointsFrequency.Assign(AValue); }
    // Width added to the pen of a labelled curve.
    const TvbkInteger& LabeledAddWidth() const { return FLabeledAddWidth; }
    TvbkInteger& LabeledAddWidth() { return FLabeledAddWidth; }
    void SetLabeledAddWidth(const TvbkInteger& AValue) { FLabeledAddWidth.Assign(AValue); }

    // Pen colour, width (plus the labelled width when IsLabeled) and style.
    void SetStyle(TvbkCanvas& ACanvas, bool IsLabeled) const;
    // The mode, or the scale, of Width and PointsSize only.
    void SetWysiwygMode(bool AMode);
    void SetScale(double AScale);

    void Assign(const TvbkDialogValue& Source) override;
    void SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    TvbkInteger FWidth{1};
    TDvbkColor FColor{clBlack};
    TDvbkPenStyle FPenStyle;
    TvbkBoolean FLineDraw{true};
    TvbkBoolean FShouldDraw{true};
    TvbkBoolean FPointsDraw{false};
    TvbkUnitValue FPointsSize{2, utmm};
    TSymbol FSymbol = sSquare;
    TvbkInteger FPointsFrequency{1};
    TvbkInteger FLabeledAddWidth{0};
};

// The label style of a curve. It has no Enabled and Visible of its own.
class TvbkCurveLabel {
public:
    TvbkCurveLabel();

    const TDvbkFont& LabelFont() const { return FLabelFont; }
    TDvbkFont& LabelFont() { return FLabelFont; }
    void SetLabelFont(const TDvbkFont& AValue) { FLabelFont.Assign(AValue); }
    // Significant digits of the number.
    const TvbkInteger& LabelLength() const { return FLabelLength; }
    TvbkInteger& LabelLength() { return FLabelLength; }
    void SetLabelLength(const TvbkInteger& AValue) { FLabelLength.Assign(AValue); }
    const TvbkInteger& LabelDecimals() const { return FLabelDecimals; }
    TvbkInteger& LabelDecimals() { return FLabelDecimals; }
    void SetLabelDecimals(const TvbkInteger& AValue) { FLabelDecimals.Assign(AValue); }
    const TvbkString& LabelTextFront() const { return FLabelTextFront; }
    TvbkString& LabelTextFront() { return FLabelTextFront; }
    void SetLabelTextFront(const TvbkString& AValue) { FLabelTextFront.Assign(AValue); }
    const TvbkString& LabelTextBack() const { return FLabelTextBack; }
    TvbkString& LabelTextBack() { return FLabelTextBack; }
    void SetLabelTextBack(const TvbkString& AValue) { FLabelTextBack.Assign(AValue); }
    const TvbkDouble& LabelValue() const { return FLabelValue; }
    TvbkDouble& LabelValue() { return FLabelValue; }
    void SetLabelValue(const TvbkDouble& AValue) { FLabelValue.Assign(AValue); }
    const TDvbkCurveLabelType& LabelType() const { return FLabelType; }
    TDvbkCurveLabelType& LabelType() { return FLabelType; }
    void SetLabelType(const TDvbkCurveLabelType& AValue) { FLabelType.Assign(AValue); }
    // Position and end: a label in the middle of a curve always lies inside,
    // so either setter then forces lpInside (a load keeps what is stored).
    const TDvbkLabelPos& LabelPos() const { return FLabelPos; }
    void SetLabelPos(const TDvbkLabelPos& AValue);
    const TDvbkLabelEnd& LabelEnd() const { return FLabelEnd; }
    void SetLabelEnd(const TDvbkLabelEnd& AValue);
    const TDvbkLabelOrientation& LabelOrientation() const { return FLabelOrientation; }
    TDvbkLabelOrientation& LabelOrientation() { return FLabelOrientation; }
    void SetLabelOrientation(const TDvbkLabelOrientation& AValue) { FLabelOrientation.Assign(AValue); }
    const TvbkUnitValue& TickLength() const { return FTickLength; }
    TvbkUnitValue& TickLength() { return FTickLength; }
    void SetTickLength(const TvbkUnitValue& AValue) { FTickLength.Assign(AValue); }
    const TvbkUnitValue& TickSpace() const { return FTickSpace; }
    TvbkUnitValue& TickSpace() { return FTickSpace; }
    void SetTickSpace(const TvbkUnitValue& AValue) { FTickSpace.Assign(AValue); }
    const TvbkBoolean& TextInvisible() const { return FTextInvisible; }
    TvbkBoolean& TextInvisible() { return FTextInvisible; }
    void SetTextInvisible(const TvbkBoolean& AValue) { FTextInvisible.Assign(AValue); }

    // ltTextValue: front text, the value in fixed notation (LabelLength
    // significant digits, below 2 counting as 2, LabelDecimals decimals,
    // exponent notation when the integer part needs more digits; the user's
    // decimal separator), back text. The other types: the front text alone.
    std::string OutText() const;

    // The mode, or the scale, of LabelFont, TickLength and TickSpace.
    void SetWysiwygMode(bool AMode);
    void SetScale(double AScale);

    void Assign(const TvbkCurveLabel& Source);
    void SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const;
    void LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini);
    void LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

private:
    void KeepMiddleInside();

    TDvbkFont FLabelFont;
    TvbkInteger FLabelLength{0};
    TvbkInteger FLabelDecimals{0};
    TvbkString FLabelTextFront;
    TvbkString FLabelTextBack;
    TvbkDouble FLabelValue{0.0};
    TDvbkCurveLabelType FLabelType;
    TDvbkLabelPos FLabelPos;
    TDvbkLabelEnd FLabelEnd;
    TDvbkLabelOrientation FLabelOrientation;
    TvbkUnitValue FTickLength{8, utPix};
    TvbkUnitValue FTickSpace{0, utPix};
    TvbkBoolean FTextInvisible{false};
};

/*
 * Holds the settings of a plot as typed values: a number, a length with its unit, a text, a
 * colour, a font or an enumeration, each with an enabled and a visible flag. A value is copied
 * with Assign, stored in and read from a binary ini file or a plot stream, and can also be read
 * from a TvbkIniFile. TvbkLineStyle and TvbkCurveLabel are built from such values and forward
 * these calls to their members. Ini entries are found by key suffixes, whereas the stream has no
 * keys, so each LoadFromFile must read in exactly the order in which its SaveToFile writes.
 * Lengths, widths and fonts also carry a scale that counts only while their wysiwyg mode is on.
 */
#include "vbkComType.h"

#include "CvbkIniFile.h"
#include "CvbkNumInpCore.h"
#include "UvbkUntypedFile.h"
#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.StringUtils.h"
#include "vbkMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

// The vertical extent comes first, the reverse of the usual width-then-height order.
TDrawArea MakeDrawArea(std::int32_t Vert, std::int32_t Horz)
{
    TDrawArea a;
    a.DrawAreaVert = Vert;
    a.DrawAreaHorz = Horz;
    return a;
}

// Two integers open a plot stream: the magic number, then the format version, which is written as
// 1.
void WritePlotFileHeader(std::ostream& F)
{
    vbkWriteI32(F, PlotFileMagic);
    vbkWriteI32(F, 1);
}

// On success the stream stands just after both header integers, ready for the first record. On a
// wrong magic number only that first integer has been consumed, so a caller that wants to try
// another format has to rewind.
bool ReadPlotFileHeader(std::istream& F)
{
    if (vbkReadI32(F) != PlotFileMagic) {
        return false;
    }
    vbkReadI32(F);  // the format version: every version is read
    return true;
}

// Accepts -Limit to Limit, both ends included. With a Limit of 100, -100 passes and 100.5 throws.
// What goes into the message, so it should read as a noun phrase.
void vbkRequireWithin(double V, double Limit, const char* What)
{
    // The test is negated so that a NaN is refused too: every comparison with NaN is false, so
    // fabs(V) > Limit would let it through.
    if (!(std::fabs(V) <= Limit)) {
        throw EInOutError(std::string("Damaged plot record: ") + What + " is beyond what a page holds");
    }
}

// --- TvbkDialogValue ---------------------------------------------------------

void TvbkDialogValue::Assign(const TvbkDialogValue& Source)
{
    FEnabled = Source.FEnabled;
    FVisible = Source.FVisible;
}

// Reports the dynamic types of both objects, since typeid looks through a reference to a
// polymorphic class. It must not return: the Assign methods dereference their cast pointer right
// after the call.
void TvbkDialogValue::InvalidCast(const TvbkDialogValue& Source) const
{
    throw EInvalidCast(std::string("Cannot assign a ") + typeid(Source).name() + " to a " + typeid(*this).name());
}

// The flags take the caller's key plus a suffix, so the key Axis gives Axis_E and Axis_V. A
// derived class that stores more under the same key must avoid these two suffixes.
void TvbkDialogValue::SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const
{
    Ini.WriteBool(Section, Key + "_E", FEnabled);
    Ini.WriteBool(Section, Key + "_V", FVisible);
}

// The current flags are passed as the fallback, so the state before loading serves as the default
// for an entry that is absent.
void TvbkDialogValue::LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini)
{
    FEnabled = Ini.ReadBool(Section, Key + "_E", FEnabled);
    FVisible = Ini.ReadBool(Section, Key + "_V", FVisible);
}

// Reads the same keys as LoadFromIni, from the other ini class. This direction has no saving
// counterpart here, so a new key has to be added to SaveToIni and to both readers.
void TvbkDialogValue::LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini)
{
    FEnabled = Ini.ReadBool(Section, Key + "_E", FEnabled);
    FVisible = Ini.ReadBool(Section, Key + "_V", FVisible);
}

// The two flags lead the record of each derived value, because the derived SaveToFile methods call
// this before they write their own fields.
void TvbkDialogValue::SaveToFile(std::ostream& F) const
{
    vbkWriteBool(F, FEnabled);
    vbkWriteBool(F, FVisible);
}

void TvbkDialogValue::LoadFromFile(std::istream& F)
{
    FEnabled = vbkReadBool(F);
    FVisible = vbkReadBool(F);
}

// --- TvbkInteger ---------------------------------------------------------------

std::int32_t TvbkInteger::Value() const
{
    // The scaled value is cut towards zero, not rounded: 7 at a scale of 1.5 gives 10.5 and so 10.
    // TvbkUnitValue rounds instead. With the mode off, FScale is kept but has no effect.
    return FWysiwygMode ? Trunc(FValue * FScale) : FValue;
}

// The source must be a TvbkInteger as well; another value class throws instead of being converted.
// FDefValue is not copied, so the target keeps its own default.
void TvbkInteger::Assign(const TvbkDialogValue& Source)
{
    TvbkDialogValue::Assign(Source);
    const auto* s = dynamic_cast<const TvbkInteger*>(&Source);
    if (s == nullptr) {
        InvalidCast(Source);
    }
    FValue = s->FValue;
    FWysiwygMode = s->FWysiwygMode;
    FScale = s->FScale;
}

void TvbkInteger::SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const
{
    TvbkDialogValue::SaveToIni(Section, Key, Ini);
    Ini.WriteInteger(Section, Key + "_L", FValue);
    Ini.WriteInteger(Section, Key + "_D", FDefValue);
    Ini.WriteFloat(Section, Key + "_S", FScale);
    Ini.WriteBool(Section, Key + "_W", FWysiwygMode);
}

void TvbkInteger::LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini)
{
    TvbkDialogValue::LoadFromIni(Section, Key, Ini);
    FValue = Ini.ReadInteger(Section, Key + "_L", FValue);
    FDefValue = Ini.ReadInteger(Section, Key + "_D", FDefValue);
    FScale = Ini.ReadFloat(Section, Key + "_S", FScale);
    // The fallback here is false, not the current mode as for the other fields: an entry without a
    // stored mode switches scaling off.
    FWysiwygMode = Ini.ReadBool(Section, Key + "_W", false);
}

// Mirrors LoadFromIni key for key, including the false fallback for the mode, so the two need to
// be changed together.
void TvbkInteger::LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini)
{
    TvbkDialogValue::LoadFromIniCrypt(Section, Key, Ini);
    FValue = Ini.ReadInteger(Section, Key + "_L", FValue);
    FDefValue = Ini.ReadInteger(Section, Key + "_D", FDefValue);
    FScale = Ini.ReadFloat(Section, Key + "_S", FScale);
    FWysiwygMode = Ini.ReadBool(Section, Key + "_W", false);
}

// The stream order is flags, value, default, scale, mode. Adding or moving a field changes the
// file format and shifts whatever follows it in the stream.
void TvbkInteger::SaveToFile(std::ostream& F) const
{
    TvbkDialogValue::SaveToFile(F);
    vbkWriteI32(F, FValue);
    vbkWriteI32(F, FDefValue);
    vbkWriteF64(F, FScale);
    vbkWriteBool(F, FWysiwygMode);
}

// Applies no limits of its own. An owner that needs them checks after loading, as
// TvbkLineStyle::LoadFromFile does for its widths.
void TvbkInteger::LoadFromFile(std::istream& F)
{
    TvbkDialogValue::LoadFromFile(F);
    FValue = vbkReadI32(F);
    FDefValue = vbkReadI32(F);
    FScale = vbkReadF64(F);
    FWysiwygMode = vbkReadBool(F);
}

// --- TvbkUnitValue -------------------------------------------------------------

namespace {

// A stored unit ordinal: kept when it names a unit.
void TakeUnit(TUnitType& Field, std::int64_t Ordinal)
{
    // The ordinal is compared while it is still a plain integer, so an unknown number never
    // becomes a TUnitType. In that case the field keeps its former unit and no error is raised.
    if (Ordinal == utmm || Ordinal == utPix) {
        Field = static_cast<TUnitType>(Ordinal);
    }
}

}  // namespace

// The result is in the stored unit, whichever that is. Halves go to the even neighbour: 5 at a
// scale of 0.5 gives 2.5 and so 2, while 7 gives 3.5 and so 4.
std::int32_t TvbkUnitValue::Value() const
{
    return FWysiwygMode ? RoundHalfEven(FValue * FScale) : FValue;
}

// Factor is the number of pixels per millimetre and is used only for lengths not stored in pixels.
// The product is rounded once, at the end: 5 mm at a scale of 0.5 and a factor of 3 gives 7.5 and
// so 8. Starting from Value() would round 2.5 to 2 first and end at 6.
std::int32_t TvbkUnitValue::ValuePix(double Factor) const
{
    const double v = FWysiwygMode ? FValue * FScale : FValue;
    return FUnitType == utPix ? RoundHalfEven(v) : RoundHalfEven(Factor * v);
}

// The reverse conversion, with the same pixels-per-millimetre factor: 100 pixels at a factor of 4
// are 25 mm. It starts from the stored value, without the wysiwyg scale. Factor must not be zero
// when the unit is utPix, since it is the divisor.
std::int32_t TvbkUnitValue::Valuemm(double Factor) const
{
    return FUnitType == utPix ? RoundHalfEven(FValue / Factor) : FValue;
}

// The unit travels with the number, which has no meaning without it; mode and scale follow so that
// the copy yields the same results.
void TvbkUnitValue::Assign(const TvbkDialogValue& Source)
{
    TvbkDialogValue::Assign(Source);
    const auto* s = dynamic_cast<const TvbkUnitValue*>(&Source);
    if (s == nullptr) {
        InvalidCast(Source);
    }
    FValue = s->FValue;
    FUnitType = s->FUnitType;
    FWysiwygMode = s->FWysiwygMode;
    FScale = s->FScale;
}

void TvbkUnitValue::SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const
{
    TvbkDialogValue::SaveToIni(Section, Key, Ini);
    Ini.WriteInteger(Section, Key + "_L", FValue);
    Ini.WriteInteger(Section, Key + "_U", FUnitType);
    Ini.WriteFloat(Section, Key + "_S", FScale);
    Ini.WriteBool(Section, Key + "_W", FWysiwygMode);
}

void TvbkUnitValue::LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini)
{
    TvbkDialogValue::LoadFromIni(Section, Key, Ini);
    FValue = Ini.ReadInteger(Section, Key + "_L", FValue);
    // The current unit is the fallback, and TakeUnit also leaves it in place when the stored
    // number names no unit.
    TakeUnit(FUnitType, Ini.ReadInteger(Section, Key + "_U", FUnitType));
    FScale = Ini.ReadFloat(Section, Key + "_S", FScale);
    FWysiwygMode = Ini.ReadBool(Section, Key + "_W", false);
}

void TvbkUnitValue::LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini)
{
    TvbkDialogValue::LoadFromIniCrypt(Section, Key, Ini);
    FValue = Ini.ReadInteger(Section, Key + "_L", FValue);
    TakeUnit(FUnitType, Ini.ReadInteger(Section, Key + "_U", FUnitType));
    FScale = Ini.ReadFloat(Section, Key + "_S", FScale);
    FWysiwygMode = Ini.ReadBool(Section, Key + "_W", false);
}

// The unit takes a single byte between the value and the scale, though the ini form stores it as
// an integer.
void TvbkUnitValue::SaveToFile(std::ostream& F) const
{
    TvbkDialogValue::SaveToFile(F);
    vbkWriteI32(F, FValue);
    vbkWriteU8(F, FUnitType);
    vbkWriteF64(F, FScale);
    vbkWriteBool(F, FWysiwygMode);
}

void TvbkUnitValue::LoadFromFile(std::istream& F)
{
    TvbkDialogValue::LoadFromFile(F);
    FValue = vbkReadI32(F);
    TakeUnit(FUnitType, vbkReadU8(F));
    FScale = vbkReadF64(F);
    FWysiwygMode = vbkReadBool(F);
    // The checks come after the whole record has been read. If one throws, the fields already hold
    // the refused numbers, so the object should not be used further without another load or
    // Assign.
    vbkRequireWithin(FValue, MaxStoredLength, "a length");
    // The scale has its own limit because Value() and ValuePix() multiply it with the length and
    // turn the product into an integer.
    vbkRequireWithin(FScale, MaxStoredScale, "a length's scale");
}

// --- TvbkDouble, TvbkString, TvbkBoolean, TDvbkColor -----------------------------

#define VBK_ASSIGN_FIELD(Class)                            \
    void Class::Assign(const TvbkDialogValue& Source)      \
    {                                                      \
        TvbkDialogValue::Assign(Source);                   \
        const auto* s = dynamic_cast<const Class*>(&Source); \
        if (s == nullptr) {                                \
            InvalidCast(Source);                           \
        }                                                  \
        FValue = s->FValue;                                \
    }

// Each line expands to an Assign that accepts only a source of the same class or one derived from
// it. There is no conversion between them: a TvbkBoolean given to a TvbkDouble ends in
// InvalidCast.
VBK_ASSIGN_FIELD(TvbkDouble)
VBK_ASSIGN_FIELD(TvbkString)
VBK_ASSIGN_FIELD(TvbkBoolean)
VBK_ASSIGN_FIELD(TDvbkColor)
#undef VBK_ASSIGN_FIELD

void TvbkDouble::SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const
{
    // The payload goes under _L here and in the string, boolean and colour classes, as it does for
    // integers and lengths. The key therefore does not tell the type, and the reader has to use
    // the class that wrote it.
    TvbkDialogValue::SaveToIni(Section, Key, Ini);
    Ini.WriteFloat(Section, Key + "_L", FValue);
}

void TvbkDouble::LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini)
{
    TvbkDialogValue::LoadFromIni(Section, Key, Ini);
    FValue = Ini.ReadFloat(Section, Key + "_L", FValue);
}

void TvbkDouble::LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini)
{
    TvbkDialogValue::LoadFromIniCrypt(Section, Key, Ini);
    FValue = Ini.ReadFloat(Section, Key + "_L", FValue);
}

void TvbkDouble::SaveToFile(std::ostream& F) const
{
    TvbkDialogValue::SaveToFile(F);
    vbkWriteF64(F, FValue);
}

// The flags have to be consumed first, as they stand in front of the number in the stream.
void TvbkDouble::LoadFromFile(std::istream& F)
{
    TvbkDialogValue::LoadFromFile(F);
    FValue = vbkReadF64(F);
}

void TvbkString::SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const
{
    TvbkDialogValue::SaveToIni(Section, Key, Ini);
    Ini.WriteString(Section, Key + "_L", FValue);
}

void TvbkString::LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini)
{
    TvbkDialogValue::LoadFromIni(Section, Key, Ini);
    FValue = Ini.ReadString(Section, Key + "_L", FValue);
}

void TvbkString::LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini)
{
    TvbkDialogValue::LoadFromIniCrypt(Section, Key, Ini);
    FValue = Ini.ReadString(Section, Key + "_L", FValue);
}

// The text is written by BlockWriteString and must be read back by its partner BlockReadString, so
// that the next record starts at the right place.
void TvbkString::SaveToFile(std::ostream& F) const
{
    TvbkDialogValue::SaveToFile(F);
    BlockWriteString(F, FValue);
}

void TvbkString::LoadFromFile(std::istream& F)
{
    TvbkDialogValue::LoadFromFile(F);
    BlockReadString(F, FValue);
}

void TvbkBoolean::SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const
{
    TvbkDialogValue::SaveToIni(Section, Key, Ini);
    Ini.WriteBool(Section, Key + "_L", FValue);
}

void TvbkBoolean::LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini)
{
    TvbkDialogValue::LoadFromIni(Section, Key, Ini);
    FValue = Ini.ReadBool(Section, Key + "_L", FValue);
}

void TvbkBoolean::LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini)
{
    TvbkDialogValue::LoadFromIniCrypt(Section, Key, Ini);
    FValue = Ini.ReadBool(Section, Key + "_L", FValue);
}

void TvbkBoolean::SaveToFile(std::ostream& F) const
{
    TvbkDialogValue::SaveToFile(F);
    vbkWriteBool(F, FValue);
}

void TvbkBoolean::LoadFromFile(std::istream& F)
{
    TvbkDialogValue::LoadFromFile(F);
    FValue = vbkReadBool(F);
}

void TDvbkColor::SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const
{
    TvbkDialogValue::SaveToIni(Section, Key, Ini);
    Ini.WriteInteger(Section, Key + "_L", FValue);
}

// The integer read is taken as the colour without a range check, unlike the enumeration values
// below, which drop unknown ordinals.
void TDvbkColor::LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini)
{
    TvbkDialogValue::LoadFromIni(Section, Key, Ini);
    FValue = Ini.ReadInteger(Section, Key + "_L", FValue);
}

void TDvbkColor::LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini)
{
    TvbkDialogValue::LoadFromIniCrypt(Section, Key, Ini);
    FValue = Ini.ReadInteger(Section, Key + "_L", FValue);
}

void TDvbkColor::SaveToFile(std::ostream& F) const
{
    TvbkDialogValue::SaveToFile(F);
    vbkWriteI32(F, FValue);
}

void TDvbkColor::LoadFromFile(std::istream& F)
{
    TvbkDialogValue::LoadFromFile(F);
    FValue = vbkReadI32(F);
}

// --- The enumeration values ------------------------------------------------------

template <class TSelf, class TEnum, int Count>
void TDvbkEnumValue<TSelf, TEnum, Count>::TakeOrdinal(std::int64_t Ordinal)
{
    // Accepts 0 to Count - 1. With a Count of 3, ordinals 0, 1 and 2 are taken, while -1 and 3
    // leave the current value as it was. This relies on enumerators that run from zero without
    // gaps.
    if (Ordinal >= 0 && Ordinal < Count) {
        TakeValue(static_cast<TEnum>(Ordinal));
    }
}

// The cast goes to TSelf, the concrete class, so two enumeration values with the same number of
// members still cannot be mixed: a TDvbkLabelEnd refuses a TDvbkLabelOrientation. The value then
// passes through TakeValue, as a loaded one does, instead of being written to FValue directly.
template <class TSelf, class TEnum, int Count>
void TDvbkEnumValue<TSelf, TEnum, Count>::Assign(const TvbkDialogValue& Source)
{
    TvbkDialogValue::Assign(Source);
    const auto* s = dynamic_cast<const TSelf*>(&Source);
    if (s == nullptr) {
        InvalidCast(Source);
    }
    TakeValue(s->FValue);
}

template <class TSelf, class TEnum, int Count>
void TDvbkEnumValue<TSelf, TEnum, Count>::SaveToIni(const std::string& Section, const std::string& Key,
                                                    TvbkBinaryIniFile& Ini) const
{
    TvbkDialogValue::SaveToIni(Section, Key, Ini);
    // The number of the enumerator is what gets stored, so reordering an enumeration or inserting
    // into its middle changes the meaning of saved files. FSuffix takes the place of the _L used
    // by the plain values.
    Ini.WriteInteger(Section, Key + FSuffix, static_cast<std::int32_t>(FValue));
}

template <class TSelf, class TEnum, int Count>
void TDvbkEnumValue<TSelf, TEnum, Count>::LoadFromIni(const std::string& Section, const std::string& Key,
                                                      TvbkBinaryIniFile& Ini)
{
    TvbkDialogValue::LoadFromIni(Section, Key, Ini);
    // The current ordinal serves as the fallback, so an absent entry sets the value to what it
    // already was.
    TakeOrdinal(Ini.ReadInteger(Section, Key + FSuffix, static_cast<std::int32_t>(FValue)));
}

template <class TSelf, class TEnum, int Count>
void TDvbkEnumValue<TSelf, TEnum, Count>::LoadFromIniCrypt(const std::string& Section, const std::string& Key,
                                                           const TvbkIniFile& Ini)
{
    TvbkDialogValue::LoadFromIniCrypt(Section, Key, Ini);
    TakeOrdinal(Ini.ReadInteger(Section, Key + FSuffix, static_cast<std::int32_t>(FValue)));
}

template <class TSelf, class TEnum, int Count>
void TDvbkEnumValue<TSelf, TEnum, Count>::SaveToFile(std::ostream& F) const
{
    TvbkDialogValue::SaveToFile(F);
    // One byte is written, which limits a streamed enumeration to ordinals 0 to 255.
    vbkWriteU8(F, static_cast<std::uint8_t>(FValue));
}

// The byte is consumed even when TakeOrdinal drops it, so an unknown ordinal costs only this one
// value and the records behind it are still read from the right position.
template <class TSelf, class TEnum, int Count>
void TDvbkEnumValue<TSelf, TEnum, Count>::LoadFromFile(std::istream& F)
{
    TvbkDialogValue::LoadFromFile(F);
    TakeOrdinal(vbkReadU8(F));
}

// The template bodies stand only in this source file, so other units can link to them only through
// these explicit instantiations. A new enumeration value needs its own line here, below the
// definitions. The last argument is the number of enumerators and has to grow with the
// enumeration, or TakeOrdinal will drop the new members.
template class TDvbkEnumValue<TDvbkPenStyle, TPenStyle, PenStyleCount>;
template class TDvbkEnumValue<TDvbkLabelType, TLabelType, 3>;
template class TDvbkEnumValue<TDPointLabelDirection, TPointLabelDirection, 8>;
template class TDvbkEnumValue<TDvbkAxisType, TAxisType, 2>;
template class TDvbkEnumValue<TDvbkTextAnchor, TTextAnchor, 2>;
template class TDvbkEnumValue<TDvbkCurveLabelType, TCurveLabelType, 3>;
template class TDvbkEnumValue<TDvbkLabelPos, TLabelPos, 2>;
template class TDvbkEnumValue<TDvbkLabelEnd, TLabelEnd, 3>;
template class TDvbkEnumValue<TDvbkLabelOrientation, TLabelOrientation, 3>;
template class TDvbkEnumValue<TDvbkPrinterOrientation, TPrinterOrientation, 2>;

// Besides storing the value, this changes the orientation of the printer object that Printer()
// returns, so the effect reaches beyond this setting.
void TDvbkPrinterOrientation::SetValue(TPrinterOrientation AValue)
{
    // The value is kept even without a printer: a landscape plot stays
    // landscape through a save on a computer without one.
    FValue = AValue;
    TvbkPrinter& printer = Printer();
    // The count is tested first, and the short circuit keeps SupportsOrientation from being asked
    // when there is no printer.
    if (printer.PrinterCount() > 0 && printer.SupportsOrientation()) {
        printer.SetOrientation(AValue);
    }
}

// --- TDvbkFont -------------------------------------------------------------------

TDvbkFont::TDvbkFont() : FValue(vbkDefaultFont())
{
    // The default font has already filled the remaining fields, such as the character set and
    // pitch; only the name and size are replaced.
    FValue.Name = "Times New Roman";
    vbkSetFontSize(FValue, 10);
}

// The scaled size goes into the canvas's font only. FValue stays as it was, so repeated calls do
// not scale twice. A size of 10 at a scale of 1.25 gives 12.5, cut to 12.
void TDvbkFont::SetFont(TvbkCanvas& ACanvas) const
{
    ACanvas.Font = FValue;
    if (FWysiwygMode) {
        vbkSetFontSize(ACanvas.Font, Trunc(FValue.Size * FScale));
    }
}

// Both ini readers end here. The height has to be applied after the size: in the opposite order a
// stored size that disagrees with the height would win.
void TDvbkFont::ApplyLoaded(const TvbkFontData& Loaded)
{
    FValue.Name = Loaded.Name;
    FValue.Size = Loaded.Size;
    FValue.Color = Loaded.Color;
    FValue.Style = Loaded.Style;
    FValue.Charset = Loaded.Charset;
    vbkSetFontHeight(FValue, Loaded.Height);  // the height decides the size
    FValue.Pitch = Loaded.Pitch;
}

void TDvbkFont::Assign(const TvbkDialogValue& Source)
{
    TvbkDialogValue::Assign(Source);
    const auto* s = dynamic_cast<const TDvbkFont*>(&Source);
    if (s == nullptr) {
        InvalidCast(Source);
    }
    // The whole font record is copied, including the character set and pitch, which the stream
    // form leaves out.
    FValue = s->FValue;
    FWysiwygMode = s->FWysiwygMode;
    FScale = s->FScale;
}

void TDvbkFont::SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const
{
    TvbkDialogValue::SaveToIni(Section, Key, Ini);
    // The font is stored under the bare key, while the scale and the mode add their suffixes to
    // it.
    Ini.WriteFont(Section, Key, FValue);
    Ini.WriteFloat(Section, Key + "_S", FScale);
    Ini.WriteBool(Section, Key + "_W", FWysiwygMode);
}

void TDvbkFont::LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini)
{
    TvbkDialogValue::LoadFromIni(Section, Key, Ini);
    // The copy starts as the current font, so whatever ReadFont leaves untouched comes back
    // unchanged through ApplyLoaded.
    TvbkFontData f = FValue;
    Ini.ReadFont(Section, Key, f);
    ApplyLoaded(f);
    FScale = Ini.ReadFloat(Section, Key + "_S", FScale);
    FWysiwygMode = Ini.ReadBool(Section, Key + "_W", false);
}

void TDvbkFont::LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini)
{
    TvbkDialogValue::LoadFromIniCrypt(Section, Key, Ini);
    TvbkFontData f = FValue;
    Ini.ReadFont(Section, Key, f);
    ApplyLoaded(f);
    FScale = Ini.ReadFloat(Section, Key + "_S", FScale);
    FWysiwygMode = Ini.ReadBool(Section, Key + "_W", false);
}

// The stream holds less than the ini form may: name, colour, size and style, but no height,
// character set or pitch.
void TDvbkFont::SaveToFile(std::ostream& F) const
{
    TvbkDialogValue::SaveToFile(F);
    vbkWriteFontName(F, FValue.Name);
    vbkWriteI32(F, FValue.Color);
    vbkWriteI32(F, FValue.Size);
    // Only the low four style bits are kept, and LoadFromFile applies the same mask. A style of
    // 0x13 would be stored as 0x03.
    vbkWriteU8(F, FValue.Style & 0x0F);
    vbkWriteF64(F, FScale);
    vbkWriteBool(F, FWysiwygMode);
}

void TDvbkFont::LoadFromFile(std::istream& F)
{
    TvbkDialogValue::LoadFromFile(F);
    FValue.Name = vbkReadFontName(F);
    FValue.Color = vbkReadI32(F);
    // The size goes through vbkSetFontSize, not straight into the field, because the font data
    // also holds a height. The character set and pitch stay as they were before the load, since
    // the stream has none.
    vbkSetFontSize(FValue, vbkReadI32(F));
    FValue.Style = static_cast<TFontStyles>(vbkReadU8(F) & 0x0F);
    FScale = vbkReadF64(F);
    FWysiwygMode = vbkReadBool(F);
}

// --- TvbkLineStyle ---------------------------------------------------------------

TvbkLineStyle::TvbkLineStyle() = default;

// Sets the pen only. A labelled line is drawn wider by the added width: 2 plus 1 gives 3. Both
// parts come from Value(), so each follows its own mode and scale.
void TvbkLineStyle::SetStyle(TvbkCanvas& ACanvas, bool IsLabeled) const
{
    ACanvas.Pen.Color = FColor.Value();
    ACanvas.Pen.Width = IsLabeled ? FWidth.Value() + FLabeledAddWidth.Value() : FWidth.Value();
    ACanvas.Pen.Style = FPenStyle.Value();
}

// Goes to the line width and the point size only; FLabeledAddWidth keeps the mode it has.
void TvbkLineStyle::SetWysiwygMode(bool AMode)
{
    FWidth.SetWysiwygMode(AMode);
    FPointsSize.SetWysiwygMode(AMode);
}

void TvbkLineStyle::SetScale(double AScale)
{
    FWidth.SetScale(AScale);
    FPointsSize.SetScale(AScale);
}

void TvbkLineStyle::Assign(const TvbkDialogValue& Source)
{
    TvbkDialogValue::Assign(Source);
    const auto* s = dynamic_cast<const TvbkLineStyle*>(&Source);
    if (s == nullptr) {
        InvalidCast(Source);
    }
    // Each member's Assign also copies that member's own enabled and visible flags. FSymbol is a
    // bare enumeration without flags, so it is copied directly.
    FWidth.Assign(s->FWidth);
    FColor.Assign(s->FColor);
    FPenStyle.Assign(s->FPenStyle);
    FLineDraw.Assign(s->FLineDraw);
    FShouldDraw.Assign(s->FShouldDraw);
    FPointsDraw.Assign(s->FPointsDraw);
    FPointsFrequency.Assign(s->FPointsFrequency);
    FPointsSize.Assign(s->FPointsSize);
    FSymbol = s->FSymbol;
    FLabeledAddWidth.Assign(s->FLabeledAddWidth);
}

namespace {

// Works like TakeUnit: an ordinal outside the range leaves the field alone. The test covers a
// range, so a new symbol has to lie between sSquare and sTriangleFilled, or the bounds must move.
void TakeSymbol(TSymbol& Field, std::int64_t Ordinal)
{
    if (Ordinal >= sSquare && Ordinal <= sTriangleFilled) {
        Field = static_cast<TSymbol>(Ordinal);
    }
}

}  // namespace

// Suffixes are chained: for the key Curve, the width itself lands in Curve_H_L and its enabled
// flag in Curve_H_E. A new member needs a letter that is not yet used at this level.
void TvbkLineStyle::SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const
{
    TvbkDialogValue::SaveToIni(Section, Key, Ini);
    FWidth.SaveToIni(Section, Key + "_H", Ini);
    FColor.SaveToIni(Section, Key + "_C", Ini);
    FPenStyle.SaveToIni(Section, Key + "_P", Ini);
    FLineDraw.SaveToIni(Section, Key + "_I", Ini);
    FShouldDraw.SaveToIni(Section, Key + "_U", Ini);
    FPointsDraw.SaveToIni(Section, Key + "_O", Ini);
    FPointsFrequency.SaveToIni(Section, Key + "_F", Ini);
    FPointsSize.SaveToIni(Section, Key + "_B", Ini);
    FLabeledAddWidth.SaveToIni(Section, Key + "_A", Ini);
    Ini.WriteInteger(Section, Key + "_M", FSymbol);
}

void TvbkLineStyle::LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini)
{
    TvbkDialogValue::LoadFromIni(Section, Key, Ini);
    FWidth.LoadFromIni(Section, Key + "_H", Ini);
    FColor.LoadFromIni(Section, Key + "_C", Ini);
    FPenStyle.LoadFromIni(Section, Key + "_P", Ini);
    FLineDraw.LoadFromIni(Section, Key + "_I", Ini);
    FShouldDraw.LoadFromIni(Section, Key + "_U", Ini);
    FPointsDraw.LoadFromIni(Section, Key + "_O", Ini);
    FPointsFrequency.LoadFromIni(Section, Key + "_F", Ini);
    FPointsSize.LoadFromIni(Section, Key + "_B", Ini);
    FLabeledAddWidth.LoadFromIni(Section, Key + "_A", Ini);
    TakeSymbol(FSymbol, Ini.ReadInteger(Section, Key + "_M", FSymbol));
}

void TvbkLineStyle::LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini)
{
    TvbkDialogValue::LoadFromIniCrypt(Section, Key, Ini);
    FWidth.LoadFromIniCrypt(Section, Key + "_H", Ini);
    FColor.LoadFromIniCrypt(Section, Key + "_C", Ini);
    FPenStyle.LoadFromIniCrypt(Section, Key + "_P", Ini);
    FLineDraw.LoadFromIniCrypt(Section, Key + "_I", Ini);
    FShouldDraw.LoadFromIniCrypt(Section, Key + "_U", Ini);
    FPointsDraw.LoadFromIniCrypt(Section, Key + "_O", Ini);
    FPointsFrequency.LoadFromIniCrypt(Section, Key + "_F", Ini);
    FPointsSize.LoadFromIniCrypt(Section, Key + "_B", Ini);
    FLabeledAddWidth.LoadFromIniCrypt(Section, Key + "_A", Ini);
    TakeSymbol(FSymbol, Ini.ReadInteger(Section, Key + "_M", FSymbol));
}

// The symbol byte stands between the point size and the added width, although the ini form writes
// it last. Here the position is part of the format.
void TvbkLineStyle::SaveToFile(std::ostream& F) const
{
    TvbkDialogValue::SaveToFile(F);
    FWidth.SaveToFile(F);
    FColor.SaveToFile(F);
    FPenStyle.SaveToFile(F);
    FLineDraw.SaveToFile(F);
    FShouldDraw.SaveToFile(F);
    FPointsDraw.SaveToFile(F);
    FPointsFrequency.SaveToFile(F);
    FPointsSize.SaveToFile(F);
    vbkWriteU8(F, FSymbol);
    FLabeledAddWidth.SaveToFile(F);
}

void TvbkLineStyle::LoadFromFile(std::istream& F)
{
    TvbkDialogValue::LoadFromFile(F);
    FWidth.LoadFromFile(F);
    FColor.LoadFromFile(F);
    FPenStyle.LoadFromFile(F);
    FLineDraw.LoadFromFile(F);
    FShouldDraw.LoadFromFile(F);
    FPointsDraw.LoadFromFile(F);
    FPointsFrequency.LoadFromFile(F);
    FPointsSize.LoadFromFile(F);
    TakeSymbol(FSymbol, vbkReadU8(F));
    FLabeledAddWidth.LoadFromFile(F);
    // TvbkInteger::LoadFromFile accepts what it reads, so the limits for the two widths are
    // applied here, once the record is complete. Stored value and scale are tested separately, as
    // Value() multiplies them. A violation throws EInOutError.
    for (const TvbkInteger* w : {&FWidth, &FLabeledAddWidth}) {
        vbkRequireWithin(w->IntValue(), MaxStoredLength, "a line width");
        vbkRequireWithin(w->Scale(), MaxStoredScale, "a line width's scale");
    }
}

// --- TvbkCurveLabel ----------------------------------------------------------------

TvbkCurveLabel::TvbkCurveLabel()
{
    // A new label starts with loAngular; the other members keep what their own constructors give
    // them.
    FLabelOrientation.SetValue(loAngular);
}

// Keeps the rule that a label in the middle of a curve has the position lpInside. The former
// position is not remembered, so moving the label away from the middle later leaves it at
// lpInside.
void TvbkCurveLabel::KeepMiddleInside()
{
    if (FLabelEnd.Value() == leMiddle) {
        FLabelPos.SetValue(lpInside);
    }
}

// Either setter could break the rule, so both run the correction after their assignment. While the
// end is leMiddle, a different position passed here is replaced at once.
void TvbkCurveLabel::SetLabelPos(const TDvbkLabelPos& AValue)
{
    FLabelPos.Assign(AValue);
    KeepMiddleInside();
}

void TvbkCurveLabel::SetLabelEnd(const TDvbkLabelEnd& AValue)
{
    FLabelEnd.Assign(AValue);
    KeepMiddleInside();
}

// Only ltTextValue brings in the number and the back text; the other types return the front text
// alone. The three parts are joined without spaces, so a gap has to be part of the texts, as in "v
// = " or " m". The decimal separator follows the user's settings, so the same label can read
// differently on another computer.
std::string TvbkCurveLabel::OutText() const
{
    if (FLabelType.Value() != ltTextValue) {
        return FLabelTextFront.Value();
    }
    const std::string number =
        FormatNumInpFloat(FLabelValue.Value(), ntFixed, FLabelLength.Value(), FLabelDecimals.Value(),
                          vbkUserFormatSettings().DecimalSeparator);
    return FLabelTextFront.Value() + number + FLabelTextBack.Value();
}

// Reaches the font and the two tick measures. FLabelLength and FLabelDecimals shape the number's
// text, so they are not scaled.
void TvbkCurveLabel::SetWysiwygMode(bool AMode)
{
    FLabelFont.SetWysiwygMode(AMode);
    FTickLength.SetWysiwygMode(AMode);
    FTickSpace.SetWysiwygMode(AMode);
}

void TvbkCurveLabel::SetScale(double AScale)
{
    FLabelFont.SetScale(AScale);
    FTickLength.SetScale(AScale);
    FTickSpace.SetScale(AScale);
}

void TvbkCurveLabel::Assign(const TvbkCurveLabel& Source)
{
    SetLabelFont(Source.FLabelFont);
    SetLabelLength(Source.FLabelLength);
    SetLabelDecimals(Source.FLabelDecimals);
    SetLabelTextFront(Source.FLabelTextFront);
    SetLabelTextBack(Source.FLabelTextBack);
    SetLabelValue(Source.FLabelValue);
    SetLabelType(Source.FLabelType);
    // The end must be set before the position. Suppose the target is at leMiddle and the source
    // has another end and a position other than lpInside: with the position first,
    // KeepMiddleInside would still see leMiddle and force lpInside, and the source's position
    // would be lost.
    SetLabelEnd(Source.FLabelEnd);
    SetLabelOrientation(Source.FLabelOrientation);
    SetLabelPos(Source.FLabelPos);
    SetTickLength(Source.FTickLength);
    SetTickSpace(Source.FTickSpace);
    SetTextInvisible(Source.FTextInvisible);
}

// The class writes no flags of its own, only those of its members, so the position's enabled flag
// is found under the key plus _LP_E. Two-letter suffixes keep the members apart.
void TvbkCurveLabel::SaveToIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini) const
{
    FLabelFont.SaveToIni(Section, Key + "_LF", Ini);
    FLabelLength.SaveToIni(Section, Key + "_LL", Ini);
    FLabelDecimals.SaveToIni(Section, Key + "_LD", Ini);
    FLabelTextFront.SaveToIni(Section, Key + "_LT", Ini);
    FLabelTextBack.SaveToIni(Section, Key + "_LB", Ini);
    FLabelValue.SaveToIni(Section, Key + "_LV", Ini);
    FLabelType.SaveToIni(Section, Key + "_LY", Ini);
    FLabelPos.SaveToIni(Section, Key + "_LP", Ini);
    FLabelEnd.SaveToIni(Section, Key + "_LE", Ini);
    FLabelOrientation.SaveToIni(Section, Key + "_LO", Ini);
    FTickLength.SaveToIni(Section, Key + "_TL", Ini);
    FTickSpace.SaveToIni(Section, Key + "_TS", Ini);
    FTextInvisible.SaveToIni(Section, Key + "_TI", Ini);
}

// Entries are looked up by key, so the order of these lines need not match SaveToIni, but the
// suffixes must.
void TvbkCurveLabel::LoadFromIni(const std::string& Section, const std::string& Key, TvbkBinaryIniFile& Ini)
{
    FLabelFont.LoadFromIni(Section, Key + "_LF", Ini);
    FLabelLength.LoadFromIni(Section, Key + "_LL", Ini);
    FLabelDecimals.LoadFromIni(Section, Key + "_LD", Ini);
    FLabelTextFront.LoadFromIni(Section, Key + "_LT", Ini);
    FLabelTextBack.LoadFromIni(Section, Key + "_LB", Ini);
    FLabelValue.LoadFromIni(Section, Key + "_LV", Ini);
    FLabelType.LoadFromIni(Section, Key + "_LY", Ini);
    FLabelPos.LoadFromIni(Section, Key + "_LP", Ini);
    FLabelEnd.LoadFromIni(Section, Key + "_LE", Ini);
    FLabelOrientation.LoadFromIni(Section, Key + "_LO", Ini);
    FTickLength.LoadFromIni(Section, Key + "_TL", Ini);
    FTickSpace.LoadFromIni(Section, Key + "_TS", Ini);
    FTextInvisible.LoadFromIni(Section, Key + "_TI", Ini);
}

// Uses the same suffixes as LoadFromIni; a member added to one reader belongs in the other as
// well.
void TvbkCurveLabel::LoadFromIniCrypt(const std::string& Section, const std::string& Key, const TvbkIniFile& Ini)
{
    FLabelFont.LoadFromIniCrypt(Section, Key + "_LF", Ini);
    FLabelLength.LoadFromIniCrypt(Section, Key + "_LL", Ini);
    FLabelDecimals.LoadFromIniCrypt(Section, Key + "_LD", Ini);
    FLabelTextFront.LoadFromIniCrypt(Section, Key + "_LT", Ini);
    FLabelTextBack.LoadFromIniCrypt(Section, Key + "_LB", Ini);
    FLabelValue.LoadFromIniCrypt(Section, Key + "_LV", Ini);
    FLabelType.LoadFromIniCrypt(Section, Key + "_LY", Ini);
    FLabelPos.LoadFromIniCrypt(Section, Key + "_LP", Ini);
    FLabelEnd.LoadFromIniCrypt(Section, Key + "_LE", Ini);
    FLabelOrientation.LoadFromIniCrypt(Section, Key + "_LO", Ini);
    FTickLength.LoadFromIniCrypt(Section, Key + "_TL", Ini);
    FTickSpace.LoadFromIniCrypt(Section, Key + "_TS", Ini);
    FTextInvisible.LoadFromIniCrypt(Section, Key + "_TI", Ini);
}

// The members follow one another without a tag or a count, so this order is the file format.
void TvbkCurveLabel::SaveToFile(std::ostream& F) const
{
    FLabelFont.SaveToFile(F);
    FLabelLength.SaveToFile(F);
    FLabelDecimals.SaveToFile(F);
    FLabelTextFront.SaveToFile(F);
    FLabelTextBack.SaveToFile(F);
    FLabelValue.SaveToFile(F);
    FLabelType.SaveToFile(F);
    FLabelPos.SaveToFile(F);
    FLabelEnd.SaveToFile(F);
    FLabelOrientation.SaveToFile(F);
    FTickLength.SaveToFile(F);
    FTickSpace.SaveToFile(F);
    FTextInvisible.SaveToFile(F);
}

// Must name the same members in the same order as SaveToFile. One left out or swapped would make
// the later members read bytes that belong to others.
void TvbkCurveLabel::LoadFromFile(std::istream& F)
{
    FLabelFont.LoadFromFile(F);
    FLabelLength.LoadFromFile(F);
    FLabelDecimals.LoadFromFile(F);
    FLabelTextFront.LoadFromFile(F);
    FLabelTextBack.LoadFromFile(F);
    FLabelValue.LoadFromFile(F);
    FLabelType.LoadFromFile(F);
    FLabelPos.LoadFromFile(F);
    FLabelEnd.LoadFromFile(F);
    FLabelOrientation.LoadFromFile(F);
    FTickLength.LoadFromFile(F);
    FTickSpace.LoadFromFile(F);
    FTextInvisible.LoadFromFile(F);
}

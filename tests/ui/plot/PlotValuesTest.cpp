/*
 * Checks the plot library's value classes: how they scale their readings, copy themselves, and go
 * to and from binary records and ini items, and how they reach a canvas or printer. Most record
 * checks go through a string: RecordOf writes a value, the bytes are compared or altered, and
 * LoadRecord reads them into a second value. The ini checks save or write items under one section
 * and load them back the same way. Two things live outside the values and have to be put back
 * after use: the installed printer, which a scope object restores, and the user's decimal
 * separator, which its test resets by hand.
 */
#include "CvbkIniFile.h"
#include "CvbkRecordingCanvas.h"
#include "PlotTestSupport.h"
#include "TestSupport.h"
#include "UvbkPlatformGraphics.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"
#include "vbkComType.h"

#include <gtest/gtest.h>

#include <sstream>

using plottest::Hex;
using plottest::RecordOf;

namespace {

// The section name that the ini tests pass to their reads, writes, saves and loads; the keys vary
// from test to test.
const char* const S = "Plot";

// The counterpart of RecordOf. It loads into the object given, so a field that the load skips
// still shows what the test had put there. Exceptions pass to the caller, and bytes left over
// after the record go unnoticed.
template <class T>
void LoadRecord(T& Value, const std::string& Bytes)
{
    std::istringstream in(Bytes, std::ios::binary);
    Value.LoadFromFile(in);
}

// The name field of a font record: length, bytes, zeros to 32.
std::string NameField(const std::string& Name)
{
    // "Times New Roman" gives the length byte 0x0F, its 15 characters and 16 zeros. The name may
    // have at most 31 characters: a longer one would make replace grow the string past 32 bytes.
    std::string f(32, '\0');
    f[0] = static_cast<char>(Name.size());
    f.replace(1, Name.size(), Name);
    return f;
}

// The test main installs no printer; a printer without entries stands in
// for a computer without one.
struct NoPrinter {
    // Must stay declared before scope: members are built in this order and destroyed in reverse,
    // so the previous printer is back in place before this one is gone.
    plottest::TFakePrinter printer;
    plottest::TScopedPrinter scope{printer};
    NoPrinter() { printer.Count = 0; }
};

}  // namespace

// The scale enters a reading only in WYSIWYG mode. TvbkInteger then truncates and TvbkUnitValue
// rounds half to even. 7 * 1.5 = 10.5 gives 10 either way, so 9 * 1.5 = 13.5 is what tells them
// apart: 13 against 14.
TEST(PlotValues, ScaledReadingsTruncateOrRoundHalfToEven)
{
    TvbkInteger i(7);
    i.SetScale(1.5);
    EXPECT_EQ(i.Value(), 7);
    i.SetWysiwygMode(true);
    EXPECT_EQ(i.Value(), 10);  // trunc(10.5)
    i.SetValue(9);
    EXPECT_EQ(i.IntValue(), 9);  // writing stores the number given
    EXPECT_EQ(i.Value(), 13);    // trunc(13.5)

    TvbkUnitValue u(7, utPix);
    u.SetScale(1.5);
    u.SetWysiwygMode(true);
    EXPECT_EQ(u.Value(), 10);  // 10.5 to even
    u.SetValue(9);
    EXPECT_EQ(u.Value(), 14);  // 13.5 to even

    TvbkUnitValue mm(2, utmm);
    // The argument is pixels per millimetre: 2 * 3.7795 = 7.559, rounded to 8.
    EXPECT_EQ(mm.ValuePix(3.7795), 8);
    EXPECT_EQ(mm.Valuemm(3.7795), 2);
    mm.SetWysiwygMode(true);
    mm.SetScale(2);
    // Here the scale does enter: 2 mm * 2 * 3.7795 = 15.118.
    EXPECT_EQ(mm.ValuePix(3.7795), 15);  // rnd(15.118)
    EXPECT_EQ(mm.Valuemm(3.7795), 2);    // the scale does not enter
    TvbkUnitValue px(8, utPix);
    // A length already in pixels ignores the factor in ValuePix and is divided by it in Valuemm: 8
    // / 3.7795 = 2.12, rounded to 2.
    EXPECT_EQ(px.ValuePix(3.7795), 8);
    EXPECT_EQ(px.Valuemm(3.7795), 2);
}

// Assign between objects of one class copies value, scale, mode and flags. With another class it
// throws, but the target may already have changed by then.
TEST(PlotValues, AssignCopiesTheClassFieldsAndRefusesAnotherClassAfterTheFlags)
{
    TvbkInteger a(5);
    a.SetDefValue(3);
    a.SetScale(2);
    a.SetWysiwygMode(true);
    a.SetEnabled(false);
    TvbkInteger b;
    b.Assign(a);
    EXPECT_EQ(b.IntValue(), 5);
    EXPECT_EQ(b.DefValue(), 0);  // the default value is not copied
    EXPECT_EQ(b.Scale(), 2);
    EXPECT_TRUE(b.WysiwygMode());
    EXPECT_FALSE(b.Enabled());

    TvbkUnitValue target(4, utPix);
    TvbkInteger source(9);
    source.SetEnabled(false);
    source.SetVisible(false);
    // The enabled and visible flags are copied before the class is checked, so code that catches
    // this exception is left with the source's flags beside the target's old length and unit.
    EXPECT_THROW(target.Assign(source), EInvalidCast);
    EXPECT_FALSE(target.Enabled());
    EXPECT_FALSE(target.Visible());
    EXPECT_EQ(target.UnitValue(), 4);
    EXPECT_EQ(target.UnitType(), utPix);

    // Enumeration values of different types are different classes.
    TDvbkLabelPos pos;
    TDvbkLabelEnd end;
    end.SetValue(leLast);
    EXPECT_THROW(pos.Assign(end), EInvalidCast);
    TDvbkLabelEnd end2;
    end2.Assign(end);
    EXPECT_EQ(end2.Value(), leLast);

    TvbkLineStyle ls;
    ls.Width().SetValue(3);
    ls.SetSymbol(sStar);
    ls.PointsSize().SetUnitType(utPix);
    TvbkLineStyle copy;
    // The copy reaches into the nested values too: the width's number, the unit of the point size
    // and the style's own symbol.
    copy.Assign(ls);
    EXPECT_EQ(copy.Width().IntValue(), 3);
    EXPECT_EQ(copy.Symbol(), sStar);
    EXPECT_EQ(copy.PointsSize().UnitType(), utPix);
    EXPECT_THROW(copy.Assign(TvbkBoolean(true)), EInvalidCast);
}

// Pins the stored layout. A change in field order or width that writer and reader share would
// still pass a round trip, but fails here.
TEST(PlotValues, RecordsMatchTheFileLayoutByteForByte)
{
    TvbkInteger i(7);
    i.SetDefValue(-1);
    i.SetScale(1.5);
    i.SetWysiwygMode(true);
    // Enabled and visible flags, the value 7, the default -1, the scale 1.5 as a double and the
    // WYSIWYG flag: 2 + 4 + 4 + 8 + 1 = 19 bytes, numbers with the low byte first.
    EXPECT_EQ(Hex(RecordOf(i)), "01 01 07 00 00 00 FF FF FF FF 00 00 00 00 00 00 F8 3F 01");
    TvbkUnitValue u(2, utPix);
    u.SetVisible(false);
    // The second flag is the visible one, here 0. A length stores its unit as one byte and has no
    // default value, which makes 2 + 4 + 1 + 8 + 1 = 16 bytes.
    EXPECT_EQ(Hex(RecordOf(u)), "01 00 02 00 00 00 01 00 00 00 00 00 00 F0 3F 00");
    EXPECT_EQ(Hex(RecordOf(TvbkDouble(0.5))), "01 01 00 00 00 00 00 00 E0 3F");
    // The count is in characters, not bytes: 2 for "ab", followed by two bytes per character.
    EXPECT_EQ(Hex(RecordOf(TvbkString("ab"))), "01 01 02 00 00 00 61 00 62 00");
    EXPECT_EQ(Hex(RecordOf(TvbkBoolean(true))), "01 01 01");
    // The colour is a 32-bit number with the low byte first, so 0x00FF8040 starts with 40.
    EXPECT_EQ(Hex(RecordOf(TDvbkColor(0x00FF8040))), "01 01 40 80 FF 00");
    TDPointLabelDirection dir;
    dir.SetValue(pldSouth);
    EXPECT_EQ(Hex(RecordOf(dir)), "01 01 04");

    TDvbkFont font;
    // The pieces that contain zeros are built with explicit lengths, because a string made from a
    // bare literal ends at its first zero. The sizes add up as 2 + 32 + 4 + 4 + 1 + 8 + 1 = 52;
    // the 0A is the size of 10 points.
    EXPECT_EQ(Hex(RecordOf(font)), Hex(std::string("\x01\x01", 2) + NameField("Times New Roman") +
                                       std::string("\x08\x00\x00\xFF", 4) + std::string("\x0A\x00\x00\x00", 4) +
                                       std::string("\x00", 1) + std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8) +
                                       std::string("\x00", 1)));
    EXPECT_EQ(RecordOf(font).size(), 52u);

    TvbkLineStyle ls;
    // Whole 19-byte integer records with the values 1 and 0, default 0, scale 1.0 and WYSIWYG off;
    // the line style record below embeds them.
    const std::string ints1 = "01 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 F0 3F 00";
    const std::string ints0 = "01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 F0 3F 00";
    EXPECT_EQ(Hex(RecordOf(ls)), "01 01 " + ints1 + " 01 01 00 00 00 00 01 01 00 01 01 01 01 01 01 01 01 00 " +
                                     ints1 + " 01 01 02 00 00 00 00 00 00 00 00 00 00 F0 3F 00 00 " + ints0);
    // 2 flag bytes, the width (19), the colour (6), four 3-byte values, another integer (19), the
    // point size (16), the symbol as a bare byte and the added width (19).
    EXPECT_EQ(RecordOf(ls).size(), 94u);

    TvbkCurveLabel label;
    label.LabelTextFront().SetValue("ab");
    label.LabelTextBack().SetValue("c");
    EXPECT_EQ(RecordOf(label).size(), 165u);
}

TEST(PlotValues, RecordsRoundTripAndAShortFileRaises)
{
    TvbkLineStyle ls;
    ls.Width().SetValue(4);
    ls.Width().SetDefValue(2);
    ls.Color().SetValue(clRed);
    ls.PenStyle().SetValue(psDashDot);
    ls.LineDraw().SetValue(false);
    ls.PointsDraw().SetValue(true);
    ls.PointsSize().SetUnitValue(5);
    ls.PointsSize().SetUnitType(utPix);
    ls.SetSymbol(sTriangleFilled);
    ls.PointsFrequency().SetValue(3);
    ls.LabeledAddWidth().SetValue(2);
    ls.SetEnabled(false);
    const std::string bytes = RecordOf(ls);
    TvbkLineStyle back;
    LoadRecord(back, bytes);
    // Comparing records checks all stored fields at once; the readings that follow make sure that
    // some of them really hold the values set above.
    EXPECT_EQ(RecordOf(back), bytes);
    EXPECT_EQ(back.Symbol(), sTriangleFilled);
    EXPECT_EQ(back.Width().DefValue(), 2);
    EXPECT_FALSE(back.Enabled());

    TvbkCurveLabel label;
    label.LabelTextFront().SetValue("Tc = ");
    label.LabelTextBack().SetValue(" °C");
    label.LabelValue().SetValue(45.25);
    label.LabelType().SetValue(ltTextValue);
    // The end is handed over as a whole value through SetLabelEnd, which also keeps the label
    // position consistent with it. The lambda builds that value in place.
    label.SetLabelEnd([] {
        TDvbkLabelEnd e;
        e.SetValue(leLast);
        return e;
    }());
    label.TickLength().SetUnitValue(3);
    label.TextInvisible().SetValue(true);
    TvbkFontData f = label.LabelFont().Value();
    f.Name = "Liberation Serif";
    f.Style = fsBold | fsItalic;
    label.LabelFont().SetValue(f);
    const std::string labelBytes = RecordOf(label);
    TvbkCurveLabel labelBack;
    LoadRecord(labelBack, labelBytes);
    EXPECT_EQ(RecordOf(labelBack), labelBytes);
    EXPECT_EQ(labelBack.LabelTextBack().Value(), " °C");
    EXPECT_EQ(labelBack.LabelFont().Value().Style, fsBold | fsItalic);

    // Cut anywhere inside the record: an input/output error; the fields read
    // before it keep their new values.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{10}, bytes.size() - 1}) {
        TvbkLineStyle part;
        // The cuts at 0 and 1 end inside the style's own flags; the last one lacks just the final
        // byte of the record. Each starts from a fresh style.
        EXPECT_THROW(LoadRecord(part, bytes.substr(0, cut)), EInOutError) << cut;
        // Ten bytes hold the style's flags (0 and 1), the width's flags (2 and 3) and its value (4
        // to 7), and end halfway through the width's default value. So the load fails after 4 has
        // been stored.
        if (cut == 10) {
            EXPECT_FALSE(part.Enabled());
            EXPECT_EQ(part.Width().IntValue(), 4);
        }
    }
}

TEST(PlotValues, DamagedRecordsKeepFieldsForOrdinalsOutsideTheirTypeAndCutLongFontNames)
{
    TDvbkLabelEnd end;
    end.SetValue(leLast);
    // 7 is no ordinal of this enumeration. The load does not throw: it keeps the value the object
    // had.
    LoadRecord(end, std::string("\x01\x01\x07", 3));
    EXPECT_EQ(end.Value(), leLast);
    TvbkUnitValue u(3, utPix);
    // The value 5, the unit ordinal 9, which does not exist, then nine zeros for the scale and the
    // mode. The bad unit alone is passed over; the length beside it is still taken.
    LoadRecord(u, std::string("\x01\x01\x05\x00\x00\x00\x09", 7) + std::string(9, '\0'));
    EXPECT_EQ(u.UnitValue(), 5);
    EXPECT_EQ(u.UnitType(), utPix);

    TvbkLineStyle ls;
    ls.SetSymbol(sCircle);
    std::string bytes = RecordOf(TvbkLineStyle());
    // The sum follows the record's fields up to the symbol and gives offset 74. It has to be
    // adapted whenever a field before the symbol changes its size.
    bytes[2 + 19 + 6 + 3 + 3 + 3 + 3 + 19 + 16] = '\x33';  // the symbol ordinal
    LoadRecord(ls, bytes);
    EXPECT_EQ(ls.Symbol(), sCircle);

    // A name length above 31 reads 31 bytes of the field.
    std::string font = RecordOf(TDvbkFont());
    // Byte 2 is the name's length, after the two flags. 255 is more than the field holds, so the
    // load must stop at the 31 characters filled in below.
    font[2] = '\xFF';
    for (int k = 0; k < 31; ++k) {
        font[3 + k] = static_cast<char>('a' + k % 26);
    }
    TDvbkFont f;
    LoadRecord(f, font);
    EXPECT_EQ(f.Value().Name.size(), 31u);

    // A 40-character name is cut to 31 in a record, whole in ini.
    const std::string forty(40, 'N');
    TvbkFontData data = f.Value();
    data.Name = forty;
    // The value itself holds all 40 characters; the cut happens when the record is written, whose
    // name field has room for 31.
    f.SetValue(data);
    TDvbkFont fromFile;
    LoadRecord(fromFile, RecordOf(f));
    EXPECT_EQ(fromFile.Value().Name, forty.substr(0, 31));
    TvbkBinaryIniFile ini(false);
    f.SaveToIni(S, "F", ini);
    TDvbkFont fromIni;
    fromIni.LoadFromIni(S, "F", ini);
    EXPECT_EQ(fromIni.Value().Name, forty);
}

TEST(PlotValues, AFontSizeBeyondTheIntegersOfItsHeightLoadsWithoutOverflow)
{
    // Found by fuzzing: a size of about 1.85e9 points has a height of
    // 2.47e9 pixels, which no 32-bit integer holds, and -1610612736 points
    // give -2147483648, which has no negative height. The scaling gives -1
    // for both, as the platform's MulDiv does for the first.
    struct Case {
        std::int32_t A, B, C, Result;
    };
    // A * B / C, rounded: 10 * 96 / 72 = 13.3 gives 13. Results outside the 32-bit range give -1,
    // and so does a division by zero. The last case shows that the largest integer itself still
    // passes.
    for (const Case& c : {Case{10, 96, 72, 13}, Case{-10, 96, 72, -13}, Case{1851880000, 96, 72, -1},
                          Case{-2147483647 - 1, 96, 72, -1}, Case{-1610612736, 96, 72, -1}, Case{5, 3, 0, -1},
                          Case{2147483647, 1, 1, 2147483647}}) {
        EXPECT_EQ(vbkMulDiv(c.A, c.B, c.C), c.Result) << c.A << " " << c.B << " " << c.C;
    }
    std::string record = RecordOf(TDvbkFont());
    const std::uint32_t size = 1851880000;
    for (int i = 0; i < 4; ++i) {
        // The size lies at offset 38, after the flags, the name and four more bytes, and is
        // written with its low byte first.
        record[2 + 32 + 4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    }
    TDvbkFont f;
    LoadRecord(f, record);
    EXPECT_EQ(f.Value().Size, 1851880000);
    // The height is the negated result of the scaling, -13 for 10 points. The failed scaling gives
    // -1, hence 1 here, while the size stays as stored.
    EXPECT_EQ(f.Value().Height, 1);
}

TEST(PlotValues, LengthsAndLineWidthsNoPageHoldsAreRefused)
{
    // Found by fuzzing: a curve's width of 1310749541 plus its labelled
    // added width of 1919052140 passed the 32-bit integers when the pen was
    // set. Lengths and widths above 10000 and their scales above 100 are
    // refused; 10000 and 100 load.
    const auto loads = [](const auto& Written) {
        // decltype of the parameter is a const reference; decay_t strips both, which gives a fresh
        // object of the same class that can be loaded into.
        std::decay_t<decltype(Written)> read;
        try {
            // Setting and writing accept the excessive numbers; the refusal comes from reading,
            // with the same exception class as a short file. Any other exception leaves the lambda
            // and fails the test.
            LoadRecord(read, RecordOf(Written));
            return true;
        } catch (const EInOutError&) {
            return false;
        }
    };
    TvbkLineStyle style;
    style.Width().SetIntValue(1310749541);
    EXPECT_FALSE(loads(style));
    // The limit itself still loads. From here on each excess is undone before the next is set, so
    // that a refusal has one possible cause.
    style.Width().SetIntValue(10000);
    EXPECT_TRUE(loads(style));
    // The limit applies to the magnitude, so a negative width is refused as well.
    style.LabeledAddWidth().SetIntValue(-10001);
    EXPECT_FALSE(loads(style));
    style.LabeledAddWidth().SetIntValue(0);
    style.Width().SetScale(100.5);
    EXPECT_FALSE(loads(style));
    style.Width().SetScale(1);
    style.PointsSize().SetUnitValue(20000);
    EXPECT_FALSE(loads(style));

    TvbkUnitValue length(10000, utmm);
    length.SetScale(100);
    EXPECT_TRUE(loads(length));
    length.SetUnitValue(10001);
    EXPECT_FALSE(loads(length));
    length.SetUnitValue(5);
    // Scales are limited in both directions too; the length was put back to 5 first, so the scale
    // alone causes this refusal.
    length.SetScale(-1e300);
    EXPECT_FALSE(loads(length));
}

TEST(PlotValues, PlotFileHeaderIsMagicAndVersion)
{
    std::ostringstream out(std::ios::binary);
    WritePlotFileHeader(out);
    // The four characters "#TLP", then the version 1 as a 32-bit number with the low byte first.
    EXPECT_EQ(Hex(out.str()), "23 54 4C 50 01 00 00 00");

    // A version other than 1 is accepted as well. The stream is left at byte 8, right where the
    // data after the header begins.
    std::istringstream good(std::string("#TLP\x07\x00\x00\x00rest", 12), std::ios::binary);
    EXPECT_TRUE(ReadPlotFileHeader(good));
    EXPECT_EQ(good.tellg(), 8);

    // Without the magic the answer is false and the version is not read: the stream stands after
    // the first four bytes.
    std::istringstream other(std::string("XXXXYYYY"), std::ios::binary);
    EXPECT_FALSE(ReadPlotFileHeader(other));
    EXPECT_EQ(other.tellg(), 4);

    // Too few bytes for the magic is an error, not a "no".
    std::istringstream shortFile(std::string("#T"), std::ios::binary);
    EXPECT_THROW(ReadPlotFileHeader(shortFile), EInOutError);
}

// A nested value adds its own part to the key of its holder: the width's number in "LS" is LS_H_L.
// The defaults passed to the reads mostly differ from the expected values, so that a missing item
// shows up.
TEST(PlotValues, IniItemsNestUnderTheHoldersKey)
{
    TvbkBinaryIniFile ini(false);
    TvbkLineStyle ls;
    ls.Width().SetValue(3);
    ls.SetSymbol(sStar);
    ls.SaveToIni(S, "LS", ini);
    EXPECT_EQ(ini.ReadInteger(S, "LS_H_L", -1), 3);
    EXPECT_EQ(ini.ReadInteger(S, "LS_M", -1), sStar);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(S, "LS_B_S", -1), 1.0);
    EXPECT_TRUE(ini.ReadBool(S, "LS_E", false));
    EXPECT_EQ(ini.ReadInteger(S, "LS_B_U", -1), utmm);

    TDPointLabelDirection dir;
    dir.SetValue(pldWest);
    dir.SaveToIni(S, "D", ini);
    EXPECT_EQ(ini.ReadInteger(S, "D_PD", -1), pldWest);
    // Getting the default back shows that the direction is stored under PD and that no L item was
    // written.
    EXPECT_EQ(ini.ReadInteger(S, "D_L", -1), -1);

    TDvbkFont font;
    font.SetScale(2.5);
    font.SaveToIni(S, "FN", ini);
    TvbkFontData stored;
    // The font itself is one item under the bare key; its scale and mode have keys of their own.
    ini.ReadFont(S, "FN", stored);
    EXPECT_EQ(stored.Name, "Times New Roman");
    EXPECT_EQ(stored.Height, -13);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(S, "FN_S", -1), 2.5);
    EXPECT_FALSE(ini.ReadBool(S, "FN_W", true));

    TvbkCurveLabel label;
    label.SaveToIni(S, "CL", ini);
    EXPECT_EQ(ini.ReadInteger(S, "CL_TL_L", -1), 8);
    EXPECT_EQ(ini.ReadInteger(S, "CL_LO_L", -1), loAngular);
    EXPECT_TRUE(ini.ReadBool(S, "CL_LF_E", false));
    EXPECT_FALSE(ini.ReadBool(S, "CL_E", false));  // no flags of its own
}

TEST(PlotValues, IniLoadsRoundTripKeepMissingItemsAndTurnWysiwygOffWithoutItsItem)
{
    TvbkBinaryIniFile ini(false);
    TvbkLineStyle ls;
    ls.Width().SetValue(6);
    ls.Width().SetWysiwygMode(true);
    ls.Width().SetScale(1.25);
    ls.Color().SetValue(clBlue);
    ls.PenStyle().SetValue(psDot);
    ls.PointsSize().SetUnitType(utPix);
    ls.SetSymbol(sCircleFilled);
    ls.SaveToIni(S, "LS", ini);
    TvbkLineStyle back;
    back.LoadFromIni(S, "LS", ini);
    EXPECT_EQ(RecordOf(back), RecordOf(ls));

    // Nothing stored: every field stays, but WYSIWYG mode goes off.
    TvbkInteger i(11);
    i.SetWysiwygMode(true);
    i.SetScale(3);
    i.LoadFromIni(S, "Missing", ini);
    EXPECT_EQ(i.IntValue(), 11);
    EXPECT_EQ(i.Scale(), 3);
    EXPECT_FALSE(i.WysiwygMode());

    // A stored end in the middle with an outside position loads as stored;
    // either setter then puts the label inside.
    ini.WriteInteger(S, "CL_LE_L", leMiddle);
    ini.WriteInteger(S, "CL_LP_L", lpOutside);
    TvbkCurveLabel label;
    label.LoadFromIni(S, "CL", ini);
    EXPECT_EQ(label.LabelEnd().Value(), leMiddle);
    EXPECT_EQ(label.LabelPos().Value(), lpOutside);
    TDvbkLabelPos outside;
    outside.SetValue(lpOutside);
    label.SetLabelPos(outside);
    EXPECT_EQ(label.LabelPos().Value(), lpInside);
    TvbkCurveLabel other;
    // A new label's end is not the middle, so the outside position holds until SetLabelEnd below
    // brings the middle in.
    other.SetLabelPos(outside);
    EXPECT_EQ(other.LabelPos().Value(), lpOutside);
    TDvbkLabelEnd middle;
    middle.SetValue(leMiddle);
    other.SetLabelEnd(middle);
    EXPECT_EQ(other.LabelPos().Value(), lpInside);

    // A font item of height -13 gives 10 points; the height decides.
    TvbkFontData item;
    item.Name = "Liberation Sans";
    item.Height = -13;
    // The size is left at zero and the font below starts at 22 points, so the 10 can come only
    // from the height: 13 * 72 / 96 = 9.75.
    item.Size = 0;
    item.Style = fsUnderline;
    ini.WriteFont(S, "FH", item);
    TDvbkFont font;
    TvbkFontData start = font.Value();
    vbkSetFontSize(start, 22);
    font.SetValue(start);
    font.LoadFromIni(S, "FH", ini);
    EXPECT_EQ(font.Value().Size, 10);
    EXPECT_EQ(font.Value().Height, -13);
    EXPECT_EQ(font.Value().Name, "Liberation Sans");
    EXPECT_EQ(font.Value().Style, fsUnderline);
}

TEST(PlotValues, CryptIniLoadsReadTheSameKeysAndTheFontKeys)
{
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "plot.ini").string();
    {
        // The items are written by hand, key by key, so the load is checked against the key names
        // themselves and not against a matching save. The block ends the writer before the same
        // file is opened for reading.
        TvbkIniFile w(file);
        w.WriteBool(S, "LS_E", false);
        w.WriteInteger(S, "LS_H_L", 5);
        w.WriteBool(S, "LS_H_W", true);
        w.WriteFloat(S, "LS_H_S", 2.0);
        w.WriteInteger(S, "LS_M", sStar);
        w.WriteInteger(S, "LS_P_L", psDashDotDot);
        w.WriteInteger(S, "F_FCH", 0);
        w.WriteInteger(S, "F_FCO", clGreen);
        w.WriteInteger(S, "F_FH", -16);
        w.WriteString(S, "F_FN", "Liberation Mono");
        w.WriteInteger(S, "F_FP", 2);
        w.WriteInteger(S, "F_FS", 30);
        w.WriteBool(S, "F_FB", true);
        w.WriteBool(S, "F_FI", false);
        w.WriteBool(S, "F_FU", false);
        w.WriteBool(S, "F_FO", true);
        w.WriteFloat(S, "F_S", 1.5);
        w.WriteBool(S, "F_W", true);
        w.UpdateFile();
    }
    TvbkIniFile r(file);
    TvbkLineStyle ls;
    ls.LoadFromIniCrypt(S, "LS", r);
    EXPECT_FALSE(ls.Enabled());
    EXPECT_EQ(ls.Width().IntValue(), 5);
    // 5 * 2.0, since the stored mode item switches the scale on.
    EXPECT_EQ(ls.Width().Value(), 10);
    EXPECT_EQ(ls.Symbol(), sStar);
    EXPECT_EQ(ls.PenStyle().Value(), psDashDotDot);
    EXPECT_FALSE(ls.PointsSize().WysiwygMode());

    TDvbkFont font;
    font.LoadFromIniCrypt(S, "F", r);
    EXPECT_EQ(font.Value().Name, "Liberation Mono");
    EXPECT_EQ(font.Value().Color, clGreen);
    EXPECT_EQ(font.Value().Height, -16);
    // 16 * 72 / 96 = 12.
    EXPECT_EQ(font.Value().Size, 12);  // from the height, not the stored 30
    EXPECT_EQ(font.Value().Style, fsBold | fsStrikeOut);
    EXPECT_EQ(font.Value().Pitch, TFontPitch::fpFixed);
    EXPECT_TRUE(font.WysiwygMode());
    EXPECT_DOUBLE_EQ(font.Scale(), 1.5);
}

TEST(PlotValues, OutTextWritesTheNumberInFixedNotationWithTheUsersSeparator)
{
    TvbkCurveLabel label;
    label.LabelType().SetValue(ltTextValue);
    label.LabelLength().SetValue(4);
    label.LabelDecimals().SetValue(2);
    label.LabelTextFront().SetValue("p=");
    label.LabelTextBack().SetValue(" bar");
    label.LabelValue().SetValue(12.3456);
    // The length counts significant digits and the decimals those after the separator: 12.3456 to
    // four digits is 12.35.
    EXPECT_EQ(label.OutText(), "p=12.35 bar");
    label.LabelValue().SetValue(123456);
    // Six digits before the separator exceed the four allowed, so the number changes to exponent
    // notation, still with four digits: 1.235.
    EXPECT_EQ(label.OutText(), "p=1.235E05 bar");
    // The separator is a setting outside the label and outlives this test, so it has to be set
    // back to the point below.
    vbkSetUserDecimalSeparator(',');
    label.LabelValue().SetValue(12.3456);
    EXPECT_EQ(label.OutText(), "p=12,35 bar");
    vbkSetUserDecimalSeparator('.');
    label.LabelLength().SetValue(0);  // a precision below 2 counts as 2: 5.25 to 5.2, ties to even
    label.LabelValue().SetValue(5.25);
    EXPECT_EQ(label.OutText(), "p=5.20 bar");
    label.LabelType().SetValue(ltOnlyText);
    // Without the number the text behind it is dropped as well; ltNone gives the same front text
    // and not an empty string.
    EXPECT_EQ(label.OutText(), "p=");
    label.LabelType().SetValue(ltNone);
    EXPECT_EQ(label.OutText(), "p=");
}

TEST(PlotValues, StylesSetTheCanvasPenAndFontWithTheScale)
{
    TvbkRecordingCanvas canvas;
    TvbkLineStyle ls;
    ls.Width().SetValue(2);
    ls.LabeledAddWidth().SetValue(3);
    ls.Color().SetValue(clNavy);
    ls.PenStyle().SetValue(psDash);
    ls.SetStyle(canvas, false);
    EXPECT_EQ(canvas.Pen.Width, 2);
    EXPECT_EQ(canvas.Pen.Color, clNavy);
    EXPECT_EQ(canvas.Pen.Style, psDash);
    // The second argument asks for the labelled look, which adds the extra width: 2 + 3 = 5.
    ls.SetStyle(canvas, true);
    EXPECT_EQ(canvas.Pen.Width, 5);
    ls.SetWysiwygMode(true);
    ls.SetScale(2);
    ls.SetStyle(canvas, true);
    // 2 * 2 + 3 = 7.
    EXPECT_EQ(canvas.Pen.Width, 7);  // the added width is not scaled
    EXPECT_FALSE(ls.LabeledAddWidth().WysiwygMode());
    EXPECT_TRUE(ls.PointsSize().WysiwygMode());

    TvbkCurveLabel label;
    // Mode and scale set on the label pass down to its font and tick length: 10 points become 15,
    // the height 15 * 96 / 72 = 20 with a minus sign, and the tick 8 * 1.5 = 12. The stored font
    // keeps its 10 points.
    label.SetWysiwygMode(true);
    label.SetScale(1.5);
    label.LabelFont().SetFont(canvas);
    EXPECT_EQ(canvas.Font.Name, "Times New Roman");
    EXPECT_EQ(canvas.Font.Size, 15);
    EXPECT_EQ(canvas.Font.Height, -20);
    EXPECT_EQ(label.TickLength().Value(), 12);
    EXPECT_EQ(label.LabelFont().Value().Size, 10);
}

TEST(PlotValues, PrinterOrientationIsKeptWithoutAPrinterAndGivenToOneThatTurns)
{
    {
        // Lives in a block of its own, so that it is uninstalled before the second printer is
        // installed.
        NoPrinter none;
        TDvbkPrinterOrientation o;
        LoadRecord(o, std::string("\x01\x01\x01", 3));
        EXPECT_EQ(o.Value(), poLandscape);
        EXPECT_EQ(Hex(RecordOf(o)), "01 01 01");
        TvbkBinaryIniFile ini(false);
        o.SaveToIni(S, "PO", ini);
        TDvbkPrinterOrientation fromIni;
        fromIni.LoadFromIni(S, "PO", ini);
        EXPECT_EQ(fromIni.Value(), poLandscape);
        // This printer still claims to support orientation; its count of zero is what keeps the
        // value from being passed on.
        EXPECT_EQ(none.printer.OrientationWrites, 0);
    }
    plottest::TFakePrinter printer;
    plottest::TScopedPrinter scope(printer);
    TDvbkPrinterOrientation o;
    EXPECT_EQ(printer.OrientationWrites, 0);  // creation leaves the printer alone
    o.SetValue(poLandscape);
    EXPECT_EQ(printer.Orient, poLandscape);
    TDvbkPrinterOrientation copy;
    o.SetValue(poPortrait);
    // Turned behind the values' back: without this the printer would already stand at portrait,
    // and the check could not tell whether Assign passes the orientation on.
    printer.Orient = poLandscape;
    copy.Assign(o);
    EXPECT_EQ(printer.Orient, poPortrait);
    printer.CanOrient = false;
    // Taken before the call, so the check below shows that a printer that cannot turn is not
    // written to, although the value itself changes.
    const int writes = printer.OrientationWrites;
    copy.SetValue(poLandscape);
    EXPECT_EQ(copy.Value(), poLandscape);
    EXPECT_EQ(printer.OrientationWrites, writes);
}

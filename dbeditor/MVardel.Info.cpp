// The data sheet of the "Info" tab: the selected compressor's identity,
// origin, general data, rating condition, nominal values, power supply,
// capacity control and model data as aligned plain text; copied, printed
// with a header and footer, or saved as a text file.
#include "CvbkMessageService.h"
#include "MVardel.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformPrintDialogs.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.StringUtils.h"
#include "Zav.Base.StrNumUtils.h"
#include "Zav.Compressor.PolyElement.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.TestCondition.h"
#include "vbkMemoPrint.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace {

// Looks the text up at call time and returns it as UTF-8 std::string, the form TInfoSheet
// collects. Lengths counted on it are therefore bytes, and "°" counts as two.
std::string T(const char* Text)
{
    return vbkTranslate(Text).toStdString();
}

std::string Fixed(double Value, int Decimals)
{
    return FormatFixedUser(Value, Decimals);
}

// A day count from 1899-12-30 in the short date form (day, month, year).
std::string ShortDate(double DateTime)
{
    // The floor drops the time of day and keeps negative counts on the right day: -0.5 becomes -1,
    // where a plain cast would give 0.
    const auto days = static_cast<long long>(std::floor(DateTime));
    // 25569 is the day count of 1970-01-01, so the difference is in days since the Unix epoch. For
    // 45000.75, days is 45000, the difference 19431, and the date 2023-03-15.
    std::time_t t = static_cast<std::time_t>((days - 25569) * 86400);
    std::tm tm{};
    // The conversion is done in UTC because t is midnight of a plain calendar day. Local time
    // would show the day before in zones west of Greenwich.
    gmtime_r(&t, &tm);
    const char sep = vbkUserFormatSettings().DateSeparator;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", tm.tm_mday, sep, tm.tm_mon + 1, sep, tm.tm_year + 1900);
    return buf;
}

// The collected lines of one section.
class TInfoSheet {
public:
    explicit TInfoSheet(TvbkStringList& Out) : FOut(Out) {}

    void Line(const std::string& Text) { FLines.Add(Text); }
    // Builds one "  Label: Value" row. Blanks and one closing colon are taken off the label first,
    // so "Name:" and "Name" give the same row. An empty value gives the label alone without a
    // colon, which the rows used as plain statements rely on.
    void Value(std::string Label, const std::string& Value)
    {
        TrimLeadingBlanks(Label);
        TrimTrailingBlanks(Label);
        if (!Label.empty() && Label.back() == ':')
            Label.pop_back();
        FLines.Add(Value.empty() ? "  " + Label : "  " + Label + ": " + Value);
    }
    // Aligns the collected lines at their first ":", appends them and an
    // empty line.
    void End(bool AlignNumbers)
    {
        AlignAtSeparator(FLines, ":", ' ', AlignNumbers);
        for (const std::string& line : FLines.Lines())
            FOut.Add(line);
        FOut.Add("");
        // Emptying the list lets the next section find its own column. Without it the earlier
        // lines would be appended again with the next End.
        FLines.Clear();
    }
    // Appends a line unaligned.
    void Direct(const std::string& Text) { FOut.Add(Text); }

    TvbkStringList FLines;

private:
    // Held by reference, so the list given to the constructor must outlive the sheet.
    TvbkStringList& FOut;
};

// Writes one polynomial element: a heading, the way its data are given, then a block of
// coefficients for each capacity step. Name and Unit make the heading, and a data factor of 1000
// puts a "k" before the unit, so "W" reads "[kW]".
void ElementBlock(TInfoSheet& Sheet, const TvbkCompressorPolynomial& Comp, const TvbkCompressorPolyElement& Element,
                  const std::string& Name, const std::string& Unit)
{
    Sheet.Line(Element.DataFactor() == 1000 ? Name + " [k" + Unit + "]" : Name + " [" + Unit + "]");
    // The heading has to be ended before the Direct calls below. Direct writes straight to the
    // output, so a line still waiting in the sheet would come out after it.
    Sheet.End(false);
    std::string prefix;
    if (Element.PolyDefined()) {
        Sheet.Direct("  " + T("Data given as polynomial coefficients"));
        prefix = T("Coefficients for") + " " + T("capacity of") + ": ";
    } else {
        Sheet.Direct("  " + T("Data given as capacity table"));
        prefix = T("Coefficients calculated for") + " " + T("capacity of") + ": ";
    }
    const int steps = Comp.CapacitySteps();
    const double first = Comp.FirstStepCap();
    // Spreads the steps evenly from the first capacity to 100 %. With 4 steps and a first of 25,
    // the increase is 75 / 3 = 25 and the steps are 25, 50, 75 and 100. A single step would divide
    // by zero, so it gets an increase of 0 and is printed as 100.0 %.
    const double increase = steps > 1 ? (100.0 - first) / (steps - 1) : 0.0;
    for (int i = 1; i <= steps; ++i) {
        const double capacity = first + (i - 1) * increase;
        // Every step's capacity in one format, as the wizard names the steps.
        Sheet.Direct("  " + prefix + Fixed(i == steps ? 100.0 : capacity, 1) + "%");
        TvbkStringList lines;
        // Steps count from 1 and are used directly as the index, so the array needs at least i + 1
        // entries. The size is tested first so that GetDefined is not asked about a step past the
        // end.
        if (i < static_cast<int>(Element.DefinedArray().size()) && Element.GetDefined(i)) {
            for (int c = 1; c <= 10; ++c)
                lines.Add("  C_" + std::to_string(c) + ": " + Fixed(Element.GetCoeffVal(i, c), 12));
        } else {
            lines.Add("    " + T("No data defined"));
        }
        AlignAtSeparator(lines, ":", ' ', true);
        // The width is taken after the alignment, over all rows of the step, so padding to it
        // never cuts a row and the right-hand column starts at one position.
        std::size_t longest = 0;
        for (const std::string& line : lines.Lines())
            longest = std::max(longest, line.size());
        // Two rows are joined into one: C_1 with C_2, up to C_9 with C_10, giving five lines. The
        // single "No data defined" row has no partner and stays alone.
        for (int l = 0; l < lines.Count(); l += 2) {
            std::string paired = lines[l];
            if (l + 1 < lines.Count()) {
                paired.resize(longest, ' ');
                paired += lines[l + 1];
            }
            Sheet.Line(paired);
        }
        Sheet.End(true);
    }
}

}  // namespace

// Fills the memo with the data sheet of Comp. Each section collects its rows in the sheet and
// closes with End, which aligns them apart from the other sections. End(true) is used where the
// values are mostly numbers.
void TMainVardel::BuildInfoText(TvbkCompressorPolynomial& Comp)
{
    TvbkStringList out;
    TInfoSheet sheet(out);
    // 1. Title.
    sheet.Line(T("Info for compressor") + ": " + Comp.Manufacturer() + " " + Comp.IDName());
    sheet.End(false);
    // 2. Origin.
    sheet.Line(T("Compressor data added by:"));
    // A field the record leaves empty reads "-", under the colon as the
    // others.
    const auto given = [](const std::string& Text) { return Text.empty() ? std::string("-") : Text; };
    sheet.Value(T("Name:"), given(Comp.UserName()));
    sheet.Value(T("Company:"), given(Comp.Company()));
    sheet.Value(T("Reference:"), given(Comp.Reference()));
    sheet.Value(T("Added:"), ShortDate(Comp.GetDataDate()));
    const TvbkStringList& contact = Comp.Contact();
    // Only the first contact row carries the label; the later ones keep just the colon, so they
    // line up beneath it. An empty contact line is passed as one blank because Value drops the
    // colon for an empty string.
    for (int i = 0; i < contact.Count(); ++i)
        sheet.Value(i == 0 ? T("Contact:") : "", contact[i].empty() ? " " : contact[i]);
    sheet.End(false);
    // 3. General.
    sheet.Line(T("General"));
    sheet.Value(T("Compressor name"), Comp.Name());
    sheet.Value(T("Manufacturer"), Comp.Manufacturer());
    switch (Comp.CompressorType()) {
    case ctReciprocating:
        sheet.Value(T("Type"), T("Reciprocating"));
        sheet.Value(T("Number of cylinders"), Comp.NCylindersKnown() ? std::to_string(Comp.NCylinders()) : "-");
        break;
    case ctScroll:
        sheet.Value(T("Type"), T("Scroll"));
        break;
    case ctScrew:
        sheet.Value(T("Type"), T("Screw"));
        break;
    case ctCentrifugal:
        sheet.Value(T("Type"), T("Centrifugal"));
        break;
    case ctRollingPiston:
        sheet.Value(T("Type"), T("Rolling Piston"));
        break;
    default:
        break;
    }
    static const char* const motors[] = {"Hermetic", "Semihermetic", "Open"};
    // The enum is used as an index into motors, so a value outside 0 to 2 leaves the row out
    // instead of reading past the array.
    const int motor = static_cast<int>(Comp.MotorConfiguration());
    if (motor >= 0 && motor < 3)
        sheet.Value(T("Motor configuration"), T(motors[motor]));
    sheet.Value(T("ASERCOM Certified"), Comp.AsercomCertified() ? T("True") : T("False"));
    sheet.Value(T("Transcritical"), Comp.Transcritical() ? T("True") : T("False"));
    sheet.Value(T("Refrigerant"), Comp.RNumber());
    sheet.End(false);
    // 4. Rating condition: the standard's name for every standard.
    const TTestCondition& condition = Comp.TestCondition();
    sheet.Line(T("Test condition"));
    sheet.Value(T("Test condition"), T(TestConditionTypeName(condition.TestConditionType).c_str()));
    static const char* const applications[] = {"LBP", "MBP", "HBP"};
    const int app = static_cast<int>(condition.TestApplication);
    if (app >= 0 && app < 3)
        sheet.Value(T("Application"), applications[app]);
    // A T1 below -273 stands for "no fixed suction temperature", and the superheat is shown
    // instead. A T1 of 20 gives the suction temperature row with 20.0.
    if (condition.T1 < -273)
        sheet.Value(T("Fixed superheat [K]"), Fixed(condition.DTsh, 1));
    else
        sheet.Value(T("Fixed suction temperature [°C]"), Fixed(condition.T1, 1));
    // DTsc serves two purposes: the gas cooler outlet temperature for a transcritical compressor
    // and the subcooling for the others. The label must follow the same flag.
    sheet.Value(Comp.Transcritical() ? T("Gas cooler out [°C]") : T("Subcooling [K]"), Fixed(condition.DTsc, 1));
    sheet.End(false);
    // 5. Nominal values.
    sheet.Line(T("Nominal values"));
    // The factor 3600 turns a volume per second into one per hour: 0.01 is shown as 36.00.
    sheet.Value(T("Displacement at 100% capacity [m^3/h]"), Fixed(Comp.V_disp_cat() * 3600, 2));
    sheet.Value(T("Speed at 100% capacity [rpm]"), Fixed(Comp.Speed(), 2));
    sheet.End(true);
    // 6. Power supply.
    sheet.Line(T("Power supply"));
    sheet.Value(T("Power"), Comp.ACPower() ? "AC" : "DC");
    // The frequency reads "-" for direct current and for a compressor whose frequency is ignored.
    // Otherwise f60 gives 60 and every other value gives 50.
    sheet.Value(T("Frequency [Hz]"), !Comp.ACPower() || Comp.IgnoreFrequency()
                                          ? "-"
                                          : (Comp.Frequency() == f60 ? "60" : "50"));
    sheet.Value(T("Voltage [V]"), Fixed(Comp.Voltage(), 1));
    sheet.Value(T("Phases"), std::to_string(Comp.Phases()));
    sheet.Value(T("Max operating current [A]"), Fixed(Comp.MaxOpCurrent(), 2));
    // There are three cases: an unknown drive prints dashes, a compressor with ignored frequency
    // prints its converter range, and a known drive without one prints no rows at all.
    if (!Comp.DriveKnown()) {
        // The data state neither a converter nor its frequencies.
        sheet.Value(T("Build-in frequency converter"), "-");
        sheet.Value(T("Min frequency"), "-");
        sheet.Value(T("Max frequency"), "-");
    } else if (Comp.IgnoreFrequency()) {
        sheet.Value(T("Compressor has build-in frequency converter"), "");
        sheet.Value(T("Min frequency"), Fixed(Comp.MinCapFrequency(), 1));
        sheet.Value(T("Max frequency"), Fixed(Comp.MaxCapFrequency(), 1));
    }
    sheet.End(true);
    // 7. Capacity control.
    sheet.Line(T("Capacity control"));
    if (Comp.ContinuousStep()) {
        sheet.Value(T("Capacity control"), T("Continuous"));
        sheet.Value(T("Number of steps with data"), std::to_string(Comp.CapacitySteps()));
        sheet.Value(T("First step corresponds to [%]"), Fixed(Comp.FirstStepCap(), 3));
    } else {
        sheet.Value(T("Capacity control"), T("Discrete"));
        sheet.Value(T("Possible capacity steps"), std::to_string(Comp.CapacitySteps()));
    }
    sheet.End(true);
    // 8. Model data.
    sheet.Line(T("Model data"));
    if (Comp.SimpleModel()) {
        sheet.Value(T("Simple compressor model"), "");
        sheet.Value(T("Volumetric efficiency"), Fixed(Comp.EtaVolSimple(), 2));
        sheet.Value(T("Isentropic efficiency"), Fixed(Comp.EtaIsSimple(), 2));
        sheet.Value(T("Heat rejection from compressor in percent of power"), Fixed(Comp.fQSimple(), 2));
        sheet.End(true);
    } else {
        if (Comp.Transcritical()) {
            sheet.Line(T("General polynomial form") + ", Te [°C], Pgc [bar]:");
            sheet.Line("  X = C_1       + C_2*Te   + C_3*Pgc      + C_4*Te^2     + C_5*Te*Pgc +");
            sheet.Line("      C_6*Pgc^2 + C_7*Te^3 + C_8*Pgc*Te^2 + C_9*Te*Pgc^2 + C_10*Pgc^3");
        } else {
            sheet.Line(T("General polynomial form") + ", Te [°C], Tc [°C] (ISO 9309:1989):");
            sheet.Line("  X = C_1      + C_2*Te   + C_3*Tc      + C_4*Te^2    + C_5*Te*Tc +");
            sheet.Line("      C_6*Tc^2 + C_7*Te^3 + C_8*Tc*Te^2 + C_9*Te*Tc^2 + C_10*Tc^3");
        }
        sheet.End(false);
        if (Comp.Transcritical())
            ElementBlock(sheet, Comp, Comp.QeElement(), T("Massflow"), Comp.QeElement().DataFactor() == 1 ? "kg/h" : "kg/s");
        else
            ElementBlock(sheet, Comp, Comp.QeElement(), T("Cooling capacity"), "W");
        ElementBlock(sheet, Comp, Comp.WElement(), T("Compressor power"), "W");
        ElementBlock(sheet, Comp, Comp.IElement(), T("Current"), "A");
        // Heat rejection given as a percentage takes the place of the condenser capacity element,
        // so one of the two is printed, not both.
        if (Comp.QFacDefined()) {
            sheet.Line(T("Heat rejection"));
            sheet.Value(T("Heat rejection from compressor in percent of power"), Fixed(Comp.QFactor(), 1));
            sheet.End(true);
        } else {
            ElementBlock(sheet, Comp, Comp.QcElement(), T("Condenser capacity"), "W");
        }
    }
    QStringList lines;
    for (const std::string& line : out.Lines())
        lines << QString::fromStdString(line);
    MemoInfo->appendPlainText(lines.join('\n'));
    // Appending can leave the view at the end of the text, so the cursor goes back to the title.
    // textCursor returns a copy, and the move takes effect only through setTextCursor.
    QTextCursor cursor = MemoInfo->textCursor();
    cursor.movePosition(QTextCursor::Start);
    MemoInfo->setTextCursor(cursor);
    ShowEnvelopePlot(Comp);
}

// Copies the whole sheet whatever part of it is selected, then drops the selection while leaving
// the caret where it was.
void TMainVardel::InfoCopyBtnClick()
{
    const QTextCursor before = MemoInfo->textCursor();
    QApplication::clipboard()->setText(MemoInfo->toPlainText());
    QTextCursor cursor = before;
    cursor.clearSelection();
    MemoInfo->setTextCursor(cursor);
}

void TMainVardel::InfoPrintBtnClick()
{
    std::int32_t copies = 1;
    if (SystemDialogs().ExecutePrint(this, copies))
        PrintInfoText();
}

// The header is built from the compressor selected at the time of printing, while the body is the
// memo's text. Without a selection nothing is printed.
void TMainVardel::PrintInfoText()
{
    const TvbkCompressorPolynomial* comp = SelectedCompressor();
    if (comp == nullptr)
        return;
    const std::string header = T("Info for compressor") + ": " + comp->Manufacturer() + " " + comp->IDName();
    const std::string footer =
        T("Printed:") + " " + QDateTime::currentDateTime().toString("dd/MM/yy. hh:mm").toStdString();
    TvbkMemoHelper(*MemoInfo).PrintWithOptions(header, footer, true, T("Page"), "\\p", "Courier New", 8, 8);
}

void TMainVardel::InfoSaveBtnClick()
{
    TvbkSaveDialogData data;
    data.DefaultExt = "txt";
    data.Filter = T("Text files (*.txt)|*.txt");
    data.OverwritePrompt = true;
    if (!SystemDialogs().ExecuteSave(this, data) || data.FileName.empty())
        return;
    const std::string file = data.FileName;
    QFile out(QString::fromStdString(file));
    // The steps run in this order and stop at the first failure. A negative write result is an
    // error, and flush is tested as well because the data are buffered and a full disk may show up
    // only there. The Text flag writes the platform's line ends.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
        out.write(MemoInfo->toPlainText().toUtf8() + "\n") < 0 || !out.flush()) {
        vbkShowError(this, vbkTranslate("The file could not be written:") + " \"" + QString::fromStdString(file) +
                               "\".");
        return;
    }
}

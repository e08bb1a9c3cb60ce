// The compressor data frame: the pasted-text rules (fields, delimiters,
// decimal separators, degrees Fahrenheit and BTU/h by physics, tables with
// empty rows and columns), the steps by real clicks and keys, the
// selection programs' texts, the record round trip and the table fit.
#include "CDataTabSheet.h"
#include "CvbkNumInp.h"
#include "CvbkSortStringGrid.h"
#include "DPasteLineSelect.h"
#include "FCompressorData.h"
#include "FormatDialogTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UPastedCompressorText.h"
#include "Zav.Compressor.Polynomial.DelimitedText.h"
#include "Zav.Compressor.Polynomial.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <fstream>
#include <random>

namespace {

// Evaluates the ten-term cubic in Te and Tc, with C[0] to C[9] standing for C1 to C10. The tests
// compare polynomials by their values through this order of terms, so it must match the order the
// frame and the records use: C[3] belongs to Te², C[4] to Te·Tc, C[5] to Tc².
double Poly(const TPolyCoefficients& C, double Te, double Tc)
{
    return C[0] + C[1] * Te + C[2] * Tc + C[3] * Te * Te + C[4] * Te * Tc + C[5] * Tc * Tc + C[6] * Te * Te * Te +
           C[7] * Te * Te * Tc + C[8] * Te * Tc * Tc + C[9] * Tc * Tc * Tc;
}

// Parses one line and hands back its coefficients. The check inside does not end the test, so a
// refused line goes on to the caller's comparisons; the -1 fill keeps unread coefficients from
// passing for zeros.
TPolyCoefficients Read(const std::string& Line, bool DegF = false, bool BTU = false)
{
    TPolyCoefficients c{};
    c.fill(-1);
    EXPECT_EQ(ParsePolyLine({Line}, 0, DegF, BTU, c), TPolyLineResult::plrRead) << Line;
    return c;
}

// The coefficients of one row of a data/compressors table.
TPolyCoefficients SourceRow(const std::string& File, const std::string& Id, const std::string& Quantity)
{
    // The path climbs from the fixture folder to the shipped data tables, so a change to those
    // tables can change what the tests compare.
    std::ifstream in(testsupport::Fixture("../../data/compressors/" + File));
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = SplitDelimitedLine(line, ',', '"');
    // Finds a column by its heading, so the order of the columns in the file does not matter. An
    // unknown heading gives header.size(), one past the last column.
    const auto col = [&](const std::string& Name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), Name) - header.begin());
    };
    while (std::getline(in, line)) {
        const std::vector<std::string> f = SplitDelimitedLine(line, ',', '"');
        // The size is tested first: a row too short to reach C10 is skipped before its fields are
        // indexed.
        if (f.size() > col("C10") && f[col("id")] == Id && f[col("quantity")] == Quantity) {
            TPolyCoefficients c{};
            for (int i = 0; i < 10; ++i)
                c[static_cast<std::size_t>(i)] = std::stod(f[col("C" + std::to_string(i + 1))]);
            return c;
        }
    }
    // Marks the test as failed but lets it run on with ten zeros, so the message names the missing
    // row.
    ADD_FAILURE() << "no row " << Id << " " << Quantity << " in " << File;
    return {};
}

// Joins the ten coefficient cells of a row with single blanks, in the same form as the pasted
// lines, so one string comparison covers the whole step. Column 0 holds the step's label and is
// left out.
std::string Row(const TvbkSortStringGrid& Grid, int R)
{
    std::string row;
    for (int c = 1; c <= 10; ++c)
        row += (c > 1 ? " " : "") + Grid.GetCells(c, R);
    return row;
}

}  // namespace

// ---------------------------------------------------------------------------
// The text rules

TEST(PastedCompressorText, LinesGiveTheLastTenFieldsWithTheirSeparators)
{
    // C1, C2 and C10 are the first, second and last of the ten fields taken. Together they show
    // where the window of ten begins and ends, which matters when a name or other text stands
    // before the numbers.
    struct TCase {
        std::string Line;
        bool BTU;
        double C1, C2, C10;
    } cases[] = {
        {"1 0 0 0 0 0 0 0 0 0", false, 1, 0, 0},
        {"1 0 0 0 0 0 0 0 0 0", true, 0.2930711, 0, 0},
        {"ZS21K;12,5;1,5E-3;0;0;0;0;0;0;0;-2", false, 12.5, 0.0015, -2},
        {"ZS21K 12.5 1.5E-3 0 0 0 0 0 0 0 -2", false, 12.5, 0.0015, -2},
        {"\"ZS \"\"21\"\"\";\"12,5\";\"1,5\";0;0;0;0;0;0;0;3", false, 12.5, 1.5, 3},
        {"a b 7 1 2 3 4 5 6 7 8 9", false, 7, 1, 9},               // 12 fields: the last ten
        {"\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t", false, 1, 2, 10},      // tabs: one separator each run
        {"P 50%;2200,5;42;60;0,5;0,8;0;0;0;0;1", false, 2200.5, 42, 1},  // C1 decides: comma
    };
    for (const TCase& c : cases) {
        const TPolyCoefficients v = Read(c.Line, false, c.BTU);
        EXPECT_DOUBLE_EQ(v[0], c.C1) << c.Line;
        EXPECT_DOUBLE_EQ(v[1], c.C2) << c.Line;
        EXPECT_DOUBLE_EQ(v[9], c.C10) << c.Line;
    }
    // Without ";" and tabs the delimiter is ",": "1,5" is two fields.
    EXPECT_DOUBLE_EQ(Read("1,5 2.5 0 0 0 0 0 0 0 0")[0], 5);
    EXPECT_DOUBLE_EQ(Read("1,5 2.5 0 0 0 0 0 0 0 0")[1], 2.5);
    TPolyCoefficients untouched{};
    // The 4 in each place shows that a refusal leaves the caller's coefficients alone, even when
    // the fields before the bad one were readable.
    untouched.fill(4);
    // A field that does not convert under C1's separator, or is no
    // coefficient a polynomial can hold, refuses the whole line and names
    // the field.
    const struct {
        std::string Line;
        // Zero-based among the ten fields taken, not among all fields of the line. In the first
        // case "P 50%" is dropped as the eleventh field, so 2200, 42 and 60 are 0 to 2 and "0,5"
        // is 3.
        std::size_t Field;
    } refused[] = {
        {"P 50%;2200;42;60;0,5;0,8;0,1;0,2;0,3;0,4;0,5", 3},  // C1 has no comma: "." decides
        {"x;;1;2;3;4;5;6;7;8;9", 0},                           // an empty field
        {"1E999 1e5 0 0 0 0 0 0 0 0", 0},                      // beyond the double range
        {"1 2 3 4 5 6 7 8 9 nan", 9},
        {"1 2 3 4 5 6 7 8 inf 1", 8},
        {"1 0x10 0 0 0 0 0 0 0 0", 1},
        {"1.234,5;0;0;0;0;0;0;0;0;7", 0},                      // thousands separator
        {"1e308 0 0 0 0 0 0 0 0 0", 0},                        // finite, but overflows the polynomial
        {"1 0 0 0 0 0 0 0 0 -2e12", 9},
    };
    for (const auto& r : refused) {
        // 99 is no index of a coefficient, so a refusal that forgot to set the field would show up
        // here.
        std::size_t field = 99;
        EXPECT_EQ(ParsePolyLine({r.Line}, 0, false, false, untouched, field), TPolyLineResult::plrBadField)
            << r.Line;
        EXPECT_EQ(field, r.Field) << r.Line;
        EXPECT_EQ(untouched[0], 4) << r.Line;
    }
    // A conversion that leaves the range refuses too.
    std::size_t field = 99;
    // 9e11 is accepted as it stands, whereas -2e12 above is not. The change from Fahrenheit then
    // adds 32768 times 9e11, about 2.9e16, to C1, so the limit has to be tested again after the
    // conversion. The field named is the one that went out of range, not the one that was typed.
    EXPECT_EQ(ParsePolyLine({"0 0 0 0 0 0 0 0 0 9e11"}, 0, true, false, untouched, field),
              TPolyLineResult::plrBadField);
    EXPECT_EQ(field, 0u);  // C1 takes 32^3 C10
    // The limit itself still counts as acceptable, on the negative side too; the very next double
    // above it does not.
    EXPECT_TRUE(AcceptablePolyCoefficient(-MaxPolyCoefficient));
    EXPECT_FALSE(AcceptablePolyCoefficient(std::nextafter(MaxPolyCoefficient, 2 * MaxPolyCoefficient)));
    // Nine fields are too few, and an index past the last line is reported as its own result, so a
    // caller can tell a short line from a missing one.
    EXPECT_EQ(ParsePolyLine({"1 2 3 4 5 6 7 8 9"}, 0, false, false, untouched), TPolyLineResult::plrTooFewFields);
    EXPECT_EQ(ParsePolyLine({"1 2 3 4 5 6 7 8 9 10"}, 1, false, false, untouched), TPolyLineResult::plrNoLine);
    EXPECT_EQ(untouched[0], 4);
    // A delimiter within quotes stays in the field, a doubled quote becomes one, and a delimiter
    // at the end of the line opens one more, empty field.
    EXPECT_EQ(SplitPolyLine("a;\"b;c\"\"d\";", ';'), (std::vector<std::string>{"a", "b;c\"d", ""}));
    std::vector<std::string> lines = {" ", "a", "  ", "", "b"};
    DeleteBlankLines(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{" ", "a", "b"}));
}

TEST(PastedCompressorText, FahrenheitCoefficientsGiveTheSameValuesInCelsius)
{
    // Te alone: a Fahrenheit value is 1.8 T + 32, so the coefficient 1 splits into C1 = 32 and C2
    // = 1.8.
    TPolyCoefficients c2{0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    ConvertPastedCoefficients(c2, true, false);
    EXPECT_DOUBLE_EQ(c2[0], 32);
    EXPECT_DOUBLE_EQ(c2[1], 1.8);
    // The square spreads over three terms: (1.8 T + 32)² = 3.24 T² + 115.2 T + 1024. A conversion
    // that scaled each coefficient by itself would miss the lower two.
    TPolyCoefficients c4{0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    ConvertPastedCoefficients(c4, true, false);
    EXPECT_DOUBLE_EQ(c4[0], 1024);
    EXPECT_DOUBLE_EQ(c4[1], 115.2);
    EXPECT_DOUBLE_EQ(c4[3], 3.24);

    // Any polynomial: P_F(1.8 T + 32) = P_C(T) at any point.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coeff(-2, 2), temp(-40, 60);
    for (int trial = 0; trial < 20; ++trial) {
        TPolyCoefficients f{};
        for (double& v : f)
            v = coeff(rng);
        // The conversion works in place, so f keeps the Fahrenheit form for the comparison.
        TPolyCoefficients c = f;
        ConvertPastedCoefficients(c, true, true);
        const double te = temp(rng), tc = temp(rng);
        // Both flags are on: the right side evaluates the original at the Fahrenheit temperatures
        // and turns BTU/h into W by 0.2930711. The tolerance is relative because the values vary
        // widely in size.
        EXPECT_NEAR_REL(Poly(c, te, tc), 0.2930711 * Poly(f, 1.8 * te + 32, 1.8 * tc + 32), 1e-9);
    }

    // A published °F / BTU/h polynomial against its SI row, which took
    // 0.29307107 W per BTU/h where the paste takes 0.2930711.
    const std::string id = "TC-COPELAND-ZRD42KCE-TFD-R407C";
    const TPolyCoefficients published = SourceRow("compressors.csv", id, "capacity");
    const TPolyCoefficients si = SourceRow("compressors_si.csv", id, "capacity");
    // The model name makes eleven fields, as in a real paste, and is dropped because the last ten
    // are read.
    std::string line = "ZRD42KCE-TFD";
    for (double v : published)
        line += ";" + vbkFloatToText(v, '.');
    const TPolyCoefficients pasted = Read(line, true, true);
    // The two factors differ by about 1e-7 relative, a hundred times the tolerance of 1e-9.
    // Without the ratio the comparison would fail although both polynomials are right.
    for (const auto& [te, tc] : {std::pair{-10.0, 40.0}, {0.0, 50.0}, {5.0, 35.0}})
        EXPECT_NEAR_REL(Poly(pasted, te, tc), Poly(si, te, tc) * (0.2930711 / 0.29307107), 1e-9);
}

TEST(PastedCompressorText, TablesLoseTheirEmptyRowsAndColumns)
{
    TPastedTable table;
    // The third column holds nothing but empty or blank cells and goes, as does the third row. A
    // cell of blanks counts as empty for this, and the CR of the Windows line ends does not reach
    // the cells.
    ASSERT_TRUE(SplitPastedTable("x\t-10\t\t0\r\n30\t1\t\t2\r\n\t \t\t\r\n40\t3\t \t4\r\n", table));
    EXPECT_EQ(table.Cells, (std::vector<std::vector<std::string>>{{"x", "-10", "0"}, {"30", "1", "2"}, {"40", "3", "4"}}));
    // One line: one empty cell; ragged lines are filled up.
    ASSERT_TRUE(SplitPastedTable("1\t2\t3", table));
    EXPECT_EQ(table.RowCount(), 1u);
    EXPECT_EQ(table.ColCount(), 1u);
    ASSERT_TRUE(SplitPastedTable("a\tb\tc\n1\t2\n", table));
    EXPECT_EQ(table.Cells, (std::vector<std::vector<std::string>>{{"a", "b"}, {"1", "2"}}));
    // More than 1000 rows or fields are refused, the table untouched.
    std::string big;
    // 1001 rows is one more than the limit. The second text has 1001 tabs and so 1002 fields in
    // its first line, which tests the other direction.
    for (int i = 0; i < 1001; ++i)
        big += "1\t2\n";
    EXPECT_FALSE(SplitPastedTable(big, table));
    EXPECT_FALSE(SplitPastedTable(std::string(1001, '\t') + "\n1\n", table));
    // The two rows are still those of the ragged table read above; neither refused text replaced
    // them.
    EXPECT_EQ(table.RowCount(), 2u);
}

// ---------------------------------------------------------------------------
// The frame

namespace {

// Shows a Qe frame in a real window and replaces the modal run of its paste dialog by a function,
// so a test can paste without blocking in a nested event loop. A test sets Answer to act on the
// dialog, or leaves it empty to accept what the dialog has selected by itself.
class CompressorDataFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Frame.InitFrame(fkQe, "Qe");
        Frame.PasteDlg = &Dialog;
        // The cast is unchecked: it holds as long as the frame passes no other kind of dialog to
        // RunModal. The function captures the fixture, so it must not outlive it.
        Frame.RunModal = [this](QDialog& D) {
            ++Shown;
            if (Answer)
                return Answer(static_cast<TPasteLineSelectDlg&>(D));
            return int(QDialog::Accepted);
        };
        Frame.resize(860, 360);
        Frame.show();
        // Clicks, keys and focus need a window that is really on screen. If it does not appear,
        // the fatal check keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    }
    // Puts the text on the application-wide clipboard and clicks the real button, so the whole
    // path from clipboard through dialog to grid is run. The step that is filled is the frame's
    // current one.
    void Paste(const QString& Text)
    {
        QApplication::clipboard()->setText(Text);
        Frame.SGPoly->setFocus();
        QTest::mouseClick(Frame.PastePolyBtn, Qt::LeftButton, {}, QPoint(10, Frame.PastePolyBtn->height() / 2));
    }
    TCompressorDataFrame Frame;
    TPasteLineSelectDlg Dialog;
    // Left empty, it stands for a user who presses OK at once.
    std::function<int(TPasteLineSelectDlg&)> Answer;
    int Shown = 0;
};

}  // namespace

TEST_F(CompressorDataFrameTest, PastesFillOneStepAfterTheOtherAndTheButtonsFollow)
{
    // Three steps from 40 % are spread evenly up to 100 %: the distance of 60 over two intervals
    // gives 40, 70 and 100.
    Frame.StepChange(3, 40);
    EXPECT_EQ(Frame.SGPoly->GetCells(0, 1), "Qe_40.0%");
    EXPECT_EQ(Frame.SGPoly->GetCells(0, 2), "Qe_70.0%");
    EXPECT_EQ(Frame.SGPoly->GetCells(0, 3), "Qe_100.0%");
    EXPECT_EQ(Frame.SGPoly->GetCells(1, 0), "C1");
    EXPECT_EQ(Frame.PastePolyBtn->text(), "Paste 40.0%");
    EXPECT_EQ(Frame.PCData->count(), 3);
    // The tabs count from 0 while the grid's steps begin at row 1, below the headings, so tab 1
    // and row 2 are the same step.
    EXPECT_EQ(Frame.PCData->tabText(1), "70.0%");
    // Ctrl+V pastes like the button; the dialog shows the non-blank lines.
    QApplication::clipboard()->setText("header\n\n  \n1 2 3 4 5 6 7 8 9 10\n");
    Answer = [](TPasteLineSelectDlg& D) {
        // These checks run within the paste. Had no dialog been asked for, they would be skipped
        // silently, which is why Shown is compared afterwards.
        EXPECT_EQ(D.LBPolyLines->count(), 2);
        EXPECT_EQ(D.SelectedLine(), 0);
        D.LBPolyLines->setCurrentRow(1);
        return int(QDialog::Accepted);
    };
    testsupport::SaveScreenshot(Frame, "three-steps");
    Frame.SGPoly->setFocus();
    QTest::keyClick(Frame.SGPoly, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Shown, 1);
    EXPECT_EQ(Row(*Frame.SGPoly, 1), "1 2 3 4 5 6 7 8 9 10");
    // A paste that succeeds moves the current step on, and the caption follows it.
    EXPECT_EQ(Frame.PastePolyBtn->text(), "Paste 70.0%");
    Answer = nullptr;
    // This fills step 2 and the next one step 3. From the last step there is nowhere to go, so the
    // caption stays at 100 % and a further paste overwrites the same row.
    Paste("1 0 0 0 0 0 0 0 0 0");
    Paste("2 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(Frame.CurRow(), 3);
    EXPECT_EQ(Frame.PastePolyBtn->text(), "Paste 100.0%");
    Paste("3 0 0 0 0 0 0 0 0 0");  // the last step again
    EXPECT_EQ(Frame.SGPoly->GetCells(1, 3), "3");
    EXPECT_EQ(Frame.NoDataPolyBtn->text(), "No data 100.0%");
    // Cancel writes nothing and stays.
    Answer = [](TPasteLineSelectDlg&) { return int(QDialog::Rejected); };
    Paste("9 9 9 9 9 9 9 9 9 9");
    EXPECT_EQ(Frame.SGPoly->GetCells(1, 3), "3");

    // "Clear" back to step 1; "No data" moves on without writing.
    QTest::mouseClick(Frame.ClearPolyBtn, Qt::LeftButton);
    EXPECT_EQ(Frame.CurRow(), 1);
    EXPECT_EQ(Frame.SGPoly->GetCells(1, 1), "");
    QTest::mouseClick(Frame.NoDataPolyBtn, Qt::LeftButton);
    EXPECT_EQ(Frame.PastePolyBtn->text(), "Paste 70.0%");
    EXPECT_EQ(Frame.SGPoly->GetCells(1, 1), "");
    // CurRow moves forward only.
    Frame.SetCurRow(1);
    EXPECT_EQ(Frame.CurRow(), 2);
    Frame.SetCurRow(3);
    EXPECT_EQ(Frame.CurRow(), 3);

    // Capacities set from outside survive a change of the first step only
    // within 0.001.
    Frame.FCapacities = {0, 40.0004, 55, 100};
    Frame.UpdateCapacities();
    Frame.StepChange(3, 40);
    EXPECT_EQ(Frame.SGPoly->GetCells(0, 2), "Qe_55.0%");
    Frame.StepChange(3, 41);
    EXPECT_EQ(Frame.SGPoly->GetCells(0, 2), "Qe_70.5%");
}

TEST_F(CompressorDataFrameTest, ALineThatDoesNotReadIsRefusedByNameAndChangesNothing)
{
    testsupport::TestMessageRecorder boxes;
    Paste("1 2 3 4 5 6 7 8 9 10");
    ASSERT_EQ(Row(*Frame.SGPoly, 1), "1 2 3 4 5 6 7 8 9 10");
    // Taken after the good paste, since that paste may itself move the step. Any later change of
    // the caption then comes from a refused line.
    const QString buttonBefore = Frame.PastePolyBtn->text();
    const struct {
        const char* Line;
        const char* Field;
    } cases[] = {
        {"P 50%;2200;42;60;0,5;0,8;0,1;0,2;0,3;0,4;0,5", "C4"},  // decimal commas after a whole C1
        {"1 2 3 nan 5 6 7 8 9 10", "C4"},
        {"1 2 3 4 5 6 7 8 9 inf", "C10"},
        {"1e308 2 3 4 5 6 7 8 9 10", "C1"},
    };
    for (const auto& c : cases) {
        // Emptied for each case so that exactly one error box can be asked for.
        boxes.Messages.clear();
        Paste(c.Line);
        const std::vector<std::string> errors = boxes.Texts(TvbkMsgKind::mkError);
        ASSERT_EQ(errors.size(), 1u) << c.Line;
        // The blank after the field name matters: without it a search for "C1" would also be met
        // by a message about "C10". The message counts from C1, so index 3 of the parser appears
        // as C4.
        EXPECT_NE(errors[0].find("Line 1: the coefficient " + std::string(c.Field) + " "), std::string::npos)
            << errors[0];
        EXPECT_EQ(Row(*Frame.SGPoly, 1), "1 2 3 4 5 6 7 8 9 10") << c.Line;
        EXPECT_EQ(Frame.PastePolyBtn->text(), buttonBefore) << c.Line;
    }
}

TEST_F(CompressorDataFrameTest, SelectionProgramTextsReadTheLinesOfTheirElement)
{
    testsupport::TestMessageRecorder messages;
    std::string text = "Model ZS21\n\n";
    for (int line = 1; line <= 9; ++line) {
        text += "line" + std::to_string(line);
        for (int c = 0; c < 10; ++c)
            text += " " + std::to_string(line * 100 + c);
        text += "\n";
    }
    struct TCase {
        TFrameKind Kind;
        double BitzerC1, CopelandC1;
    } cases[] = {{fkQe, 100, 700}, {fkW, 200, 800}, {fkI, 400, 900}, {fkQc, 100, 100}};
    testsupport::TempDir dir;
    const std::string file = (dir / "export.xls").string();
    testsupport::WriteText(file, text);
    for (const TCase& c : cases) {
        // A new frame for each kind, so its current step is 1 again and no coefficients are left
        // from the kind before.
        TCompressorDataFrame frame;
        frame.InitFrame(c.Kind, "X");
        frame.StepChange(2, 50);
        QApplication::clipboard()->setText(QString::fromStdString(text));
        frame.PasteFromBitzerItem->trigger();
        EXPECT_EQ(frame.SGPoly->GetCells(1, 1), std::to_string(int(c.BitzerC1))) << c.Kind;
        EXPECT_EQ(frame.CurRow(), 2);
        // The Bitzer paste has filled step 1 and moved on, so the file goes into step 2. Row 1 and
        // row 2 thus show the two sources apart.
        frame.LoadFromCopeland(file, true);
        EXPECT_EQ(frame.SGPoly->GetCells(1, 2), std::to_string(int(c.CopelandC1))) << c.Kind;
    }
    EXPECT_TRUE(messages.Messages.empty());

    // Events replace the frame's own handling.
    TCompressorDataFrame* asked = nullptr;
    // The handler receives the frame that asks, so one handler can serve several frames.
    Frame.OnPasteFromBitzer = [&](TCompressorDataFrame* S) { asked = S; };
    Frame.PasteFromBitzerItem->trigger();
    EXPECT_EQ(asked, &Frame);

    // A file too short for the line: one box, nothing written, the step stays.
    testsupport::WriteText(file, "a\nb 1 2 3 4 5 6 7 8 9 10\nc\nd\ne\n");
    Frame.StepChange(2, 50);
    Frame.LoadFromCopeland(file, true);
    // Five lines are in the file. The Qe line is the one called line7 in the text above, which is
    // the eighth once the model line is counted and the blank line is not.
    EXPECT_EQ(messages.Texts(TvbkMsgKind::mkError), std::vector<std::string>{"The text holds no line 8"});
    EXPECT_EQ(Frame.CurRow(), 1);
    EXPECT_EQ(Frame.SGPoly->GetCells(1, 1), "");
}

TEST_F(CompressorDataFrameTest, KindsUnitsAndTheQcShare)
{
    // Qc without data stores only the share.
    TCompressorDataFrame qc;
    qc.InitFrame(fkQc, "Qc");
    qc.show();
    EXPECT_TRUE(qc.PanelQc->isVisible());
    EXPECT_FALSE(qc.EditFq->isEnabled());
    // The box starts ticked, with the share locked; a real click turns both round.
    dialogtest::Click(qc.CBData);
    EXPECT_FALSE(qc.CBData->isChecked());
    EXPECT_TRUE(qc.EditFq->isEnabled());
    EXPECT_FALSE(qc.PanelPoly->isVisible());
    EXPECT_FALSE(qc.RBPoly->isEnabled());
    qc.EditFq->SetValue(7.5);
    TvbkCompressorPolynomial comp;
    // Coefficients are put in beforehand so that the test can tell an element left alone from one
    // that was cleared or overwritten.
    comp.QcElement().DefineCoeff(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    qc.GetPolyElement(comp);
    EXPECT_TRUE(comp.GetQFacDefined());
    EXPECT_DOUBLE_EQ(comp.GetQFactor(), 7.5);
    EXPECT_DOUBLE_EQ(comp.QcElement().GetCoeffVal(1, 10), 10);  // left as it was

    // A transcritical Qe frame in kg/s.
    Frame.SetTranscritical(true);
    EXPECT_EQ(Frame.RBPoly->text(), "m available as polynomial (ISO 9309:1989)");
    ASSERT_EQ(Frame.CBUnit->count(), 2);
    EXPECT_EQ(Frame.CBUnit->itemText(1), "kg/s");
    // With kg/s chosen the data factor is 3600, the number of seconds in an hour. The second entry
    // of the list depends on the mode: back in the subcritical mode it reads kW.
    Frame.CBUnit->setCurrentIndex(1);
    TvbkCompressorPolynomial trans;
    Frame.GetPolyElement(trans);
    EXPECT_EQ(trans.QeElement().DataFactor(), 3600);
    EXPECT_FALSE(trans.GetQFacDefined());
    Frame.SetTranscritical(false);
    EXPECT_EQ(Frame.CBUnit->itemText(1), "kW");
    EXPECT_EQ(Frame.DataSheet(0)->TcLbl()->text(), "Number of condensation temperatures:");

    // Current: "A" only.
    TCompressorDataFrame current;
    current.InitFrame(fkI, "I");
    EXPECT_EQ(current.CBUnit->count(), 1);
    EXPECT_FALSE(current.CBUnit->isEnabled());
    EXPECT_EQ(current.LineNum(), 4);
}

TEST(CompressorDataFrameRecords, TheDefaultDatabaseGoesThroughTheFramesUnchanged)
{
    TvbkManufacturerList database;
    ASSERT_TRUE(database.LoadFromFile(testsupport::DefaultCompressorsIni()));
    // The same four frames serve all records in turn, so anything a frame kept from the previous
    // compressor would appear as a difference in the next.
    TCompressorDataFrame frames[4];
    const TFrameKind kinds[4] = {fkQe, fkW, fkI, fkQc};
    for (int f = 0; f < 4; ++f)
        frames[f].InitFrame(kinds[f], "X");
    int records = 0;
    for (int m = 0; m < database.Count(); ++m)
        for (int c = 0; c < database.GetCompressors(m)->Count(); ++c) {
            TvbkCompressorPolynomial& comp = *database.GetCompressors(m)->GetItem(c);
            TvbkCompressorPolynomial copy;
            copy.Assign(comp);
            for (int f = 0; f < 4; ++f) {
                // The mode, then the data, then the steps: each frame is brought to the record's
                // state before it is asked to write anything back.
                frames[f].SetTranscritical(comp.Transcritical());
                frames[f].SetPolyElement(comp);
                frames[f].StepChange(comp.CapacitySteps(), comp.FirstStepCap());
            }
            // Fresh elements: the frames write everything.
            copy.QeElement().Clear();
            copy.WElement().Clear();
            copy.IElement().Clear();
            copy.QcElement().Clear();
            // This call receives just the first and the last capacity. The loop after it sets each
            // step by itself, because the steps of a record need not be evenly spaced.
            copy.DefineCapacitySteps(comp.CapacitySteps(), comp.FirstStepCap(), comp.GetCapacity(comp.CapacitySteps()));
            for (int s = 1; s <= comp.CapacitySteps(); ++s)
                copy.SetCapacity(s, comp.GetCapacity(s));
            for (int f = 0; f < 4; ++f)
                frames[f].GetPolyElement(copy);
            // The stored factor is copied straight from the source, so the comparison does not
            // test how the frames write it.
            copy.SetQFactor(comp.StoredQFactor());
            EXPECT_TRUE(comp.ExactlySameCompressor(copy)) << comp.GetIDName();
            ++records;
        }
    // Guards against a database that loads but is empty, where the loops would pass without
    // comparing anything.
    EXPECT_GT(records, 10);
}

TEST_F(CompressorDataFrameTest, ARatedTablePastedTabSeparatedFitsThePolynomial)
{
    // A real compressor's capacity at a 7 x 6 grid of its range, with an
    // empty row and an empty column in the middle and one empty cell.
    TvbkManufacturerList database;
    ASSERT_TRUE(database.LoadFromFile(testsupport::DefaultCompressorsIni()));
    // Points into the database, which therefore has to live until the end of the test. Both loops
    // stop at the first compressor that fits.
    TvbkCompressorPolynomial* source = nullptr;
    for (int m = 0; m < database.Count() && source == nullptr; ++m)
        for (int c = 0; c < database.GetCompressors(m)->Count() && source == nullptr; ++c) {
            TvbkCompressorPolynomial* comp = database.GetCompressors(m)->GetItem(c);
            if (!comp->Transcritical() && !comp->SimpleModel() && comp->QeElement().GetDefined(1))
                source = comp;
        }
    ASSERT_NE(source, nullptr);
    const TCoeffArray qe = source->QeElement().GetCoeff(source->CapacitySteps());
    const TPolyCoefficients q(qe);
    std::vector<double> te, tc;
    // Dividing by 6 puts seven points on the range with both ends included; for Tc, six points
    // need a division by 5.
    for (int i = 0; i < 7; ++i)
        te.push_back(source->GetTeMin() + i * (source->GetTeMax() - source->GetTeMin()) / 6);
    for (int k = 0; k < 6; ++k)
        tc.push_back(source->GetTcMin() + k * (source->GetTcMax() - source->GetTcMin()) / 5);
    std::string text = "Tc/Te";
    // The extra tab after the fourth temperature makes the empty column. The data rows below add
    // it at the same place, otherwise their values would slip one column against the headings.
    for (std::size_t i = 0; i < te.size(); ++i)
        text += "\t" + vbkFloatToText(te[i], '.') + (i == 3 ? "\t" : "");
    text += "\n";
    for (std::size_t k = 0; k < tc.size(); ++k) {
        if (k == 2)
            text += "\t\t\t\n";
        text += vbkFloatToText(tc[k], '.');
        // The empty cell is the second Te in the second Tc row. Counted from 1 it is cell (2, 2),
        // which the checks on the raw data and on the grid come back to.
        for (std::size_t i = 0; i < te.size(); ++i)
            text += "\t" + (k == 1 && i == 1 ? std::string() : vbkFloatToText(Poly(q, te[i], tc[k]), '.')) +
                    (i == 3 ? "\t" : "");
        text += "\n";
    }
    dialogtest::Click(Frame.RBTable);
    EXPECT_TRUE(Frame.PCData->isVisible());
    EXPECT_FALSE(Frame.PanelPoly->isVisible());
    TDataTabSheet& sheet = *Frame.DataSheet(0);
    QApplication::clipboard()->setText(QString::fromStdString(text));
    QTest::mouseClick(sheet.PasteBtn(), Qt::LeftButton);
    EXPECT_EQ(sheet.EditNTe()->value(), 7);
    EXPECT_EQ(sheet.EditNTc()->value(), 6);
    EXPECT_EQ(sheet.SGData()->GetCells(0, 0), "Tc/Te");
    // Seven temperatures and the column of row headings; the empty column has gone.
    EXPECT_EQ(sheet.SGData()->ColCount(), 8);
    testsupport::SaveScreenshot(Frame, "table");

    TvbkCompressorPolynomial comp;
    Frame.GetPolyElement(comp);
    EXPECT_FALSE(comp.QeElement().PolyDefined());
    // An empty cell is stored as a marker value, not as 0, which would pull the fit down. 41
    // points remain for the ten coefficients.
    EXPECT_DOUBLE_EQ(comp.QeElement().GetRawData(1, 2, 2), RawDataEmptyValue);
    ASSERT_TRUE(comp.QeElement().GetDefined(1));
    const TCoeffArray fitted = comp.QeElement().GetCoeff(1);
    const TPolyCoefficients f(fitted);
    for (std::size_t k = 0; k < tc.size(); ++k)
        for (std::size_t i = 0; i < te.size(); ++i)
            EXPECT_NEAR_REL(Poly(f, te[i], tc[k]), Poly(q, te[i], tc[k]), 0.01);
    // Shown again as a table.
    Frame.SetPolyElement(comp);
    EXPECT_FALSE(Frame.PolyAvailable());
    // The marker for a missing value comes back as an empty cell, not as a number.
    EXPECT_EQ(Frame.DataSheet(0)->SGData()->GetCells(2, 2), "");
    EXPECT_EQ(Frame.DataSheet(0)->SGData()->GetCells(1, 0), vbkFloatToText(te[0], '.'));
}

TEST(PasteLineSelectDialog, ShowsTheLinesWithTheTwoConversions)
{
    TPasteLineSelectDlg dialog;
    // The tab in the first line is shown as a blank. That line is preselected although it holds no
    // coefficients; the user has to pick another.
    dialog.AddLines({"Model\tZS21K", "Qe 1 2 3 4 5 6 7 8 9 10", "P 11 12 13 14 15 16 17 18 19 20",
                     "I 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0", "m 1 2 3 4 5 6 7 8 9 10"});
    EXPECT_EQ(dialog.LBPolyLines->item(0)->text(), "Model ZS21K");
    EXPECT_EQ(dialog.SelectedLine(), 0);
    EXPECT_FALSE(dialog.CBDegF->isChecked());
    EXPECT_FALSE(dialog.CBBTU->isChecked());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    testsupport::SaveScreenshot(dialog, "paste");
}

/*
 * Drives the export dialog, the column dialog and a curve's save and load through simulated key
 * and mouse events, then compares written text, points read back and drawn pixels. SaveToDisk and
 * LoadFromDisk block while a modal dialog is open, so a test that expects one builds a WhenModal
 * beforehand, and its timer answers the dialog from inside that blocking call. LoadWithColumns
 * wraps this pattern for reading, with TChosenFile standing in for the file picker. Files are
 * written to a temporary folder of the test, and questions about replacing a file go to a
 * TestMessageRecorder declared before the click that raises them.
 */
#include "CurveTestTarget.h"
#include "CvbkCurve.h"
#include "CvbkQPainterCanvas.h"
#include "DvbkColumnsDlg.h"
#include "DvbkSeperatorDlg.h"
#include "PlotTestSupport.h"
#include "QtTestSupport.h"
#include "ScopedReadOnlyFolder.h"
#include "TestMessageRecorder.h"
#include "NonFileInputs.h"
#include "TestSupport.h"
#include "UvbkPlatformFileDialogs.h"
#include "Zav.Base.PlatformExceptions.h"

#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using testsupport::TempDir;
using testsupport::TestMessageRecorder;

namespace {

// Runs Action on the modal dialog as soon as one is shown, once, while the
// object lives (the action must close the dialog).
class WhenModal {
public:
    // Construct this before the call that opens the dialog: the timeout is delivered by the
    // dialog's own event loop, and after the blocking call it would be too late. Whatever Action
    // captures by reference has to outlive this object.
    explicit WhenModal(std::function<void()> Action)
    {
        FTimer.setInterval(5);
        // The connection ends with its sender FTimer, a member, so the captured this cannot be
        // used after the object is gone.
        QObject::connect(&FTimer, &QTimer::timeout, [this, Action] {
            if (QApplication::activeModalWidget() != nullptr) {
                // Stopping comes first because Action sends events itself; a further timeout
                // delivered during them would start Action a second time.
                FTimer.stop();
                Action();
            }
        });
        FTimer.start();
    }

private:
    QTimer FTimer;
};

// Goes through key events, so validators and the textEdited signal act as they do for a user,
// which setText would bypass.
void TypeInto(QLineEdit* Edit, const QString& Text)
{
    Edit->selectAll();
    // With an empty Text the next step sends no keys, so this Delete is what leaves the field
    // empty.
    QTest::keyClick(Edit, Qt::Key_Delete);
    QTest::keyClicks(Edit, Text);
}

void Click(QWidget* W)
{
    QTest::mouseClick(W, Qt::LeftButton);
}

// On the indicator, which always takes the click.
void Click(QRadioButton* W)
{
    // The default click position is the widget's centre, which in a button stretched wider than
    // its label can lie outside the part that reacts.
    QTest::mouseClick(W, Qt::LeftButton, {}, QPoint(6, W->height() / 2));
}

// Texts come in list order, so comparing with an expected list checks the sorting as well as the
// filtering.
QStringList Items(const QListWidget* List)
{
    QStringList out;
    for (int i = 0; i < List->count(); ++i) {
        out << List->item(i)->text();
    }
    return out;
}

// An open dialog that "chooses" one file.
class TChosenFile : public TvbkOpenDialog {
public:
    // An empty AFile plays the cancelled dialog: Execute then returns false.
    explicit TChosenFile(std::string AFile) : FFile(std::move(AFile)) {}
    bool Execute() override
    {
        FileName = FFile;
        return !FFile.empty();
    }

private:
    std::string FFile;
};

// Follows the linked points from the front, so the order of the curve is part of later
// comparisons. A null front gives an empty vector.
std::vector<std::pair<double, double>> PointsOf(const TCurveBase& L)
{
    std::vector<std::pair<double, double>> out;
    for (const TvbkCoordinate* n = L.GetFront(); n != nullptr; n = n->Next) {
        out.emplace_back(n->CoordinateSet.x, n->CoordinateSet.y);
    }
    return out;
}

// Reads File into a curve, answering the column dialog with X and Y typed
// into its lists (empty: its preselection); ColumnsSeen gets the dialog's
// heading.
bool LoadWithColumns(TvbkCurve& Curve, const std::string& File, const QString& X, const QString& Y,
                     QString* Heading = nullptr)
{
    // The locals are declared before the driver whose action refers to them, so they are destroyed
    // after it.
    TChosenFile open(File);
    TvbkColumnsDlg columns;
    bool shown = false;
    WhenModal driver([&] {
        shown = true;
        if (Heading != nullptr) {
            *Heading = columns.LabelHead->text();
        }
        if (!X.isEmpty()) {
            // findText gives -1 for a text that is not in the list, which would clear the
            // selection, so X has to be the number of an existing column.
            columns.XColumn->setCurrentIndex(columns.XColumn->findText(X));
        }
        if (!Y.isEmpty()) {
            TypeInto(columns.YColumn->lineEdit(), Y);
        }
        Click(columns.OKBtn);
    });
    const bool result = Curve.LoadFromDisk(open, columns);
    // The dialog must have been shown exactly when points were read or the load failed. A file
    // without a field returns true, stays empty and shows nothing: false on both sides. A file
    // that cannot be opened fails before the dialog and would break this check, so such files are
    // passed to LoadFromDisk directly.
    EXPECT_EQ(shown, !Curve.Empty() || !result);
    return result;
}

}  // namespace

// One dialog object goes through all the names: a refused name leaves it open, an accepted one
// hides it, and the next show() opens it again.
TEST(CurveExportDialog, TypedNamesAreCheckedAndARefusedPatternFiltersTheList)
{
    TempDir dir;
    testsupport::WriteText(dir / "a.txt", "x");
    testsupport::WriteText(dir / "b.dat", "x");
    TvbkSeperatorDlg dlg;
    dlg.SetFilter("Data files (*.dat)|*.dat|All files (*.*)|*.*");
    dlg.SetRootDirectory(dir.path().string());
    dlg.SetDirectory(dir.path().string());
    // The first entry of the filter is active from the start, so a.txt is hidden although it lies
    // in the folder.
    EXPECT_EQ(Items(dlg.FileList), QStringList{"b.dat"});
    struct Case {
        const char* Name;
        bool Closes;
    };
    // Refused are a bare extension, dots, blanks, and names with a slash, a colon or a question
    // mark. A blank inside a name is allowed.
    for (const Case& k : std::vector<Case>{{".dat", false},
                                           {"..", false},
                                           {"   ", false},
                                           {"sub/x.dat", false},
                                           {"../x.dat", false},
                                           {"x:y.dat", false},
                                           {"q?.dat", false},
                                           {"a b.dat", true},
                                           {"new.dat", true}}) {
        SCOPED_TRACE(k.Name);
        dlg.show();
        TypeInto(dlg.EditFileName, QString::fromUtf8(k.Name));
        Click(dlg.OKBtn);
        EXPECT_EQ(!dlg.isVisible(), k.Closes);
        if (k.Closes) {
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            // Only the bare name is typed; the result carries the folder in front of it.
            EXPECT_EQ(dlg.FileName(), (dir / k.Name).string());
        }
    }
    dlg.show();
    // A pattern is not a file name: OK keeps the dialog open and uses the text as the new mask, so
    // the list changes from b.dat to a.txt.
    TypeInto(dlg.EditFileName, "*.txt");
    Click(dlg.OKBtn);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Items(dlg.FileList), QStringList{"a.txt"});
    // An empty name falls back to the chosen file type's mask.
    dlg.ComboFilter->setCurrentIndex(1);
    // Entry 1 is the mask for all files, so both files appear. The accepted new.dat is not among
    // them, because accepting a name creates no file.
    TypeInto(dlg.EditFileName, "");
    Click(dlg.OKBtn);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Items(dlg.FileList), (QStringList{"a.txt", "b.dat"}));
    // Clicking a file takes its name.
    QTest::mouseClick(dlg.FileList->viewport(), Qt::LeftButton, {},
                      dlg.FileList->visualItemRect(dlg.FileList->item(1)).center());
    // Item 1 is b.dat according to the order checked just above.
    EXPECT_EQ(dlg.EditFileName->text(), "b.dat");
    Click(dlg.CancelBtn);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST(CurveExportDialog, ReplacingAnExistingFileNeedsYes)
{
    TempDir dir;
    testsupport::WriteText(dir / "curve.dat", "old");
    TestMessageRecorder boxes;
    // The answers are used in order: No for the first click on OK, Yes for the second.
    boxes.Answers = {TvbkMsgAnswer::maNo, TvbkMsgAnswer::maYes};
    TvbkSeperatorDlg dlg;
    // Set by hand here because the dialog is used without SaveToDisk, and the test relies on the
    // question being asked.
    dlg.FOverwritePrompt = true;
    dlg.SetRootDirectory(dir.path().string());
    dlg.SetDirectory(dir.path().string());
    dlg.show();
    TypeInto(dlg.EditFileName, "curve.dat");
    Click(dlg.OKBtn);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(boxes.Messages.size(), 1u);
    EXPECT_EQ(boxes.Messages[0].Kind, TvbkMsgKind::mkConfirmation);
    EXPECT_EQ(boxes.Messages[0].Text.toStdString(),
              (dir / "curve.dat").string() + "\n\rThis file already exists.\n\rDo you want to replace it?");
    // After No the typed name is still in the field, so a plain second click asks again; hence the
    // two recorded messages at the end.
    Click(dlg.OKBtn);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(boxes.Messages.size(), 2u);
}

TEST(CurveExportDialog, TheChosenSeparatorAndFormatJoinTheValues)
{
    struct Case {
        // A pointer to member lets the table name a button before a dialog exists; it is applied
        // to the fresh dialog of each round.
        QRadioButton* TvbkSeperatorDlg::*Radio;
        const char* Other;
        TSeperators Kind;
        const char* Line;
    };
    const std::vector<Case> cases = {
        {&TvbkSeperatorDlg::RadioSpace, "", TSeperators::Space, "1.00000 -2.50000"},
        {&TvbkSeperatorDlg::RadioComma, "", TSeperators::Comma, "1.00000,-2.50000"},
        {&TvbkSeperatorDlg::RadioSemicolon, "", TSeperators::Semicolon, "1.00000;-2.50000"},
        {&TvbkSeperatorDlg::RadioTab, "", TSeperators::Tab, "1.00000\t-2.50000"},
        {&TvbkSeperatorDlg::RadioOther, "||", TSeperators::Other, "1.00000||-2.50000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Line);
        TvbkSeperatorDlg dlg;
        dlg.show();
        EXPECT_FALSE(dlg.EditOther->isEnabled());
        Click(dlg.*k.Radio);
        // The text field for a custom separator opens with its radio button alone, so the typing
        // below is limited to that case.
        EXPECT_EQ(dlg.EditOther->isEnabled(), k.Kind == TSeperators::Other);
        if (dlg.EditOther->isEnabled()) {
            QTest::keyClicks(dlg.EditOther, k.Other);
        }
        TypeInto(dlg.EditFileName, "x.dat");
        Click(dlg.OKBtn);
        EXPECT_EQ(dlg.Seperator, k.Kind);
        std::ostringstream out;
        // The last argument says whether the value ends its line. False and then true gives one
        // separator between 1 and -2.5 and none behind, and no line end is written. Both values
        // show five decimals, as the dialog was left at its presets.
        dlg.WriteToFile(out, 1, false);
        dlg.WriteToFile(out, -2.5, true);
        EXPECT_EQ(out.str(), k.Line);
    }

    TvbkSeperatorDlg dlg;
    dlg.show();
    // Ten characters with two decimals still give the four characters of 3.14: the number is
    // rounded but not padded to the width.
    dlg.EditChars->setValue(10);
    dlg.EditDecimals->setValue(2);
    TypeInto(dlg.EditFileName, "x.dat");
    Click(dlg.OKBtn);
    std::ostringstream out;
    dlg.WriteToFile(out, 3.14159, true);
    EXPECT_EQ(out.str(), "3.14");
}

TEST(CurveTextFiles, ACurveWrittenAndReadBackReturnsItsPoints)
{
    TempDir dir;
    TvbkCurve curve;
    // Each value survives five decimals unchanged (1e-4 becomes 0.00010, 12.125 becomes 12.12500),
    // which allows the exact comparison after reading back. A value such as 1e-6 would return as
    // zero.
    curve.AddXY(1, 2.5);
    curve.AddXY(-3, 1e-4);
    curve.AddXY(12.125, -7);
    TvbkSeperatorDlg save;
    save.SetRootDirectory(dir.path().string());
    save.SetDirectory(dir.path().string());
    // Armed before SaveToDisk, which opens the dialog and does not return until the action has
    // clicked OK.
    WhenModal driver([&] {
        EXPECT_TRUE(save.RadioSpace->isChecked());
        EXPECT_EQ(save.ComboFilter->itemText(0), "Data files (*.dat)");
        Click(save.RadioComma);
        TypeInto(save.EditFileName, "out.dat");
        Click(save.OKBtn);
    });
    EXPECT_TRUE(curve.SaveToDisk(save));
    // The test never sets this flag itself, so a curve's save has to end up with the replace
    // question switched on without help from its caller.
    EXPECT_TRUE(save.FOverwritePrompt);
    // Lines end in CR LF on every platform, also behind the last point.
    EXPECT_EQ(testsupport::ReadText(dir / "out.dat"), "1.00000,2.50000\r\n-3.00000,0.00010\r\n12.12500,-7.00000\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat.part"));

    TvbkCurve back;
    // Empty column texts keep the preselection, the first column as X and the second as Y.
    EXPECT_TRUE(LoadWithColumns(back, (dir / "out.dat").string(), "", ""));
    EXPECT_EQ(PointsOf(back), PointsOf(curve));

    // Cancel writes nothing and is no failure.
    TvbkSeperatorDlg cancel;
    cancel.SetRootDirectory(dir.path().string());
    cancel.SetDirectory(dir.path().string());
    // The earlier driver is still alive, but its timer stopped when it ran, so this action alone
    // answers the second dialog.
    WhenModal cancelDriver([&] {
        TypeInto(cancel.EditFileName, "none.dat");
        Click(cancel.CancelBtn);
    });
    // True covers both a written file and a cancelled dialog, so callers cannot tell from the
    // result that a file exists.
    EXPECT_TRUE(curve.SaveToDisk(cancel));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.dat"));
}

TEST(CurveTextFiles, AFailedWriteKeepsThePreviousFile)
{
    // A read-only file system even for root: a small tmpfs remounted
    // read-only over a folder that holds the previous file.
    TempDir dir;
    // Mounting can be refused by the system; the test is then skipped with the reason instead of
    // failing.
    const testsupport::ScopedReadOnlyFolder readOnly(dir / "ro");
    if (!readOnly.Mounted())
        GTEST_SKIP() << readOnly.Why();
    const std::filesystem::path& folder = readOnly.path();
    // The old file has to be in place before the folder turns read-only, since nothing can be
    // written there afterwards.
    testsupport::WriteText(folder / "curve.dat", "old");
    ASSERT_TRUE(readOnly.MakeReadOnly());

    TestMessageRecorder boxes;  // the replace question: Yes
    TvbkCurve curve;
    curve.AddXY(1, 2);
    TvbkSeperatorDlg save;
    save.SetRootDirectory(folder.string());
    save.SetDirectory(folder.string());
    WhenModal driver([&] {
        TypeInto(save.EditFileName, "curve.dat");
        Click(save.OKBtn);
    });
    EXPECT_FALSE(curve.SaveToDisk(save));
    EXPECT_EQ(testsupport::ReadText(folder / "curve.dat"), "old");
    // The single message is the replace question; the failed write is told by the return value and
    // adds no message of its own.
    EXPECT_EQ(boxes.Messages.size(), 1u);

    // A write that fails part-way (the stream gives up) leaves no part file.
    TempDir other;
    testsupport::WriteText(other / "keep.dat", "old");
    // The callback writes a few characters and then throws, so the failure comes after output has
    // begun. The exception must reach the caller, while keep.dat still holds its old text.
    EXPECT_THROW(vbkWriteFileReplacing((other / "keep.dat").string(),
                                       [](std::ostream& F) {
                                           F << "new";
                                           throw EInOutError("disk full");
                                       }),
                 EInOutError);
    EXPECT_EQ(testsupport::ReadText(other / "keep.dat"), "old");
    EXPECT_FALSE(std::filesystem::exists(other / "keep.dat.part"));
}

TEST(CurveTextFiles, ReadingSplitsOnBlanksCommasAndSemicolonsAndTakesTheChosenColumns)
{
    TempDir dir;
    struct Case {
        const char* What;
        const char* Text;
        // Column numbers counted from 1, as picked or typed in the dialog; an empty text keeps the
        // preselection.
        QString X, Y;
        bool Result;
        std::vector<std::pair<double, double>> Points;
    };
    // In the first row the line "  4,5;;6" has the fields 4, 5 and 6, because a run of separators
    // counts as one and leading blanks add no field. With X from column 3 and Y from column 1 it
    // gives (6, 4). In the row with "x 3" the reading stops there: (1, 2) stays, the line "4 5" is
    // not reached, and the result is false.
    const std::vector<Case> cases = {
        {"empty lines skipped, Y column first", "\r\n\n1 2 3\r\n  4,5;;6\n\n7 ;8 ,9\n", "3", "1", true,
         {{3, 1}, {6, 4}, {9, 7}}},
        {"equal columns give X = Y", "1 2\n3 4\n", "2", "2", true, {{2, 2}, {4, 4}}},
        {"a line without the field adds nothing", "1 2\n3\n4 5\n", "", "", true, {{1, 2}, {4, 5}}},
        {"a tab is no separator", "1\t2\n", "", "", false, {}},
        {"a text that is no number ends the reading", "1 2\nx 3\n4 5\n", "", "", false, {{1, 2}}},
        {"no line with a field", "\n   \n", "", "", true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        testsupport::WriteText(dir / "in.dat", k.Text);
        TvbkCurve c;
        EXPECT_EQ(LoadWithColumns(c, (dir / "in.dat").string(), k.X, k.Y), k.Result);
        // Points are compared after a failed load too, since those read before the bad line remain
        // in the curve.
        EXPECT_EQ(PointsOf(c), k.Points);
    }

    TvbkCurve none;
    TChosenFile cancelled("");
    // No WhenModal is armed for these loads, so the column dialog must not open: nobody would
    // close it and the test would hang.
    TvbkColumnsDlg columns;
    EXPECT_TRUE(none.LoadFromDisk(cancelled, columns));
    // TChosenFile leaves Filter alone, so a caller gets these two entries without setting them.
    EXPECT_EQ(cancelled.Filter, "Data files (*.dat)|*.dat|All files (*.*)|*.*");
    TChosenFile missing((dir / "missing.dat").string());
    EXPECT_FALSE(none.LoadFromDisk(missing, columns));
    // What is no file is refused at once, without a point.
    for (const auto& input : testsupport::MakeNonFileInputs(dir.path(), "curve", ".dat")) {
        SCOPED_TRACE(input.Kind);
        TChosenFile chosen(input.Path.string());
        EXPECT_FALSE(none.LoadFromDisk(chosen, columns));
        EXPECT_TRUE(PointsOf(none).empty());
    }
}

TEST(CurveTextFiles, AFirstLineOfAHundredThousandFieldsOpensTheColumnDialogAtOnce)
{
    TempDir dir;
    std::string line;
    for (int i = 1; i <= 100000; ++i) {
        // Writes "1 2 3,4 5 6,7" and so on: a comma follows each multiple of three, a blank the
        // other numbers. The line ends in a blank, as 100000 is no multiple of three, and this
        // must not count as one more column.
        line += std::to_string(i % 10) + (i % 3 == 0 ? "," : " ");
    }
    testsupport::WriteText(dir / "wide.dat", line + "\n");
    TvbkCurve c;
    QString heading;
    EXPECT_TRUE(LoadWithColumns(c, (dir / "wide.dat").string(), "", "", &heading));
    EXPECT_EQ(heading, "There are 100000 columns in the file");
    // One line gives one point, taken from the preselected columns 1 and 2.
    EXPECT_EQ(PointsOf(c), (std::vector<std::pair<double, double>>{{1, 2}}));
}

TEST(CurveColumnsDialog, TheChoiceStaysWithinTheColumns)
{
    TvbkColumnsDlg dlg;
    // With a single column there is no pair to preselect: both choices stay empty, and GetColumns
    // falls back to column 1 for X and Y.
    dlg.SetColumns(1);
    EXPECT_EQ(dlg.XColumn->count(), 1);
    EXPECT_EQ(dlg.XColumn->currentIndex(), -1);
    EXPECT_EQ(dlg.YColumn->currentText(), "");
    std::int32_t x = 0, y = 0;
    dlg.GetColumns(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);

    dlg.SetColumns(7);
    EXPECT_EQ(dlg.LabelHead->text(), "There are 7 columns in the file");
    dlg.show();
    TypeInto(dlg.YColumn->lineEdit(), "9");
    // Typed numbers are brought into 1 to 7 when read: 9 becomes 7 and -3 becomes 1, while 4
    // passes unchanged. X was not touched and keeps its preselected 1.
    dlg.GetColumns(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 7);
    TypeInto(dlg.YColumn->lineEdit(), "-3");
    dlg.GetColumns(x, y);
    EXPECT_EQ(y, 1);
    TypeInto(dlg.YColumn->lineEdit(), "4");
    dlg.GetColumns(x, y);
    EXPECT_EQ(y, 4);
    testsupport::SaveScreenshot(dlg, "columns");
}

TEST(CurveScreenshots, CurvesClippedToTheFrameAndTheExportDialog)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Both axes run from 0 to 10. In the frame drawn below, one unit of x takes 30 pixels from 50
    // on, and one unit of y takes 20 pixels upwards from 250.
    plottest::TCurveTarget t(400, 300, 0, 10, 0, 10);
    {
        // The canvas has its own block so that painting on the image has ended before the image is
        // saved and its pixels are read.
        TvbkQPainterCanvas canvas(image);
        canvas.Pen.Color = clBlack;
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(50, 50, 351, 251);

        TvbkCurve out;  // leaves at the top, comes back through the right
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0.5, 2},
                                                                          {1.5, 3.5},
                                                                          {2.5, 5},
                                                                          {3.5, 6.5},
                                                                          {4.5, 8},
                                                                          {5.5, 9.5},
                                                                          {6.5, 11.5},
                                                                          {8, 13},
                                                                          {11.5, 9},
                                                                          {9.5, 7},
                                                                          {8.5, 6},
                                                                          {7.5, 5},
                                                                          {6.5, 4},
                                                                          {5.5, 3},
                                                                          {4.5, 2}}) {
            out.AddXY(x, y);
        }
        out.SetColor(clRed);
        out.SetWidth(2);
        out.SetPointsDraw(true);
        out.CurveStyle().PointsFrequency().SetIntValue(3);
        out.DrawCurve(t, canvas);

        // With neither end inside the frame, dropping outside points would lose the line; the part
        // between them has to be clipped at both edges.
        TvbkCurve chord;  // both points outside
        chord.AddXY(1, 12);
        chord.AddXY(4, -2);
        chord.SetColor(clBlue);
        chord.SetWidth(2);
        chord.DrawCurve(t, canvas);

        // The last point, x = 5, lies at pixel 200, so the green at pixel 349 checked below can
        // come only from DrawRight. The height 1.5 is 30 pixels above 250, which gives row 220.
        TvbkCurve right;  // a line to the right end of the axis
        right.AddXY(2, 1.5);
        right.AddXY(5, 1.5);
        right.DrawRight = true;
        right.SetColor(clGreen);
        right.SetWidth(2);
        right.DrawCurve(t, canvas);
    }
    testsupport::SaveScreenshot(image, "curves");
    // Nothing coloured outside the frame.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Black, white and the greys between them have three equal channels, so the frame and
            // the background do not count as coloured.
            const bool coloured = qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
            // (a pen of two pixels may spread one beyond the line)
            if (coloured && (x < 49 || x > 351 || y < 49 || y > 251)) {
                ADD_FAILURE() << "coloured pixel at " << x << ", " << y;
                // Ends the test at the first stray pixel, as a curve that is not clipped would
                // report a great many.
                return;
            }
        }
    }
    // The chord runs from the top edge to the bottom edge.
    auto blue = [&](int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 255); };
    // From (1, 12) to (4, -2) the line meets y = 10 at x = 1 + 3 * 2 / 14 = 1.43, or pixel 92.9,
    // and y = 0 at x = 3.57, or pixel 157.1. Neighbouring pixels are accepted because rounding may
    // shift the line by one.
    EXPECT_TRUE(blue(93, 51) || blue(93, 52) || blue(94, 51) || blue(94, 52));
    EXPECT_TRUE(blue(157, 248) || blue(157, 249) || blue(156, 248) || blue(156, 249));
    // The line to the right end reaches the frame.
    EXPECT_EQ(image.pixel(349, 220), qRgb(0, 128, 0));

    // A deep folder among many: its name is shown whole, it sits in the
    // middle of the tree with its children below it, and the folder line
    // keeps its end.
    TempDir dir;
    const std::filesystem::path deep =
        dir / "Projects" / "Cold stores Frankfurt" / "Curves of the report";
    std::filesystem::create_directories(deep / "Older exports");
    std::filesystem::create_directories(deep / "Rating points");
    // Twelve names of each kind and the deep folder make 25 rows. Names with Case sort before
    // "Curves" and names with Variant behind it, so the folder is the thirteenth and can be
    // scrolled to the middle.
    for (int i = 1; i <= 12; ++i) {
        for (const char* kind : {"Case", "Variant"}) {  // before and after it
            char name[32];
            std::snprintf(name, sizeof name, "%s %02d", kind, i);
            std::filesystem::create_directories(dir / "Projects" / "Cold stores Frankfurt" / name);
        }
    }
    testsupport::WriteText(deep / "curve.dat", "1 2");
    testsupport::WriteText(deep / "notes.txt", "x");
    TvbkSeperatorDlg dlg;
    dlg.SetFilter("Data files (*.dat)|*.dat|All files (*.*)|*.*");
    dlg.SetRootDirectory(dir.path().string());
    dlg.SetDirectory(deep.string());
    dlg.EditFileName->setText("curve.dat");
    dlg.show();
    // Row positions and label widths mean something only once the window is laid out on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTreeView* tree = dlg.DirectoryList;
    // The tree fills in the background.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Waits for the final row counts, as rows that arrive later would move the chosen one. The
        // folder reports two children although it also holds two files, because the tree lists
        // folders only.
        QApplication::processEvents();
        const QModelIndex c = tree->currentIndex();
        return c.isValid() && tree->model()->rowCount(c) == 2 && tree->model()->rowCount(c.parent()) == 25 &&
               tree->isExpanded(c.parent());
    }, 5000));
    // Lets pending layout and scrolling events run before positions are read.
    QTest::qWait(100);
    // A persistent index follows its folder if the model still inserts or sorts rows; a plain one
    // could then point to another row.
    const QPersistentModelIndex chosen = tree->currentIndex();
    ASSERT_EQ(chosen.data().toString(), QStringLiteral("Curves of the report"));
    // Only the test's own folders: the tree starts below the test's folder.
    EXPECT_EQ(tree->rootIndex().data(QFileSystemModel::FilePathRole).toString(),
              QString::fromStdString(dir.path().string()));
    const QRect row = tree->visualRect(chosen);
    const QRect view = tree->viewport()->rect();
    // Whole within the view, in its middle, children visible below.
    EXPECT_GE(row.left(), 0);
    EXPECT_LE(row.right(), view.right());
    // The view is at least as wide as the column, so names can be read without scrolling sideways.
    EXPECT_GE(tree->viewport()->width(), tree->header()->sectionSize(0));
    EXPECT_LE(std::abs(row.center().y() - view.center().y()), row.height());
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(view.contains(tree->visualRect(tree->model()->index(i, 0, QModelIndex(chosen))))) << i;
    // The folder line: its start left out, whole folder names at its end.
    const QString line = dlg.DirectoryLabel->text();
    EXPECT_TRUE(line.startsWith(QStringLiteral("\u2026/"))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("/Curves of the report"))) << line.toStdString();
    // The shortened text must fit the label by itself, otherwise the label would cut off the end
    // that matters.
    EXPECT_LE(dlg.DirectoryLabel->fontMetrics().horizontalAdvance(line), dlg.DirectoryLabel->width());
    testsupport::SaveScreenshot(dlg, "export-dialog");
}

TEST(CurveExportDialog, APathLineLeavesOutWholeLeadingFolders)
{
    // Limits are measured with the same metrics that the function gets, so the test does not
    // depend on the installed font.
    const QFontMetrics metrics(QApplication::font());
    const QString path = QStringLiteral("/home/user/Documents/Projects/Frankfurt/curve.pdf");
    const int full = metrics.horizontalAdvance(path);
    // A path that fits exactly comes back unchanged: the width limit is inclusive.
    EXPECT_EQ(vbkElidePathStart(path, metrics, full), path);
    const QString tail = QStringLiteral("\u2026/Frankfurt/curve.pdf");
    EXPECT_EQ(vbkElidePathStart(path, metrics, metrics.horizontalAdvance(tail)), tail);
    // One pixel too few drops the whole folder Frankfurt, not just some of its letters.
    EXPECT_EQ(vbkElidePathStart(path, metrics, metrics.horizontalAdvance(tail) - 1),
              QStringLiteral("\u2026/curve.pdf"));
    // Not even the last name fits: its end with the ellipsis.
    const QString cut = vbkElidePathStart(path, metrics, metrics.horizontalAdvance(QStringLiteral("curve.pdf")));
    EXPECT_TRUE(cut.startsWith(QStringLiteral("\u2026"))) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith(QStringLiteral(".pdf"))) << cut.toStdString();
}

// The weather-location picker on a weather data holder over a small test
// archive, by real clicks, mouse moves and keys: only locations are
// accepted, hovering moves the holder's location, Escape restores it, a
// damaged year is reported once and the previous location stays. Rendered
// closed and open to PNGs.
#include "CvbkTCWeatherTreeComboBox.h"
#include "CvbkWeatherDataHolder.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTest>

#include <zip.h>

#include <algorithm>
#include <cmath>

namespace {

using testsupport::TempDir;

// The gtest ASSERT macros only return from the function they stand in, which must be void. A
// failure here is recorded, but the caller runs on; in SetUp the check on LoadData is what then
// stops the test.
void WriteZip(const std::filesystem::path& File, const std::vector<std::pair<std::string, std::string>>& Entries)
{
    zipFile zip = zipOpen64(File.string().c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, bytes] : Entries) {
        // Value-initialised, so the entry's date and attributes are zero rather than whatever lay
        // on the stack.
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// A ".dat" year of Hours hours whose dry bulb is Offset + hour / 1000.
std::string Year(double Offset, int Hours = WeatherHours)
{
    std::string text;
    // The line count is what makes a year whole or damaged: Year(5, 10) ends after ten hours and
    // so falls short of WeatherHours.
    for (int h = 1; h <= Hours; ++h) {
        // The offset tells the locations apart: hour 1 of Year(2) is 2 + 1 / 1000 = 2.001, so a
        // single Temperature(1) shows whose year the holder has loaded.
        const double dry = Offset + h / 1000.0;
        // std::to_string writes six decimals, so 2.001 becomes "2.001000". Values read back are
        // compared with a tolerance of 1e-5.
        text += std::to_string(dry) + ", " + std::to_string(dry - 3) + ", " + std::to_string(dry - 1) + ", 60, 101325\r\n";
    }
    return text;
}

// The picker's images: folder, open folder, location, selected location.
void FillImages(TvbkImageList& Images)
{
    QStyle* style = QApplication::style();
    // The order of the Add calls matters, since nodes refer to images by index and the selected
    // look is expected right after the normal one (WeatherFolderImage + 1, WeatherLocationImage +
    // 1).
    Images.Add(style->standardIcon(QStyle::SP_DirClosedIcon).pixmap(16, 16));
    Images.Add(style->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16));
    for (const QColor& color : {QColor(200, 40, 40), QColor(255, 90, 60)}) {
        QPixmap pin(16, 16);
        // A new QPixmap has undefined content, so it is cleared before the pin is drawn on it.
        pin.fill(Qt::transparent);
        QPainter painter(&pin);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color.darker(150), 1));
        painter.setBrush(color);
        painter.drawPolygon(QPolygonF({QPointF(3.5, 7), QPointF(8, 15), QPointF(12.5, 7)}));
        painter.drawEllipse(QRectF(3, 1, 10, 10));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(6, 4, 4, 4));
        // Ends painting before the pixmap is handed on; otherwise the painter would still be
        // active on it during Add.
        painter.end();
        Images.Add(pin);
    }
}

class WeatherPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is the country code, shown in the tree as "Germany" or "Switzerland". Each
        // entry has its own offset. Broken.dat has only ten hours, yet LoadData is expected to
        // succeed: the damage shows only when that location is selected.
        WriteZip(dir / "WeatherData.zip", {{"DEU/Berlin.dat", Year(1)},
                                           {"DEU/Hamburg.dat", Year(2)},
                                           {"DEU/FRANKFURT AM MAIN AIRPORT TMYX 2009-2023.dat", Year(4)},
                                           {"CHE/Zurich.dat", Year(3)},
                                           {"CHE/Broken.dat", Year(5, 10)}});
        ASSERT_TRUE(holder.LoadData((dir / "WeatherData.zip").string()));
        FillImages(images);
        form.resize(360, 80);
        // The form owns the picker as its Qt parent, so the fixture never deletes it.
        picker = new TvbkTCWeatherTreeComboBox(&form);
        picker->setObjectName(QStringLiteral("CBWeatherTree"));
        picker->AttachedLabel()->SetVisible(false);
        picker->SetImages(&images);
        picker->SetImageIndex(WeatherLocationImage);
        // The edit is narrower than the 300-pixel drop-down. The Screenshots test needs this: the
        // long name must be cut in the edit yet fit the list.
        picker->SetBounds(10, 10, 200, 21);
        picker->SetDropDownWidth(300);
        picker->SetDropDownCount(30);
        picker->Loaded();
        picker->SetDataHolder(&holder);
        tree = picker->TreeView();
    }

    void ShowFocused()
    {
        // Key clicks and the focused look depend on an active window, so the wait comes before
        // setFocus.
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        picker->setFocus();
    }

    TTreeNode* Country(const QString& Name) const
    {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->text(0) == Name)
                return tree->topLevelItem(i);
        }
        return nullptr;
    }
    TTreeNode* Location(const QString& CountryName, const QString& Name) const
    {
        TTreeNode* country = Country(CountryName);
        // An unknown country ends the loop at once, so a missing country and a missing location
        // both give nullptr. Names are compared as displayed, not as in the archive.
        for (int i = 0; country != nullptr && i < country->childCount(); ++i) {
            if (country->child(i)->text(0) == Name)
                return country->child(i);
        }
        return nullptr;
    }
    // The point is in viewport coordinates, so clicks go to tree->viewport(). A location needs its
    // country expanded first.
    QPoint On(const TTreeNode* Node) const { return tree->NodeHitRect(Node, false).center(); }
    // The pointer moves over the node, no button held. (QTest moves the
    // test platform's cursor instead, whose move reaches the window below.)
    void Hover(const TTreeNode* Node)
    {
        const QPoint pos = On(Node);
        QMouseEvent move(QEvent::MouseMove, pos, tree->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers the move synchronously, so the caller can check its effect on the
        // next line.
        QApplication::sendEvent(tree->viewport(), &move);
    }
    void Open()
    {
        QTest::mouseClick(picker->EditButton(), Qt::LeftButton, {}, picker->EditButton()->rect().center());
        ASSERT_TRUE(picker->DroppedDown());
    }

    // Members are destroyed in reverse order: the form and its picker go first, then the images
    // and the holder the picker points to, and the directory with the archive last.
    TempDir dir;
    TvbkWeatherDataHolder holder;
    TvbkImageList images{16, 16};
    QWidget form;
    TvbkTCWeatherTreeComboBox* picker = nullptr;
    TvbkTCPopupTreeView* tree = nullptr;
};

TEST_F(WeatherPicker, MirrorsTheHolderTree)
{
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    TTreeNode* germany = Country(QStringLiteral("Germany"));
    ASSERT_NE(germany, nullptr);
    EXPECT_NE(Country(QStringLiteral("Switzerland")), nullptr);
    // Countries start collapsed, which is why the other tests expand one before pointing at its
    // locations.
    EXPECT_FALSE(germany->isExpanded());
    EXPECT_EQ(vbkNodeImageIndex(germany), WeatherFolderImage);
    EXPECT_EQ(vbkNodeSelectedIndex(germany), WeatherFolderImage + 1);
    TTreeNode* berlin = Location(QStringLiteral("Germany"), QStringLiteral("Berlin"));
    ASSERT_NE(berlin, nullptr);
    EXPECT_EQ(vbkNodeImageIndex(berlin), WeatherLocationImage);
    EXPECT_EQ(vbkNodeSelectedIndex(berlin), WeatherLocationImage + 1);
    EXPECT_EQ(tree->NodeCount(), holder.Items().Count());
    EXPECT_FALSE(picker->HasSelection());
    EXPECT_EQ(picker->Button()->Width(), 18);
    EXPECT_EQ(picker->Button()->Kind(), TvbkTCEditButtonKind::bkDropDown);
    EXPECT_TRUE(picker->isReadOnly());
}

TEST_F(WeatherPicker, AcceptsLocationsAndRestoresOnEscape)
{
    std::vector<std::string> changes;
    // Each entry joins the node's text with the holder's file name at that moment, so the order of
    // the two updates can be checked.
    picker->OnTreeChange = [&](QObject*, TTreeNode* Node) {
        // The holder has taken the node before the event.
        changes.push_back((Node != nullptr ? Node->text(0).toStdString() : "-") + "@" + holder.SelectedFileName());
    };
    ShowFocused();
    Open();
    TTreeNode* germany = Country(QStringLiteral("Germany"));
    tree->expandItem(germany);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, On(germany));
    EXPECT_TRUE(picker->DroppedDown());  // a country cannot be chosen
    EXPECT_FALSE(holder.ValidSelection());

    TTreeNode* berlin = Location(QStringLiteral("Germany"), QStringLiteral("Berlin"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, On(berlin));
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(picker->SelectedNode(), berlin);
    EXPECT_EQ(picker->text(), QStringLiteral("Berlin"));
    EXPECT_EQ(holder.SelectedFileName(), "DEU/Berlin");
    EXPECT_NEAR(holder.Temperature(1), 1.001, 1e-5);
    // Clicking the country does move the tree's selection and raise the event, but the holder
    // still has no file, hence "Germany@". Accepting Berlin adds one entry, not a second one for
    // closing.
    EXPECT_EQ(changes, (std::vector<std::string>{"Germany@", "Berlin@DEU/Berlin"}));

    // Hovering moves the holder's location, not the edit's text.
    Open();
    TTreeNode* hamburg = Location(QStringLiteral("Germany"), QStringLiteral("Hamburg"));
    Hover(hamburg);
    EXPECT_EQ(tree->Selected(), hamburg);
    EXPECT_EQ(holder.SelectedFileName(), "DEU/Hamburg");
    EXPECT_NEAR(holder.Temperature(1), 2.001, 1e-5);
    EXPECT_EQ(picker->text(), QStringLiteral("Berlin"));
    // The key goes to the picker, which keeps handling the keyboard while the list is open.
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(picker->SelectedNode(), berlin);
    EXPECT_EQ(picker->text(), QStringLiteral("Berlin"));
    EXPECT_EQ(holder.SelectedFileName(), "DEU/Berlin");
    // The temperature is checked as well as the name: 1.001 instead of Hamburg's 2.001 proves that
    // Berlin's data is back too.
    EXPECT_NEAR(holder.Temperature(1), 1.001, 1e-5);

    // Keyboard stepping moves through the locations too.
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_EQ(holder.SelectedFileName(), "DEU/FRANKFURT AM MAIN AIRPORT TMYX 2009-2023");
    // The display name has each word capitalised, while SelectedFileName keeps the archive's
    // spelling.
    EXPECT_EQ(picker->text(), QStringLiteral("Frankfurt Am Main Airport Tmyx 2009-2023"));
}

TEST_F(WeatherPicker, DamagedYearIsReportedOnceAndThePreviousLocationStays)
{
    testsupport::TestMessageRecorder recorder;
    ShowFocused();
    Open();
    TTreeNode* switzerland = Country(QStringLiteral("Switzerland"));
    tree->expandItem(switzerland);
    TTreeNode* zurich = Location(QStringLiteral("Switzerland"), QStringLiteral("Zurich"));
    // Gives the holder a valid location to fall back on when the damaged one fails.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, On(zurich));
    ASSERT_EQ(holder.SelectedFileName(), "CHE/Zurich");

    Open();
    TTreeNode* broken = Location(QStringLiteral("Switzerland"), QStringLiteral("Broken"));
    Hover(broken);
    const std::vector<std::string> errors = recorder.Texts(TvbkMsgKind::mkError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("CHE/Broken.dat"), std::string::npos);
    // Counts messages of every kind, so a warning or hint beside the one error would fail too.
    EXPECT_EQ(recorder.Messages.size(), 1u);
    EXPECT_EQ(holder.SelectedFileName(), "CHE/Zurich");
    EXPECT_NEAR(holder.Temperature(1), 3.001, 1e-5);
    EXPECT_EQ(tree->Selected(), zurich);
    EXPECT_EQ(picker->text(), QStringLiteral("Zurich"));
    // Closing without accepting restores the location from before the drop-down opened, which is
    // Zurich as well.
    picker->CloseUp(false);
    EXPECT_EQ(holder.SelectedFileName(), "CHE/Zurich");
}

TEST_F(WeatherPicker, WithoutAHolderNothingIsAccepted)
{
    picker->SetDataHolder(nullptr);
    // Taking the holder away empties the tree, so the two nodes added next are the only ones.
    EXPECT_EQ(tree->NodeCount(), 0);
    TTreeNode* country = tree->AddChild(nullptr, QStringLiteral("Country"));
    tree->AddChild(country, QStringLiteral("Place"));
    bool asked = false;
    picker->OnCanSelectNode = [&](QObject*, TTreeNode*, bool&) { asked = true; };
    ShowFocused();
    // From no selection the first step reaches index 0, Country, and the second index 1, Place.
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_EQ(picker->ItemIndex(), 1);  // stepping still moves the selection
    Open();
    // Place lies below a country just as a location does, so only the missing holder can be the
    // reason for the refusal. The handler is not even asked.
    picker->AcceptSelection();
    EXPECT_TRUE(picker->DroppedDown());
    EXPECT_FALSE(asked);

    // With a holder the handler may still refuse a location.
    picker->CloseUp(false);
    // Setting the holder again fills the tree anew, so Germany can be looked up below.
    picker->SetDataHolder(&holder);
    picker->OnCanSelectNode = [&](QObject*, TTreeNode*, bool& Allow) {
        asked = true;
        Allow = false;
    };
    Open();
    TTreeNode* germany = Country(QStringLiteral("Germany"));
    tree->expandItem(germany);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, On(germany->child(0)));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(picker->DroppedDown());
}

TEST_F(WeatherPicker, Screenshots)
{
    ShowFocused();
    Open();
    TTreeNode* germany = Country(QStringLiteral("Germany"));
    tree->expandItem(germany);
    TTreeNode* frankfurt = Location(QStringLiteral("Germany"), QStringLiteral("Frankfurt Am Main Airport Tmyx 2009-2023"));
    ASSERT_NE(frankfurt, nullptr);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, On(frankfurt));
    ASSERT_FALSE(picker->DroppedDown());
    // Closed: icon and name beside the button, in the focused look while the
    // focus is in the picker.
    QApplication::processEvents();
    EXPECT_TRUE(picker->hasFocus());
    testsupport::SaveScreenshot(form, "closed-focused");
    // Takes the focus away from the picker, so the second picture shows its unfocused look.
    auto* other = new QLineEdit(&form);
    other->setGeometry(10, 45, 200, 21);
    other->show();
    other->setFocus();
    testsupport::SaveScreenshot(form, "closed");
    {
        // The long name is cut at the end with an ellipsis that stays clear
        // of the button: the last glyph columns hold only the three low dots.
        const QImage image = picker->grab().toImage();
        // Skips the frame, the icon and the gaps, 2 + 2 + 16 + 3 = 23, so the icon's dark pixels
        // are not taken for text. These are widget coordinates, which match the image's pixels at
        // a device pixel ratio of 1.
        const int from = 2 + 2 + images.Width() + 3;
        const int to = picker->EditButton()->mapTo(picker, QPoint(0, 0)).x() - 1;
        // The bounds start out empty, and the first ink pixel sets all three. If no text is found,
        // right stays -1 and the assertion after the loop stops the test.
        int right = -1, top = image.height(), bottom = -1;
        const auto ink = [&](int X, int Y) { return qGray(image.pixel(X, Y)) < 150; };
        for (int x = from; x < to; ++x)
            for (int y = 2; y < image.height() - 2; ++y)
                if (ink(x, y)) {
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GT(right, from);
        // Keeps a gap before the button: with to = 180 the last ink column may be 177 at most.
        EXPECT_LT(right, to - 2);
        const int dots = QFontMetrics(picker->font()).horizontalAdvance(QStringLiteral("\u2026"));
        int dotsTop = image.height(), dotsBottom = -1;
        // Covers slightly less than the ellipsis, so the letter before it stays out: with right =
        // 170 and dots = 12 it scans columns 160 to 170.
        for (int x = right - dots + 2; x <= right; ++x)
            for (int y = 2; y < image.height() - 2; ++y)
                if (ink(x, y)) {
                    dotsTop = std::min(dotsTop, y);
                    dotsBottom = std::max(dotsBottom, y);
                }
        ASSERT_GE(dotsBottom, dotsTop);
        // Three dots span at most four pixel rows and lie below the middle of the text; a letter
        // cut off at the edge would reach higher.
        EXPECT_LE(dotsBottom - dotsTop, 3);
        EXPECT_GT(dotsTop, (top + bottom) / 2);
    }
    picker->setFocus();
    // The longest name fits the 300-pixel drop-down.
    EXPECT_LE(tree->NodeHitRect(frankfurt, false).right(), tree->viewport()->width());

    Open();
    TTreeNode* berlin = Location(QStringLiteral("Germany"), QStringLiteral("Berlin"));
    // The open picture thus has Berlin selected in the list while the edit still shows Frankfurt.
    Hover(berlin);
    ASSERT_EQ(tree->Selected(), berlin);
    // The form and its drop-down as they lie on the screen.
    const QRect formRect(form.mapToGlobal(QPoint(0, 0)), form.size());
    // The drop-down is a window of its own, so grabbing the form would not include it. Both
    // rectangles are in screen coordinates and can be united.
    const QRect all = formRect.united(tree->frameGeometry());
    QPixmap shot(all.size());
    shot.fill(Qt::darkGray);
    {
        QPainter painter(&shot);
        // Subtracting the common corner turns screen positions into positions in the picture: with
        // the form at (100, 100) and the list at (110, 131), they are drawn at (0, 0) and (10,
        // 31).
        painter.drawPixmap(formRect.topLeft() - all.topLeft(), form.grab());
        painter.drawPixmap(tree->frameGeometry().topLeft() - all.topLeft(), tree->grab());
    }
    QLabel view;
    view.setPixmap(shot);
    view.resize(shot.size());
    testsupport::SaveScreenshot(view, "open");
}

}  // namespace

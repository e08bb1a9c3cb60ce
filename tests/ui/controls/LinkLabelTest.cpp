// The link labels driven by real mouse and enter/leave events, with a
// recording opener in place of the desktop's.
#include "CvbkEMailLabel.h"
#include "URLLabel.h"
#include "UvbkShellOpen.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// Differs from Qt::blue (0, 0, 255) and from red, so a check can tell the normal colour from the
// hover and click colours.
const QColor Navy(0, 0, 128);

// Records the addresses handed to the desktop for its lifetime.
class RecordingOpener {
public:
    RecordingOpener()
    {
        // The replaced opener is kept so that the destructor can put it back. The lambda captures
        // this, so the recorder has to stay at one address while it is installed.
        previous_ = vbkSetUrlOpener([this](const QUrl& url) {
            Opened.push_back(url.toString().toStdString());
            return true;
        });
    }
    ~RecordingOpener() { vbkSetUrlOpener(std::move(previous_)); }
    // A copy would leave the installed lambda writing to the first object and would restore the
    // previous opener twice.
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    std::vector<std::string> Opened;

private:
    TvbkUrlOpener previous_;
};

struct MouseCall {
    Qt::MouseButton Button;
    int X;
    int Y;
};

class LinkLabelTest : public ::testing::Test {
protected:
    // Both labels are children of the window, which deletes them; the raw pointers are valid as
    // long as the fixture lives.
    void SetUp() override
    {
        window.resize(300, 100);
        link = new TURLLabel(&window);
        link->setText(QStringLiteral("www.example.org"));
        link->SetURL(QStringLiteral("https://www.example.org/about"));
        link->SetColorNormal(Navy);
        link->setGeometry(10, 10, 120, 20);
        mail = new TvbkEMailLabel(&window);
        mail->setText(QStringLiteral("support@example.org"));
        mail->setGeometry(10, 40, 120, 20);
        // Both labels share the same handlers, so downs and ups gather the events of either one. A
        // test that needs to know the source has to tell it from the recorded button and position.
        for (TvbkCustomLinkLabel* label :
             {static_cast<TvbkCustomLinkLabel*>(link), static_cast<TvbkCustomLinkLabel*>(mail)}) {
            label->OnMouseDown = [this](QObject* sender, Qt::MouseButton button, TShiftState, int x, int y) {
                EXPECT_TRUE(sender == link || sender == mail);
                downs.push_back({button, x, y});
            };
            label->OnMouseUp = [this](QObject*, Qt::MouseButton, TShiftState, int, int) { ++ups; };
        }
        window.show();
        // A fatal failure here makes GoogleTest skip the test body, so no test sends mouse events
        // to a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Sends the event straight to the widget and returns once it is handled. The real pointer does
    // not move, so hover state depends on these calls and on the presses and releases of a test.
    static void Enter(QWidget& widget)
    {
        // The event carries the same point three times: relative to the widget, to its window and
        // to the screen.
        QEnterEvent enter(QPointF(2, 2), widget.mapTo(widget.window(), QPointF(2, 2)),
                          widget.mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(&widget, &enter);
    }
    static void Leave(QWidget& widget)
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&widget, &leave);
    }

    // Declared before the window, so it is destroyed after it: the labels are gone before the
    // previous opener returns.
    RecordingOpener opener;
    QWidget window;
    TURLLabel* link = nullptr;
    TvbkEMailLabel* mail = nullptr;
    std::vector<MouseCall> downs;
    int ups = 0;
};

}  // namespace

TEST_F(LinkLabelTest, NewLabelsTakeTheirColoursAndCaption)
{
    TURLLabel fresh;
    EXPECT_EQ(fresh.ColorNormal(), QColor(Qt::blue));
    EXPECT_EQ(fresh.FontColor(), QColor(Qt::blue));
    EXPECT_EQ(fresh.ColorMoveOver(), QColor(Qt::blue));
    EXPECT_EQ(fresh.ColorClick(), QColor(Qt::red));
    EXPECT_TRUE(fresh.URL().isEmpty());

    TvbkEMailLabel freshMail;
    // The expected colour is read from a plain QLabel, not written as a constant, so the check
    // holds under any desktop palette.
    const QColor windowText = QLabel().palette().color(QPalette::Active, QPalette::WindowText);
    EXPECT_EQ(freshMail.text(), QStringLiteral("Email"));
    EXPECT_EQ(freshMail.FontColor(), windowText);
    EXPECT_EQ(freshMail.ColorNormal(), windowText);
    EXPECT_EQ(freshMail.ColorMoveOver(), QColor(Qt::blue));
    EXPECT_EQ(freshMail.ColorClick(), QColor(Qt::red));
    EXPECT_TRUE(freshMail.Email().isEmpty());
}

TEST_F(LinkLabelTest, ReleaseUpToTheEdgesOpensOnceBeyondOpensNothing)
{
    Enter(*link);
    EXPECT_EQ(link->FontColor(), QColor(Qt::blue));
    EXPECT_TRUE(link->font().underline());
    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(link->FontColor(), QColor(Qt::red));
    EXPECT_TRUE(link->IsDown());
    // The label is 120 by 20, so (120, 20) lies one pixel past its last inner pixel (119, 19).
    // This point still counts as inside.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width(), link->height()));
    EXPECT_EQ(opener.Opened, (std::vector<std::string>{"https://www.example.org/about"}));
    EXPECT_EQ(link->FontColor(), QColor(Qt::blue));
    EXPECT_FALSE(link->IsDown());

    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
    // x = 121 is the first column that no longer counts. The label also goes back to its normal
    // colour, although no leave event was sent.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 1, 2));
    EXPECT_EQ(opener.Opened.size(), 1u);
    EXPECT_EQ(link->FontColor(), Navy);
    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
    // At the top the limit is 0, so y = -1 is already outside while x = 2 is well within.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(2, -1));
    EXPECT_EQ(opener.Opened.size(), 1u);
    EXPECT_EQ(link->FontColor(), Navy);
}

TEST_F(LinkLabelTest, DragOffAndBackShowsClickColourAndLeaveDropsTheFontStyle)
{
    // Bold is set besides underline to show that leaving resets the style as a whole, not just the
    // underline that entering adds.
    QFont styled = link->font();
    styled.setUnderline(true);
    styled.setBold(true);
    link->setFont(styled);
    Enter(*link);
    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
    Leave(*link);
    EXPECT_EQ(link->FontColor(), Navy);
    EXPECT_FALSE(link->font().underline());
    EXPECT_FALSE(link->font().bold());
    // The button is still held from the press above, so coming back shows the click colour, not
    // the hover colour. The release inside then opens the link as usual.
    Enter(*link);
    EXPECT_EQ(link->FontColor(), QColor(Qt::red));
    EXPECT_TRUE(link->font().underline());
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(opener.Opened.size(), 1u);
    EXPECT_EQ(link->FontColor(), QColor(Qt::blue));
}

TEST_F(LinkLabelTest, AnyButtonOpensOnlyTheLinkLabelRaisesMouseDownNeitherMouseUp)
{
    // Three clicks with three different buttons open three addresses, but only the right click on
    // the link reaches downs. The mail label's two clicks would raise the count to 3 if it
    // forwarded them.
    QTest::mouseClick(link, Qt::RightButton, {}, QPoint(7, 8));
    QTest::mouseClick(mail, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseClick(mail, Qt::MiddleButton, {}, QPoint(3, 4));
    EXPECT_EQ(opener.Opened,
              (std::vector<std::string>{"https://www.example.org/about", "mailto:support@example.org",
                                        "mailto:support@example.org"}));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].Button, Qt::RightButton);
    EXPECT_EQ(downs[0].X, 7);
    EXPECT_EQ(downs[0].Y, 8);
    EXPECT_EQ(ups, 0);

    // OnClick is narrower than opening: of the left and the right click only the left one counts,
    // though any button opens the link.
    int clicks = 0;
    link->OnClick = [&clicks](QObject*) { ++clicks; };
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseClick(link, Qt::RightButton, {}, QPoint(7, 8));
    EXPECT_EQ(clicks, 1);
}

TEST_F(LinkLabelTest, EmptyTargetsOpenTheCaption)
{
    link->SetURL({});
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    // The mail label falls back to its caption in the same way; the address set afterwards takes
    // precedence over the caption again.
    mail->SetEmail({});
    QTest::mouseClick(mail, Qt::LeftButton, {}, QPoint(5, 5));
    mail->SetEmail(QStringLiteral("help@example.org"));
    QTest::mouseClick(mail, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(opener.Opened, (std::vector<std::string>{"http://www.example.org", "mailto:support@example.org",
                                                       "mailto:help@example.org"}));
}

TEST_F(LinkLabelTest, BadTargetsAndDisabledLabelsOpenNothingAndShowNothing)
{
    // Covers other schemes, local paths, a scheme without a host and a target of blanks. The
    // blanks are not an empty target: if they were, the caption would open and Opened would not
    // stay empty.
    for (const char* target : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "smb://host/x",
                               "C:\\Windows\\notepad.exe", "http://", "  "}) {
        link->SetURL(QString::fromUtf8(target));
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(vbkLinkUrl(QString::fromUtf8(target)).has_value()) << target;
    }
    EXPECT_TRUE(opener.Opened.empty());
    // A refused target leaves the label in the same state as an opened one: the last release was
    // inside, so it shows the hover colour.
    EXPECT_EQ(link->FontColor(), QColor(Qt::blue));

    link->SetURL(QStringLiteral("https://www.example.org"));
    // The clicks of the loop were recorded as mouse downs even though nothing opened, so the list
    // must be emptied before the disabled label is checked.
    downs.clear();
    link->setEnabled(false);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(opener.Opened.empty());
    EXPECT_TRUE(downs.empty());

    // Scheme and host come out in lower case and the blank in the path is percent-encoded.
    EXPECT_EQ(vbkLinkUrl(QStringLiteral("HTTPS://Example.org/a b"))->toEncoded(),
              QByteArray("https://example.org/a%20b"));
    EXPECT_EQ(vbkLinkUrl(QStringLiteral("www.example.org:8080/x"))->toString(),
              QStringLiteral("http://www.example.org:8080/x"));
}

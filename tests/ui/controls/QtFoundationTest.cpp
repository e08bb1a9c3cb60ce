// The ground every widget test stands on: the test main's set-up, the
// exception boundary, the message service and the translation call.
#include "CvbkMessageService.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

using testsupport::TestMessageRecorder;

namespace {

// A widget whose press handler runs a given body behind the boundary, as
// every event override of the controls does.
class ThrowingWidget : public QWidget {
public:
    // Has to be set before the first click: calling an empty std::function throws
    // std::bad_function_call, which would land in the boundary as one more failure.
    std::function<void()> Body;
    int Presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        vbkEventBoundary(this, [this] {
            // Counted before Body runs, so a press whose body throws still counts.
            ++Presses;
            Body();
        });
    }
};

// Not derived from std::exception, so there is no what() to show and the boundary falls back to
// its fixed text.
struct NotAnException {
    int Code = 7;
};

}  // namespace

TEST(QtTestMain, RunsOffscreenWithPrivateRuntimeFolderFixedFontAndSeparator)
{
    if (std::getenv("QT_QPA_PLATFORM") == std::string("offscreen")) {
        EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Fatal on purpose: the next check builds a std::string from this pointer, which must not be
    // null.
    ASSERT_NE(runtime, nullptr);
    EXPECT_NE(std::string(runtime).find("quelvor-qt-runtime-"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(runtime, &info), 0);
    // st_mode also carries the file type; the mask leaves the nine permission bits, and 0700 means
    // that the owner alone may enter.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // QFontInfo reports the font that was really matched, not the one asked for, so a missing font
    // shows up here as a substitute family.
    const QFontInfo font(QApplication::font());
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.pointSize(), 9);
    QLabel label(QStringLiteral("Text"));
    EXPECT_EQ(QFontInfo(label.font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(vbkUserFormatSettings().DecimalSeparator, '.');
}

TEST(EventBoundary, ThrowingClickShowsOneErrorBoxPerClickAndTheProgramGoesOn)
{
    // While it lives the recorder is the current message service. It has to stand before the
    // click, or the box would count as an unexpected one and fail the test.
    TestMessageRecorder recorder;
    QPushButton button(QStringLiteral("Save"));
    // The guard catches the exception inside the slot. Qt does not support exceptions that travel
    // through its signal delivery, so nothing may leave the handler.
    QObject::connect(&button, &QPushButton::clicked, &button,
                     vbkGuarded(&button, [](bool) { throw EInOutError("Disk full"); }));
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(recorder.Messages.size(), 1u);
    EXPECT_EQ(recorder.Messages[0].Kind, TvbkMsgKind::mkError);
    EXPECT_EQ(recorder.Messages[0].Text, QStringLiteral("Disk full"));

    // The second click shows that the connection survived the first failure and that an equal text
    // is reported again, not swallowed as a duplicate.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError), (std::vector<std::string>{"Disk full", "Disk full"}));
}

TEST(EventBoundary, EventOverrideShowsStandardAndNonStandardFailures)
{
    TestMessageRecorder recorder;
    ThrowingWidget widget;
    widget.resize(40, 20);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));

    widget.Body = [] { throw NotAnException{}; };
    QTest::mouseClick(&widget, Qt::LeftButton);
    // Umlaut, quotes and backslash have to reach the message box unchanged.
    widget.Body = [] { throw std::runtime_error("Ümlaut file \"C:\\x\" is missing"); };
    QTest::mouseClick(&widget, Qt::LeftButton);
    // A press that succeeds raises Presses to 3 but adds no third message.
    widget.Body = [] {};
    QTest::mouseClick(&widget, Qt::LeftButton);

    EXPECT_EQ(widget.Presses, 3);
    EXPECT_EQ(
        recorder.Texts(TvbkMsgKind::mkError),
        (std::vector<std::string>{"An unexpected error occurred.", "Ümlaut file \"C:\\x\" is missing"}));
}

TEST(EventBoundary, GivesAValueInitialisedResultOnFailureAndTimerCallbacksAreGuarded)
{
    TestMessageRecorder recorder;
    EXPECT_EQ(vbkEventBoundary(nullptr, []() -> int { return 5; }), 5);
    // The body throws before it returns, so the caller gets bool{}, which is false, and the text
    // goes to the recorder as its first entry.
    EXPECT_FALSE(vbkEventBoundary(nullptr, []() -> bool { throw EArgumentException("Bad argument"); }));

    int ticks = 0;
    QTimer::singleShot(0, vbkGuarded(nullptr, [&ticks] {
                           ++ticks;
                           throw Exception("Timer failed");
                       }));
    // A zero timer fires only once the event loop runs. The wait also keeps ticks alive until the
    // callback, which holds it by reference, has run.
    QTest::qWait(20);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError),
              (std::vector<std::string>{"Bad argument", "Timer failed"}));
}

TEST(MessageService, RecorderRecordsEveryKindAnswersInOrderAndRestoresThePreviousService)
{
    // Kept for an address comparison alone. The recorder it points to is gone by the last check,
    // so it must not be dereferenced.
    TvbkMessageService* outer = nullptr;
    {
        TestMessageRecorder recorder;
        {
            TestMessageRecorder inner;
            // Answers are used from the front: No, then Yes. The third question finds the list
            // used up and gets DefaultAnswer, which gives false, true, false.
            inner.Answers = {TvbkMsgAnswer::maNo, TvbkMsgAnswer::maYes};
            inner.DefaultAnswer = TvbkMsgAnswer::maNo;
            EXPECT_FALSE(vbkAskYesNo(nullptr, QStringLiteral("Delete?")));
            EXPECT_TRUE(vbkAskYesNo(nullptr, QStringLiteral("Really?")));
            EXPECT_FALSE(vbkAskYesNo(nullptr, QStringLiteral("Again?")));
            vbkShowWarning(nullptr, QStringLiteral("Careful"));
            vbkShowInformation(nullptr, QStringLiteral("Done"));
            // Three questions at 0 to 2, the warning at 3 and the information at 4; questions are
            // recorded like the other kinds.
            ASSERT_EQ(inner.Messages.size(), 5u);
            EXPECT_EQ(inner.Messages[3].Kind, TvbkMsgKind::mkWarning);
            EXPECT_EQ(inner.Messages[4].Kind, TvbkMsgKind::mkInformation);
            EXPECT_EQ(&vbkMessageService(), &inner);
        }
        EXPECT_EQ(&vbkMessageService(), &recorder);
        vbkShowError(nullptr, QStringLiteral("Outer"));
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError), (std::vector<std::string>{"Outer"}));
        // The three questions went to the inner recorder while it was current, so none shows up
        // here.
        EXPECT_TRUE(recorder.Texts(TvbkMsgKind::mkConfirmation).empty());
        outer = &recorder;
    }
    EXPECT_NE(&vbkMessageService(), outer);
}

TEST(MessageService, ABoxNoTestAskedForFailsTheTestAndIsAnsweredAtOnce)
{
    // Passes only if the statement raises exactly one non-fatal failure containing this text. No
    // recorder may be alive here, as it would take the box silently.
    EXPECT_NONFATAL_FAILURE(vbkShowError(nullptr, QStringLiteral("Stray error")),
                            "Unexpected message box: Stray error");
    // Starts as true so that the false below proves that the question was really answered.
    bool answer = true;
    EXPECT_NONFATAL_FAILURE(answer = vbkAskYesNo(nullptr, QStringLiteral("Overwrite?")),
                            "Unexpected message box: Overwrite?");
    EXPECT_FALSE(answer);
}

TEST(Translation, IdentityUntilATranslatorIsBound)
{
    EXPECT_EQ(vbkTranslate("Evaporator"), QStringLiteral("Evaporator"));
    EXPECT_EQ(vbkTranslate("Kälte"), QString::fromUtf8("Kälte"));
    vbkSetTranslator(
        [](std::string_view text) { return text == "Evaporator" ? "Verdampfer" : std::string(text); });
    EXPECT_EQ(vbkTranslate("Evaporator"), QStringLiteral("Verdampfer"));
    EXPECT_EQ(vbkTranslate("Condenser"), QStringLiteral("Condenser"));
    // The translator is held outside the test, so it has to be unbound again or later tests would
    // see German texts.
    vbkSetTranslator({});
    EXPECT_EQ(vbkTranslate("Evaporator"), QStringLiteral("Evaporator"));
}

TEST(Screenshot, WritesTheRenderedWidgetBelowTheChosenFolder)
{
    testsupport::TempDir dir;
    // Declared after dir and therefore destroyed before it: the folder outlives the setting that
    // names it.
    testsupport::ScopedEnv folder("QUELVOR_SCREENSHOT_DIR", dir.path().string());
    QLabel label(QStringLiteral("Shot"));
    label.resize(60, 20);
    const std::filesystem::path file = testsupport::SaveScreenshot(label, "label");
    EXPECT_EQ(file, dir.path() / "Screenshot.WritesTheRenderedWidgetBelowTheChosenFolder-label.png");
    const QImage image(QString::fromStdString(file.string()));
    // The picture is stored in device pixels: at a ratio of 2 the 60 x 20 label gives 120 x 40.
    EXPECT_EQ(image.size(), QSize(60, 20) * label.devicePixelRatio());
}

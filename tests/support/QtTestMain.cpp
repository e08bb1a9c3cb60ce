// The main of every Qt test program. Tests run without a display: the
// offscreen platform unless QT_QPA_PLATFORM says otherwise (xcb to watch
// them), a private runtime folder, one QApplication, the application font
// Liberation Sans 9 pt and "." as the decimal separator, so that every
// machine lays out and renders widgets alike. A message box that a test did
// not ask for is a failure, answered at once so that nothing ever blocks.
// After every test the main thread's units (current and previous, COP or
// EER) and the number and date format are put back as the test found them
// (the unit system, once initialised, stays so for the run, as in the
// programs); a test that leaves anything else other than it found it (the
// application font and locale, the translation, the message service, a
// window still shown, the application told to end) fails, so that the
// tests pass in any order and run whole in one process.
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"

#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QFont>
#include <QFontInfo>
#include <QLocale>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

namespace {

// Fails the running test for every box shown while no recorder is installed.
class UnexpectedMessageGuard : public TvbkMessageService {
public:
    TvbkMsgAnswer Show(QWidget*, const TvbkMessage& Message) override
    {
        ADD_FAILURE() << "Unexpected message box: " << Message.Text.toStdString();
        return Message.Kind == TvbkMsgKind::mkConfirmation ? TvbkMsgAnswer::maNo : TvbkMsgAnswer::maOK;
    }
};

// A fresh XDG_RUNTIME_DIR (mode 0700) for the run, removed at the end.
class PrivateRuntimeDir {
public:
    PrivateRuntimeDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quelvor-qt-runtime-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
        }
    }
    ~PrivateRuntimeDir()
    {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    PrivateRuntimeDir(const PrivateRuntimeDir&) = delete;
    PrivateRuntimeDir& operator=(const PrivateRuntimeDir&) = delete;

private:
    std::filesystem::path path_;
};

// The state of the process that every test leaves as it found it.
struct TProcessState {
    bool Units = false;
    std::array<TConvType, UnitQuantityCount> Current{};
    std::array<TConvType, UnitQuantityCount> Previous{};
    bool COP = false;
    QString Labels;
    char Decimal = 0;
    char Date = 0;
    QString Font;
    QString Locale;
    QString Translated;
    TvbkMessageService* Messages = nullptr;
    QStringList Windows;

    static TProcessState Now()
    {
        TProcessState s;
        s.Units = UnitSystemInitialized();
        if (s.Units) {
            for (int q = 0; q < UnitQuantityCount; ++q) {
                s.Current[static_cast<std::size_t>(q)] = CurrentUnit(static_cast<TUnitQuantity>(q));
                s.Previous[static_cast<std::size_t>(q)] = PreviousUnit(static_cast<TUnitQuantity>(q));
            }
            s.COP = UseCOP();
            s.Labels = QString::fromStdString(TemperatureUnitStr() + " " + PressureUnitStr());
        }
        s.Decimal = vbkUserFormatSettings().DecimalSeparator;
        s.Date = vbkUserFormatSettings().DateSeparator;
        s.Font = QApplication::font().toString();
        s.Locale = QLocale().name();
        s.Translated = vbkTranslate("Cancel");
        s.Messages = &vbkMessageService();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                s.Windows << QString::fromLatin1(w->metaObject()->className()) + " \"" + w->objectName() + "\"";
        }
        s.Windows.sort();
        return s;
    }

    // What differs from Before, one line each; empty when nothing does.
    std::string Changes(const TProcessState& Before) const
    {
        std::ostringstream out;
        if (Before.Units && !Units)
            out << "the main thread's unit system is done\n";
        else if (Before.Units && Labels != Before.Labels)
            out << "the unit system was done and made again (its units read \"" << Labels.toStdString() << "\")\n";
        if (Font != Before.Font)
            out << "the application font changed to " << Font.toStdString() << "\n";
        if (Locale != Before.Locale)
            out << "the default locale changed to " << Locale.toStdString() << "\n";
        if (Translated != Before.Translated)
            out << "the translation changed (\"Cancel\" reads \"" << Translated.toStdString() << "\")\n";
        if (Messages != Before.Messages)
            out << "the message service was not put back\n";
        for (const QString& w : Windows)
            if (!Before.Windows.contains(w))
                out << "a window is left shown: " << w.toStdString() << "\n";
        return out.str();
    }

    // Puts back Before's units and number format.
    static void PutBack(const TProcessState& Before)
    {
        if (Before.Units && UnitSystemInitialized()) {
            for (int q = 0; q < UnitQuantityCount; ++q)
                SetCurrentUnit(static_cast<TUnitQuantity>(q), Before.Previous[static_cast<std::size_t>(q)]);
            SavePreviousUnits();
            for (int q = 0; q < UnitQuantityCount; ++q)
                SetCurrentUnit(static_cast<TUnitQuantity>(q), Before.Current[static_cast<std::size_t>(q)]);
            SetUseCOP(Before.COP);
        } else if (UnitSystemInitialized()) {
            // Initialised by the test: the state InitUnitSystem leaves.
            SetEuropeanUnits();
            SavePreviousUnits();
        }
        vbkSetUserDecimalSeparator(Before.Decimal);
        vbkSetUserDateSeparator(Before.Date);
    }
};

// Fails the test that leaves the process changed, naming what it changed.
class ProcessStateGuard : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { before_ = TProcessState::Now(); }
    void OnTestEnd(const ::testing::TestInfo& Info) override
    {
        if (Info.result() == nullptr || Info.result()->Skipped())
            return;
        // Windows closed with deleteLater go now.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TProcessState::PutBack(before_);
        std::string changes = TProcessState::Now().Changes(before_);
        if (testsupport::ApplicationQuitting()) {
            changes += "the application is told to end\n";
            testsupport::EndQuitting();
        }
        if (!changes.empty())
            ADD_FAILURE() << Info.test_suite_name() << "." << Info.name()
                          << " leaves the process other than it found it:\n" << changes;
    }

private:
    TProcessState before_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    PrivateRuntimeDir runtimeDir;
    ::testing::InitGoogleTest(&argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Quelvor tests"));
    QFont font(QStringLiteral("Liberation Sans"), 9);
    QApplication::setFont(font);
    const QString family = QFontInfo(QApplication::font()).family();
    if (family != QStringLiteral("Liberation Sans")) {
        std::cerr << "The font Liberation Sans is not installed (got \"" << family.toStdString()
                  << "\"); scripts/install-deps.sh installs it." << std::endl;
        return 1;
    }
    QLocale::setDefault(QLocale::c());
    vbkSetUserDecimalSeparator('.');

    UnexpectedMessageGuard guard;
    vbkSetMessageService(&guard);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateGuard);
    const int result = RUN_ALL_TESTS();
    vbkSetMessageService(nullptr);
    return result;
}

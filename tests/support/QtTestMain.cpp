// The main of every Qt test program. Tests run without a display: the
// offscreen platform unless QT_QPA_PLATFORM says otherwise (xcb to watch
// them), a private runtime folder, one QApplication, the application font
// Liberation Sans 9 pt and "." as the decimal separator, so that every
// machine lays out and renders widgets alike. A message box that a test did
// not ask for is a failure, answered at once so that nothing ever blocks.
#include "TestMessageRecorder.h"

#include "Zav.Base.LocaleFormat.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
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
    const int result = RUN_ALL_TESTS();
    vbkSetMessageService(nullptr);
    return result;
}

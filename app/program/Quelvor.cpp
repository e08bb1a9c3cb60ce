// The program Quelvor: the settings and the language, the main window and
// the database load behind the splash, the main loop and the end.
//
// "--quit-after-load" (for runs without a user, e.g. under Xvfb) closes the
// window once it has loaded and drawn its project: the program then ends
// as it ends for a user (the save question answered No).
#include "CvbkMessageService.h"
#include "CvbkProductVersionHandler.h"
#include "MQuelvor.h"
#include "QuelvorVersionData.h"
#include "UvbkGnuGettext.h"
#include "UvbkInitApplication.h"
#include "UvbkQtMainThreadDispatcher.h"
#include "UvbkQuelvorFolders.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Platform.GnuGettext.h"
#include "Zav.Platform.VersionResource.h"

#include <QApplication>
#include <QTimer>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quelvor");
    std::vector<std::string> args;
    bool quitAfterLoad = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quit-after-load") == 0)
            quitAfterLoad = true;
        else
            args.emplace_back(argv[i]);
    }

    // 1. The units of the main thread.
    InitStdValues();
    InitStandardDimValues();
    // 2. The version handler.
    vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Quelvor"));
    auto handler = std::make_unique<TvbkProductVersionHandler>();
    // The catalogues beside the program until the start-up installs them.
    for (const char* domain : {"Quelvor", "VBKUnits"})
        vbkBindTextDomain(domain, handler->PathToExeFile() + "Locale");
    vbkSetDefaultTextDomain("Quelvor");
    // 3. The start-up settings (the language among them).
    ReadStartupSettings(handler->IniFileName(), QuelvorStartupSettings(),
                        [](const std::string& Code) { vbkUseLanguage(Code); });
    // 4. Locale, text domain, month names, unit system (the start-up shared
    // with Vardel binds the translation call to libintl; the language read
    // from the settings is the program's own catalogue reading again).
    InitApplication("Quelvor", true);
    vbkAddDomainForResourceString("VBKUnits");
    vbkSetDefaultTextDomain("Quelvor");
    for (const char* name : {"QFont", "QToolBar", "QToolButton", "TvbkTCWeatherTreeComboBox"})
        TP_GlobalIgnoreClass(name);
    if (!GetCurrentLanguage().empty()) {
        vbkUseLanguage(GetCurrentLanguage());
        vbkTranslateMonthAndDayNames();
    }
    // 5. The program ini in the package folder.
    ProvideUserIni(*handler);
    // 6. One argument may be a language code.
    if (args.size() == 1) {
        try {
            vbkUseLanguage(args[0]);
        } catch (...) {
        }
    }
    int result = 0;
    {
        TvbkQtMainThreadDispatcher dispatcher;
        // 7. and 8. The main window, hidden until the database loaded.
        TFQuelvor window;
        if (quitAfterLoad) {
            // No user: every question is answered No, boxes are only shown
            // on standard error.
            struct TNoUser : TvbkMessageService {
                TvbkMsgAnswer Show(QWidget*, const TvbkMessage& Message) override
                {
                    fprintf(stderr, "Quelvor: %s\n", Message.Text.toLocal8Bit().constData());
                    return Message.Kind == TvbkMsgKind::mkConfirmation ? TvbkMsgAnswer::maNo
                                                                        : TvbkMsgAnswer::maOK;
                }
            };
            static TNoUser noUser;
            vbkSetMessageService(&noUser);
            window.SetModalRunner([](QDialog&) { return 0; });
            auto* poll = new QTimer(&window);
            QObject::connect(poll, &QTimer::timeout, &window, [&window, poll] {
                if (!window.Running())
                    return;
                poll->stop();
                // Drawn once, then closed as a user would.
                window.grab();
                fprintf(stderr, "Quelvor: loaded \"%s\"\n", window.windowTitle().toLocal8Bit().constData());
                window.close();
                QCoreApplication::quit();
            });
            poll->start(200);
        }
        window.Init(std::move(handler), args);
        // 9. The main loop.
        result = app.exec();
        CloseVardelLoader();
    }
    FinalizeQuelvorFolders();
    // 10. The end of the unit system.
    DoneApplication();
    return result;
}

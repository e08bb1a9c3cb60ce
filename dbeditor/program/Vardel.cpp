// The program entry of the compressor database editor.
#include "CvbkMessageService.h"
#include "MVardel.h"
#include "UVardelVersionHandler.h"
#include "UvbkInitApplication.h"
#include "UvbkQtMainThreadDispatcher.h"
#include "UvbkQuelvorFolders.h"
#include "CvbkProductVersionHandler.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Platform.VersionResource.h"

#include <QApplication>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // A screenshot run (scripts/run-vardel.sh --screenshot <png>) saves the
    // main window once it shows and ends; "--quit-after-load" (a run without
    // a user, e.g. under Xvfb) ends the same way without saving a picture.
    std::string screenshot;
    bool quitAfterLoad = false;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
        else if (std::strcmp(argv[i], "--quit-after-load") == 0)
            quitAfterLoad = true;
        else
            args.push_back(argv[i]);
    }
    int qtArgc = static_cast<int>(args.size());
    args.push_back(nullptr);
    QApplication app(qtArgc, args.data());
    app.setQuitOnLastWindowClosed(true);

    vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Vardel"));
    auto handler = std::make_unique<TvbkProductVersionHandler>();
    ProvideUserIni(*handler);
    InitApplication("Vardel", true);
    // The compressor defaults of the main thread: the limits of a record
    // without an envelope, the drive defaults of the evaluation.
    InitStandardDimValues();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
        try {
            UseLanguage(arguments[1].toStdString());
        } catch (...) {
            // An unknown language code is ignored.
        }
    }
    TvbkQtMainThreadDispatcher dispatcher;
    TvbkProductVersionHandler& pvh = *handler;
    CreateSplashDlg(pvh);
    QApplication::processEvents();

    int result = 0;
    {
        TMainVardel window(std::move(handler));
        window.OnLoadFailed = [] { QCoreApplication::exit(1); };
        if (quitAfterLoad) {
            // No user: every question is answered No, boxes are only shown
            // on standard error.
            struct TNoUser : TvbkMessageService {
                TvbkMsgAnswer Show(QWidget*, const TvbkMessage& Message) override
                {
                    std::cerr << "Vardel: " << Message.Text.toStdString() << std::endl;
                    return Message.Kind == TvbkMsgKind::mkConfirmation ? TvbkMsgAnswer::maNo
                                                                        : TvbkMsgAnswer::maOK;
                }
            };
            static TNoUser noUser;
            vbkSetMessageService(&noUser);
        }
        if (!screenshot.empty() || quitAfterLoad) {
            // Once the database has loaded and the window has shown and
            // painted: saved (a screenshot run), then closed.
            auto* timer = new QTimer(&window);
            QObject::connect(timer, &QTimer::timeout, &window, [&window, screenshot, timer] {
                if (!window.isVisible())
                    return;
                timer->stop();
                QApplication::processEvents();
                const QPixmap drawn = window.grab();
                if (!screenshot.empty()) {
                    const bool saved = drawn.save(QString::fromStdString(screenshot));
                    std::cout << (saved ? "saved " : "could not save ") << screenshot << std::endl;
                } else {
                    std::cerr << "Vardel: loaded \"" << window.windowTitle().toStdString() << "\"" << std::endl;
                }
                window.FModified = false;
                window.FMasterChanged = false;
                window.close();
            });
            timer->start(200);
        }
        window.Init();
        result = app.exec();
        FreeSplashDlg();
        FinalizeQuelvorFolders();
    }
    DoneApplication();
    return result;
}

// Draws the discharge-side diagrams into the folder given as the first
// argument: "<code>.bmp" and "<code>_HR.bmp" for every condenser code, and
// the system pictures "TT_MM_LL_<name>.png" for every system type and
// flooded choice; with a second folder also the state-point pictures of the
// rating points, "TT_MM_LL_<name>.png" for every type with a state-point
// table and flooded choice.
#include "StatePointArt.h"
#include "SystemDiagramArt.h"
#include "SystemTypeArt.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_system_diagrams <folder> [<state-point folder>]\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (!QDir(QString::fromLocal8Bit(argv[i])).exists() && !QDir().mkpath(QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "cannot create %s\n", argv[i]);
            return 1;
        }
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const QString& code : sysdiagrams::CondenserCodes()) {
        for (bool hr : {false, true}) {
            const QString file = folder.filePath(sysdiagrams::DiagramFileName(code, hr));
            if (!sysdiagrams::DrawDiagram(code, hr).save(file, "BMP")) {
                std::fprintf(stderr, "cannot write %s\n", file.toLocal8Bit().constData());
                return 1;
            }
        }
    }
    for (const sysdiagrams::TSystemTypeArt& art : sysdiagrams::SystemTypeArts()) {
        for (bool mt : {false, true}) {
            for (bool lt : {false, true}) {
                if ((mt && !art.MTFloodedChoice) || (lt && !art.LTFloodedChoice)) {
                    continue;
                }
                const QString file = folder.filePath(sysdiagrams::SystemPictureFileName(art, mt, lt));
                if (!sysdiagrams::DrawSystemPicture(art, mt, lt).save(file, "PNG")) {
                    std::fprintf(stderr, "cannot write %s\n", file.toLocal8Bit().constData());
                    return 1;
                }
                if (argc < 3 || !sysdiagrams::HasStatePoints(art.Type)) {
                    continue;
                }
                const QString statePoints = QDir(QString::fromLocal8Bit(argv[2]))
                                                .filePath(sysdiagrams::StatePointPictureFileName(art, mt, lt));
                if (!sysdiagrams::DrawStatePointPicture(art, mt, lt).save(statePoints, "PNG")) {
                    std::fprintf(stderr, "cannot write %s\n", statePoints.toLocal8Bit().constData());
                    return 1;
                }
            }
        }
    }
    return 0;
}

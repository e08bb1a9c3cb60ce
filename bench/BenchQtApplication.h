// The one application object of a benchmark run that draws widgets or
// pictures, on the offscreen platform unless another was asked for.
#pragma once

#include <QApplication>

#include <cstdlib>

inline void EnsureBenchApplication()
{
    static int argc = 1;
    static char name[] = "quelvor_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static QApplication application(argc, argv);
    }
}

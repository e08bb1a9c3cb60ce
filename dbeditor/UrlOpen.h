// Opens a link target with the desktop: web and mail-to addresses only
// (vbkShellOpen); the result is not checked.
#pragma once

#include <QString>

class TUrlOpen {
public:
    static void Open(const QString& Command);
};

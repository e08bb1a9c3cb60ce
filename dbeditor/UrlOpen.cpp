#include "UrlOpen.h"

#include "UvbkShellOpen.h"

void TUrlOpen::Open(const QString& Command)
{
    vbkShellOpen(Command);
}

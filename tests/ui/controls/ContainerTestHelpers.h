// Helpers of the container tests: a widget's own enabled state and the
// program-wide visual-style switch for one test.
#pragma once

#include "UvbkPlatformThemes.h"

#include <QWidget>

namespace containertest {

// The widget's own state, whatever its ancestors' are.
inline bool OwnEnabled(const QWidget* Widget)
{
    return !Widget->testAttribute(Qt::WA_ForceDisabled);
}

class ScopedStyles {
public:
    explicit ScopedStyles(bool On) : FOld(vbkStyleServicesEnabled()) { vbkSetStyleServicesEnabled(On); }
    ~ScopedStyles() { vbkSetStyleServicesEnabled(FOld); }
    ScopedStyles(const ScopedStyles&) = delete;
    ScopedStyles& operator=(const ScopedStyles&) = delete;

private:
    bool FOld;
};

}  // namespace containertest

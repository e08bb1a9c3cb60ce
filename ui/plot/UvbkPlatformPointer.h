// Stands in for the window system's screen pointer as the plot moves it
// with the arrow keys: its position in screen pixels, read and set. The
// platform's pointer (QCursor) can be moved only where the window system
// allows it (X11; nothing happens offscreen or under Wayland), so a plot
// can be given another service.
#pragma once

#include <QPoint>

class TvbkPointerService {
public:
    virtual ~TvbkPointerService() = default;
    virtual QPoint Pos() = 0;
    virtual void SetPos(QPoint APos) = 0;
};

// QCursor::pos and QCursor::setPos.
class TvbkPlatformPointer : public TvbkPointerService {
public:
    QPoint Pos() override;
    void SetPos(QPoint APos) override;
};

TvbkPointerService& vbkPlatformPointer();

// A panel whose users draw on it: OnPaint gets the painter after the panel
// has painted itself (its colour, bevels and caption). With an OnKeyDown
// handler every key press goes to that handler and counts as handled, so the
// arrow keys, Tab, Return and Escape reach it instead of moving the focus or
// pressing a default button; without one, keys take their usual way. The
// panel always fills itself with its own colour.
#pragma once

#include "CvbkPanel.h"

class TvbkCanvasPanel : public TvbkPanel {
    Q_OBJECT

public:
    explicit TvbkCanvasPanel(QWidget* Parent = nullptr);

    TPaintEvent OnPaint;
    TKeyEvent OnKeyDown;
    // The typed character, when no OnKeyDown handler takes the key first.
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    void Paint(QPainter& Canvas) override;
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
};

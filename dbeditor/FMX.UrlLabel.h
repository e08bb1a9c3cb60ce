// A web-link label of the splash and about windows: opaque blue text that
// is underlined while the mouse is over it and opens its target (URL) when
// clicked.
#pragma once

#include <QLabel>

class TFmxUrlLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString URL READ URL WRITE SetURL)

public:
    explicit TFmxUrlLabel(QWidget* Owner = nullptr);

    QString URL() const { return targetUrl; }
    void SetURL(const QString& Value) { targetUrl = Value; }

    QString targetUrl;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    void SetUnderline(bool Value);
};

// A label that opens a web address when clicked (the about and update
// windows' links). A new link label is blue; an empty URL opens the caption.
#pragma once

#include "CvbkCustomLinkLabel.h"

class TURLLabel : public TvbkCustomLinkLabel {
    Q_OBJECT
    Q_PROPERTY(QString URL READ URL WRITE SetURL)

public:
    explicit TURLLabel(QWidget* Parent = nullptr);

    QString URL() const { return FURL; }
    void SetURL(const QString& Value) { FURL = Value; }

protected:
    QString LinkTarget() const override;
    bool PassesMouseDown() const override { return true; }

private:
    QString FURL;
};

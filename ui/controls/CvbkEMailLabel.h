// A label that starts a new mail message when clicked. A new e-mail label
// reads "Email" in the font's own colour; an empty Email mails to the
// address shown as its caption.
#pragma once

#include "CvbkCustomLinkLabel.h"

class TvbkEMailLabel : public TvbkCustomLinkLabel {
    Q_OBJECT
    Q_PROPERTY(QString Email READ Email WRITE SetEmail)

public:
    explicit TvbkEMailLabel(QWidget* Parent = nullptr);

    QString Email() const { return FEMail; }
    void SetEmail(const QString& Value) { FEMail = Value; }

protected:
    QString LinkTarget() const override;
    bool PassesMouseDown() const override { return false; }

private:
    QString FEMail;
};

// The maker's mark of the update and about windows: a picture label that
// opens the product's page on the maker's web site when it is clicked.
#pragma once

#include <QLabel>

#include <functional>

class TMakersMarkLabel : public QLabel {
    Q_OBJECT

public:
    explicit TMakersMarkLabel(QWidget* Parent = nullptr);

    // A left click; by default the product page opens in the browser.
    std::function<void()> OnClick;
    static void OpenProductPage();

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override;
};

// The format dialog of a 3D performance chart: its title and axis titles,
// each series' colour and visibility, and the light ("OpenGL" with its
// ambient light). It edits copies; ApplyTo writes them into the chart.
#pragma once

#include "Zav.Base.FontData.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TvbkChart3D;

class TChart3DFormatDlg : public QDialog {
    Q_OBJECT

public:
    explicit TChart3DFormatDlg(QWidget* Parent = nullptr);

    void LoadFrom(const TvbkChart3D& Chart);
    void ApplyTo(TvbkChart3D& Chart) const;

    // The colour of the series in row Row of the list.
    TColor SeriesColor(int Row) const;
    void SetSeriesColor(int Row, TColor Color);

    QLineEdit* EditTitle;
    QLineEdit* EditXTitle;
    QLineEdit* EditYTitle;
    QLineEdit* EditDepthTitle;
    // One ticked entry per shown series, in legend order.
    QListWidget* LBSeries;
    // "Colour...": a new colour for the series of the current row.
    QPushButton* BtnColor;
    QCheckBox* CBOpenGL;
    QSpinBox* EditAmbient;
    // Asks for a colour starting at the given one; false when cancelled.
    // The colour dialog unless replaced.
    std::function<bool(TColor&)> ChooseColor;

private:
    void BtnColorClick();
};

// The page of the two load-profile help dialogs: on a white 640 x 510 page a
// figure of the ambient-temperature correction of a load profile (the curve
// with its axes and three labelled points), below it the calculation
// procedure in a fixed-pitch text block and an example, and OK at the
// bottom.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TvbkRotateLabel;

// Where the figure draws its curve and puts its labels, in page pixels.
struct TvbkProfileHelpFigure {
    // The corner points of the correction curve, left to right.
    std::vector<QPoint> Curve;
    // The curve's points at the limit and at the dimensioning capacity.
    QPoint LimitPoint;
    QPoint DimPoint;
    // The label boxes.
    QRect HorizontalLabel;
    QRect LimitLabel;
    QRect DimLabel;
    QRect SlopeLabel;
};

struct TvbkProfileHelpTexts {
    std::string Caption;
    std::string HorizontalAxis;
    std::string LimitLabel;
    std::string DimLabel;
    std::string SlopeLabel;
    std::vector<std::string> Procedure;
    std::vector<std::string> Example;
};

// The figure: axes, curve, dashed guides to the two points and the marks.
class TvbkProfileHelpCurve : public QWidget {
public:
    TvbkProfileHelpCurve(const TvbkProfileHelpFigure& AFigure, QWidget* Parent);

    // The axes' origin and ends.
    static constexpr int OriginX = 104;
    static constexpr int OriginY = 250;
    static constexpr int AxisRight = 610;
    static constexpr int AxisTop = 24;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TvbkProfileHelpFigure FFigure;
};

class TvbkProfileHelpDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int PageWidth = 640;
    static constexpr int PageHeight = 510;

    TvbkProfileHelpDlg(QWidget* AOwner, const TvbkProfileHelpTexts& ATexts, const TvbkProfileHelpFigure& AFigure);

    TvbkProfileHelpCurve* ImageCurve;
    QLabel* LblHorizontal;
    TvbkRotateLabel* LblVertical;
    QLabel* LblLimit;
    QLabel* LblDim;
    QLabel* LblSlope;
    QPlainTextEdit* MemoProcedure;
    QPlainTextEdit* MemoExample;
    QPushButton* OKBtn;
};

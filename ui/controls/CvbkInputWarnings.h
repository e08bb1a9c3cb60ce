// Input warnings: the findings of the input frames before a calculation. A
// warning knows its header, detail lines, whether it blocks the calculation
// and where the user corrects it, a control or a range of cells of the
// rating-point grid, and takes the user there: it brings the control into
// view through the tab pages that hold it, focuses it and shows a balloon
// with the header and the details beside it.
#pragma once

#include "UvbkPlatformBalloonHint.h"

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class TvbkInputWarning {
public:
    // The header is the translation of "Warning".
    explicit TvbkInputWarning(TvbkBalloonHint* BalloonHint);
    TvbkInputWarning(const TvbkInputWarning&) = delete;
    TvbkInputWarning& operator=(const TvbkInputWarning&) = delete;

    QWidget* Control() const { return FControl.data(); }
    void SetControl(QWidget* Value) { FControl = Value; }
    QWidget* AnchorWindow() const { return FAnchorWindow.data(); }
    void SetAnchorWindow(QWidget* Value) { FAnchorWindow = Value; }
    QPoint AnchorPosition() const { return FAnchorPosition; }
    void SetAnchorPosition(const QPoint& Value) { FAnchorPosition = Value; }
    int RPCol() const { return FRPCol; }
    void SetRPCol(int Value) { FRPCol = Value; }
    int RPRow() const { return FRPRow; }
    void SetRPRow(int Value) { FRPRow = Value; }
    // Rows after the first that belong to the finding.
    int RPCount() const { return FRPCount; }
    void SetRPCount(int Value) { FRPCount = Value; }
    // The detail lines, shown as the balloon's text.
    QStringList& WarningDetails() { return FWarningDetails; }
    const QStringList& WarningDetails() const { return FWarningDetails; }
    QString Header() const { return FHeader; }
    void SetHeader(const QString& Value) { FHeader = Value; }
    TvbkBalloonHint* BalloonHint() const { return FBalloonHint.data(); }
    void SetBalloonHint(TvbkBalloonHint* Value) { FBalloonHint = Value; }
    int VisibleWarn_mSec() const { return FVisibleWarn_mSec; }
    void SetVisibleWarn_mSec(int Value) { FVisibleWarn_mSec = Value; }
    // True: the finding blocks the calculation.
    bool IsError() const { return FIsError; }
    void SetIsError(bool Value) { FIsError = Value; }

    // Makes every tab page on Control's parent chain current, outermost
    // first, focuses Control and shows the balloon at it. A control that
    // cannot take the focus (disabled, hidden) gets the pages switched and
    // nothing else; nothing is raised.
    void SetFocus();
    void DisplayWarning() { SetFocus(); }
    // Shows the balloon right-up at AnchorPosition of AnchorWindow with the
    // information icon, then selects the cells RPCol, RPRow .. RPRow +
    // RPCount of Control, the sortable grid. Nothing is raised; what was done
    // before a failure stays.
    void SetFocusOnRectForRatingPoints();

private:
    QPointer<QWidget> FControl;
    QPointer<QWidget> FAnchorWindow;
    QPoint FAnchorPosition;
    int FRPCol = 0;
    int FRPRow = 0;
    int FRPCount = 0;
    QStringList FWarningDetails;
    QString FHeader;
    QPointer<TvbkBalloonHint> FBalloonHint;
    int FVisibleWarn_mSec = 30000;
    bool FIsError = false;
};

// The owning list of warnings.
class TvbkInputWarningList {
public:
    TvbkInputWarning* Add(std::unique_ptr<TvbkInputWarning> Warning);
    int Count() const { return static_cast<int>(FItems.size()); }
    TvbkInputWarning* Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
    void Delete(int Index);
    void Clear();

private:
    std::vector<std::unique_ptr<TvbkInputWarning>> FItems;
};

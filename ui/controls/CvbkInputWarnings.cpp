/*
 * Takes the user to the place a finding refers to and keeps the list of findings. Both ways of
 * showing a finding use the same stored balloon, texts and display time, and reach their widgets
 * through QPointer, so a widget destroyed in the meantime reads as null.
 */
#include "CvbkInputWarnings.h"

#include "CvbkSortStringGrid.h"
#include "UvbkTranslate.h"

#include <QStackedWidget>
#include <QTabWidget>

#include <stdexcept>

TvbkInputWarning::TvbkInputWarning(TvbkBalloonHint* BalloonHint)
    : FHeader(vbkTranslate("Warning")), FBalloonHint(BalloonHint)
{
}

namespace {

// The tab widget that shows Page as one of its pages, if any.
QTabWidget* TabWidgetOfPage(QWidget* Page)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the grandparent
    // of a page.
    QWidget* stack = Page->parentWidget();
    if (qobject_cast<QStackedWidget*>(stack) == nullptr) {
        return nullptr;
    }
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    return tabs != nullptr && tabs->indexOf(Page) >= 0 ? tabs : nullptr;
}

}  // namespace

void TvbkInputWarning::SetFocus()
{
    QWidget* control = FControl.data();
    if (control == nullptr) {
        return;
    }
    try {
        // Collected from the inside out, up to and including the window, then walked backwards so
        // that outer pages are switched before inner ones.
        std::vector<QWidget*> chain;
        for (QWidget* parent = control->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
            chain.push_back(parent);
            if (parent->isWindow()) {
                break;
            }
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (QTabWidget* tabs = TabWidgetOfPage(*it)) {
                tabs->setCurrentWidget(*it);
            }
        }
        // A control that cannot take the focus ends it here, silently.
        if (!control->isEnabled() || !control->isVisibleTo(control->window())) {
            return;
        }
        control->setFocus(Qt::OtherFocusReason);
        if (TvbkBalloonHint* balloon = FBalloonHint.data()) {
            balloon->SetPosition(TvbkBalloonPosition::bpAuto);
            balloon->ActivateHint(control, FWarningDetails, FHeader, FVisibleWarn_mSec);
        }
    } catch (...) {
        // The pages have been switched; nothing is shown.
    }
}

void TvbkInputWarning::SetFocusOnRectForRatingPoints()
{
    try {
        TvbkBalloonHint* balloon = FBalloonHint.data();
        if (balloon == nullptr) {
            return;
        }
        balloon->SetPosition(TvbkBalloonPosition::bpRightUp);
        balloon->ActivateHintPos(FAnchorWindow.data(), FAnchorPosition, FWarningDetails, FHeader,
                                 FVisibleWarn_mSec, TvbkBalloonIcon::ikInformation);
        auto* grid = qobject_cast<TvbkSortStringGrid*>(FControl.data());
        if (grid == nullptr) {
            return;
        }
        // With RPRow 3 and RPCount 2 this selects rows 3 to 5.
        grid->SetSelection(GridRect(FRPCol, FRPRow, FRPCol, FRPRow + FRPCount));
    } catch (...) {
        // What was done before the failure stays.
    }
}

TvbkInputWarning* TvbkInputWarningList::Add(std::unique_ptr<TvbkInputWarning> Warning)
{
    FItems.push_back(std::move(Warning));
    // Stays valid while the list grows, since the vector moves the owning pointers and not the
    // warnings.
    return FItems.back().get();
}

void TvbkInputWarningList::Delete(int Index)
{
    // Index must lie in 0 .. Count() - 1; the warning is destroyed, and pointers to it with it.
    FItems.erase(FItems.begin() + Index);
}

void TvbkInputWarningList::Clear()
{
    FItems.clear();
}

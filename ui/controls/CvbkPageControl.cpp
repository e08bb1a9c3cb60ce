/*
 * Runs a tab control whose pages can be added, deleted, renamed in place and reordered by
 * dragging. Mouse, key and wheel input goes to the custom tab bar, which asks CanChange before a
 * user switches pages and raises FUserChange while Qt carries the switch out. The currentChanged
 * signal comes for switches by code as well, and CurrentChanged uses that counter to raise
 * OnChange for the user's alone. Renaming uses one hidden line edit laid over the active tab:
 * OpenEditor shows it and ApplyTabText stores the text and hides it. Dragging is tracked in the
 * tab bar and decided by DragOver and DragDrop.
 */
#include "CvbkPageControl.h"

#include "UvbkEventBoundary.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabBar>
#include <QWheelEvent>

// The tabs of a page control: presses on the active tab start a drag of the
// page or open the caption editor; others are the standard handling.
class TvbkPageControlTabBar : public QTabBar {
public:
    explicit TvbkPageControlTabBar(TvbkPageControl& Control) : QTabBar(&Control), FControl(Control)
    {
        // Keeps Qt's own tab dragging off; the bar tracks the drag itself and DragDrop moves the
        // tab.
        setMovable(false);
    }

    bool Dragging() const { return FDragging; }

protected:
    void mousePressEvent(QMouseEvent* Event) override
    {
        vbkEventBoundary(this, [&] { Press(Event, false); });
    }

    void mouseDoubleClickEvent(QMouseEvent* Event) override
    {
        vbkEventBoundary(this, [&] { Press(Event, true); });
    }

    void mouseMoveEvent(QMouseEvent* Event) override
    {
        vbkEventBoundary(this, [&] {
            if (FDragPending) {
                // A press turns into a drag after the pointer has moved the platform's drag
                // distance, so a slightly shaky click moves nothing.
                if ((Event->position().toPoint() - FPressAt).manhattanLength() >=
                    QApplication::startDragDistance()) {
                    FDragPending = false;
                    FDragging = true;
                }
            }
            // Tested after the step above, so the move that starts the drag already sets the
            // cursor. DragOver expects the control's coordinates, not the bar's.
            if (FDragging) {
                const QPoint at = mapTo(&FControl, Event->position().toPoint());
                setCursor(FControl.DragOver(FControl.currentWidget(), at) ? Qt::DragMoveCursor
                                                                          : Qt::ForbiddenCursor);
                return;
            }
            // Qt never saw a consumed press, so it must not get the moves or the release belonging
            // to it.
            if (!FConsumed) {
                QTabBar::mouseMoveEvent(Event);
            }
        });
    }

    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        vbkEventBoundary(this, [&] {
            // The flags are copied and cleared before DragDrop runs, so the bar is ready for the
            // next press whatever the drop does.
            const bool dragging = FDragging;
            const bool consumed = FConsumed;
            FDragging = false;
            FDragPending = false;
            FConsumed = false;
            if (dragging) {
                unsetCursor();
                FControl.DragDrop(FControl.currentWidget(), mapTo(&FControl, Event->position().toPoint()));
                return;
            }
            if (!consumed) {
                QTabBar::mouseReleaseEvent(Event);
            }
        });
    }

    void keyPressEvent(QKeyEvent* Event) override
    {
        vbkEventBoundary(this, [&] {
            const int key = Event->key();
            const bool changes = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
                                 key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End;
            // Only keys that can switch the tab raise the query; a refusal drops the key. Other
            // keys pass straight on.
            if (changes && !FControl.CanChange()) {
                return;
            }
            // Raised just for the base call, in which currentChanged arrives. The rollback
            // restores the count even if an exception leaves the scope.
            QScopedValueRollback<int> userChange(FControl.FUserChange, FControl.FUserChange + 1);
            QTabBar::keyPressEvent(Event);
        });
    }

    void wheelEvent(QWheelEvent* Event) override
    {
        vbkEventBoundary(this, [&] {
            // Asked for each wheel event, before it is known whether Qt will switch the tab.
            if (!FControl.CanChange()) {
                return;
            }
            QScopedValueRollback<int> userChange(FControl.FUserChange, FControl.FUserChange + 1);
            QTabBar::wheelEvent(Event);
        });
    }

private:
    // Sorts the presses. Outside the active tab they get the standard handling. On it, a right
    // press or left double click is for renaming; other presses prepare a drag when tabs can be
    // moved and are standard otherwise.
    void Press(QMouseEvent* Event, bool Double)
    {
        const QPoint at = Event->position().toPoint();
        const int index = tabAt(at);
        FConsumed = false;
        FDragPending = false;
        if (index < 0 || index != currentIndex()) {
            Standard(Event, index);
            return;
        }
        const Qt::MouseButton button = Event->button();
        if (button == Qt::RightButton || (button == Qt::LeftButton && Double)) {
            // Consumed even when renaming is refused, so the release doesn't reach Qt either.
            FConsumed = true;
            if (FControl.RenamingAllowed()) {
                FControl.OpenEditor();
            }
            return;
        }
        if (FControl.MoveTabs()) {
            FConsumed = true;
            // Other buttons are consumed as well, but the left one alone can start a drag.
            FDragPending = button == Qt::LeftButton;
            FPressAt = at;
            return;
        }
        Standard(Event, index);
    }

    // The platform's handling: a press on another tab changes the page
    // (after the change query), then OnMouseDown.
    void Standard(QMouseEvent* Event, int Index)
    {
        // The query is made just for a left press on another tab, the one case here that would
        // switch pages.
        if (Index >= 0 && Index != currentIndex() && Event->button() == Qt::LeftButton &&
            !FControl.CanChange()) {
            FConsumed = true;
            return;
        }
        {
            // The inner scope ends the count before OnMouseDown, so a page switch made by that
            // handler isn't taken for the user's.
            QScopedValueRollback<int> userChange(FControl.FUserChange, FControl.FUserChange + 1);
            QTabBar::mousePressEvent(Event);
        }
        if (FControl.OnMouseDown) {
            const QPoint at = mapTo(&FControl, Event->position().toPoint());
            FControl.OnMouseDown(&FControl, Event->button(), Event->modifiers(), at.x(), at.y());
        }
    }

    TvbkPageControl& FControl;
    bool FDragPending = false;
    bool FDragging = false;
    bool FConsumed = false;
    QPoint FPressAt;
};

namespace {

// The in-place editor: losing the focus applies the text, Enter and Escape
// move the focus away.
class TvbkTabTextEdit : public QLineEdit {
public:
    TvbkTabTextEdit(QWidget* Parent, std::function<void()> Apply, std::function<bool(int)> Key)
        : QLineEdit(Parent), FApply(std::move(Apply)), FKey(std::move(Key))
    {
    }

protected:
    void focusOutEvent(QFocusEvent* Event) override
    {
        vbkEventBoundary(this, [&] {
            QLineEdit::focusOutEvent(Event);
            // Losing the focus while already hidden applies nothing.
            if (isVisible()) {
                FApply();
            }
        });
    }

    void keyPressEvent(QKeyEvent* Event) override
    {
        vbkEventBoundary(this, [&] {
            // A key the callback reports as handled doesn't reach the line edit.
            if (!FKey(Event->key())) {
                QLineEdit::keyPressEvent(Event);
            }
        });
    }

private:
    std::function<void()> FApply;
    std::function<bool(int)> FKey;
};

}  // namespace

// ---------------------------------------------------------------------------

TvbkTabSheet::TvbkTabSheet(QWidget* Parent) : QWidget(Parent) {}

TvbkTabSheet::~TvbkTabSheet() = default;

TvbkPageControl* TvbkTabSheet::PageControl() const
{
    // QTabWidget keeps its pages in an inner stacked widget, so the control is the sheet's
    // grandparent. A sheet not yet added gives null.
    QWidget* stack = parentWidget();
    return stack != nullptr ? qobject_cast<TvbkPageControl*>(stack->parentWidget()) : nullptr;
}

int TvbkTabSheet::PageIndex() const
{
    const TvbkPageControl* control = PageControl();
    return control != nullptr ? control->indexOf(const_cast<TvbkTabSheet*>(this)) : -1;
}

QString TvbkTabSheet::Caption() const
{
    const TvbkPageControl* control = PageControl();
    const int index = PageIndex();
    // An index of 0 or more implies that control isn't null. FCaption serves a sheet that has no
    // tab.
    return index >= 0 ? control->tabText(index) : FCaption;
}

void TvbkTabSheet::SetCaption(const QString& Value)
{
    // Stored even when there is a tab, so the caption outlasts the sheet's removal from the
    // control.
    FCaption = Value;
    TvbkPageControl* control = PageControl();
    const int index = PageIndex();
    if (index >= 0) {
        control->setTabText(index, Value);
    }
}

// ---------------------------------------------------------------------------

TvbkPageControl::TvbkPageControl(QWidget* Parent) : QTabWidget(Parent)
{
    // The bar has to be installed before the first page is added, as QTabWidget requires.
    FTabBar = new TvbkPageControlTabBar(*this);
    setTabBar(FTabBar);
    setMovable(false);
    // One editor serves all tabs. It is a child of the control, so it can lie over the tab bar;
    // OpenEditor gives it its real place.
    auto* editor = new TvbkTabTextEdit(
        this, [this] { ApplyTabText(); }, [this](int Key) { return EditorKey(Key); });
    FEditTabText = editor;
    FEditTabText->setGeometry(20, 20, 20, 20);
    FEditTabText->setFrame(false);
    FEditTabText->setAutoFillBackground(true);
    QPalette colours = FEditTabText->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    FEditTabText->setPalette(colours);
    FEditTabText->hide();
    connect(this, &QTabWidget::currentChanged, this, vbkGuarded(this, [this](int) { CurrentChanged(); }));
}

TvbkPageControl::~TvbkPageControl()
{
    // The base destructor runs after this class's members are gone and could still signal a page
    // change; nothing may answer it by then.
    disconnect(this, nullptr, this, nullptr);
}

bool TvbkPageControl::Dragging() const
{
    return FTabBar->Dragging();
}

void TvbkPageControl::SetActivePage(QWidget* Page)
{
    // Null and widgets that aren't pages of this control are ignored.
    if (Page != nullptr && indexOf(Page) >= 0) {
        setCurrentWidget(Page);
    }
}

void TvbkPageControl::SetActivePageIndex(int Index)
{
    setCurrentIndex(Index);
}

void TvbkPageControl::RaiseChange()
{
    if (OnChange) {
        OnChange(this);
    }
}

void TvbkPageControl::CurrentChanged()
{
    if (FUserChange > 0) {
        RaiseChange();
    }
}

TvbkTabSheet* TvbkPageControl::AddPage(const QString& Caption)
{
    auto* page = new TvbkTabSheet();
    addTab(page, Caption);
    // Follows addTab, so the sheet already finds its control and sets both its stored caption and
    // the tab text.
    page->SetCaption(Caption);
    setCurrentWidget(page);
    // Raised by hand, since CurrentChanged stays silent for a switch made by code.
    RaiseChange();
    return page;
}

void TvbkPageControl::DeletePage(int Index)
{
    if (Index < 0 || Index >= count()) {
        return;
    }
    QWidget* page = widget(Index);
    QWidget* next = currentWidget();
    // Deleting the active page passes activity to its left neighbour, or to the right one for the
    // first page: of three pages with the last active, deleting it activates index 1. Deleting
    // another page keeps the active one.
    if (page == next) {
        if (count() == 1) {
            next = nullptr;
        } else if (Index == 0) {
            next = widget(1);
        } else {
            next = widget(Index - 1);
        }
    }
    // The editor must not stay open for a page that is about to go.
    if (FEditPage == page) {
        FEditTabText->hide();
        FEditPage = nullptr;
    }
    if (next != nullptr) {
        setCurrentWidget(next);
    }
    // OnChange runs while the old page still exists but the next one is already active, so the
    // handler can still reach both.
    RaiseChange();
    // The index is looked up again because the handler may have changed the order. removeTab only
    // detaches the page, so it is deleted separately.
    removeTab(indexOf(page));
    delete page;
    if (next != nullptr) {
        // Selected once more, since the handler or the removal may have left another page active.
        setCurrentWidget(next);
    }
}

void TvbkPageControl::ClearPages()
{
    FEditTabText->hide();
    FEditPage = nullptr;
    // Goes backwards, so a removal doesn't shift the pages still to come.
    for (int i = count() - 1; i >= 0; --i) {
        QWidget* page = widget(i);
        removeTab(i);
        delete page;
    }
}

TvbkTabDataList* TvbkPageControl::ActiveData() const
{
    auto* sheet = qobject_cast<TvbkTabSheet*>(currentWidget());
    // The pointer leads into the sheet itself and is valid only as long as that page exists.
    return sheet != nullptr ? &sheet->Data : nullptr;
}

int TvbkPageControl::IndexOfTabAt(const QPoint& Point) const
{
    // Takes the control's coordinates and gives -1 where there is no tab.
    return tabBar()->tabAt(tabBar()->mapFrom(this, Point));
}

QRect TvbkPageControl::TabRect(int Index) const
{
    return tabBar()->tabRect(Index).translated(tabBar()->mapTo(this, QPoint(0, 0)));
}

bool TvbkPageControl::DragOver(QObject* Source, const QPoint& Point)
{
    // Without tab moving the handler decides, and no handler means refusal. With it, the source
    // must be a tab sheet and the point must not be on the active tab.
    if (!FMoveTabs) {
        bool accept = false;
        if (OnDragOver) {
            OnDragOver(this, Source, Point.x(), Point.y(), accept);
        }
        return accept;
    }
    return qobject_cast<TvbkTabSheet*>(Source) != nullptr && IndexOfTabAt(Point) != currentIndex();
}

void TvbkPageControl::DragDrop(QObject* Source, const QPoint& Point)
{
    if (!FMoveTabs) {
        if (OnDragDrop) {
            OnDragDrop(this, Source, Point.x(), Point.y());
        }
        return;
    }
    if (qobject_cast<TvbkTabSheet*>(Source) == nullptr) {
        return;
    }
    const int target = IndexOfTabAt(Point);
    const int active = currentIndex();
    // A drop beside the tabs, on the active tab or with no active page leaves the order as it is.
    if (target < 0 || target == active || active < 0) {
        return;
    }
    // Works although the bar isn't movable, which bars only Qt's own dragging. QTabWidget follows
    // the bar's signal and moves the page along with its tab.
    tabBar()->moveTab(active, target);
}

bool TvbkPageControl::RenamingAllowed()
{
    bool allow = FEditTabCaption;
    // The handler can withdraw the permission but is not asked when caption editing is off.
    if (allow && OnBeforeTextChange) {
        OnBeforeTextChange(this, currentIndex(), allow);
    }
    return allow;
}

void TvbkPageControl::OpenEditor()
{
    const int index = currentIndex();
    if (index < 0) {
        return;
    }
    const QRect tab = TabRect(index);
    const int l = tab.left();
    const int t = tab.top();
    const int r = tab.left() + tab.width();
    const int b = tab.top() + tab.height();
    const int h = fontMetrics().height();
    // A tab at left 100, top 0, 80 wide and 25 high with a text height of 15 gives an editor at
    // 101, 5, sized 76 by 15.
    FEditTabText->setGeometry(l + 1, (t + b - h) / 2, r - l - 4, h);
    // Remembers the page, so the text still goes to it if another page becomes active before the
    // editor closes.
    FEditPage = currentWidget();
    FEditTabText->setText(tabText(index));
    FEditTabText->show();
    FEditTabText->raise();
    FEditTabText->selectAll();
    // Comes last because a hidden editor couldn't take the focus, and without the focus its loss
    // would never apply the text.
    FEditTabText->setFocus(Qt::OtherFocusReason);
}

void TvbkPageControl::ApplyTabText()
{
    // Hiding the editor can take its focus away and call this method again; the flag stops that
    // second run. A hidden editor has nothing to apply.
    if (FApplying || !FEditTabText->isVisible()) {
        return;
    }
    QScopedValueRollback<bool> reset(FApplying, true);
    QWidget* page = FEditPage != nullptr ? FEditPage.data() : currentWidget();
    FEditPage = nullptr;
    const int index = page != nullptr ? indexOf(page) : -1;
    // A page that has left the control in the meantime has index -1 and no tab to rename.
    if (index >= 0) {
        if (auto* sheet = qobject_cast<TvbkTabSheet*>(page)) {
            sheet->SetCaption(FEditTabText->text());
        } else {
            setTabText(index, FEditTabText->text());
        }
    }
    // Hidden before the handler runs, so a page switch made there finds no open editor to apply.
    // The handler is called even if the text is unchanged.
    FEditTabText->hide();
    if (OnTabTextChanged && page != nullptr) {
        OnTabTextChanged(page);
    }
}

bool TvbkPageControl::EditorKey(int Key)
{
    // Escape applies the text just as Enter does; it doesn't cancel the renaming.
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter && Key != Qt::Key_Escape) {
        return false;
    }
    // Moving the focus normally applies the text through the editor's focus-out event, and the
    // call below then returns at once.
    if (QWidget* page = currentWidget()) {
        page->setFocus(Qt::OtherFocusReason);
    }
    // Where the page takes no focus, the text is applied all the same.
    ApplyTabText();
    return true;
}

bool TvbkPageControl::CanChange()
{
    // A rename in progress is finished before the page changes, and so also before OnChanging sees
    // the captions.
    ApplyTabText();
    bool allow = true;
    if (OnChanging) {
        OnChanging(this, allow);
    }
    return allow;
}

void TvbkPageControl::keyPressEvent(QKeyEvent* Event)
{
    vbkEventBoundary(this, [&] {
        // The Ctrl combinations that step through the pages need the query; a refusal drops the
        // key.
        const bool changes = (Event->modifiers() & Qt::ControlModifier) &&
                             (Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab ||
                              Event->key() == Qt::Key_PageUp || Event->key() == Qt::Key_PageDown);
        if (changes && !CanChange()) {
            return;
        }
        // Raised for every key passed on, but read only when a page change follows.
        QScopedValueRollback<int> userChange(FUserChange, FUserChange + 1);
        QTabWidget::keyPressEvent(Event);
    });
}

void TvbkPageControl::wheelEvent(QWheelEvent* Event)
{
    // Wheel turns over the tabs are queried and counted in the tab bar's own handler; here the
    // event is just passed on.
    vbkEventBoundary(this, [&] { QTabWidget::wheelEvent(Event); });
}

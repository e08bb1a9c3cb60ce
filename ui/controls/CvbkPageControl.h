// A page control whose pages the user reorders by dragging the active tab
// onto another tab and renames in place in a small edit laid over the active
// tab; code adds and deletes pages with one call each. Its pages carry an
// owning list of the caller's objects.
#pragma once

#include "UvbkControlEvents.h"

#include <QPointer>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class TvbkPageControl;
class TvbkPageControlTabBar;

// An owning list of objects of any type: the data a page carries for its
// caller.
class TvbkTabDataList {
public:
    TvbkTabDataList() = default;
    TvbkTabDataList(const TvbkTabDataList&) = delete;
    TvbkTabDataList& operator=(const TvbkTabDataList&) = delete;
    ~TvbkTabDataList() { Clear(); }

    // Takes the object over and gives it back.
    template <class T>
    T* Add(std::unique_ptr<T> Item)
    {
        T* raw = Item.release();
        FItems.push_back(TItem(raw, [](void* p) { delete static_cast<T*>(p); }));
        return raw;
    }
    int Count() const { return static_cast<int>(FItems.size()); }
    // The object at Index as the type it was added with.
    template <class T>
    T* Items(int Index) const
    {
        return static_cast<T*>(FItems.at(static_cast<std::size_t>(Index)).get());
    }
    // Frees the object at Index.
    void Delete(int Index) { FItems.erase(FItems.begin() + Index); }
    // Frees every object, the last first.
    void Clear()
    {
        while (!FItems.empty()) {
            FItems.pop_back();
        }
    }

private:
    using TItem = std::unique_ptr<void, void (*)(void*)>;
    std::vector<TItem> FItems;
};

// A page of the page control.
class TvbkTabSheet : public QWidget {
    Q_OBJECT

public:
    explicit TvbkTabSheet(QWidget* Parent = nullptr);
    ~TvbkTabSheet() override;

    // The caption on the page's tab.
    QString Caption() const;
    void SetCaption(const QString& Value);
    // The page control holding the page, if any.
    TvbkPageControl* PageControl() const;
    // The page's position among the pages (-1 outside a page control).
    int PageIndex() const;

    // The caller's objects; they live as long as the page.
    TvbkTabDataList Data;

private:
    QString FCaption;
};

// Asked before the caption editor opens; clearing AllowChange keeps it shut.
using TBeforeTextChangeEvent = std::function<void(QObject* Sender, int TabIndex, bool& AllowChange)>;
// The query before the user changes the active page.
using TTabChangingEvent = std::function<void(QObject* Sender, bool& AllowChange)>;
// Dragging without MoveTabs: X, Y in the control's coordinates.
using TDragOverEvent = std::function<void(QObject* Sender, QObject* Source, int X, int Y, bool& Accept)>;
using TDragDropEvent = std::function<void(QObject* Sender, QObject* Source, int X, int Y)>;

class TvbkPageControl : public QTabWidget {
    Q_OBJECT

public:
    explicit TvbkPageControl(QWidget* Parent = nullptr);
    ~TvbkPageControl() override;

    bool MoveTabs() const { return FMoveTabs; }
    void SetMoveTabs(bool Value) { FMoveTabs = Value; }
    bool EditTabCaption() const { return FEditTabCaption; }
    void SetEditTabCaption(bool Value) { FEditTabCaption = Value; }

    int PageCount() const { return count(); }
    QWidget* Pages(int Index) const { return widget(Index); }
    QWidget* ActivePage() const { return currentWidget(); }
    // Activates Page; code changing the page raises no OnChange.
    void SetActivePage(QWidget* Page);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int Index);

    // A new last page with Caption, made active; raises OnChange.
    TvbkTabSheet* AddPage(const QString& Caption);
    // Deletes the page at Index (an index at or beyond the page count does
    // nothing): the page before an active one, or the second when the first
    // is deleted, becomes active; raises OnChange before the page is freed.
    void DeletePage(int Index);
    // Frees all pages, the last first.
    void ClearPages();
    // The Data list of the active page when it is a TvbkTabSheet.
    TvbkTabDataList* ActiveData() const;

    // Whether a dragged page would be dropped at Point (control coordinates).
    bool DragOver(QObject* Source, const QPoint& Point);
    // Moves the active page to the tab under Point when Source is a tab
    // sheet and that tab is not the active one.
    void DragDrop(QObject* Source, const QPoint& Point);

    // The index of the tab under Point (control coordinates), -1 for none.
    int IndexOfTabAt(const QPoint& Point) const;
    // The rectangle of a tab in control coordinates.
    QRect TabRect(int Index) const;

    // The in-place caption editor (hidden unless a caption is being edited).
    QLineEdit* TabTextEditor() const { return FEditTabText; }
    // Whether a drag of the active page is under way.
    bool Dragging() const;

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    TNotifyEvent OnTabTextChanged;
    TBeforeTextChangeEvent OnBeforeTextChange;
    TMouseEvent OnMouseDown;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;

private:
    friend class TvbkPageControlTabBar;

    bool RenamingAllowed();
    void OpenEditor();
    void ApplyTabText();
    // Before the user changes the page: applies an open editor, then asks
    // OnChanging.
    bool CanChange();
    void CurrentChanged();
    void RaiseChange();
    bool EditorKey(int Key);

    QLineEdit* FEditTabText = nullptr;
    TvbkPageControlTabBar* FTabBar = nullptr;
    bool FMoveTabs = true;
    bool FEditTabCaption = true;
    // The page whose caption the editor holds.
    QPointer<QWidget> FEditPage;
    // Set while a user action may change the page.
    int FUserChange = 0;
    bool FApplying = false;
};

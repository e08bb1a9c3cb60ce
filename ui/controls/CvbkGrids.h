// The grid controls behind every table of both programs: the grid core (a
// grid of fixed and scrollable cells with keyboard and mouse navigation,
// range and row selection, sizing and moving of rows and columns, and an
// in-place editor), the draw grid with its cell events, and the string grid
// that keeps a text and an object per cell and draws merged ranges, custom
// fixed cells, per-column alignment and blank cells.
//
// Fixed rows and columns are real cells that stay in view while the rest
// scrolls cell by cell. Colours are TColor values; system colours follow the
// application's palette.
#pragma once

#include "UvbkPlatformCanvas.h"
#include "UvbkControlEvents.h"
#include "UvbkPlatformColors.h"
#include "Zav.Base.EnumSet.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.StringList.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QTimer;

// ---------------------------------------------------------------------------
// Errors and types

class EvbkInvalidGridOperation : public Exception {
public:
    explicit EvbkInvalidGridOperation(const std::string& message) : Exception(message) {}
};

struct TvbkGridCoord {
    std::int32_t X = 0;  // column
    std::int32_t Y = 0;  // row
    bool operator==(const TvbkGridCoord&) const = default;
};

// An inclusive cell range.
struct TvbkGridRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    TvbkGridCoord TopLeft() const { return {Left, Top}; }
    TvbkGridCoord BottomRight() const { return {Right, Bottom}; }
    void SetTopLeft(TvbkGridCoord C)
    {
        Left = C.X;
        Top = C.Y;
    }
    void SetBottomRight(TvbkGridCoord C)
    {
        Right = C.X;
        Bottom = C.Y;
    }
    bool Contains(int ACol, int ARow) const
    {
        return Left <= ACol && ACol <= Right && Top <= ARow && ARow <= Bottom;
    }
    bool operator==(const TvbkGridRect&) const = default;
};
using TvbkGridRectArray = std::vector<TvbkGridRect>;

// The range between two cells, normalised so that Left <= Right and
// Top <= Bottom.
TvbkGridRect GridRect(int ACol1, int ARow1, int ACol2, int ARow2);

enum TvbkGridOption : std::uint8_t {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking,
    goFixedColClick,
    goFixedRowClick,
    goFixedHotTrack
};
using TvbkGridOptions = TEnumSet<TvbkGridOption, std::uint32_t>;

enum TvbkGridDrawStateItem : std::uint8_t { gdSelected, gdFocused, gdFixed, gdRowSelected, gdHotTrack, gdPressed };
using TvbkGridDrawState = TEnumSet<TvbkGridDrawStateItem, std::uint8_t>;

enum TvbkGridDrawingStyle : std::uint8_t { gdsClassic, gdsThemed, gdsGradient };

enum TvbkGridState : std::uint8_t { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

struct TvbkHotTrackCellInfo {
    TvbkGridCoord Coord{-1, -1};
    bool Pressed = false;
    Qt::MouseButton Button = Qt::NoButton;
};

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TBorderStyle : std::uint8_t { bsNone, bsSingle };
enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

using TvbkSelectCellEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TvbkCanEditCellEvent = std::function<bool(QObject* Sender, int ACol, int ARow)>;
using TvbkDrawCellEvent =
    std::function<void(QObject* Sender, int ACol, int ARow, const QRect& Rect, TvbkGridDrawState State)>;
using TvbkFixedCellClickEvent = std::function<void(QObject* Sender, int ACol, int ARow)>;
using TvbkGetEditEvent = std::function<void(QObject* Sender, int ACol, int ARow, std::string& Value)>;
using TvbkSetEditEvent = std::function<void(QObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TvbkMovedEvent = std::function<void(QObject* Sender, int FromIndex, int ToIndex)>;
using TvbkGetCellFontEvent = std::function<void(QObject* Sender, int ACol, int ARow, const std::string& Value,
                                                bool IsMerged, TFont& CellFont)>;

// ---------------------------------------------------------------------------
// Sparse storage: a two-level array whose sections are allocated on first
// write, so a few filled entries at any index cost only the sections touched.

enum TSPAQuantum : std::uint8_t { SPASmall, SPALarge };  // 16 or 256 slots per section

template <class T>
class TSparsePointerArray {
public:
    explicit TSparsePointerArray(TSPAQuantum Quantum)
        : FShift(Quantum == SPASmall ? 4 : 8), FSlots(1 << FShift), FMask(FSlots - 1)
    {
    }

    // The item at Index (not negative), or none.
    T* GetAt(int Index) const
    {
        const int section = Index >> FShift;
        if (section != FCacheSection) {
            const auto it = FDir.find(section);
            FCacheSection = section;
            FCacheItems = it == FDir.end() ? nullptr : it->second.get();
        }
        return FCacheItems ? FCacheItems[Index & FMask].get() : nullptr;
    }
    void PutAt(int Index, std::unique_ptr<T> Item)
    {
        if (!Item) {
            TakeAt(Index);
            return;
        }
        auto& section = FDir[Index >> FShift];
        if (!section)
            section = std::make_unique<std::unique_ptr<T>[]>(static_cast<size_t>(FSlots));
        FCacheSection = -1;
        section[Index & FMask] = std::move(Item);
        if (Index > FHighBound)
            FHighBound = Index;
    }
    std::unique_ptr<T> TakeAt(int Index)
    {
        const auto it = FDir.find(Index >> FShift);
        if (it == FDir.end())
            return nullptr;
        std::unique_ptr<T> item = std::move(it->second[Index & FMask]);
        if (item && Index == FHighBound)
            RecalcHighBound();
        return item;
    }
    // The highest index that holds an item, -1 when none does.
    int HighBound() const { return FHighBound; }
    // Calls Fn(Index, Item) for every item in ascending order of index.
    template <class F>
    void ForAll(F&& Fn) const
    {
        for (const auto& [section, items] : FDir)
            for (int i = 0; i < FSlots; ++i)
                if (items[i])
                    Fn((section << FShift) + i, *items[i]);
    }
    // The indexes in From..To that hold an item, ascending.
    std::vector<int> Indexes(int From, int To) const
    {
        std::vector<int> result;
        if (From > To)
            return result;
        for (auto it = FDir.lower_bound(From >> FShift); it != FDir.end() && (it->first << FShift) <= To; ++it)
            for (int i = 0; i < FSlots; ++i) {
                const int index = (it->first << FShift) + i;
                if (it->second[i] && index >= From && index <= To)
                    result.push_back(index);
            }
        return result;
    }
    void Clear()
    {
        FDir.clear();
        FCacheSection = -1;
        FHighBound = -1;
    }

private:
    void RecalcHighBound()
    {
        FHighBound = -1;
        FCacheSection = -1;
        for (auto it = FDir.rbegin(); it != FDir.rend() && FHighBound < 0; ++it)
            for (int i = FSlots - 1; i >= 0; --i)
                if (it->second[i]) {
                    FHighBound = (it->first << FShift) + i;
                    break;
                }
    }

    int FShift;
    int FSlots;
    int FMask;
    std::map<int, std::unique_ptr<std::unique_ptr<T>[]>> FDir;
    mutable int FCacheSection = -1;  // one-entry read cache
    mutable std::unique_ptr<T>* FCacheItems = nullptr;
    int FHighBound = -1;
};

// "List index out of bounds (%d)".
[[noreturn]] void vbkListIndexError(int Index);

// A sparse list with a count; it owns its items.
template <class T>
class TSparseList {
public:
    explicit TSparseList(TSPAQuantum Quantum) : FList(Quantum) {}

    int Count() const { return FCount; }
    void SetCount(int NewCount)
    {
        if (NewCount < 0)
            vbkListIndexError(NewCount);
        for (int index : FList.Indexes(NewCount, FList.HighBound()))
            FList.TakeAt(index);
        FCount = NewCount;
    }
    T* Get(int Index) const
    {
        if (Index < 0)
            vbkListIndexError(Index);
        return FList.GetAt(Index);
    }
    // The indexes in From..To that hold an item, ascending.
    std::vector<int> Indexes(int From, int To) const { return FList.Indexes(std::max(From, 0), To); }
    void Put(int Index, std::unique_ptr<T> Item)
    {
        if (Index < 0)
            vbkListIndexError(Index);
        FList.PutAt(Index, std::move(Item));
        if (Index >= FCount)
            FCount = Index + 1;
    }
    std::unique_ptr<T> Take(int Index)
    {
        if (Index < 0)
            vbkListIndexError(Index);
        return FList.TakeAt(Index);
    }
    // Removes the entry at Index; later entries move one place down.
    void Delete(int Index)
    {
        if (Index < 0 || Index >= FCount)
            vbkListIndexError(Index);
        FList.TakeAt(Index);
        ShiftDown(Index + 1, FList.HighBound());
        --FCount;
    }
    // Inserts an entry at Index; entries from Index on move one place up.
    void Insert(int Index, std::unique_ptr<T> Item)
    {
        if (Index < 0 || Index > FCount)
            vbkListIndexError(Index);
        ShiftUp(Index, FList.HighBound());
        FList.PutAt(Index, std::move(Item));
        ++FCount;
    }
    void Exchange(int Index1, int Index2)
    {
        if (Index1 < 0)
            vbkListIndexError(Index1);
        if (Index2 < 0)
            vbkListIndexError(Index2);
        std::unique_ptr<T> a = FList.TakeAt(Index1);
        std::unique_ptr<T> b = FList.TakeAt(Index2);
        FList.PutAt(Index1, std::move(b));
        FList.PutAt(Index2, std::move(a));
        FCount = std::max(FCount, std::max(Index1, Index2) + 1);
    }
    // Takes the entry at CurIndex out and puts it at NewIndex; the entries
    // between move one place towards CurIndex.
    void Move(int CurIndex, int NewIndex)
    {
        if (CurIndex < 0)
            vbkListIndexError(CurIndex);
        if (NewIndex < 0)
            vbkListIndexError(NewIndex);
        if (CurIndex == NewIndex)
            return;
        std::unique_ptr<T> item = FList.TakeAt(CurIndex);
        if (CurIndex < NewIndex)
            ShiftDown(CurIndex + 1, NewIndex);
        else
            ShiftUp(NewIndex, CurIndex - 1);
        FList.PutAt(NewIndex, std::move(item));
        FCount = std::max(FCount, std::max(CurIndex, NewIndex) + 1);
    }
    template <class F>
    void ForAll(F&& Fn) const
    {
        FList.ForAll(std::forward<F>(Fn));
    }
    void Clear()
    {
        FList.Clear();
        FCount = 0;
    }

private:
    // Entries From..To move one place down (From > 0).
    void ShiftDown(int From, int To)
    {
        for (int index : FList.Indexes(From, To))
            FList.PutAt(index - 1, FList.TakeAt(index));
    }
    // Entries From..To move one place up.
    void ShiftUp(int From, int To)
    {
        const std::vector<int> indexes = FList.Indexes(From, To);
        for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
            FList.PutAt(*it + 1, FList.TakeAt(*it));
    }

    TSparsePointerArray<T> FList;
    int FCount = 0;
};

// One row's (text, object) pairs by column. An entry whose text is empty and
// whose object is none is removed.
class TStringSparseList {
public:
    explicit TStringSparseList(TSPAQuantum Quantum) : FList(Quantum) {}

    int Count() const { return FList.Count(); }
    std::string Get(int Index) const;
    void* GetObject(int Index) const;
    void Put(int Index, const std::string& S);
    void PutObject(int Index, void* AObject);
    void Move(int CurIndex, int NewIndex) { FList.Move(CurIndex, NewIndex); }
    void Exchange(int Index1, int Index2) { FList.Exchange(Index1, Index2); }
    void Clear() { FList.Clear(); }
    // Removes the entries From..To (texts and objects).
    void ClearRange(int From, int To);
    // The number of entries held (texts or objects).
    int Entries() const;

private:
    struct TEntry {
        std::string Text;
        void* Object = nullptr;
    };
    TSparseList<TEntry> FList;
};

// ---------------------------------------------------------------------------
// The grid core

class TvbkCustomGrid;

// The in-place editor: a single-line masked edit laid over the current cell.
class TvbkInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TvbkInplaceEdit(TvbkCustomGrid* AGrid);

    TvbkCustomGrid* Grid() const { return FGrid; }
    // Reloads text, mask and length limit from the grid's current cell.
    void UpdateContents();
    // Puts the editor over the client rectangle R and shows it.
    void Move(const QRect& R);
    void Deselect();
    void Hide();
    // Whether the user may change the text (asks the grid).
    bool EditCanModify() const;

protected:
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    void DoKeyPress(QKeyEvent* Event);
    void BoundsChanged();
    void TextEdited();

    TvbkCustomGrid* FGrid;
    qint64 FClickTime = 0;
    bool FLoading = false;  // the text is being reloaded from the grid

    friend class TvbkCustomGrid;
};

class TvbkCustomGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TvbkCustomGrid(QWidget* AOwner = nullptr);
    ~TvbkCustomGrid() override;

    // Size and layout
    int ColCount() const { return FColCount; }
    void SetColCount(int Value);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int Value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int Value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int Value);

    int GetColWidths(int Index) const;
    void SetColWidths(int Index, int Value);
    int GetRowHeights(int Index) const;
    void SetRowHeights(int Index, int Value);
    bool GetTabStops(int Index) const;
    void SetTabStops(int Index, bool Value);

    // Current cell, scrolling and selection
    int Col() const { return FCurrent.X; }
    void SetCol(int Value);
    int Row() const { return FCurrent.Y; }
    void SetRow(int Value);
    int LeftCol() const { return FTopLeft.X; }
    void SetLeftCol(int Value);
    int TopRow() const { return FTopLeft.Y; }
    void SetTopRow(int Value);
    TvbkGridRect Selection() const;
    void SetSelection(const TvbkGridRect& Value);
    int VisibleColCount() const;
    int VisibleRowCount() const;
    // The extent in pixels of the cells in view, at most the client's.
    int GridWidth() const;
    int GridHeight() const;

    // Appearance
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor Value);
    TColor GradientStartColor() const { return FGradientStartColor; }
    void SetGradientStartColor(TColor Value);
    TColor GradientEndColor() const { return FGradientEndColor; }
    void SetGradientEndColor(TColor Value);
    // GradientEndColor is written to forms when it differs from the shadow of
    // $F0F0F0 with amount -25.
    bool IsGradientEndColorStored() const;
    TColor GridLineColor() const { return FGridLineColor; }
    void SetGridLineColor(TColor Value);
    TColor FixedLineColor() const { return FFixedLineColor; }
    void SetFixedLineColor(TColor Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    TvbkGridDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TvbkGridDrawingStyle Value);
    // The style the grid draws with: the themed style falls back to the
    // classic one, since the grids draw without theming.
    TvbkGridDrawingStyle EffectiveDrawingStyle() const { return FInternalDrawingStyle; }
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    // The font the cells are written in (the widget's font and FontColor).
    TFont Font() const { return TFont(font(), FFontColor); }
    void SetFont(const TFont& Value);
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Value);

    TvbkGridOptions Options() const { return FOptions; }
    void SetOptions(TvbkGridOptions Value);

    // Editing
    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool Value);
    TvbkInplaceEdit* InplaceEditor() const { return FInplaceEdit; }

    TCanvas& Canvas() { return FCanvas; }
    TvbkGridState GridState() const { return FGridState; }

    // Geometry
    // The cell under a client point; (-1, -1) beyond the cells.
    TvbkGridCoord MouseCoord(int X, int Y) const;
    // The client rectangle of the visible part of a cell range; empty when
    // no part is visible.
    QRect BoxRect(int ALeft, int ATop, int ARight, int ABottom) const;

    // Moves of whole columns and rows (widths and heights travel along).
    void MoveColumn(int FromIndex, int ToIndex);
    void MoveRow(int FromIndex, int ToIndex);

    // Repaints one cell or the whole grid.
    void InvalidateCell(int ACol, int ARow);
    void InvalidateGrid();

    TvbkFixedCellClickEvent OnFixedCellClick;

protected:
    // Overridable steps
    virtual void CalcSizingState(int X, int Y, TvbkGridState& State, int& Index, int& SizingPos,
                                 int& SizingOfs);
    virtual TvbkInplaceEdit* CreateEditor();
    virtual bool CanEditShow();
    virtual void DrawCell(int ACol, int ARow, const QRect& ARect, TvbkGridDrawState AState) = 0;
    virtual void DrawCellBackground(const QRect& ARect, TColor AColor, TvbkGridDrawState AState, int ACol,
                                    int ARow);
    virtual void DrawCellHighlight(const QRect& ARect, TvbkGridDrawState AState, int ACol, int ARow);
    virtual bool SelectCell(int ACol, int ARow);
    virtual void DeleteColumn(int ACol);
    virtual void DeleteRow(int ARow);

    virtual void ColumnMoved(int FromIndex, int ToIndex);
    virtual void RowMoved(int FromIndex, int ToIndex);
    virtual void TopLeftChanged();
    virtual std::string GetEditText(int ACol, int ARow);
    virtual void SetEditText(int ACol, int ARow, const std::string& Value);
    virtual std::string GetEditMask(int ACol, int ARow);
    // The editor's length limit; 0 for none.
    virtual int GetEditLimit();
    virtual bool CanEditModify();
    virtual void SizeChanged(int OldColCount, int OldRowCount);
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void FixedCellClick(int ACol, int ARow);

    // Editor handling
    void ShowEditor();
    void HideEditor();
    void ShowEditorChar(const QString& Text);
    void InvalidateEditor();
    // Writes the editor's text back into its cell.
    void UpdateText();
    // Shows, moves or hides the editor to match the current cell.
    void UpdateEdit();
    void HideEdit();

    void FocusCell(int ACol, int ARow, bool MoveAnchor);
    void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show);
    void MoveTopLeft(int ALeft, int ATop);
    void ClampInView(TvbkGridCoord Coord);

    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void scrollContentsBy(int dx, int dy) override;

    // The event handling itself, called inside the exception boundary.
    virtual void DoPaint(QPaintEvent* Event);
    virtual void DoKeyDown(QKeyEvent* Event);
    virtual void DoMouseDown(QMouseEvent* Event);
    virtual void DoMouseMove(QMouseEvent* Event);
    virtual void DoMouseUp(QMouseEvent* Event);
    virtual void DoDblClick(QMouseEvent* Event);
    virtual bool DoMouseWheel(QWheelEvent* Event);

    // Axis geometry of the cells in view.
    struct TvbkGridAxisDrawInfo {
        int EffectiveLineWidth = 0;
        int FixedBoundary = 0;  // end of the fixed cells with their lines
        int GridBoundary = 0;   // end of the last visible cell with its line, at most GridExtent
        int GridExtent = 0;     // client extent
        int LastFullVisibleCell = 0;
        int LastVisibleCell = 0;
        int FullVisBoundary = 0;
        int FixedCellCount = 0;
        int FirstGridCell = 0;
        int GridCellCount = 0;
        std::function<int(int)> GetExtent;
    };
    struct TvbkGridDrawInfo {
        TvbkGridAxisDrawInfo Horz;
        TvbkGridAxisDrawInfo Vert;
    };
    void CalcDrawInfo(TvbkGridDrawInfo& DrawInfo) const;
    void CalcDrawInfoXY(TvbkGridDrawInfo& DrawInfo, int UseWidth, int UseHeight) const;
    // Start of a visible cell along an axis; -1 when the cell is not in view.
    static int LinePos(const TvbkGridAxisDrawInfo& Axis, int Index);
    // The cell of an axis at a client position; -1 beyond the cells.
    static int CalcAxisCoord(const TvbkGridAxisDrawInfo& Axis, int Pos);

    // Colour of the lines of the scrollable and the fixed areas.
    TColor ScrollableLineColor() const;
    TColor FixedAreaLineColor() const;

    TvbkGridCoord FAnchor{1, 1};
    TBorderStyle FBorderStyle = bsSingle;
    bool FCanEditModify = false;
    int FColCount = 5;
    std::vector<std::int32_t> FColWidths;  // empty until the first per-index write; [0] = count
    std::vector<std::int32_t> FTabStops;
    TvbkGridCoord FCurrent{1, 1};
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 19;
    TvbkGridDrawingStyle FDrawingStyle = gdsGradient;
    int FFixedCols = 1;
    int FFixedRows = 1;
    TColor FFixedColor = clBtnFace;
    TColor FGradientEndColor = clBtnFace;
    TColor FGradientStartColor = clWhite;
    int FGridLineWidth = 1;
    TvbkGridOptions FOptions;
    int FRowCount = 5;
    std::vector<std::int32_t> FRowHeights;
    TScrollStyle FScrollBars = ssBoth;
    TvbkGridCoord FTopLeft{1, 1};
    int FSizingIndex = 0;
    int FSizingPos = 0;
    int FSizingOfs = 0;
    int FMoveIndex = 0;
    int FMovePos = 0;
    QPoint FHitTest;
    TvbkInplaceEdit* FInplaceEdit = nullptr;
    int FInplaceCol = -1;
    int FInplaceRow = -1;
    int FColOffset = 0;
    bool FDefaultDrawing = true;
    bool FEditorMode = false;
    bool FFlat = false;
    TColor FGridLineColor = clSilver;
    TColor FFixedLineColor = clBlack;

    TvbkGridState FGridState = gsNormal;
    TvbkGridDrawingStyle FInternalDrawingStyle = gdsGradient;
    TvbkHotTrackCellInfo FHotTrackCell;

    TColor FColor = clWindow;
    TColor FFontColor = clWindowText;
    bool FCtl3D = true;
    TCanvas FCanvas;
    QTimer* FScrollTimer = nullptr;
    QPoint FLastMouse;
    std::string FEditOriginalText;  // text of the cell when its editor opened

private:
    void ChangeSize(int NewColCount, int NewRowCount);
    void UpdateScrollBars();
    void ApplyFrame();
    void ResetToFirstScrollableCell();
    TvbkGridCoord MaxTopLeft() const;
    void ScrollTimerTick();
    void DrawLines(const TvbkGridDrawInfo& DrawInfo, int FirstCol, int LastCol, int FirstRow, int LastRow,
                   const QRect& Area, bool Fixed);
    void DrawCells(const TvbkGridDrawInfo& DrawInfo, int FirstCol, int LastCol, int FirstRow, int LastRow,
                   bool Fixed);
    void DrawSizingLine();
    int RowOrColAt(bool Columns, int Pos) const;
    void TabMove(bool Backward);
    bool FIgnoreScroll = false;

    friend class TvbkInplaceEdit;
};

class TvbkCustomDrawGrid : public TvbkCustomGrid {
    Q_OBJECT
public:
    explicit TvbkCustomDrawGrid(QWidget* AOwner = nullptr) : TvbkCustomGrid(AOwner) {}

    // The client rectangle of a cell; empty when it is not visible.
    QRect CellRect(int ACol, int ARow) const;
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;

    TvbkMovedEvent OnColumnMoved;
    TvbkDrawCellEvent OnDrawCell;
    TvbkGetEditEvent OnGetEditMask;
    TvbkGetEditEvent OnGetEditText;
    TvbkMovedEvent OnRowMoved;
    TvbkSelectCellEvent OnSelectCell;
    TvbkSetEditEvent OnSetEditText;
    TNotifyEvent OnTopLeftChanged;
    TvbkCanEditCellEvent OnCanEditCell;

protected:
    bool CanEditShow() override;
    void DrawCell(int ACol, int ARow, const QRect& ARect, TvbkGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void TopLeftChanged() override;
    std::string GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    std::string GetEditMask(int ACol, int ARow) override;
};

class TvbkDrawGrid : public TvbkCustomDrawGrid {
    Q_OBJECT
public:
    explicit TvbkDrawGrid(QWidget* AOwner = nullptr) : TvbkCustomDrawGrid(AOwner) {}
};

// ---------------------------------------------------------------------------
// The string grid

class TvbkStringGrid;

// A view of one row or column of a string grid as a list of strings.
class TvbkStringGridStrings {
public:
    // Index: row r is r + 1, column c is -(c + 1), 0 is no line.
    TvbkStringGridStrings(TvbkStringGrid* AGrid, int AIndex) : FGrid(AGrid), FIndex(AIndex) {}

    int Count() const;
    std::string Get(int Index) const;
    void Put(int Index, const std::string& S);
    void* GetObject(int Index) const;
    void PutObject(int Index, void* AObject);
    std::string operator[](int Index) const { return Get(Index); }
    // Writes the first empty entry (an empty string as one blank) and returns
    // its index; -1 when none is empty.
    int Add(const std::string& S);
    // Copies strings and objects up to the smaller count.
    void Assign(const TvbkStringGridStrings& Source);
    // Copies strings up to the smaller count (objects become none).
    void Assign(const TvbkStringList& Source);
    // Every entry gets an empty text and no object.
    void Clear();
    [[noreturn]] void Insert(int Index, const std::string& S);
    [[noreturn]] void Delete(int Index);
    void BeginUpdate();
    void EndUpdate();
    // The entries as a string list.
    TvbkStringList Strings() const;

private:
    TvbkStringGrid* FGrid;
    int FIndex;
    int FUpdateCount = 0;
};

class TvbkStringGrid : public TvbkDrawGrid {
    Q_OBJECT
public:
    explicit TvbkStringGrid(QWidget* AOwner = nullptr);
    ~TvbkStringGrid() override;

    std::string GetCells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const std::string& Value);
    void* GetObjects(int ACol, int ARow) const;
    void SetObjects(int ACol, int ARow, void* Value);
    TvbkStringGridStrings& GetCols(int Index);
    void SetCols(int Index, const TvbkStringGridStrings& Value);
    TvbkStringGridStrings& GetRows(int Index);
    void SetRows(int Index, const TvbkStringGridStrings& Value);
    TvbkStringGridStrings& Cols(int Index) { return GetCols(Index); }
    TvbkStringGridStrings& Rows(int Index) { return GetRows(Index); }

    // The cell text as a decimal integer; 0 when it is not one.
    int GetInt(int ACol, int ARow) const;
    void SetInt(int ACol, int ARow, int Value);

    // Merged ranges
    void MergeCells(const TvbkGridRect& CellRect);
    void ClearMerged();
    bool HasMerged() const { return GetNumMerged() > 0; }
    int GetNumMerged() const { return static_cast<int>(FMergeCells.size()); }
    int NumMerged() const { return GetNumMerged(); }
    TvbkGridRect GetMergedRect(int Index) const;
    void SetMergedRect(int Index, const TvbkGridRect& Value);
    TvbkGridRect MergedRect(int Index) const { return GetMergedRect(Index); }
    bool CellInMerged(int ACol, int ARow, bool& IsCorner, bool& IsLastCol, TvbkGridRect& MergeRect) const;
    std::string GetMergedCells(int ACol, int ARow);
    void SetMergedCells(int ACol, int ARow, const std::string& Value);
    bool MergeFound() const { return FMergeFound; }
    int NumMergedColumns() const { return FNumMergedColumns; }

    // Custom fixed cells
    void AddFixedCell(int ACol, int ARow);
    void AddFixedRow(int ARow);
    void AddFixedCol(int ACol);
    bool IsFixed(int ACol, int ARow) const;
    void ClearFixed();
    void CopyCustomFixed(const TvbkStringGrid& AGrid);
    const std::vector<QPoint>& CustomFixedCells() const { return FCustomFixedCells; }
    const std::vector<int>& CustomFixedRows() const { return FCustomFixedRows; }
    const std::vector<int>& CustomFixedCols() const { return FCustomFixedCols; }

    // Alignment
    TAlignment ColAlign(int ACol, int ARow) const;
    TvbkStringList& GetColumnAlign() { return FColumnsAlign; }
    void SetColumnAlign(const TvbkStringList& Value);
    TvbkStringList& GetFixedColumnAlign() { return FFixedColumnsAlign; }
    void SetFixedColumnAlign(const TvbkStringList& Value);
    TvbkStringList& ColumnAlign() { return FColumnsAlign; }
    TvbkStringList& FixedColumnAlign() { return FFixedColumnsAlign; }
    void ClearAlign();

    TColor BlankColor() const { return FBlankColor; }
    void SetBlankColor(TColor Value);
    TColor CustomFixedColor() const { return FCustomFixedColor; }
    void SetCustomFixedColor(TColor Value);
    bool ColorBlanks() const { return FColorBlanks; }
    void SetColorBlanks(bool Value);

    // Every cell gets an empty text and no object.
    void Clear();

    // Where a cell text S starts when written into R with alignment A in
    // the canvas font: 2 px inside the left or right edge, or centred,
    // always vertically centred.
    QPoint CellTextPos(const QRect& R, const std::string& S, TAlignment A) const;

    TvbkGetCellFontEvent OnGetCellFont;

protected:
    void DrawCell(int ACol, int ARow, const QRect& ARect, TvbkGridDrawState AState) override;
    std::string GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void TopLeftChanged() override;

    // Writes S into R with alignment A, vertically centred and clipped to R.
    void WriteText(const QRect& R, const std::string& S, TAlignment A);
    // Fills R with C: a vertical gradient from Color to C, plain in the
    // classic style.
    void FillCell(const QRect& R, TColor C);
    // A plain fill of R with BlankColor.
    void BlankFill(const QRect& R);
    void DrawMerged(int ACol, int ARow, const QRect& ARect, TvbkGridDrawState AState);

private:
    friend class TvbkStringGridStrings;

    TvbkStringGridStrings& EnsureView(TSparseList<TvbkStringGridStrings>& List, int Index, int ViewIndex);
    TStringSparseList& EnsureDataRow(int ARow);
    void Update(int ACol, int ARow);
    void SetUpdateState(bool Updating);
    // Empties the cells of a block (texts and objects).
    void ClearCells(int FromCol, int ToCol, int FromRow, int ToRow);
    // Origin lookup: replaces ACol, ARow by the origin of their range.
    void FindOrigin(int& ACol, int& ARow);

    TSparseList<TStringSparseList> FData;
    TSparseList<TvbkStringGridStrings> FRows;
    TSparseList<TvbkStringGridStrings> FCols;
    bool FUpdating = false;
    bool FNeedsUpdating = false;
    int FEditUpdate = 0;
    TvbkStringList FColumnsAlign;
    TvbkStringList FFixedColumnsAlign;
    TvbkGridRectArray FMergeCells;
    bool FMergeFound = false;
    TColor FBlankColor = clWindow;
    bool FColorBlanks = false;
    bool FDefaultDrawingChanged = false;
    std::vector<QPoint> FCustomFixedCells;
    std::vector<int> FCustomFixedRows;
    std::vector<int> FCustomFixedCols;
    TColor FCustomFixedColor = clBtnFace;
    int FNumMergedColumns = 0;
};

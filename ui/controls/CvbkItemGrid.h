// The grid in which users type lists: each column has a kind that decides
// the editor laid over a pressed cell (text, float, integer, drop-down list,
// time) or whether the cell is drawn as a push button or a check box. Beside
// its text each cell may hold a typed value, so the program reads numbers
// and check states without parsing texts. The control is a panel holding an
// inner string grid and five hidden editors.
#pragma once

#include "CvbkGrids.h"
#include "CvbkPanel.h"
#include "UvbkControlEvents.h"
#include "vbkGridUtil.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class TvbkNumInp;
class TvbkItemGrid;

enum TControlKind : std::uint8_t { ckNone, ckNormal, ckFloatEdit, ckIntEdit, ckButton, ckComboList, ckCheckBox, ckDateEdit };
enum TControlPos : std::uint8_t { cpGrid, cpFirstRow, cpHeaderRows, cpAll };
enum TCellAlign : std::uint8_t { caDefault, caRight };
enum TEnterDirection : std::uint8_t { edRight, edDown, edLeft, edUp };
enum TSortType : std::uint8_t { stDefault, stText, stNumber, stDate, stTime, stCustom };

struct TColumnKind {
    TControlKind ControlKind = ckNone;
    TControlPos ControlPos = cpGrid;
    TCellAlign CellAlign = caDefault;
    bool operator==(const TColumnKind&) const = default;
};

// The typed value of one cell.
struct TDataValue {
    std::string TextVal;
    double FloatVal = 0;
    std::int32_t IntVal = 0;
    bool BoolVal = false;
};

// The kinds and the stored values of one item grid.
class TColumnKinds {
public:
    int Count() const { return static_cast<int>(FColumns.size()); }
    // A column outside the defined ones reads as ckNone, cpGrid, caDefault.
    TColumnKind GetColumnKind(int ACol) const;
    // Beyond the end both arrays grow to ACol + 1.
    void SetColumnKind(int ACol, const TColumnKind& Value);
    // The stored value, or none.
    TDataValue* GetDataValue(int ACol, int ARow) const;
    // The stored value, created (empty) when missing.
    TDataValue& EnsureDataValue(int ACol, int ARow);
    void SetDataValue(int ACol, int ARow, const TDataValue& Value);
    // Frees the value of one cell.
    void FreeDataValue(int ACol, int ARow);

    void DeleteCol(int ACol);
    // Later rows move up.
    void DeleteRow(int ARow);
    void SwapCols(int A, int B);
    void SwapRows(int A, int B);
    void MoveCol(int From, int To);
    void MoveRow(int From, int To);
    // Frees every value; the kinds stay.
    void ClearData();
    void Clear();
    // The kinds of Source; the values start empty.
    void Assign(const TColumnKinds& Source);

    // The kinds as the forms store them: ControlKind, ControlPos, CellAlign
    // as ordinals, three per column. Reading clears kinds and values, then
    // sets one column per whole triple; an ordinal outside its enumeration
    // raises EvbkInvalidGridOperation.
    std::vector<int> GetColumnKindsStream() const;
    void SetColumnKindsStream(const std::vector<int>& Values);

private:
    std::vector<TColumnKind> FColumns;
    std::vector<std::vector<std::unique_ptr<TDataValue>>> FDataValues;
};

using TCanEditEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool& CanEdit)>;
using TTextGetValueEvent = std::function<void(QObject* Sender, int ACol, int ARow, std::string& Value)>;
using TFloatGetValueEvent = std::function<void(QObject* Sender, int ACol, int ARow, double& Value)>;
using TIntGetValueEvent = std::function<void(QObject* Sender, int ACol, int ARow, int& Value)>;
using TComboGetItemsEvent =
    std::function<void(QObject* Sender, int ACol, int ARow, TvbkStringList& Items, int& Index)>;
using TCheckBoxGetCheckedEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool& Value)>;
using TTextChangeEvent = std::function<void(QObject* Sender, int ACol, int ARow, std::string& Value)>;
using TFloatChangeEvent = std::function<void(QObject* Sender, int ACol, int ARow, double& Value)>;
using TIntChangeEvent = std::function<void(QObject* Sender, int ACol, int ARow, int& Value)>;
using TComboChangeEvent =
    std::function<void(QObject* Sender, int ACol, int ARow, int& Index, const std::string& ItemStr)>;
using TTextChangedEvent = std::function<void(QObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TFloatChangedEvent = std::function<void(QObject* Sender, int ACol, int ARow, double Value)>;
using TIntChangedEvent = std::function<void(QObject* Sender, int ACol, int ARow, int Value)>;
using TComboChangedEvent = std::function<void(QObject* Sender, int ACol, int ARow, int Index)>;
using TButtonClickEvent = std::function<void(QObject* Sender, int ACol, int ARow)>;
using TCheckBoxClickEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool Checked)>;

// The inner grid: a string grid whose presses, releases, keys, moves and
// size changes the item grid handles.
class TvbkItemInnerGrid : public TvbkStringGrid {
    Q_OBJECT
public:
    explicit TvbkItemInnerGrid(TvbkItemGrid* AOwner);

protected:
    void DoMouseDown(QMouseEvent* Event) override;
    void DoMouseUp(QMouseEvent* Event) override;
    void DoKeyDown(QKeyEvent* Event) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void SizeChanged(int OldColCount, int OldRowCount) override;

private:
    TvbkItemGrid* FOwner;
};

class TvbkItemGrid : public TvbkPanel {
    Q_OBJECT
public:
    explicit TvbkItemGrid(QWidget* AOwner = nullptr);
    ~TvbkItemGrid() override;

    TvbkStringGrid& Grid() const { return *FGrid; }

    // Column kinds
    const TColumnKinds& ColumnKinds() const { return FColumnKinds; }
    void SetColumnKinds(const TColumnKinds& Value);
    std::vector<int> GetColumnKindsStream() const { return FColumnKinds.GetColumnKindsStream(); }
    void SetColumnKindsStream(const std::vector<int>& Values);
    TColumnKind ColumnKind(int ACol) const { return FColumnKinds.GetColumnKind(ACol); }
    // Whether column ACol's editor applies in row ARow.
    bool EditorApplies(int ACol, int ARow) const;

    // Typed values
    std::string TextValue(int ACol, int ARow) const;
    void SetTextValue(int ACol, int ARow, const std::string& Value);
    std::string DateValue(int ACol, int ARow) const { return TextValue(ACol, ARow); }
    void SetDateValue(int ACol, int ARow, const std::string& Value) { SetTextValue(ACol, ARow, Value); }
    double FloatValue(int ACol, int ARow) const;
    void SetFloatValue(int ACol, int ARow, double Value);
    int IntValue(int ACol, int ARow) const;
    void SetIntValue(int ACol, int ARow, int Value);
    int ComboIndex(int ACol, int ARow) const;
    void SetComboIndex(int ACol, int ARow, int Value);
    bool CheckValue(int ACol, int ARow) const;
    void SetCheckValue(int ACol, int ARow, bool Value);
    TvbkStringList& ComboItems(int ACol);
    void SetComboItems(int ACol, const TvbkStringList& Value);
    std::string ComboItem(int ACol, int Index) const;
    void SetComboItem(int ACol, int Index, const std::string& Value);

    // Operations
    void Clear();
    void SwapRows(int ARow, int BRow);
    void SwapCols(int ACol, int BCol);
    void SelectColumn(int ACol);
    void DeSelectColumn(int ACol);
    void SelectRow(int ARow);
    void DeselectRow(int ARow);
    int DeleteRow(int ARow, bool Confirmation);
    int DeleteColumn(int ACol, bool Confirmation);
    void AutosizeCols();
    void SortGrid(int ACol, int FirstRow, int LastRow, TSortType SortType, TSortDirection SortDirection,
                  TCustomCompareFunc CustomCompareFunc);

    // Settings
    std::string DefaultText() const { return FDefaultText; }
    void SetDefaultText(const std::string& Value) { FDefaultText = Value; }
    double DefaultFloat() const { return FDefaultFloat; }
    void SetDefaultFloat(double Value) { FDefaultFloat = Value; }
    int DefaultInt() const { return FDefaultInt; }
    void SetDefaultInt(int Value) { FDefaultInt = Value; }
    TvbkStringList& DefaultComboItems() { return FDefaultComboItems; }
    void SetDefaultComboItems(const TvbkStringList& Value) { FDefaultComboItems = Value; }
    int DefaultComboIndex() const { return FDefaultComboIndex; }
    void SetDefaultComboIndex(int Value);
    bool DefaultCheck() const { return FDefaultCheck; }
    void SetDefaultCheck(bool Value) { FDefaultCheck = Value; }
    std::string DefaultBtnCaption() const { return FDefaultBtnCaption; }
    void SetDefaultBtnCaption(const std::string& Value) { FDefaultBtnCaption = Value; }
    TEnterDirection EnterDirection() const { return FEnterDirection; }
    void SetEnterDirection(TEnterDirection Value) { FEnterDirection = Value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool CenterVertical() const { return FCenterVertical; }
    void SetCenterVertical(bool Value);
    bool ShowBoolString() const { return FShowBoolString; }
    void SetShowBoolString(bool Value) { FShowBoolString = Value; }

    // Forwarded to the inner grid
    int RowCount() const { return FGrid->RowCount(); }
    void SetRowCount(int Value) { FGrid->SetRowCount(Value); }
    int ColCount() const { return FGrid->ColCount(); }
    void SetColCount(int Value) { FGrid->SetColCount(Value); }
    int FixedRows() const { return FGrid->FixedRows(); }
    void SetFixedRows(int Value) { FGrid->SetFixedRows(Value); }
    int FixedCols() const { return FGrid->FixedCols(); }
    void SetFixedCols(int Value) { FGrid->SetFixedCols(Value); }
    TColor FixedColor() const { return FGrid->FixedColor(); }
    void SetFixedColor(TColor Value) { FGrid->SetFixedColor(Value); }
    int DefaultColWidth() const { return FGrid->DefaultColWidth(); }
    void SetDefaultColWidth(int Value) { FGrid->SetDefaultColWidth(Value); }
    int DefaultRowHeight() const { return FGrid->DefaultRowHeight(); }
    // At least the height of the cell editors the columns need.
    void SetDefaultRowHeight(int Value);
    bool DefaultDrawing() const { return FGrid->DefaultDrawing(); }
    void SetDefaultDrawing(bool Value) { FGrid->SetDefaultDrawing(Value); }
    TvbkGridOptions Options() const { return FGrid->Options(); }
    void SetOptions(TvbkGridOptions Value) { FGrid->SetOptions(Value); }
    int Col() const { return FGrid->Col(); }
    int Row() const { return FGrid->Row(); }
    TvbkGridRect Selection() const { return FGrid->Selection(); }
    std::string Cells(int ACol, int ARow) const { return FGrid->GetCells(ACol, ARow); }
    void SetCells(int ACol, int ARow, const std::string& Value) { FGrid->SetCells(ACol, ARow, Value); }
    int ColWidths(int Index) const { return FGrid->GetColWidths(Index); }
    void SetColWidths(int Index, int Value) { FGrid->SetColWidths(Index, Value); }
    QRect CellRect(int ACol, int ARow) const { return FGrid->CellRect(ACol, ARow); }

    // The cell last pressed, (-1, -1) before the first press.
    int CurCol() const { return FCurCol; }
    int CurRow() const { return FCurRow; }
    // The editor open over the pressed cell, or none.
    QWidget* OpenEditor() const { return FOpen; }
    TvbkNumInp* FloatEdit() const { return FFloatEdit; }
    TvbkNumInp* IntEdit() const { return FIntEdit; }
    QLineEdit* NormalEdit() const { return FNormalEdit; }
    QLineEdit* MaskEdit() const { return FMaskEdit; }
    QComboBox* ComboList() const { return FComboList; }

    // The size of a drawn check box (the style's indicator).
    static QSize CheckBoxSize();

    TCanEditEvent OnCanEdit;
    TTextGetValueEvent OnTextGetValue;
    TTextGetValueEvent OnDateGetValue;
    TFloatGetValueEvent OnFloatGetValue;
    TIntGetValueEvent OnIntGetValue;
    TComboGetItemsEvent OnComboGetItems;
    TCheckBoxGetCheckedEvent OnCheckBoxGetChecked;
    TTextChangeEvent OnTextChange;
    TTextChangeEvent OnDateChange;
    TFloatChangeEvent OnFloatChange;
    TIntChangeEvent OnIntChange;
    TComboChangeEvent OnComboChange;
    TTextChangedEvent OnTextChanged;
    TTextChangedEvent OnDateChanged;
    TFloatChangedEvent OnFloatChanged;
    TIntChangedEvent OnIntChanged;
    TComboChangedEvent OnComboChanged;
    TButtonClickEvent OnButtonClick;
    TCheckBoxClickEvent OnCheckBoxClick;
    TvbkDrawCellEvent OnDrawCell;
    // Sender is the inner grid.
    TKeyEvent OnKeyDown;
    TvbkMovedEvent OnRowMoved;
    TvbkMovedEvent OnColumnMoved;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TvbkItemInnerGrid;

    TDataValue& Stored(int ACol, int ARow) { return FColumnKinds.EnsureDataValue(ACol, ARow); }
    bool CanEdit(int ACol, int ARow);
    void DrawItemCell(int ACol, int ARow, const QRect& Rect, TvbkGridDrawState State);
    void DefaultFilling();
    void ScheduleDefaultFilling();
    // A press on a cell (mouse, F2 or Enter); Pos in the inner grid's viewport.
    void Press(int ACol, int ARow, Qt::MouseButton Button, TShiftState Shift, QPoint Pos, bool FromMouse);
    void Release(Qt::MouseButton Button, TShiftState Shift, QPoint Pos);
    void GridMouseDown(QMouseEvent* Event);
    void GridMouseUp(QMouseEvent* Event);
    // True when the key was handled.
    bool GridKeyDown(QKeyEvent* Event);
    void ShowEditorAt(QWidget* Editor, int ACol, int ARow);
    // Stores the open editor's value and hides it; false (editor stays open)
    // when its text is no number.
    bool CommitEditor();
    bool EditorNumber(TvbkNumInp* Edit, double& Number);
    void LiveChange(QWidget* Editor);
    // True when the key was consumed.
    bool EditorKey(QWidget* Editor, QKeyEvent* Event);
    void PlaceCombo();
    void MoveAndPress(int DX, int DY);
    int NaturalEditorHeight() const;

    TvbkItemInnerGrid* FGrid;
    TvbkNumInp* FFloatEdit;
    TvbkNumInp* FIntEdit;
    QComboBox* FComboList;
    QLineEdit* FNormalEdit;
    QLineEdit* FMaskEdit;
    QWidget* FOpen = nullptr;  // the editor shown over the pressed cell
    QString FOpenText;         // its text when it opened
    TColumnKinds FColumnKinds;
    int FCurCol = -1;
    int FCurRow = -1;
    std::vector<std::unique_ptr<TvbkStringList>> FComboItems;
    int FThisColCount = -1;
    int FThisRowCount = -1;
    bool FFillScheduled = false;
    bool FBtnDown = false;
    bool FBtnPressed = false;
    bool FChkPressed = false;
    bool FFirstCombo = true;
    bool FDrawing = false;
    bool FLoadingEditor = false;

    std::string FDefaultText;
    double FDefaultFloat = 0;
    int FDefaultInt = 0;
    TvbkStringList FDefaultComboItems;
    int FDefaultComboIndex = 0;
    bool FDefaultCheck = false;
    std::string FDefaultBtnCaption = "...";
    TEnterDirection FEnterDirection = edRight;
    bool FFlat = false;
    bool FCenterVertical = false;
    bool FShowBoolString = true;
    int FRequestedRowHeight = 19;
};

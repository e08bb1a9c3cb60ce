/*
 * Shows a grid whose columns have a kind of cell editor and whose cells can hold a typed value
 * beside the displayed text. Mouse and keyboard presses come in through the inner grid and end in
 * Press, which loads a shared editor widget, lays it over the cell and records it in FOpen.
 * CommitEditor reads that editor back into the typed value and the text of the current cell. The
 * typed values live in TColumnKinds, apart from the texts, so both have to be moved, swapped and
 * deleted together. Painting also fills in defaults and keeps the open editor over its cell.
 */
#include "CvbkItemGrid.h"

#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Base.PlatformIniFiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

// ---------------------------------------------------------------------------
// TColumnKinds

TColumnKind TColumnKinds::GetColumnKind(int ACol) const
{
    // A column without a stored kind counts as a default one, so callers may ask about any column
    // of the grid.
    if (ACol < 0 || ACol >= Count())
        return {};
    return FColumns[static_cast<size_t>(ACol)];
}

// Grows the store on demand. Kinds and value lists are resized together because the same column
// number indexes both. Setting column 4 when there are two columns makes five, with columns 2 and
// 3 holding default kinds.
void TColumnKinds::SetColumnKind(int ACol, const TColumnKind& Value)
{
    if (ACol < 0)
        throw EvbkInvalidGridOperation("Grid index out of range");
    if (ACol >= Count()) {
        FColumns.resize(static_cast<size_t>(ACol) + 1);
        FDataValues.resize(static_cast<size_t>(ACol) + 1);
    }
    FColumns[static_cast<size_t>(ACol)] = Value;
}

// Null means that nothing has been stored for the cell; the typed getters of the grid then answer
// with their defaults. Reading creates no entry.
TDataValue* TColumnKinds::GetDataValue(int ACol, int ARow) const
{
    if (ACol < 0 || ACol >= Count() || ARow < 0)
        return nullptr;
    const auto& list = FDataValues[static_cast<size_t>(ACol)];
    return static_cast<size_t>(ARow) < list.size() ? list[static_cast<size_t>(ARow)].get() : nullptr;
}

// Creates what is missing on the way to the cell: the column, the slots up to the row, then the
// value. Slots in between stay null, so storing row 10 in an empty column makes ten null slots and
// one value. The value is a heap object, so the reference survives growth of the list, but not a
// deletion or a clear.
TDataValue& TColumnKinds::EnsureDataValue(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        throw EvbkInvalidGridOperation("Grid index out of range");
    if (ACol >= Count())
        SetColumnKind(ACol, {});
    auto& list = FDataValues[static_cast<size_t>(ACol)];
    if (static_cast<size_t>(ARow) >= list.size())
        list.resize(static_cast<size_t>(ARow) + 1);
    auto& value = list[static_cast<size_t>(ARow)];
    if (!value)
        value = std::make_unique<TDataValue>();
    return *value;
}

void TColumnKinds::SetDataValue(int ACol, int ARow, const TDataValue& Value)
{
    EnsureDataValue(ACol, ARow) = Value;
}

// Empties the slot but leaves it in the list, so the rows below keep their numbers.
void TColumnKinds::FreeDataValue(int ACol, int ARow)
{
    if (GetDataValue(ACol, ARow))
        FDataValues[static_cast<size_t>(ACol)][static_cast<size_t>(ARow)].reset();
}

// Kind and values go together, which moves the later columns down by one in both lists.
void TColumnKinds::DeleteCol(int ACol)
{
    if (ACol < 0 || ACol >= Count())
        return;
    FColumns.erase(FColumns.begin() + ACol);
    FDataValues.erase(FDataValues.begin() + ACol);
}

void TColumnKinds::DeleteRow(int ARow)
{
    if (ARow < 0)
        return;
    // A list that ends before the row has no value there or below, so nothing has to shift.
    for (auto& list : FDataValues)
        if (static_cast<size_t>(ARow) < list.size())
            list.erase(list.begin() + ARow);
}

void TColumnKinds::SwapCols(int A, int B)
{
    if (A < 0 || B < 0 || A == B)
        return;
    // Storing the default kind read from beyond the end grows both lists far enough for the swap;
    // columns already present are not touched.
    const int top = std::max(A, B);
    if (top >= Count())
        SetColumnKind(top, GetColumnKind(top));
    std::swap(FColumns[static_cast<size_t>(A)], FColumns[static_cast<size_t>(B)]);
    std::swap(FDataValues[static_cast<size_t>(A)], FDataValues[static_cast<size_t>(B)]);
}

void TColumnKinds::SwapRows(int A, int B)
{
    if (A < 0 || B < 0 || A == B)
        return;
    // The lists are grown to hold both rows, so a missing value is swapped as a null slot and the
    // other row's value leaves its old place.
    const size_t top = static_cast<size_t>(std::max(A, B));
    for (auto& list : FDataValues) {
        if (list.size() <= top)
            list.resize(top + 1);
        std::swap(list[static_cast<size_t>(A)], list[static_cast<size_t>(B)]);
    }
}

namespace {

// To is the index the entry has afterwards. With a b c d, From 0 and To 2, the erase leaves b c d
// and the insert gives b c a d. Growing the list to hold both indices first keeps To a valid
// insert position after the erase.
template <class T>
void MoveEntry(std::vector<T>& List, int From, int To)
{
    const size_t top = static_cast<size_t>(std::max(From, To));
    if (List.size() <= top)
        List.resize(top + 1);
    T item = std::move(List[static_cast<size_t>(From)]);
    List.erase(List.begin() + From);
    List.insert(List.begin() + To, std::move(item));
}

}  // namespace

void TColumnKinds::MoveCol(int From, int To)
{
    if (From < 0 || To < 0 || From == To)
        return;
    if (std::max(From, To) >= Count())
        SetColumnKind(std::max(From, To), GetColumnKind(std::max(From, To)));
    MoveEntry(FColumns, From, To);
    MoveEntry(FDataValues, From, To);
}

void TColumnKinds::MoveRow(int From, int To)
{
    if (From < 0 || To < 0 || From == To)
        return;
    // A list that ends before both rows has nothing to move or shift and is skipped.
    for (auto& list : FDataValues)
        if (!list.empty() && static_cast<size_t>(std::min(From, To)) < list.size())
            MoveEntry(list, From, To);
}

// The lists themselves stay, one for each column, so they still match the kinds.
void TColumnKinds::ClearData()
{
    for (auto& list : FDataValues)
        list.clear();
}

void TColumnKinds::Clear()
{
    FColumns.clear();
    FDataValues.clear();
}

// Copies the kinds only; the values held here are dropped and each new column starts with an empty
// list. Without the check, assigning an object to itself would lose its values.
void TColumnKinds::Assign(const TColumnKinds& Source)
{
    if (&Source == this)
        return;
    FColumns = Source.FColumns;
    FDataValues.clear();
    FDataValues.resize(FColumns.size());
}

// Writes three numbers for a column, in the order in which SetColumnKindsStream reads them.
std::vector<int> TColumnKinds::GetColumnKindsStream() const
{
    std::vector<int> values;
    for (const TColumnKind& k : FColumns) {
        values.push_back(k.ControlKind);
        values.push_back(k.ControlPos);
        values.push_back(k.CellAlign);
    }
    return values;
}

// Reads everything into a local list first, so an invalid number throws with the present kinds and
// values untouched. On success the old values are dropped. An incomplete group at the end is
// ignored: seven numbers give two columns.
void TColumnKinds::SetColumnKindsStream(const std::vector<int>& Values)
{
    std::vector<TColumnKind> columns;
    for (size_t i = 0; i + 2 < Values.size(); i += 3) {
        // The ranges are checked against the first and last enumerators, so a kind added after
        // ckDateEdit is refused until the check is extended.
        const int kind = Values[i], pos = Values[i + 1], align = Values[i + 2];
        if (kind < ckNone || kind > ckDateEdit || pos < cpGrid || pos > cpAll || align < caDefault ||
            align > caRight)
            throw EvbkInvalidGridOperation("Invalid column kind (" + std::to_string(kind) + " " +
                                           std::to_string(pos) + " " + std::to_string(align) + ")");
        columns.push_back({static_cast<TControlKind>(kind), static_cast<TControlPos>(pos),
                           static_cast<TCellAlign>(align)});
    }
    Clear();
    FColumns = columns;
    FDataValues.resize(FColumns.size());
}

// ---------------------------------------------------------------------------
// TvbkItemInnerGrid

TvbkItemInnerGrid::TvbkItemInnerGrid(TvbkItemGrid* AOwner) : TvbkStringGrid(AOwner), FOwner(AOwner)
{
}

void TvbkItemInnerGrid::DoMouseDown(QMouseEvent* Event)
{
    // A press first closes the open editor; one that refuses its text keeps
    // the press from happening.
    if (FOwner->FOpen && !FOwner->CommitEditor())
        return;
    TvbkStringGrid::DoMouseDown(Event);
    // Comes last, so an editor opened by the press takes the focus after the base class has
    // finished with the event.
    FOwner->GridMouseDown(Event);
}

void TvbkItemInnerGrid::DoMouseUp(QMouseEvent* Event)
{
    TvbkStringGrid::DoMouseUp(Event);
    FOwner->GridMouseUp(Event);
}

// The owner sees the key first; what it reports as handled does not reach the key handling of the
// string grid.
void TvbkItemInnerGrid::DoKeyDown(QKeyEvent* Event)
{
    if (!FOwner->GridKeyDown(Event))
        TvbkStringGrid::DoKeyDown(Event);
}

// The typed values are kept outside the string grid and have to follow the row here, or a cell
// would show the text of one row and hold the value of another. The handler runs last and finds
// the move complete.
void TvbkItemInnerGrid::RowMoved(int FromIndex, int ToIndex)
{
    TvbkStringGrid::RowMoved(FromIndex, ToIndex);
    FOwner->FColumnKinds.MoveRow(FromIndex, ToIndex);
    if (FOwner->OnRowMoved)
        FOwner->OnRowMoved(this, FromIndex, ToIndex);
}

// The kind moves along with the values, so a moved column keeps its editor.
void TvbkItemInnerGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    TvbkStringGrid::ColumnMoved(FromIndex, ToIndex);
    FOwner->FColumnKinds.MoveCol(FromIndex, ToIndex);
    if (FOwner->OnColumnMoved)
        FOwner->OnColumnMoved(this, FromIndex, ToIndex);
}

// Cells added by the resize get their defaults later, from the queued DefaultFilling, not while
// the size is changing.
void TvbkItemInnerGrid::SizeChanged(int OldColCount, int OldRowCount)
{
    TvbkStringGrid::SizeChanged(OldColCount, OldRowCount);
    FOwner->ScheduleDefaultFilling();
}

// ---------------------------------------------------------------------------
// TvbkItemGrid

namespace {

// In Qt's mask syntax 0 is an optional digit, 9 a required one, and the character after the
// semicolon is shown for blanks. The mask edit so takes clock values such as 9:30 or 12:45.
constexpr const char* cTimeMask = "09:99;_";

// The kinds in which Left and Right belong to the text cursor until it reaches an edge, see
// EditorKey. ckDateEdit is not among them, so in the mask edit these keys go straight to the next
// cell.
bool IsTextKind(TControlKind Kind)
{
    return Kind == ckNormal || Kind == ckFloatEdit || Kind == ckIntEdit;
}

}  // namespace

// One set of editors serves all cells. They are children of the panel but stay out of its layout,
// so their geometry is set by ShowEditorAt and PlaceCombo.
TvbkItemGrid::TvbkItemGrid(QWidget* AOwner) : TvbkPanel(AOwner)
{
    SetBevelOuter(TBevelCut::bvNone);
    SetBevelInner(TBevelCut::bvNone);
    SetParentBackground(false);
    SetColor(palette().color(QPalette::Base));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);

    FFloatEdit = new TvbkNumInp(this);
    FFloatEdit->setObjectName(QStringLiteral("FloatEdit"));
    FFloatEdit->SetValidate(vaSilent);
    FIntEdit = new TvbkNumInp(this);
    FIntEdit->setObjectName(QStringLiteral("IntEdit"));
    FIntEdit->SetDataType(dtInteger);
    FIntEdit->SetValidate(vaSilent);
    FNormalEdit = new QLineEdit(this);
    FNormalEdit->setObjectName(QStringLiteral("NormalEdit"));
    FMaskEdit = new QLineEdit(this);
    FMaskEdit->setObjectName(QStringLiteral("MaskEdit"));
    FMaskEdit->setInputMask(QString::fromLatin1(cTimeMask));
    FComboList = new QComboBox(this);
    FComboList->setObjectName(QStringLiteral("ComboList"));
    FComboList->setEditable(false);

    for (QWidget* editor : {static_cast<QWidget*>(FFloatEdit), static_cast<QWidget*>(FIntEdit),
                            static_cast<QWidget*>(FNormalEdit), static_cast<QWidget*>(FMaskEdit),
                            static_cast<QWidget*>(FComboList)}) {
        editor->hide();
        // Lets eventFilter see the keys and focus changes of an editor before the editor does.
        editor->installEventFilter(this);
    }
    // The numeric edits raise their exit only with an accepted number.
    FFloatEdit->OnExit = [this](QObject*) { CommitEditor(); };
    // The other three editors have no such exit; eventFilter commits them when they lose the
    // focus.
    FIntEdit->OnExit = [this](QObject*) { CommitEditor(); };
    FFloatEdit->OnChange = [this](QObject*) { LiveChange(FFloatEdit); };
    FIntEdit->OnChange = [this](QObject*) { LiveChange(FIntEdit); };
    connect(FNormalEdit, &QLineEdit::textEdited, this,
            vbkGuarded(this, [this](const QString&) { LiveChange(FNormalEdit); }));
    connect(FMaskEdit, &QLineEdit::textEdited, this,
            vbkGuarded(this, [this](const QString&) { LiveChange(FMaskEdit); }));
    // Unlike textEdited, which only user input raises, this signal also comes when code fills the
    // box or sets its index. FLoadingEditor lets LiveChange tell the two apart.
    connect(FComboList, &QComboBox::currentIndexChanged, this,
            vbkGuarded(this, [this](int) { LiveChange(FComboList); }));

    FGrid = new TvbkItemInnerGrid(this);
    FGrid->setObjectName(QStringLiteral("Grid"));
    FGrid->SetDefaultDrawing(false);
    FGrid->SetBorderStyle(bsNone);
    // A click reaches the press handling before the focus moves, so an
    // editor that refuses its text keeps the focus.
    FGrid->setFocusPolicy(Qt::TabFocus);
    FGrid->OnDrawCell = [this](QObject*, int ACol, int ARow, const QRect& Rect, TvbkGridDrawState State) {
        DrawItemCell(ACol, ARow, Rect, State);
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGrid);
    // The 2 extra pixels make room for the one-pixel frame on both sides.
    resize(FGrid->ColCount() * FGrid->DefaultColWidth() + 2, FGrid->RowCount() * FGrid->DefaultRowHeight() + 2);
    ScheduleDefaultFilling();
}

TvbkItemGrid::~TvbkItemGrid() = default;

QSize TvbkItemGrid::CheckBoxSize()
{
    // Taken from the running style, so the row height and the painted box rest on the same size.
    const QStyle* style = QApplication::style();
    return {style->pixelMetric(QStyle::PM_IndicatorWidth), style->pixelMetric(QStyle::PM_IndicatorHeight)};
}

// ---- kinds ----

void TvbkItemGrid::SetColumnKinds(const TColumnKinds& Value)
{
    // Takes over the kinds without any typed values. The grid gains columns if the kinds need them
    // but does not lose any.
    FColumnKinds.Assign(Value);
    if (FGrid->ColCount() < FColumnKinds.Count())
        FGrid->SetColCount(FColumnKinds.Count());
    // The lowest usable row height depends on the kinds, so the requested height is applied again.
    SetDefaultRowHeight(FRequestedRowHeight);
    // No grid has the size -1, so the next DefaultFilling runs even if the size has stayed the
    // same.
    FThisColCount = FThisRowCount = -1;
    ScheduleDefaultFilling();
    FGrid->InvalidateGrid();
}

void TvbkItemGrid::SetColumnKindsStream(const std::vector<int>& Values)
{
    // A local object takes the numbers first, so an invalid stream throws before the grid is
    // changed.
    TColumnKinds kinds;
    kinds.SetColumnKindsStream(Values);
    SetColumnKinds(kinds);
}

bool TvbkItemGrid::EditorApplies(int ACol, int ARow) const
{
    // Decides whether the kind of the column is in force in this row; painting, presses and
    // default filling all ask here. With one fixed row, cpGrid covers the rows from 1 on and
    // cpHeaderRows only row 0. cpFirstRow means row 0 whether it is fixed or not.
    switch (ColumnKind(ACol).ControlPos) {
    case cpGrid:
        return ARow >= FGrid->FixedRows();
    case cpFirstRow:
        return ARow == 0;
    case cpHeaderRows:
        return ARow < FGrid->FixedRows();
    case cpAll:
        return true;
    }
    return false;
}

// ---- typed values ----

std::string TvbkItemGrid::TextValue(int ACol, int ARow) const
{
    const TDataValue* v = FColumnKinds.GetDataValue(ACol, ARow);
    return v ? v->TextVal : FDefaultText;
}

// Writes the typed value and the cell text as a pair, as the other typed setters do. A text
// written straight into the inner grid does not reach the typed value, so TextValue would go on
// returning the old one.
void TvbkItemGrid::SetTextValue(int ACol, int ARow, const std::string& Value)
{
    Stored(ACol, ARow).TextVal = Value;
    FGrid->SetCells(ACol, ARow, Value);
}

double TvbkItemGrid::FloatValue(int ACol, int ARow) const
{
    const TDataValue* v = FColumnKinds.GetDataValue(ACol, ARow);
    return v ? v->FloatVal : FDefaultFloat;
}

// The text carries the user's decimal separator, the same one with which EditorNumber and SortGrid
// read texts back. FloatVal keeps the full number, however the text is formatted.
void TvbkItemGrid::SetFloatValue(int ACol, int ARow, double Value)
{
    Stored(ACol, ARow).FloatVal = Value;
    FGrid->SetCells(ACol, ARow, vbkFormatGeneral(Value, vbkUserFormatSettings().DecimalSeparator));
}

int TvbkItemGrid::IntValue(int ACol, int ARow) const
{
    const TDataValue* v = FColumnKinds.GetDataValue(ACol, ARow);
    return v ? v->IntVal : FDefaultInt;
}

void TvbkItemGrid::SetIntValue(int ACol, int ARow, int Value)
{
    Stored(ACol, ARow).IntVal = Value;
    FGrid->SetCells(ACol, ARow, std::to_string(Value));
}

int TvbkItemGrid::ComboIndex(int ACol, int ARow) const
{
    const TDataValue* v = FColumnKinds.GetDataValue(ACol, ARow);
    return v ? v->IntVal : FDefaultComboIndex;
}

// A combo cell keeps its index in IntVal, the field that integer cells use too; they do not
// collide because a column has one kind at a time.
void TvbkItemGrid::SetComboIndex(int ACol, int ARow, int Value)
{
    Stored(ACol, ARow).IntVal = Value;
    FGrid->SetCells(ACol, ARow, ComboItem(ACol, Value));
}

bool TvbkItemGrid::CheckValue(int ACol, int ARow) const
{
    const TDataValue* v = FColumnKinds.GetDataValue(ACol, ARow);
    return v ? v->BoolVal : FDefaultCheck;
}

// The box is painted from BoolVal. The text is only written when FShowBoolString asks for it, so
// the repaint has to be requested here. While FDrawing is set, the value is stored and nothing
// else happens.
void TvbkItemGrid::SetCheckValue(int ACol, int ARow, bool Value)
{
    Stored(ACol, ARow).BoolVal = Value;
    if (FDrawing)
        return;
    if (FShowBoolString)
        FGrid->SetCells(ACol, ARow, Value ? "True" : "False");
    FGrid->InvalidateGrid();
}

// Gives the columns up to ACol lists of their own, so that a reference can be returned. New lists
// are copies of the default items as they are now; later changes to the defaults do not reach
// them. The reference stays valid when columns are added, because the vector holds pointers to the
// lists.
TvbkStringList& TvbkItemGrid::ComboItems(int ACol)
{
    if (ACol < 0)
        throw EvbkInvalidGridOperation("Grid index out of range");
    while (static_cast<int>(FComboItems.size()) <= ACol)
        FComboItems.push_back(nullptr);
    for (int c = 0; c <= ACol; ++c)
        if (!FComboItems[static_cast<size_t>(c)])
            FComboItems[static_cast<size_t>(c)] = std::make_unique<TvbkStringList>(FDefaultComboItems);
    return *FComboItems[static_cast<size_t>(ACol)];
}

// Columns that have no list yet get an empty one here, not a copy of the defaults as in
// ComboItems. From then on ComboItem reads that empty list and does not fall back to the default
// items for them.
void TvbkItemGrid::SetComboItems(int ACol, const TvbkStringList& Value)
{
    if (ACol < 0)
        throw EvbkInvalidGridOperation("Grid index out of range");
    while (static_cast<int>(FComboItems.size()) <= ACol)
        FComboItems.push_back(std::make_unique<TvbkStringList>());
    for (auto& list : FComboItems)
        if (!list)
            list = std::make_unique<TvbkStringList>();
    *FComboItems[static_cast<size_t>(ACol)] = Value;
}

std::string TvbkItemGrid::ComboItem(int ACol, int Index) const
{
    // A column with its own list answers from that list alone, with an empty text for an index
    // outside it. Without one the default items answer, and an index outside them falls back to
    // the item at FDefaultComboIndex: with three default items and default index 1, index 7 gives
    // the second item.
    const TvbkStringList* own =
        ACol >= 0 && ACol < static_cast<int>(FComboItems.size()) ? FComboItems[static_cast<size_t>(ACol)].get()
                                                                 : nullptr;
    if (!own) {
        if (Index >= 0 && Index < FDefaultComboItems.Count())
            return FDefaultComboItems[Index];
        if (FDefaultComboIndex >= 0 && FDefaultComboIndex < FDefaultComboItems.Count())
            return FDefaultComboItems[FDefaultComboIndex];
        return {};
    }
    return Index >= 0 && Index < own->Count() ? (*own)[Index] : std::string();
}

void TvbkItemGrid::SetComboItem(int ACol, int Index, const std::string& Value)
{
    // Changes only an existing item of a column's own list. A column still on the default items is
    // left alone, and cells that already show the item keep their text.
    if (ACol < 0 || ACol >= static_cast<int>(FComboItems.size()) || !FComboItems[static_cast<size_t>(ACol)])
        return;
    TvbkStringList& list = *FComboItems[static_cast<size_t>(ACol)];
    if (Index >= 0 && Index < list.Count())
        list[Index] = Value;
}

void TvbkItemGrid::SetDefaultComboIndex(int Value)
{
    // Checked against the current default items, so those have to be set first. A negative index
    // is accepted and means no item; ComboItem then gives an empty text.
    if (Value >= FDefaultComboItems.Count())
        return;
    FDefaultComboIndex = Value;
}

// ---- settings ----

void TvbkItemGrid::SetFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    FGrid->SetFlat(Value);
    for (QLineEdit* edit : {static_cast<QLineEdit*>(FFloatEdit), static_cast<QLineEdit*>(FIntEdit), FNormalEdit,
                            FMaskEdit})
        edit->setFrame(!Value);
    FComboList->setFrame(!Value);
    setFrameStyle(Value ? QFrame::NoFrame : (QFrame::Box | QFrame::Plain));
    FGrid->InvalidateGrid();
}

void TvbkItemGrid::SetCenterVertical(bool Value)
{
    if (Value == FCenterVertical)
        return;
    FCenterVertical = Value;
    FGrid->InvalidateGrid();
}

// The tallest size hint among the kinds in use, or 0 if no column has an editor or check box.
// Kinds that do not occur do not count, so a grid of check boxes may have lower rows than one with
// a combo box.
int TvbkItemGrid::NaturalEditorHeight() const
{
    int height = 0;
    for (int c = 0; c < FColumnKinds.Count(); ++c) {
        switch (FColumnKinds.GetColumnKind(c).ControlKind) {
        case ckNormal:
            height = std::max(height, FNormalEdit->sizeHint().height());
            break;
        case ckFloatEdit:
            height = std::max(height, FFloatEdit->sizeHint().height());
            break;
        case ckIntEdit:
            height = std::max(height, FIntEdit->sizeHint().height());
            break;
        case ckComboList:
            height = std::max(height, FComboList->sizeHint().height());
            break;
        case ckDateEdit:
            height = std::max(height, FMaskEdit->sizeHint().height());
            break;
        case ckCheckBox:
            height = std::max(height, CheckBoxSize().height());
            break;
        default:
            break;
        }
    }
    return height;
}

// The request is remembered apart from the applied height. With 18 requested and a combo box that
// needs 24, the rows become 24 high; once the kinds no longer need more, SetColumnKinds brings
// back 18.
void TvbkItemGrid::SetDefaultRowHeight(int Value)
{
    FRequestedRowHeight = Value;
    FGrid->SetDefaultRowHeight(std::max(Value, NaturalEditorHeight()));
}

// ---- default filling ----

void TvbkItemGrid::ScheduleDefaultFilling()
{
    // Several size changes in a row lead to one filling. The zero timer fires when control is back
    // in the event loop, so code that resizes the grid can write its own texts first, and the
    // filling leaves those alone.
    if (FFillScheduled)
        return;
    FFillScheduled = true;
    QTimer::singleShot(0, this, vbkGuarded(this, [this] {
                           // Cleared before the filling, so that a size change during it can queue
                           // another run.
                           FFillScheduled = false;
                           DefaultFilling();
                       }));
}

// Puts the default of the kind into cells whose text is empty, and only if the size differs from
// the one filled last. A cell emptied later therefore stays empty. Check boxes, date cells and
// columns without a kind get nothing.
void TvbkItemGrid::DefaultFilling()
{
    if (FGrid->ColCount() == FThisColCount && FGrid->RowCount() == FThisRowCount)
        return;
    // Recorded before the cells are written: DrawItemCell calls this method too, and a paint
    // during the filling then returns at once.
    FThisColCount = FGrid->ColCount();
    FThisRowCount = FGrid->RowCount();
    for (int c = 0; c < FGrid->ColCount(); ++c) {
        const TControlKind kind = ColumnKind(c).ControlKind;
        for (int r = 0; r < FGrid->RowCount(); ++r) {
            if (!EditorApplies(c, r) || !FGrid->GetCells(c, r).empty())
                continue;
            switch (kind) {
            case ckNormal:
                SetTextValue(c, r, FDefaultText);
                break;
            case ckFloatEdit:
                SetFloatValue(c, r, FDefaultFloat);
                break;
            case ckIntEdit:
                SetIntValue(c, r, FDefaultInt);
                break;
            case ckButton:
                FGrid->SetCells(c, r, FDefaultBtnCaption);
                break;
            case ckComboList:
                SetComboIndex(c, r, FDefaultComboIndex);
                break;
            default:
                break;
            }
        }
    }
}

// ---- drawing ----

bool TvbkItemGrid::CanEdit(int ACol, int ARow)
{
    // A cell can be edited unless the handler clears the flag. The handler is asked for each
    // painted cell as well as for presses, so it has to be quick and should leave the grid
    // unchanged.
    bool canEdit = true;
    if (OnCanEdit)
        OnCanEdit(this, ACol, ARow, canEdit);
    return canEdit;
}

// Paints in layers: the face of a locked cell, then the button or check box, and last whatever
// OnDrawCell adds. In between it does two things that are not painting: it fills in missing
// defaults and moves the open editor to its cell.
void TvbkItemGrid::DrawItemCell(int ACol, int ARow, const QRect& Rect, TvbkGridDrawState State)
{
    TCanvas& canvas = FGrid->Canvas();
    QPainter* painter = canvas.Painter();
    const bool editable = CanEdit(ACol, ARow);
    const TColumnKind kind = ColumnKind(ACol);
    if (!editable) {
        // A locked cell: the face colour under its own text, greyed (a check
        // box is drawn greyed below).
        canvas.FillRectColor(Rect, FGrid->FixedColor());
        // A button caption is drawn with the button below, and a check box cell may hold the text
        // True or False, which would show behind the box; both get no text here.
        const std::string text = kind.ControlKind == ckCheckBox || kind.ControlKind == ckButton
                                     ? std::string()
                                     : FGrid->GetCells(ACol, ARow);
        if (!text.empty()) {
            // The canvas serves all cells, so its font and brush state are put back after the grey
            // text.
            const TFont font = canvas.Font;
            const bool brushClear = canvas.BrushClear;
            canvas.Font = TFont(FGrid->font(), clGrayText);
            canvas.BrushClear = true;
            const QPoint pos = FGrid->CellTextPos(Rect, text, FGrid->ColAlign(ACol, ARow));
            canvas.TextRect(Rect, pos.x(), pos.y(), text);
            canvas.Font = font;
            canvas.BrushClear = brushClear;
        }
    }
    // A paint can come before the queued filling; this way new cells show their defaults at once.
    DefaultFilling();
    if (ACol == FCurCol && ARow == FCurRow && FOpen) {
        if (FOpen == FComboList) {
            if (FFirstCombo) {
                canvas.FillRectColor(Rect, vbkFromQColor(Color()));
                PlaceCombo();
                FFirstCombo = false;
            }
        } else {
            // The editor is a widget lying above the grid, so it does not scroll with the cells.
            // Painting its cell brings it back over the cell after scrolling or a change of column
            // width.
            ShowEditorAt(FOpen, ACol, ARow);
        }
    }
    if (painter && EditorApplies(ACol, ARow)) {
        if (kind.ControlKind == ckButton) {
            QStyleOptionButton option;
            option.initFrom(FGrid->viewport());
            option.rect = Rect.adjusted(1, 1, -1, -1);
            option.text = QString::fromStdString(FGrid->GetCells(ACol, ARow));
            option.state |= QStyle::State_Enabled;
            // Only the pressed cell is drawn sunken, until Release clears the flag.
            if (FBtnPressed && ACol == FCurCol && ARow == FCurRow)
                option.state |= QStyle::State_Sunken;
            else
                option.state |= QStyle::State_Raised;
            if (FFlat)
                option.features |= QStyleOptionButton::Flat;
            FGrid->style()->drawControl(QStyle::CE_PushButton, &option, painter, FGrid);
        } else if (kind.ControlKind == ckCheckBox) {
            QRect r = FFlat ? Rect : Rect.adjusted(1, 1, -1, -1);
            const QSize box = CheckBoxSize();
            const int left = r.left() + 1;
            // The box gets no wider than the room left. A cell 10 wide starting at 0 is inset to 1
            // .. 8, left is 2, and a box 13 wide is cut to 8 - 2 + 1 = 7.
            const int width = std::min(box.width(), r.right() - left + 1);
            // Centres the box in height. A cell 20 high starting at 0 is inset to 1 .. 18, so a
            // box 13 high starts at (1 + 18 + 1 - 13) / 2 = 3.
            const int top = (r.top() + r.bottom() + 1 - box.height()) / 2;
            QStyleOptionButton option;
            option.initFrom(FGrid->viewport());
            option.rect = QRect(left, top, width, box.height());
            // initFrom has copied the focus and hover state of the viewport, which would otherwise
            // highlight all boxes of the grid at once.
            option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
            option.state |= CheckValue(ACol, ARow) ? QStyle::State_On : QStyle::State_Off;
            if (editable) {
                option.state |= QStyle::State_Enabled;
            } else {
                // Greyed: the box of a read-only cell in the disabled colours.
                option.state &= ~QStyle::State_Enabled;
                option.palette.setCurrentColorGroup(QPalette::Disabled);
            }
            // The style keeps the frame of a disabled box as dark as an
            // enabled one's: the whole box is laid half through onto the
            // cell.
            painter->save();
            if (!editable)
                painter->setOpacity(0.5);
            FGrid->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, FGrid);
            painter->restore();
        }
    }
    // Runs last, so what the handler draws lies over everything painted above.
    if (OnDrawCell)
        OnDrawCell(this, ACol, ARow, Rect, State);
}

// ---- presses ----

void TvbkItemGrid::ShowEditorAt(QWidget* Editor, int ACol, int ARow)
{
    const QRect cell = FGrid->CellRect(ACol, ARow);
    // An empty rectangle leaves no place to put the editor, so it stays where it is.
    if (cell.isEmpty())
        return;
    // CellRect counts from the viewport, while the editors are children of the panel.
    const QPoint topLeft = FGrid->viewport()->mapTo(this, cell.topLeft());
    const QRect target(topLeft, cell.size());
    // Also called while painting, so the geometry is set only when it differs; setting it on each
    // paint could cause more painting.
    if (Editor->geometry() != target)
        Editor->setGeometry(target);
}

void TvbkItemGrid::PlaceCombo()
{
    const QRect cell = FGrid->CellRect(FCurCol, FCurRow);
    if (cell.isEmpty())
        return;
    const QPoint topLeft = FGrid->viewport()->mapTo(this, cell.topLeft());
    // A combo box needs its natural height to be readable, so it may reach below a low cell,
    // unlike the line edits, which take exactly the size of the cell.
    FComboList->setGeometry(topLeft.x(), topLeft.y(), cell.width(),
                            std::max(cell.height(), FComboList->sizeHint().height()));
}

// The common way in for the mouse, the keyboard and MoveAndPress. Callers close the open editor
// first, because CommitEditor writes to FCurCol and FCurRow, which are replaced here. A handler
// may change the value before it is shown, and the result is stored before the editor opens. A
// locked cell becomes the current one, but opens nothing and raises no OnMouseDown.
void TvbkItemGrid::Press(int ACol, int ARow, Qt::MouseButton Button, TShiftState Shift, QPoint Pos,
                         bool FromMouse)
{
    (void)FromMouse;
    if (ACol < 0 || ARow < 0)
        return;
    FCurCol = ACol;
    FCurRow = ARow;
    if (!CanEdit(ACol, ARow))
        return;
    FBtnDown = true;
    if (EditorApplies(ACol, ARow)) {
        const TControlKind kind = ColumnKind(ACol).ControlKind;
        switch (kind) {
        case ckNormal:
        case ckDateEdit: {
            std::string value = TextValue(ACol, ARow);
            // Date cells are loaded as text too, so both kinds share these steps and differ only
            // in the handler and the editor.
            const TTextGetValueEvent& get = kind == ckNormal ? OnTextGetValue : OnDateGetValue;
            if (get)
                get(this, ACol, ARow, value);
            SetTextValue(ACol, ARow, value);
            QLineEdit* edit = kind == ckNormal ? FNormalEdit : FMaskEdit;
            FLoadingEditor = true;
            edit->setText(QString::fromStdString(value));
            FLoadingEditor = false;
            FOpen = edit;
            FOpenText = edit->text();
            ShowEditorAt(edit, ACol, ARow);
            edit->show();
            edit->raise();
            edit->setFocus(Qt::OtherFocusReason);
            edit->home(false);
            edit->selectAll();
            break;
        }
        case ckFloatEdit:
        case ckIntEdit: {
            TvbkNumInp* edit = kind == ckFloatEdit ? FFloatEdit : FIntEdit;
            // LiveChange ignores changes while this is set, so loading the stored number is not
            // reported as typing.
            FLoadingEditor = true;
            if (kind == ckFloatEdit) {
                double value = FloatValue(ACol, ARow);
                if (OnFloatGetValue)
                    OnFloatGetValue(this, ACol, ARow, value);
                SetFloatValue(ACol, ARow, value);
                edit->SetValue(value);
            } else {
                int value = IntValue(ACol, ARow);
                if (OnIntGetValue)
                    OnIntGetValue(this, ACol, ARow, value);
                SetIntValue(ACol, ARow, value);
                edit->SetValue(value);
            }
            FLoadingEditor = false;
            FOpen = edit;
            // Kept in the form the edit itself gives the number; EditorNumber compares against it
            // to see whether the user changed anything.
            FOpenText = edit->text();
            ShowEditorAt(edit, ACol, ARow);
            edit->show();
            edit->raise();
            edit->setFocus(Qt::OtherFocusReason);
            edit->home(false);
            edit->selectAll();
            break;
        }
        case ckButton:
            // The press only shows the button sunken; OnButtonClick follows in Release.
            FBtnPressed = true;
            FGrid->InvalidateGrid();
            break;
        case ckComboList: {
            // The handler works on a copy, so it can offer other items for this one cell without
            // changing those of the column.
            TvbkStringList items = ComboItems(ACol);
            int index = ComboIndex(ACol, ARow);
            if (OnComboGetItems)
                OnComboGetItems(this, ACol, ARow, items, index);
            SetComboIndex(ACol, ARow, index);
            FLoadingEditor = true;
            FComboList->clear();
            for (const std::string& item : items.Lines())
                FComboList->addItem(QString::fromStdString(item));
            // An index outside the offered items leaves the box without a selection.
            FComboList->setCurrentIndex(index >= 0 && index < FComboList->count() ? index : -1);
            FLoadingEditor = false;
            FOpen = FComboList;
            FFirstCombo = false;
            PlaceCombo();
            FComboList->show();
            FComboList->raise();
            FComboList->setFocus(Qt::OtherFocusReason);
            break;
        }
        case ckCheckBox: {
            // The handler gives the state before the press, which is stored and then flipped: if
            // it answers true, the box ends up unchecked.
            bool value = CheckValue(ACol, ARow);
            if (OnCheckBoxGetChecked)
                OnCheckBoxGetChecked(this, ACol, ARow, value);
            SetCheckValue(ACol, ARow, value);
            // The flip of the press (the painting only shows it).
            SetCheckValue(ACol, ARow, !CheckValue(ACol, ARow));
            FBtnDown = false;
            // Leaves OnCheckBoxClick to Release, which passes on the value after the flip.
            FChkPressed = true;
            FGrid->InvalidateGrid();
            break;
        }
        default:
            break;
        }
    }
    if (OnMouseDown) {
        // Handlers of the panel expect positions relative to the panel, not to the viewport of the
        // inner grid.
        const QPoint p = FGrid->viewport()->mapTo(this, Pos);
        OnMouseDown(this, Button, Shift, p.x(), p.y());
    }
}

// Finishes what Press began. The pressed flags are cleared before the handlers run, so a handler
// that opens a dialog, with an event loop of its own, does not get the same click twice. The click
// is reported for the cell that was pressed, wherever the mouse button was let go.
void TvbkItemGrid::Release(Qt::MouseButton Button, TShiftState Shift, QPoint Pos)
{
    FBtnDown = false;
    if (FBtnPressed) {
        FGrid->InvalidateGrid();
        FBtnPressed = false;
        if (OnButtonClick)
            OnButtonClick(this, FCurCol, FCurRow);
    }
    if (FChkPressed) {
        FGrid->InvalidateGrid();
        FChkPressed = false;
        if (OnCheckBoxClick)
            OnCheckBoxClick(this, FCurCol, FCurRow, CheckValue(FCurCol, FCurRow));
    }
    if (OnMouseUp) {
        const QPoint p = FGrid->viewport()->mapTo(this, Pos);
        OnMouseUp(this, Button, Shift, p.x(), p.y());
    }
}

void TvbkItemGrid::GridMouseDown(QMouseEvent* Event)
{
    const QPoint pos = Event->position().toPoint();
    const TvbkGridCoord cell = FGrid->MouseCoord(pos.x(), pos.y());
    // A negative coordinate means that no cell was hit; the current cell then stays as it is.
    if (cell.X < 0 || cell.Y < 0)
        return;
    Press(cell.X, cell.Y, Event->button(), Event->modifiers(), pos, true);
}

void TvbkItemGrid::GridMouseUp(QMouseEvent* Event)
{
    Release(Event->button(), Event->modifiers(), Event->position().toPoint());
}

// F2 and Enter act like a press on the current cell. The result tells the inner grid whether to
// leave the key alone.
bool TvbkItemGrid::GridKeyDown(QKeyEvent* Event)
{
    int key = Event->key();
    const TShiftState shift = Event->modifiers();
    bool handled = false;
    if (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) {
        const int col = FGrid->Col(), row = FGrid->Row();
        // There is no mouse position here, so a point just inside the cell is passed on.
        const QPoint pos = FGrid->CellRect(col, row).topLeft() + QPoint(1, 1);
        Press(col, row, Qt::NoButton, shift, pos, false);
        // Enter completes the click on a button cell, so OnButtonClick can be raised from the
        // keyboard as well.
        if (key != Qt::Key_F2 && ColumnKind(col).ControlKind == ckButton && EditorApplies(col, row))
            Release(Qt::NoButton, shift, pos);
        handled = true;
    }
    if (OnKeyDown) {
        // The handler sees the key even when it has already started an edit. Setting it to 0 keeps
        // it from the inner grid.
        OnKeyDown(FGrid, key, shift);
        if (key == 0)
            handled = true;
    }
    return handled;
}

// ---- editors ----

bool TvbkItemGrid::EditorNumber(TvbkNumInp* Edit, double& Number)
{
    // An untouched text gives back the number that was loaded. Reading the text again could lose
    // digits that the display does not show.
    if (Edit->text() == FOpenText) {
        Number = Edit->Value();
        return true;
    }
    const QString text = Edit->text();
    double typed = 0;
    if (!vbkTextToFloat(text.toStdString(), vbkUserFormatSettings().DecimalSeparator, typed)) {
        vbkShowError(this, QStringLiteral("'") + text + vbkTranslate("' is not a valid numeric input."));
        // Puts the user back into the edit with the text selected, ready to be typed over. The
        // false result makes CommitEditor leave the editor open.
        Edit->setFocus(Qt::OtherFocusReason);
        Edit->selectAll();
        return false;
    }
    // The range of the data type, silently (a 16-bit integer stops at 32767).
    Edit->Valid(typed);
    // Read back after the range has been applied, so the caller gets the limited number and not
    // the typed one.
    Number = Edit->Value();
    return true;
}

// Closes the open editor and stores its content in the current cell. With no open editor it
// returns true at once. It returns false only for a number that cannot be read; the editor then
// stays open and nothing is stored. The Changed handlers run on closing whether or not the value
// differs from before.
bool TvbkItemGrid::CommitEditor()
{
    QWidget* editor = FOpen;
    if (!editor)
        return true;
    // Kept in locals, because a handler below may press another cell and so replace FCurCol and
    // FCurRow.
    const int col = FCurCol, row = FCurRow;
    const TControlKind kind = ColumnKind(col).ControlKind;
    double number = 0;
    if ((editor == FFloatEdit || editor == FIntEdit) && !EditorNumber(static_cast<TvbkNumInp*>(editor), number))
        return false;
    // Cleared before the editor is hidden. Hiding a focused widget takes its focus away, and the
    // focus handling would otherwise commit the same editor a second time.
    FOpen = nullptr;
    if (editor == FNormalEdit && kind == ckNormal) {
        SetTextValue(col, row, FNormalEdit->text().toStdString());
        editor->hide();
        if (OnTextChanged)
            OnTextChanged(this, col, row, TextValue(col, row));
        // The handler may have stored another value, so the cell text is written again from what
        // is stored now.
        FGrid->SetCells(col, row, TextValue(col, row));
    } else if (editor == FFloatEdit) {
        SetFloatValue(col, row, number);
        editor->hide();
        if (OnFloatChanged)
            OnFloatChanged(this, col, row, FloatValue(col, row));
        SetFloatValue(col, row, FloatValue(col, row));
    } else if (editor == FIntEdit) {
        // Halves go to the even neighbour in the usual rounding mode: 2.5 becomes 2 and 3.5
        // becomes 4.
        SetIntValue(col, row, static_cast<int>(std::nearbyint(number)));
        editor->hide();
        if (OnIntChanged)
            OnIntChanged(this, col, row, IntValue(col, row));
        SetIntValue(col, row, IntValue(col, row));
    } else if (editor == FComboList) {
        const int index = FComboList->currentIndex();
        // The index is stored directly, and the text is taken from the box further down, because
        // OnComboGetItems may have offered items for this cell only; SetComboIndex would look the
        // index up in the list of the column. Without a selection the stored index and the text
        // stay as they were.
        if (index >= 0)
            Stored(col, row).IntVal = index;
        if (OnComboChanged)
            OnComboChanged(this, col, row, ComboIndex(col, row));
        if (index >= 0)
            FGrid->SetCells(col, row, FComboList->itemText(index).toStdString());
        editor->hide();
        FFirstCombo = true;
    } else if (editor == FMaskEdit) {
        SetDateValue(col, row, FMaskEdit->text().toStdString());
        editor->hide();
        if (OnDateChanged)
            OnDateChanged(this, col, row, DateValue(col, row));
        FGrid->SetCells(col, row, DateValue(col, row));
    } else {
        // Reached by the normal edit when its column is no longer of the kind ckNormal; the edit
        // closes without storing its text.
        editor->hide();
    }
    return true;
}

// Reports changes while the user is still editing. A handler may alter the value, which then goes
// back into the editor under FLoadingEditor, so that writing it does not lead here again. Typed
// texts and numbers are not stored before CommitEditor; the index of a combo box is stored at
// once.
void TvbkItemGrid::LiveChange(QWidget* Editor)
{
    if (FLoadingEditor || Editor != FOpen)
        return;
    const int col = FCurCol, row = FCurRow;
    if (Editor == FNormalEdit || Editor == FMaskEdit) {
        const TTextChangeEvent& change = Editor == FNormalEdit ? OnTextChange : OnDateChange;
        if (!change)
            return;
        auto* edit = static_cast<QLineEdit*>(Editor);
        std::string value = edit->text().toStdString();
        change(this, col, row, value);
        // Written back only if the handler changed it, since setText puts the cursor at the end
        // and would disturb typing in the middle.
        if (QString::fromStdString(value) != edit->text()) {
            FLoadingEditor = true;
            edit->setText(QString::fromStdString(value));
            FLoadingEditor = false;
        }
    } else if (Editor == FFloatEdit) {
        if (!OnFloatChange)
            return;
        double value = 0;
        if (!vbkTextToFloat(FFloatEdit->text().toStdString(), vbkUserFormatSettings().DecimalSeparator, value))
            return;  // not yet a complete number
        const double typed = value;
        OnFloatChange(this, col, row, value);
        if (value != typed) {
            FLoadingEditor = true;
            FFloatEdit->SetValue(value);
            FLoadingEditor = false;
        }
    } else if (Editor == FIntEdit) {
        if (!OnIntChange)
            return;
        double typed = 0;
        if (!vbkTextToFloat(FIntEdit->text().toStdString(), vbkUserFormatSettings().DecimalSeparator, typed))
            return;
        // Limited before the conversion, because converting a double outside the range of int is
        // undefined. A typed 3000000000 becomes 2147483647.
        int value = static_cast<int>(std::nearbyint(std::clamp(typed, -2147483648.0, 2147483647.0)));
        const int before = value;
        OnIntChange(this, col, row, value);
        if (value != before) {
            FLoadingEditor = true;
            FIntEdit->SetValue(value);
            FLoadingEditor = false;
        }
    } else if (Editor == FComboList) {
        int index = FComboList->currentIndex();
        if (index >= 0)
            Stored(col, row).IntVal = index;
        if (OnComboChange) {
            OnComboChange(this, col, row, index, index >= 0 ? FComboList->itemText(index).toStdString() : "");
            // Setting the index raises the change signal again; the flag stops that second round.
            FLoadingEditor = true;
            FComboList->setCurrentIndex(index < FComboList->count() ? index : -1);
            FLoadingEditor = false;
            if (index >= 0)
                Stored(col, row).IntVal = index;
        }
    }
}

// A target outside the data cells leaves the current cell where it is, and that cell is pressed
// again: Enter with edRight in the last column reopens the editor there.
void TvbkItemGrid::MoveAndPress(int DX, int DY)
{
    const int col = FGrid->Col() + DX;
    const int row = FGrid->Row() + DY;
    if (col >= FGrid->FixedCols() && col < FGrid->ColCount() && row >= FGrid->FixedRows() &&
        row < FGrid->RowCount()) {
        FGrid->SetCol(col);
        FGrid->SetRow(row);
    }
    const int c = FGrid->Col(), r = FGrid->Row();
    Press(c, r, Qt::NoButton, Qt::NoModifier, FGrid->CellRect(c, r).topLeft() + QPoint(1, 1), false);
}

// Lets Enter and the arrow keys close the editor and go on to the neighbouring cell, unless the
// editor needs the arrow itself. Returning true consumes the key; false leaves it to the editor.
bool TvbkItemGrid::EditorKey(QWidget* Editor, QKeyEvent* Event)
{
    const int key = Event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    if (Editor != FOpen)
        return false;
    const TControlKind kind = ColumnKind(FCurCol).ControlKind;
    // In a combo box these keys choose the item.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && kind == ckComboList)
        return false;
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && IsTextKind(kind)) {
        // Press selects the whole text, so the first Left or Right only drops the selection. After
        // that the cursor moves within the text: in 12 with the cursor behind the 1, Left still
        // goes to position 0, and only the next Left leaves the cell.
        auto* edit = qobject_cast<QLineEdit*>(Editor);
        if (edit && edit->hasSelectedText())
            return false;
        if (edit && key == Qt::Key_Left && edit->cursorPosition() > 0)
            return false;
        if (edit && key == Qt::Key_Right && edit->cursorPosition() < edit->text().size())
            return false;
    }
    // A refused number keeps its editor open. The key still counts as used, so the cell is not
    // left.
    if (!CommitEditor())
        return true;
    // The next cell may open no editor, being locked or a button; the keys then go to the grid.
    FGrid->setFocus(Qt::OtherFocusReason);
    int dx = 0, dy = 0;
    if (enter) {
        switch (FEnterDirection) {
        case edRight:
            dx = 1;
            break;
        case edDown:
            dy = 1;
            break;
        case edLeft:
            dx = -1;
            break;
        case edUp:
            dy = -1;
            break;
        }
    } else if (key == Qt::Key_Left) {
        dx = -1;
    } else if (key == Qt::Key_Right) {
        dx = 1;
    } else if (key == Qt::Key_Up) {
        dy = -1;
    } else {
        dy = 1;
    }
    MoveAndPress(dx, dy);
    return true;
}

bool TvbkItemGrid::eventFilter(QObject* Watched, QEvent* Event)
{
    auto* editor = qobject_cast<QWidget*>(Watched);
    // Lets through the editors, which are direct children of the panel; the inner grid is one too
    // and is excluded.
    if (editor && editor->parent() == this && editor != FGrid) {
        if (Event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(Event);
            return vbkEventBoundary(this, [&] { return EditorKey(editor, key); });
        }
        // The numeric edits are not listed because their own OnExit commits them. The check
        // against FOpen skips an editor that CommitEditor is just hiding.
        if (Event->type() == QEvent::FocusOut && editor == FOpen &&
            (editor == FNormalEdit || editor == FMaskEdit || editor == FComboList)) {
            // A drop-down's own popup takes the focus without ending the edit.
            if (editor == FComboList && FComboList->view() && FComboList->view()->isVisible())
                return false;
            vbkEventBoundary(this, [&] { CommitEditor(); });
        }
    }
    // A FocusOut that caused a commit is passed on all the same, since the editor needs it for its
    // own cursor and selection.
    return TvbkPanel::eventFilter(Watched, Event);
}

// ---- operations ----

void TvbkItemGrid::Clear()
{
    // Removes texts and typed values, headers included, but keeps kinds and combo items. The size
    // stays the same, so this does not bring the defaults back.
    for (int c = 0; c < FGrid->ColCount(); ++c)
        FGrid->Cols(c).Clear();
    FColumnKinds.ClearData();
}

// Exchanges whole rows, fixed columns included: the texts in the inner grid and the typed values
// beside them. SortGrid moves its rows through this method alone.
void TvbkItemGrid::SwapRows(int ARow, int BRow)
{
    if (ARow == BRow)
        return;
    for (int c = 0; c < FGrid->ColCount(); ++c) {
        const std::string a = FGrid->GetCells(c, ARow);
        FGrid->SetCells(c, ARow, FGrid->GetCells(c, BRow));
        FGrid->SetCells(c, BRow, a);
    }
    FColumnKinds.SwapRows(ARow, BRow);
}

// The kind and the combo items change places along with texts and values, so a column's indices
// still refer to its own items.
void TvbkItemGrid::SwapCols(int ACol, int BCol)
{
    if (ACol == BCol)
        return;
    ComboItems(std::max(ACol, BCol));  // both lists exist (copies of the default items)
    std::swap(FComboItems[static_cast<size_t>(ACol)], FComboItems[static_cast<size_t>(BCol)]);
    for (int r = 0; r < FGrid->RowCount(); ++r) {
        const std::string a = FGrid->GetCells(ACol, r);
        FGrid->SetCells(ACol, r, FGrid->GetCells(BCol, r));
        FGrid->SetCells(BCol, r, a);
    }
    FColumnKinds.SwapCols(ACol, BCol);
}

// Fixed rows are left out of the selection.
void TvbkItemGrid::SelectColumn(int ACol)
{
    FGrid->SetSelection({ACol, FGrid->FixedRows(), ACol, FGrid->RowCount() - 1});
}

// The selection shrinks to the first data cell of the column instead of disappearing.
void TvbkItemGrid::DeSelectColumn(int ACol)
{
    FGrid->SetSelection({ACol, FGrid->FixedRows(), ACol, FGrid->FixedRows()});
}

void TvbkItemGrid::SelectRow(int ARow)
{
    FGrid->SetSelection({FGrid->FixedCols(), ARow, FGrid->ColCount() - 1, ARow});
}

void TvbkItemGrid::DeselectRow(int ARow)
{
    FGrid->SetSelection({FGrid->FixedCols(), ARow, FGrid->FixedCols(), ARow});
}

// Returns the row to go on with. In a grid of five rows with one fixed, deleting row 2 moves the
// texts of rows 3 and 4 up and returns 2; deleting row 4 returns 3, the new last row. If the user
// declines, the row stays selected and its number is returned. The only data row is never removed:
// with Confirmation a message appears, without it the cells outside the fixed columns are emptied.
int TvbkItemGrid::DeleteRow(int ARow, bool Confirmation)
{
    // Selected before the question, so the user sees which row is meant.
    SelectRow(ARow);
    if (FGrid->RowCount() > FGrid->FixedRows() + 1) {
        if (Confirmation && !vbkAskYesNo(this, vbkTranslate("Are you sure you want to delete the selected row?")))
            return ARow;
        const int last = FGrid->RowCount() - 1;
        for (int r = ARow; r < last; ++r)
            for (int c = 0; c < FGrid->ColCount(); ++c)
                FGrid->SetCells(c, r, FGrid->GetCells(c, r + 1));
        // Shifts the typed values up in the same way as the texts above; both have to happen, or
        // the rows below would show one number and hold another.
        FColumnKinds.DeleteRow(ARow);
        FGrid->Rows(last).Clear();
        FGrid->SetRowCount(last);
        FThisRowCount = FGrid->RowCount();  // no new cells to fill
        if (ARow == last)
            --ARow;
    } else if (Confirmation) {
        vbkShowInformation(this, vbkTranslate("You can't delete the only Row"));
    } else {
        const int row = FGrid->FixedRows();
        for (int c = FGrid->FixedCols(); c < FGrid->ColCount(); ++c) {
            FGrid->SetCells(c, row, "");
            // The values go with the texts, so nothing reads the deleted numbers.
            FColumnKinds.FreeDataValue(c, row);
        }
    }
    // Uses the corrected row, since the old number may lie behind the new end of the grid.
    DeselectRow(ARow);
    return ARow;
}

// Works like DeleteRow and returns the column to go on with. The only data column is not emptied,
// and the message about it comes even without Confirmation.
int TvbkItemGrid::DeleteColumn(int ACol, bool Confirmation)
{
    SelectColumn(ACol);
    if (FGrid->ColCount() > FGrid->FixedCols() + 1) {
        if (Confirmation &&
            !vbkAskYesNo(this, vbkTranslate("Are you sure you want to delete the selected column?")))
            return ACol;
        const int last = FGrid->ColCount() - 1;
        for (int c = ACol; c < last; ++c)
            for (int r = 0; r < FGrid->RowCount(); ++r)
                FGrid->SetCells(c, r, FGrid->GetCells(c + 1, r));
        FGrid->Cols(last).Clear();
        // Takes out the kind and the values of the column, so the later ones move left with their
        // texts.
        FColumnKinds.DeleteCol(ACol);
        FGrid->SetColCount(last);
        // Recorded here so that the smaller size does not set off a default filling.
        FThisColCount = FGrid->ColCount();
        if (ACol == last)
            --ACol;
    } else {
        vbkShowInformation(this, vbkTranslate("You can't delete the only column"));
    }
    DeSelectColumn(ACol);
    return ACol;
}

// Fits each column to its widest text, headers included, with a minimum that depends on the kind.
// A text column whose widest text takes 40 pixels gets max(40, 50) + 6 = 56; a combo column whose
// widest item takes 80 gets 80 + 25 + 6 = 111.
void TvbkItemGrid::AutosizeCols()
{
    TCanvas& canvas = FGrid->Canvas();
    // Drawing also sets the font of this canvas, so the measuring font is set explicitly.
    canvas.Font = FGrid->Font();
    for (int c = 0; c < FGrid->ColCount(); ++c) {
        int width = 0;
        for (int r = 0; r < FGrid->RowCount(); ++r)
            width = std::max(width, canvas.TextWidth(FGrid->GetCells(c, r)));
        switch (ColumnKind(c).ControlKind) {
        case ckNormal:
        case ckFloatEdit:
        case ckIntEdit:
        case ckCheckBox:
            width = std::max(width, 50);
            break;
        case ckButton:
            width = std::max(width, 20);
            break;
        case ckComboList: {
            // All items are measured, not only the chosen ones, so a later choice fits as well.
            // ComboItems gives the column its own list if it had none.
            for (const std::string& item : ComboItems(c).Lines())
                width = std::max(width, canvas.TextWidth(item));
            width += 25;
            break;
        }
        default:
            break;
        }
        FGrid->SetColWidths(c, width + 6);
    }
}

// Sorts the rows FirstRow to LastRow, both included; a negative bound stands for the first data
// row or the last row. stDefault compares the typed values according to the kind of the column,
// while the other sort types compare the cell texts. A cell without a stored value takes part with
// the default of its kind.
void TvbkItemGrid::SortGrid(int ACol, int FirstRow, int LastRow, TSortType SortType,
                            TSortDirection SortDirection, TCustomCompareFunc CustomCompareFunc)
{
    if (FirstRow < 0)
        FirstRow = FGrid->FixedRows();
    if (LastRow < 0)
        LastRow = FGrid->RowCount() - 1;
    // Descending order turns the sign of the difference: 3 against 5 gives -2 ascending and 2
    // descending.
    const double sign = SortDirection == sdDescending ? -1.0 : 1.0;
    const TControlKind kind = ColumnKind(ACol).ControlKind;
    const char separator = vbkUserFormatSettings().DecimalSeparator;
    // Both texts have to be readable in the chosen type; otherwise the pair counts as equal.
    auto converted = [&](const std::string& A, const std::string& B) -> double {
        double a = 0, b = 0;
        bool ok = false;
        if (SortType == stNumber)
            ok = vbkTextToFloat(A, separator, a) && vbkTextToFloat(B, separator, b);
        else if (SortType == stDate)
            ok = vbkTextToDate(A, a) && vbkTextToDate(B, b);
        else
            ok = vbkTextToClock(A, a) && vbkTextToClock(B, b);
        return ok ? a - b : 0.0;
    };
    auto compare = [&](int A, int B) -> double {
        const std::string ta = FGrid->GetCells(ACol, A), tb = FGrid->GetCells(ACol, B);
        double d = 0;
        switch (SortType) {
        case stDefault:
            switch (kind) {
            case ckNone:
            case ckButton:
                d = vbkCompareCellTexts(ta, tb, cstText, nullptr);
                break;
            case ckNormal:
                d = vbkCompareCellTexts(TextValue(ACol, A), TextValue(ACol, B), cstText, nullptr);
                break;
            case ckFloatEdit:
                d = FloatValue(ACol, A) - FloatValue(ACol, B);
                break;
            case ckIntEdit:
                // Subtracted as double, because the difference of two int values may not fit an
                // int: 2000000000 minus -2000000000 is 4000000000.
                d = static_cast<double>(IntValue(ACol, A)) - IntValue(ACol, B);
                break;
            case ckComboList:
                d = static_cast<double>(ComboIndex(ACol, A)) - ComboIndex(ACol, B);
                break;
            case ckCheckBox:
                d = static_cast<double>(CheckValue(ACol, A)) - static_cast<double>(CheckValue(ACol, B));
                break;
            case ckDateEdit:
                // Under stDefault date cells count as equal; stDate and stTime compare them by
                // their texts.
                d = 0;
                break;
            }
            break;
        case stText:
            d = vbkCompareCellTexts(ta, tb, cstText, nullptr);
            break;
        case stNumber:
        case stDate:
        case stTime:
            d = converted(ta, tb);
            break;
        case stCustom:
            // Without a function all rows count as equal.
            d = CustomCompareFunc ? CustomCompareFunc(ta, tb) : 0;
            break;
        }
        return sign * d;
    };
    // Each swap changes the grid at once, so compare has to read the cells by their current row
    // number and must not remember values between calls.
    vbkQuickSortRows(FirstRow, LastRow, compare, [this](int A, int B) { SwapRows(A, B); });
}

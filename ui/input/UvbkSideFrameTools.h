// The small tools every side frame of a system page shares: the quantities
// its numeric edits show and their conversions, the making of its edits and
// labels, rows of controls placed at a fixed pitch inside a group, groups
// fitted to their rows, and columns of groups stacked one below the other.
// Main thread only.
#pragma once

#include "Zav.Base.PlatformExceptions.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TvbkCheckCollapse;
class TvbkCustomCheckCollapse;
class TvbkNumInp;

// A side frame built without its version handler.
class ENotSupportedException : public Exception {
public:
    explicit ENotSupportedException(const std::string& message) : Exception(message) {}
};

// The message of a refused plain construction.
inline constexpr const char* UseCreateVersionMessage = "Use CreateVersion instead";

// What a numeric edit of a side frame shows.
enum class TvbkFrameQuantity {
    Temperature,
    TemperatureDiff,
    Pressure,
    Power,
    CoolingCapacity,
    HeatingCapacity,
    PctPerTemperatureDiff,
    None
};

// The SI value in the current display unit of the quantity, and back.
double FrameFromSI(TvbkFrameQuantity Q, double x);
double FrameToSI(TvbkFrameQuantity Q, double x);
// A shown value from the previous to the current display unit.
double FrameFromPrevUnit(TvbkFrameQuantity Q, double x);
// The current unit label ("" for None).
QString FrameUnitStr(TvbkFrameQuantity Q);

// A shown numeric edit with its own name: a double with Decimals decimals,
// the form's limits of +-1.1e308 and the range message on leaving it.
TvbkNumInp* NewFrameEdit(QWidget* Parent, const char* Name, int Decimals = 1);
// A label with its own name and (translated) caption.
QLabel* NewFrameLabel(QWidget* Parent, const char* Name, const QString& Caption = QString());

// A group of a side frame: a check collapse with its name, caption, grey
// header and width, with or without check box and collapse button.
TvbkCheckCollapse* NewFrameGroup(QWidget* Parent, const char* Name, const QString& Caption, bool CheckBox,
                                 bool Collapsible, int Width);
// A radio button, a caption and a push button sized to their texts (the
// button to Width); a unit label of Width; a plain panel.
QRadioButton* NewFrameRadio(QWidget* Parent, const char* Name, const QString& Caption);
QLabel* NewFrameCaption(QWidget* Parent, const char* Name, const QString& Caption);
QLabel* NewFrameUnit(QWidget* Parent, const char* Name, int Width = 36);
QPushButton* NewFrameButton(QWidget* Parent, const char* Name, const QString& Caption, int Width);
QWidget* NewFramePanel(QWidget* Parent, const char* Name);

// The edit's display value into a model value of the quantity (through SI,
// so a value held in another quantity's class takes the edit's unit), and
// the model value into the edit.
template <class TValue>
void WriteFrameEdit(TValue& AValue, TvbkNumInp& Edit, TvbkFrameQuantity Quantity);
template <class TValue>
void ShowFrameValue(TvbkNumInp& Edit, const TValue& AValue, TvbkFrameQuantity Quantity);

// Equal within a relative tolerance (at least Tolerance absolute).
bool FrameSameValue(double a, double b, double Tolerance = 1e-12);
// Round(x * 10) / 10, ties to even.
double RoundToOneDecimal(double x);

// One row of controls in a group: widgets with their left positions. The
// row counts as shown while its first widget is not hidden; Height is its
// pitch (a nested group takes its own height when Height is 0).
struct TvbkFrameRow {
    std::vector<std::pair<QWidget*, int>> Items;
    int Height = 25;
};

// The widget is not hidden by the program (whatever its window shows).
bool FrameShown(const QWidget* Widget);
// Places the shown rows from Top down at their pitch, vertically centred in
// the pitch; gives the bottom of the last one.
int PlaceFrameRows(int Top, const std::vector<TvbkFrameRow>& Rows);
// The group's expanded height becomes Bottom + Margin; a collapsed group
// keeps its folded height and expands to that height.
void FitFrameGroup(TvbkCustomCheckCollapse& Group, int Bottom, int Margin = 6);
// The top inside a group where its rows start, below its header.
int FrameGroupTop(const TvbkCustomCheckCollapse& Group);
// Stacks the shown widgets from Top down, Gap apart, each at Width (0 keeps
// its own); the padding widget (if any) goes below the last one. Gives the
// bottom of the last one.
int StackFrameColumn(const std::vector<QWidget*>& Items, int Left, int Top, int Width, int Gap,
                     QWidget* Padding = nullptr);

// ---- templates

double FrameEditValue(TvbkNumInp& Edit);
void SetFrameEditValue(TvbkNumInp& Edit, double Value);

template <class TValue>
void WriteFrameEdit(TValue& AValue, TvbkNumInp& Edit, TvbkFrameQuantity Quantity)
{
    AValue.SetSIValue(FrameToSI(Quantity, FrameEditValue(Edit)));
}

template <class TValue>
void ShowFrameValue(TvbkNumInp& Edit, const TValue& AValue, TvbkFrameQuantity Quantity)
{
    SetFrameEditValue(Edit, FrameFromSI(Quantity, AValue.GetSIValue()));
}

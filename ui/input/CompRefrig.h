// The refrigerant pickers of the input editors. TRefrig owns a refrigerant
// wrapper (SI units, no fluid at first) and drives up to four controls: a
// list box and a drop-down list of fluid full names (TRefrigList,
// TRefrigCombo), a category filter (TCategoryCombo) and a box with the
// critical and limit data of the chosen fluid (TRefrigInfo). A click on a
// fluid in a bound list selects it in the wrapper and fires OnRefrigChange;
// a change of the wrapper's fluid selects the matching item in the bound
// controls. Bindings in both directions end when either side is destroyed.
// Main thread only.
#pragma once

#include "CRefrigWrapper.h"
#include "UvbkControlEvents.h"
#include "Zav.Base.EnumSet.h"
#include "Zav.Base.StringList.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QObject>
#include <QPointer>

#include <array>
#include <memory>
#include <string>

#include <QLabel>
class TCategoryCombo;
class TRefrigCombo;
class TRefrigInfo;
class TRefrigList;

class TRefrig : public QObject {
    Q_OBJECT

public:
    explicit TRefrig(QObject* AOwner = nullptr);
    ~TRefrig() override;

    // The selected fluid.
    TRefrigerantWrapper& Refrigerant() { return *FRefrigerant; }
    const TRefrigerantWrapper& Refrigerant() const { return *FRefrigerant; }
    // Copies the given wrapper into the own one, refills the bound list and
    // drop-down list with every full name, updates the information box and
    // resets the category filter.
    void SetRefrigerant(const TRefrigerantWrapper& Value);

    TRefrigList* RefrigList() const { return FRefrigList; }
    void SetRefrigList(TRefrigList* Value);
    TRefrigCombo* RefrigCombo() const { return FRefrigCombo; }
    void SetRefrigCombo(TRefrigCombo* Value);
    TRefrigInfo* RefrigInfo() const { return FRefrigInfo; }
    void SetRefrigInfo(TRefrigInfo* Value);
    TCategoryCombo* CategoryCombo() const { return FCategoryCombo; }
    void SetCategoryCombo(TCategoryCombo* Value);

    // After the form set the wrapper's stored fluid: selects it in the bound
    // controls, updates the information box, then retries what the wrapper
    // refused while loading (the outside library, the R-number tried).
    void Loaded();

    // Fired after the user picked a fluid in a bound list or drop-down list.
    TNotifyEvent OnRefrigChange;

    // A click in a bound list or drop-down list on the item Text.
    void PickedByUser(QWidget* Control, const QString& Text);
    // Fills the bound list and drop-down list with every full name and
    // resets the category filter.
    void FillAll();
    // Selects the wrapper's fluid in the bound controls and updates the box.
    void ShowSelected();

private:
    void RNumberChanged();

    std::unique_ptr<TRefrigerantWrapper> FRefrigerant;
    QPointer<TRefrigList> FRefrigList;
    QPointer<TCategoryCombo> FCategoryCombo;
    QPointer<TRefrigCombo> FRefrigCombo;
    QPointer<TRefrigInfo> FRefrigInfo;
};

class TRefrigList : public QListWidget {
    Q_OBJECT

public:
    explicit TRefrigList(QWidget* AOwner = nullptr);

    QLabel* RefrigLabel() const { return FRefrigLabel; }
    void SetRefrigLabel(QLabel* Value) { FRefrigLabel = Value; }
    TRefrig* Refrig() const { return FRefrig; }
    void SetRefrig(TRefrig* Value) { FRefrig = Value; }

    // Items are kept in text order, ignoring case.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    // Replaces the items by Items (sorted when Sorted is on).
    void SetItems(const TvbkStringList& Items);
    QStringList Items() const;

    // Removes the items whose R-number (the text up to the first comma; an
    // empty text for an item without one) is not in the list, ignoring case.
    void FilterRNumbers(const TvbkStringList& RNumbers);

    // The control's own click event, after the refrigerant's handling.
    TNotifyEvent OnClick;

private:
    QPointer<QLabel> FRefrigLabel;
    QPointer<TRefrig> FRefrig;
    bool FSorted = true;
};

// A full name as the lists show it: the formula's markup ("_{2}", "^{+}")
// as sub- and superscript characters, a group without such characters
// without its braces ("R32, C_{1}F_{2}H_{2}" reads "R32, C₁F₂H₂").
QString RefrigDisplayName(const QString& FullName);

class TRefrigCombo : public QComboBox {
    Q_OBJECT

public:
    explicit TRefrigCombo(QWidget* AOwner = nullptr);

    QLabel* RefrigLabel() const { return FRefrigLabel; }
    void SetRefrigLabel(QLabel* Value) { FRefrigLabel = Value; }
    TRefrig* Refrig() const { return FRefrig; }
    void SetRefrig(TRefrig* Value) { FRefrig = Value; }

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    void SetItems(const TvbkStringList& Items);
    QStringList Items() const;

    // The wrapper's known R-numbers of the list, once each, in the order of
    // the number inside the R-number (aliases under their fluid's R-number,
    // unknown names dropped); sorting is switched off. ShowOnlyRNumber does
    // not change what is listed.
    void Populate(const TvbkStringList& RNumbers, const TRefrigerantWrapper& Refrigerant, bool ShowOnlyRNumber);
    // As TRefrigList's, with the whole text as R-number of an item without
    // a comma.
    void FilterRNumbers(const TvbkStringList& RNumbers);
    // The drop-down list as wide as its widest item plus 30 pixels.
    void Widen();

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QPointer<QLabel> FRefrigLabel;
    QPointer<TRefrig> FRefrig;
    bool FSorted = true;
};

class TCategoryCombo : public QComboBox {
    Q_OBJECT

public:
    explicit TCategoryCombo(QWidget* AOwner = nullptr);

    TRefrig* Refrig() const { return FRefrig; }
    void SetRefrig(TRefrig* Value) { FRefrig = Value; }
    TRefrigList* RefrigList() const { return FRefrigList; }
    void SetRefrigList(TRefrigList* Value) { FRefrigList = Value; }
    TRefrigCombo* RefrigCombo() const { return FRefrigCombo; }
    void SetRefrigCombo(TRefrigCombo* Value) { FRefrigCombo = Value; }

    // "All", "Natural", "Synthetic, pure", "Mixtures"; the first selected.
    void FillCategories();
    // Fills the bound list and drop-down list with the fluids whose category
    // set contains the given one or lies inside it.
    void SetSearchCat(TCategorySet Categories);
    // The category set of an item text (ignoring case); "All" gives the
    // empty set, which stands for every fluid.
    static TCategorySet CategoriesOf(const QString& Text);

    TNotifyEvent OnClick;

private:
    void Picked(int Index);

    QPointer<TRefrig> FRefrig;
    QPointer<TRefrigList> FRefrigList;
    QPointer<TRefrigCombo> FRefrigCombo;
};

enum TShowRefrigOption : std::uint8_t { sroTCritical, sroTMin, sroTMax, sroVCritical, sroPCritical, sroPMin, sroPMax };
inline constexpr int ShowRefrigOptionCount = 7;
using TShowRefrigOptions = TEnumSet<TShowRefrigOption, std::uint8_t>;

class TRefrigInfo : public QGroupBox {
    Q_OBJECT

public:
    explicit TRefrigInfo(QWidget* AOwner = nullptr);

    TRefrig* Refrig() const { return FRefrig; }
    void SetRefrig(TRefrig* Value);

    int NumColumns() const { return FNumColumns; }
    void SetNumColumns(int Value);
    TShowRefrigOptions Options() const { return FShowRefrigOptions; }
    void SetOptions(TShowRefrigOptions Value);
    TTemperatureUnit TUnit() const { return FTUnit; }
    void SetTUnit(TTemperatureUnit Value);
    TPressureUnit PUnit() const { return FPUnit; }
    void SetPUnit(TPressureUnit Value);

    // Rewrites captions and values and lays the labels out.
    void UpDateRef();

    bool Created() const { return true; }
    QLabel* Header(TShowRefrigOption Option) const { return FHeaders[Option]; }
    QLabel* Value(TShowRefrigOption Option) const { return FLabels[Option]; }

private:
    std::string FStrTUnit = "°C";
    std::string FStrPUnit = "bar";
    std::array<QLabel*, ShowRefrigOptionCount> FLabels{};
    std::array<QLabel*, ShowRefrigOptionCount> FHeaders{};
    int FNumColumns = 1;
    TShowRefrigOptions FShowRefrigOptions{sroTCritical, sroVCritical, sroPCritical};
    TPressureUnit FPUnit = TPressureUnit::puBar;
    TTemperatureUnit FTUnit = tuC;
    QPointer<TRefrig> FRefrig;
};

/*
 * Keeps a refrigerant wrapper and its bound Qt controls in step, in both directions. A pick in the
 * list or drop-down list goes to TRefrig::PickedByUser, which hands the name to the wrapper; the
 * wrapper's change callbacks lead back into TRefrig, which refills or reselects the controls with
 * their signals blocked. Items hold the raw full names with formula markup, since matching and
 * filtering work on that text, and RefrigDisplayName makes them readable for drawing and
 * measuring. The category box swaps the items for a narrower choice, and the information box reads
 * its numbers from the wrapper whenever it is updated.
 */
#include "CompRefrig.h"

#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The wrapper works with std::string and the controls with QString; fromStdString reads UTF-8 and
// toStdString writes it, so a name comes back unchanged when PickedByUser returns it to the
// wrapper.
QString Q(const std::string& S)
{
    return QString::fromStdString(S);
}

// The order is text order without case, not numeric: "R123" comes before "R32" because '1' sorts
// before '3'. The sort is stable, so texts that differ only in case keep the order in which they
// came.
QStringList SortedTexts(const TvbkStringList& Items, bool Sorted)
{
    QStringList texts;
    for (const std::string& s : Items.Lines())
        texts << Q(s);
    if (Sorted)
        std::stable_sort(texts.begin(), texts.end(), [](const QString& A, const QString& B) {
            return QString::compare(A, B, Qt::CaseInsensitive) < 0;
        });
    return texts;
}

// An empty list holds nothing, so filtering with one removes every item.
bool ListHolds(const TvbkStringList& List, const QString& Text)
{
    return std::any_of(List.Lines().begin(), List.Lines().end(), [&](const std::string& S) {
        return QString::compare(Q(S), Text, Qt::CaseInsensitive) == 0;
    });
}

TvbkStringList StringList(const QStringList& Texts)
{
    TvbkStringList list;
    for (const QString& s : Texts)
        list.Add(s.toStdString());
    return list;
}

// Draws every item's full name with its formula as readable text.
class TFormulaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The override changes what is painted, not what is stored: the item's text stays the raw
    // name, which NamesFluid, FilterRNumbers and PickedByUser work with.
    QString displayText(const QVariant& Value, const QLocale& Locale) const override
    {
        return RefrigDisplayName(QStyledItemDelegate::displayText(Value, Locale));
    }
};

// The R-number of a full name: its text up to the first comma, WithoutComma
// for a text without one.
QString ItemRNumber(const QString& Text, const QString& WithoutComma)
{
    // "R32, C_{1}F_{2}H_{2}" gives "R32". The callers differ for a text without a comma:
    // TRefrigList passes an empty text, so such an item stays only if the filter list has an empty
    // entry, while TRefrigCombo passes the whole item text.
    const int comma = Text.indexOf(QLatin1Char(','));
    return comma < 0 ? WithoutComma : Text.left(comma);
}

TvbkStringList AllFullNames(const TRefrigerantWrapper& Wrapper)
{
    TvbkStringList names;
    Wrapper.GetFullNames(names);
    return names;
}

// The empty set means no restriction and takes the complete name list, because that is how
// CategoriesOf expresses "All".
TvbkStringList FullNamesOf(const TRefrigerantWrapper& Wrapper, TCategorySet Categories)
{
    if (Categories.Empty())
        return AllFullNames(Wrapper);
    TvbkStringList names;
    Wrapper.GetFullNamesByCategory(names, Categories, true);
    return names;
}

// The name under which the lists show the wrapper's fluid: the row of the
// name table (which may hold the columns cut), else the fluid's own full
// name; empty without a fluid.
QString ListedName(const TRefrigerantWrapper& Wrapper)
{
    if (!Wrapper.Refrigerant)
        return QString();
    const TvbkStringList names = AllFullNames(Wrapper);
    // InternalNumber is used as a row counted from 1 while the string list counts from 0, so
    // number 3 reads names[2]. A number outside 1 to Count has no row and falls through to the
    // fluid's own full name.
    const int row = Wrapper.InternalNumber();
    if (row >= 1 && row <= names.Count())
        return Q(names[row - 1]);
    return Q(Wrapper.FullName());
}

bool NamesFluid(const TRefrigerantWrapper& Wrapper, const QString& Text)
{
    // Without this check an empty text would equal the empty ListedName of a wrapper without a
    // fluid, and a blank item would count as selected.
    if (!Wrapper.Refrigerant || Text.isEmpty())
        return false;
    return Text.compare(ListedName(Wrapper), Qt::CaseInsensitive) == 0 ||
           Text.compare(Q(Wrapper.FullName()), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Scans once from left to right and copies plain characters; a marker '_' or '^' consumes the
// group behind it. "C_{2}H_{6}" becomes "C₂H₆", and "_{2a}" becomes "2a" because one character
// without a shifted form leaves the whole group plain. "_12" lowers only the 1, an empty group
// "_{}" vanishes, and a marker at the very end of the text stays.
QString RefrigDisplayName(const QString& FullName)
{
    // The three strings run in parallel: '+' stands at position 10 in each. An addition has to go
    // into all three at the same place, and its shifted forms must fit one QChar, since table[k]
    // takes a single one.
    static const QString digits = QStringLiteral("0123456789+-=()");
    static const QString subscripts = QString::fromUtf8("₀₁₂₃₄₅₆₇₈₉₊₋₌₍₎");
    static const QString superscripts = QString::fromUtf8("⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾");
    QString out;
    out.reserve(FullName.size());
    for (qsizetype i = 0; i < FullName.size(); ++i) {
        const QChar c = FullName[i];
        const bool sub = c == QLatin1Char('_');
        if ((sub || c == QLatin1Char('^')) && i + 1 < FullName.size()) {
            // "_{12}" or "_2": the group (or the one character) lowered or
            // raised where the characters have such forms, else as it is.
            QString group;
            qsizetype end = i + 1;
            if (FullName[i + 1] == QLatin1Char('{')) {
                const qsizetype close = FullName.indexOf(QLatin1Char('}'), i + 2);
                // An opening brace without a closing one is no group: only the marker is copied
                // here, and the brace and what follows pass through the loop like other text.
                if (close < 0) {
                    out += c;
                    continue;
                }
                group = FullName.mid(i + 2, close - i - 2);
                end = close;
            } else {
                group = FullName[i + 1];
            }
            const QString& table = sub ? subscripts : superscripts;
            QString shifted;
            bool all = true;
            for (const QChar g : group) {
                const qsizetype k = digits.indexOf(g);
                if (k < 0) {
                    all = false;
                    break;
                }
                shifted += table[k];
            }
            out += all ? shifted : group;
            // The loop's own increment then steps past the closing brace or the single character.
            i = end;
            continue;
        }
        out += c;
    }
    return out;
}

// ---- TRefrig ------------------------------------------------------------------------

TRefrig::TRefrig(QObject* AOwner) : QObject(AOwner), FRefrigerant(std::make_unique<TRefrigerantWrapper>())
{
    FRefrigerant->SetSI();
    // A new R-number only moves the selection, while OnRefPropChange refills the lists and so also
    // ends a category filter.
    FRefrigerant->SetOnRNumberChange([this](TRefrigerantWrapper*) { RNumberChanged(); });
    FRefrigerant->SetOnRefPropChange([this](TRefrigerantWrapper*) { FillAll(); });
}

TRefrig::~TRefrig()
{
    // The callbacks capture this. Members are destroyed in reverse order of declaration, so the
    // wrapper goes after the control pointers, and a callback fired during its destruction would
    // use pointers already gone.
    FRefrigerant->SetOnRNumberChange({});
    FRefrigerant->SetOnRefPropChange({});
}

void TRefrig::SetRefrigerant(const TRefrigerantWrapper& Value)
{
    // A caller may pass the object's own wrapper, obtained from Refrigerant(); then nothing is
    // assigned and the controls are only refreshed.
    if (&Value != FRefrigerant.get())
        FRefrigerant->Assign(Value);
    FillAll();
    ShowSelected();
}

void TRefrig::SetRefrigList(TRefrigList* Value)
{
    FRefrigList = Value;
    if (!Value)
        return;
    // The control needs its way back to this object before a click can reach PickedByUser. The
    // selection comes last because SetItems discards it.
    Value->SetRefrig(this);
    Value->SetItems(AllFullNames(*FRefrigerant));
    ShowSelected();
}

void TRefrig::SetRefrigCombo(TRefrigCombo* Value)
{
    FRefrigCombo = Value;
    if (!Value)
        return;
    Value->SetRefrig(this);
    Value->SetItems(AllFullNames(*FRefrigerant));
    // Widen measures the present items, so it has to follow SetItems.
    Value->Widen();
    ShowSelected();
}

void TRefrig::SetRefrigInfo(TRefrigInfo* Value)
{
    FRefrigInfo = Value;
    if (!Value)
        return;
    // SetRefrig updates the box itself, so no further refresh is needed.
    Value->SetRefrig(this);
}

void TRefrig::SetCategoryCombo(TCategoryCombo* Value)
{
    FCategoryCombo = Value;
    if (!Value)
        return;
    Value->SetRefrig(this);
    // Puts the box on "All" without touching the lists; they are filtered by a user's choice or by
    // SetSearchCat.
    Value->FillCategories();
}

void TRefrig::Loaded()
{
    ShowSelected();
    // Each flag is cleared before its retry, so a new refusal recorded during the retry is not
    // wiped out afterwards.
    if (FRefrigerant->LoadedError) {
        FRefrigerant->LoadedError = false;
        FRefrigerant->SetRefProp(true);
    }
    if (FRefrigerant->RNumError && !FRefrigerant->TriedRNum.empty()) {
        FRefrigerant->RNumError = false;
        FRefrigerant->SetRNumber(FRefrigerant->TriedRNum);
    }
}

void TRefrig::FillAll()
{
    // Both controls get the same names. The fluid is selected last, since a refill loses the
    // selection, and the category box returns to "All" to agree with the complete lists.
    const TvbkStringList names = AllFullNames(*FRefrigerant);
    if (FRefrigList)
        FRefrigList->SetItems(names);
    if (FRefrigCombo) {
        FRefrigCombo->SetItems(names);
        FRefrigCombo->Widen();
    }
    if (FCategoryCombo)
        FCategoryCombo->FillCategories();
    ShowSelected();
}

void TRefrig::ShowSelected()
{
    const TRefrigerantWrapper& wrapper = *FRefrigerant;
    const QString none = vbkTranslate("None");
    // Gives the last matching row, or -1 without a match: with matches in rows 2 and 5 the result
    // is 5.
    const auto last = [&](int Count, const std::function<QString(int)>& Text) {
        int found = -1;
        for (int i = 0; i < Count; ++i)
            if (NamesFluid(wrapper, Text(i)))
                found = i;
        return found;
    };
    if (FRefrigList) {
        TRefrigList& list = *FRefrigList;
        // A selection made by code must not look like a choice to the control's listeners, so its
        // signals stay blocked to the end of this block.
        const QSignalBlocker block(&list);
        const int row = last(list.count(), [&](int i) { return list.item(i)->text(); });
        list.setCurrentRow(row);
        // Qt keeps the current row and the selection apart, so the highlight is removed as well.
        if (row < 0)
            list.clearSelection();
        // The label also reads "None" when the wrapper has a fluid but a category filter has left
        // it out of the list.
        if (list.RefrigLabel())
            list.RefrigLabel()->setText(row < 0 ? none : list.item(row)->text());
    }
    if (FRefrigCombo) {
        TRefrigCombo& combo = *FRefrigCombo;
        const QSignalBlocker block(&combo);
        const int index = last(combo.count(), [&](int i) { return combo.itemText(i); });
        combo.setCurrentIndex(index);
        if (combo.RefrigLabel())
            combo.RefrigLabel()->setText(index < 0 ? none : combo.itemText(index));
    }
    if (FRefrigInfo)
        FRefrigInfo->UpDateRef();
}

void TRefrig::RNumberChanged()
{
    // The items stay as they are, so a category filter survives a change of fluid.
    ShowSelected();
}

void TRefrig::PickedByUser(QWidget* Control, const QString& Text)
{
    // Picking the fluid that is already chosen skips the wrapper, the label and the control's
    // OnClick; OnRefrigChange and the information box follow in both cases.
    if (!NamesFluid(*FRefrigerant, Text)) {
        FRefrigerant->SetFullName(Text.toStdString());
        // Written after SetFullName, because a change of the R-number comes back through
        // ShowSelected, which writes the labels too. Only the control that was used gets its label
        // and OnClick here.
        if (auto* list = qobject_cast<TRefrigList*>(Control); list && list->RefrigLabel())
            list->RefrigLabel()->setText(Text);
        if (auto* combo = qobject_cast<TRefrigCombo*>(Control); combo && combo->RefrigLabel())
            combo->RefrigLabel()->setText(Text);
        if (auto* list = qobject_cast<TRefrigList*>(Control); list && list->OnClick)
            list->OnClick(list);
        if (auto* combo = qobject_cast<TRefrigCombo*>(Control); combo && combo->OnClick)
            combo->OnClick(combo);
    }
    if (OnRefrigChange)
        OnRefrigChange(this);
    // Comes after the handler, so the box shows the state that OnRefrigChange leaves.
    if (FRefrigInfo)
        FRefrigInfo->UpDateRef();
}

// ---- TRefrigList ----------------------------------------------------------------------

TRefrigList::TRefrigList(QWidget* AOwner) : QListWidget(AOwner)
{
    setObjectName(QStringLiteral("RefrigList"));
    // A view does not own its delegate; the parent given here deletes it together with the list.
    setItemDelegate(new TFormulaDelegate(this));
    // With a TRefrig bound, OnClick is left to PickedByUser; calling it here too would fire it
    // twice for one click.
    connect(this, &QListWidget::itemClicked, this, vbkGuarded(this, [this](QListWidgetItem* Item) {
                if (!Item)
                    return;
                if (FRefrig)
                    FRefrig->PickedByUser(this, Item->text());
                else if (OnClick)
                    OnClick(this);
            }));
}

void TRefrigList::SetSorted(bool Value)
{
    // Switching on rebuilds the present items in order, which drops the selection. Switching off
    // keeps their order and matters only for the next SetItems.
    FSorted = Value;
    if (Value)
        SetItems(StringList(Items()));
}

void TRefrigList::SetItems(const TvbkStringList& Items)
{
    const QSignalBlocker block(this);
    clear();
    addItems(SortedTexts(Items, FSorted));
}

QStringList TRefrigList::Items() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << item(i)->text();
    return texts;
}

void TRefrigList::FilterRNumbers(const TvbkStringList& RNumbers)
{
    setUpdatesEnabled(false);
    // Runs from the last row down, because removing a row shifts those behind it. takeItem gives
    // up the list's ownership, so the item is deleted here.
    for (int i = count() - 1; i >= 0; --i)
        if (!ListHolds(RNumbers, ItemRNumber(item(i)->text(), QString())))
            delete takeItem(i);
    setUpdatesEnabled(true);
}

// ---- TRefrigCombo ---------------------------------------------------------------------

TRefrigCombo::TRefrigCombo(QWidget* AOwner) : QComboBox(AOwner)
{
    setObjectName(QStringLiteral("RefrigCombo"));
    setEditable(false);
    setItemDelegate(new TFormulaDelegate(this));
    // Qt sends activated when the user chooses an entry, even the current one, and not for
    // setCurrentIndex, so selections made by ShowSelected do not come back as picks.
    connect(this, &QComboBox::activated, this, vbkGuarded(this, [this](int Index) {
                if (Index < 0)
                    return;
                if (FRefrig)
                    FRefrig->PickedByUser(this, itemText(Index));
                else if (OnClick)
                    OnClick(this);
            }));
}

void TRefrigCombo::SetSorted(bool Value)
{
    FSorted = Value;
    if (Value)
        SetItems(StringList(Items()));
}

void TRefrigCombo::SetItems(const TvbkStringList& Items)
{
    // Qt makes the first item current when an empty combo box is filled, so ShowSelected has to
    // follow wherever the box is to show the wrapper's fluid.
    const QSignalBlocker block(this);
    clear();
    addItems(SortedTexts(Items, FSorted));
}

QStringList TRefrigCombo::Items() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

void TRefrigCombo::Populate(const TvbkStringList& RNumbers, const TRefrigerantWrapper& Refrigerant, bool ShowOnlyRNumber)
{
    static_cast<void>(ShowOnlyRNumber);
    const QSignalBlocker block(this);
    clear();
    // Holds beyond this fill: later SetItems calls keep the given order until SetSorted(true).
    FSorted = false;
    addItems(SortedTexts(Refrigerant.FilterRNumbers(RNumbers), false));
}

void TRefrigCombo::FilterRNumbers(const TvbkStringList& RNumbers)
{
    // Removing the current item changes the current index, which the blocker keeps from listeners.
    const QSignalBlocker block(this);
    setUpdatesEnabled(false);
    for (int i = count() - 1; i >= 0; --i)
        if (!ListHolds(RNumbers, ItemRNumber(itemText(i), itemText(i))))
            removeItem(i);
    setUpdatesEnabled(true);
}

void TRefrigCombo::Widen()
{
    // Measures the readable form, since the raw markup has more characters than are drawn. A
    // widest name of 180 pixels gives a minimum width of 210, an empty box 30.
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(RefrigDisplayName(itemText(i))));
    view()->setMinimumWidth(widest + 30);
}

void TRefrigCombo::paintEvent(QPaintEvent* /*Event*/)
{
    vbkEventBoundary(this, [this] {
        // The closed box shows the chosen name as the list does.
        QStylePainter painter(this);
        // The style draws the closed box without asking the item delegate, so the text is
        // exchanged in a local option and itemText stays raw. The label is drawn second because it
        // lies on the frame.
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText = RefrigDisplayName(option.currentText);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    });
}

// ---- TCategoryCombo -------------------------------------------------------------------

TCategoryCombo::TCategoryCombo(QWidget* AOwner) : QComboBox(AOwner)
{
    setObjectName(QStringLiteral("CategoryCombo"));
    setEditable(false);
    connect(this, &QComboBox::activated, this, vbkGuarded(this, [this](int Index) { Picked(Index); }));
}

void TCategoryCombo::FillCategories()
{
    const QSignalBlocker block(this);
    clear();
    // CategoriesOf recognises a choice by comparing it with the same translated texts, so a
    // changed caption has to be changed there too.
    addItems({vbkTranslate("All"), vbkTranslate("Natural"), vbkTranslate("Synthetic, pure"), vbkTranslate("Mixtures")});
    setCurrentIndex(0);
}

TCategorySet TCategoryCombo::CategoriesOf(const QString& Text)
{
    if (Text.compare(vbkTranslate("All"), Qt::CaseInsensitive) == 0)
        return {};
    if (Text.compare(vbkTranslate("Natural"), Qt::CaseInsensitive) == 0)
        return {TCategories::Natural};
    if (Text.compare(vbkTranslate("Synthetic, pure"), Qt::CaseInsensitive) == 0)
        return {TCategories::Pure, TCategories::Synthetic};
    // Any other text, an unknown one included, counts as mixtures.
    return {TCategories::Mixture};
}

void TCategoryCombo::SetSearchCat(TCategorySet Categories)
{
    if (!FRefrig)
        return;
    TvbkStringList names;
    // An empty set is passed on as it is; Picked handles "All" itself before it would get here.
    FRefrig->Refrigerant().GetFullNamesByCategory(names, Categories, true);
    // The category box's own binding wins, and the control of the TRefrig is used where it is
    // missing; list and drop-down list are decided separately.
    TRefrigList* list = FRefrigList ? FRefrigList.data() : FRefrig->RefrigList();
    TRefrigCombo* combo = FRefrigCombo ? FRefrigCombo.data() : FRefrig->RefrigCombo();
    if (list)
        list->SetItems(names);
    if (combo) {
        combo->SetItems(names);
        combo->Widen();
    }
}

void TCategoryCombo::Picked(int Index)
{
    // Without a TRefrig there is nothing to filter, yet OnClick still fires.
    if (Index >= 0 && FRefrig) {
        const TCategorySet categories = CategoriesOf(itemText(Index));
        if (categories.Empty()) {
            const TvbkStringList names = FullNamesOf(FRefrig->Refrigerant(), categories);
            TRefrigList* list = FRefrigList ? FRefrigList.data() : FRefrig->RefrigList();
            TRefrigCombo* combo = FRefrigCombo ? FRefrigCombo.data() : FRefrig->RefrigCombo();
            if (list)
                list->SetItems(names);
            if (combo) {
                combo->SetItems(names);
                combo->Widen();
            }
        } else {
            SetSearchCat(categories);
        }
    }
    if (OnClick)
        OnClick(this);
}

// ---- TRefrigInfo ----------------------------------------------------------------------

TRefrigInfo::TRefrigInfo(QWidget* AOwner) : QGroupBox(AOwner)
{
    setObjectName(QStringLiteral("RefrigInfo"));
    // The labels must exist before UpDateRef, which writes to them through the arrays. As children
    // of the box they are deleted by Qt.
    for (int i = 0; i < ShowRefrigOptionCount; ++i) {
        FHeaders[static_cast<size_t>(i)] = new QLabel(this);
        FLabels[static_cast<size_t>(i)] = new QLabel(this);
    }
    setTitle(QString());
    UpDateRef();
}

void TRefrigInfo::SetRefrig(TRefrig* Value)
{
    FRefrig = Value;
    UpDateRef();
}

void TRefrigInfo::SetNumColumns(int Value)
{
    // At least 1, because UpDateRef divides by this number.
    FNumColumns = std::max(1, Value);
    UpDateRef();
    update();
}

void TRefrigInfo::SetOptions(TShowRefrigOptions Value)
{
    FShowRefrigOptions = Value;
    UpDateRef();
    update();
}

void TRefrigInfo::SetTUnit(TTemperatureUnit Value)
{
    FTUnit = Value;
    UpDateRef();
    update();
}

void TRefrigInfo::SetPUnit(TPressureUnit Value)
{
    FPUnit = Value;
    UpDateRef();
    update();
}

void TRefrigInfo::UpDateRef()
{
    FStrTUnit = FTUnit == tuC ? "°C" : "K";
    FStrPUnit = FPUnit == TPressureUnit::puBar ? "bar" : "kPa";
    const QString t = Q(FStrTUnit);
    const QString p = Q(FStrPUnit);
    // The captions stand in the order of TShowRefrigOption, whose values index captions, values,
    // headers and labels alike. A new option needs its caption at the same place and a higher
    // ShowRefrigOptionCount.
    const std::array<QString, ShowRefrigOptionCount> captions = {
        "T critical [" + t + "] = ", "T min [" + t + "] = ",     "T max [" + t + "] = ",
        QStringLiteral("V critical [m^3/kg] = "),                "P critical [" + p + "] = ",
        "P min [" + p + "] = ",      "P max [" + p + "] = "};
    for (int i = 0; i < ShowRefrigOptionCount; ++i)
        FHeaders[static_cast<size_t>(i)]->setText(captions[static_cast<size_t>(i)]);

    // Starts out empty, so without a TRefrig or a fluid the labels are blanked instead of keeping
    // old numbers.
    std::array<QString, ShowRefrigOptionCount> values{};
    TRefrigerantWrapper* wrapper = FRefrig ? &FRefrig->Refrigerant() : nullptr;
    if (wrapper && wrapper->Refrigerant) {
        setTitle(Q(wrapper->RNumber()));
        const char separator = vbkUserFormatSettings().DecimalSeparator;
        // The wrapper answers in its own units; the box shows K or degrees
        // Celsius and bar or kPa.
        const auto temperature = [&](const std::function<double()>& Read) {
            // The read is passed in as a function so that it runs inside this try: a getter or
            // conversion that throws blanks its own value and the others still appear.
            try {
                double k = wrapper->TToSI()(Read());
                // 300.15 K is shown as 27.00 in Celsius and as 300.15 in kelvin.
                if (FTUnit == tuC)
                    k -= 273.15;
                return Q(vbkFormatFixed(k, 2, separator));
            } catch (...) {
                return QString();
            }
        };
        const auto pressure = [&](const std::function<double()>& Read) {
            try {
                const double pa = wrapper->PToSI()(Read());
                // 4000000 Pa is shown as 40.00000 in bar and as 4000.00000 in kPa.
                return Q(vbkFormatFixed(FPUnit == TPressureUnit::puBar ? pa / 100000.0 : pa / 1000.0, 5, separator));
            } catch (...) {
                return QString();
            }
        };
        values[sroTCritical] = temperature([&] { return wrapper->TCK(); });
        values[sroTMin] = temperature([&] { return wrapper->TMin(); });
        values[sroTMax] = temperature([&] { return wrapper->TMax(); });
        try {
            values[sroVCritical] = Q(vbkFormatFixed(wrapper->VToSI()(wrapper->VCK()), 6, separator));
        } catch (...) {
            values[sroVCritical].clear();
        }
        values[sroPCritical] = pressure([&] { return wrapper->PCK(); });
        values[sroPMin] = pressure([&] { return wrapper->PMin(); });
        values[sroPMax] = pressure([&] { return wrapper->PMax(); });
    } else {
        setTitle(QString());
    }
    for (int i = 0; i < ShowRefrigOptionCount; ++i)
        FLabels[static_cast<size_t>(i)]->setText(values[static_cast<size_t>(i)]);

    // Layout: a caption column as wide as the widest shown caption, values
    // beside it; further columns one caption width plus a value width on.
    const QFontMetrics metrics(font());
    int shown = 0;
    int captionWidth = 0;
    // The widest caption must be known before a label is placed, so the options are passed through
    // twice.
    for (int i = 0; i < ShowRefrigOptionCount; ++i) {
        if (!FShowRefrigOptions.Contains(static_cast<TShowRefrigOption>(i)))
            continue;
        ++shown;
        captionWidth = std::max(captionWidth, metrics.horizontalAdvance(captions[static_cast<size_t>(i)]));
    }
    const int valueWidth = metrics.horizontalAdvance(QStringLiteral("0.0000000  "));
    const int step = captionWidth + valueWidth;
    // The division rounds up: 7 options in 2 columns give (7 + 2 - 1) / 2 = 4 rows, filled with 4
    // and then 3. It can use fewer columns than asked for: 7 in 5 gives 2 rows and fills 4
    // columns.
    const int rowsPerColumn = std::max(1, (shown + FNumColumns - 1) / FNumColumns);
    const int height = metrics.height();
    int x = 5;
    int row = 1;
    for (int i = 0; i < ShowRefrigOptionCount; ++i) {
        QLabel* header = FHeaders[static_cast<size_t>(i)];
        QLabel* value = FLabels[static_cast<size_t>(i)];
        // A hidden option takes no place; the next shown one moves up.
        if (!FShowRefrigOptions.Contains(static_cast<TShowRefrigOption>(i))) {
            header->hide();
            value->hide();
            continue;
        }
        // With a font height of 16 the first rows lie at 20, 41 and 62.
        const int y = 20 + (row - 1) * (height + 5);
        header->setGeometry(x, y, captionWidth, height);
        value->setGeometry(x + captionWidth, y, valueWidth, height);
        header->show();
        value->show();
        if (++row > rowsPerColumn) {
            row = 1;
            x += step;
        }
    }
}

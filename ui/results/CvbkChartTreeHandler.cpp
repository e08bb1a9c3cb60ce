/*
 * Keeps a tree of tick boxes and the curves of a chart in step. Each tree item carries the address
 * of its entry in FNodeList, and an entry holds the curves its tick switches; the first of them,
 * the master, gives the title and the state. A user's tick arrives in ItemChanged, which switches
 * the curves, recomputes the category ticks and reports once through OnSelectionChanged. Changes
 * made by code go the other way, from the curves to the ticks, with FUpdating raised so that the
 * model's signals do not come back as user input. SetTreeAndChart comes first; entries are then
 * added below the current category FCurCat.
 */
#include "CvbkChartTreeHandler.h"

#include "CvbkChart.h"
#include "DvbkChartEditor.h"
#include "UvbkCurveSmoothing.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "Zav.Base.ReplacingWriter.h"
#include "vbkChartUtils.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace {

// The item data under this role is the entry's address as a number; the item does not own the
// entry.
constexpr int EntryRole = Qt::UserRole + 1;
constexpr int LegendWidth = 24;
constexpr int LegendHeight = 16;

// ASCII letters in upper case, everything else as it is.
QString AsciiUpper(const QString& Text)
{
    QString upper = Text;
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

// A day serial as the export writes it: the date, and the time unless it
// is exactly midnight.
QString ExportTime(double Value)
{
    // Rounding down keeps the time part positive for serials before day 0 too: -0.25 is day -1
    // plus 0.75, thus 1899-12-29 18:00:00. In the same way 45000.5 gives 2023-03-15 12:00:00.
    const double days = std::floor(Value);
    // Rounding to whole milliseconds absorbs the error of the day fraction. A value a hair below
    // midnight becomes 86400000 ms, which addMSecs carries into the next day, so it is written as
    // a plain date.
    const qint64 ms = std::llround((Value - days) * 86400000.0);
    const QDateTime t =
        QDateTime(QDate(1899, 12, 30).addDays(static_cast<qint64>(days)), QTime(0, 0)).addMSecs(ms);
    if (t.time() == QTime(0, 0))
        return t.toString(QStringLiteral("yyyy-MM-dd"));
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A title that a spreadsheet would run as a formula gets an apostrophe.
QString SafeTitle(const QString& Title)
{
    if (!Title.isEmpty() && QStringLiteral("=+-@").contains(Title.front()))
        return QLatin1Char('\'') + Title;
    return Title;
}

}  // namespace

TvbkChartTreeHandler::TvbkChartTreeHandler() : FModel(std::make_unique<QStandardItemModel>())
{
    // The model emits itemChanged for the handler's own writes as well as for clicks; ItemChanged
    // tells them apart by FUpdating.
    connect(FModel.get(), &QStandardItemModel::itemChanged, this,
            vbkGuarded(static_cast<QWidget*>(nullptr), [this](QStandardItem* Item) { ItemChanged(Item); }));
}

TvbkChartTreeHandler::~TvbkChartTreeHandler()
{
    // The view is detached only while it still shows this model; one that was given another model
    // since keeps it.
    if (FTreeView && FTreeView->model() == FModel.get())
        FTreeView->setModel(nullptr);
}

// A null tree leaves just the chart set. Call it once per tree, since each call connects the
// double click again.
void TvbkChartTreeHandler::SetTreeAndChart(QTreeView* ATree, TvbkChart* AChart)
{
    FTreeView = ATree;
    FChart = AChart;
    if (ATree == nullptr)
        return;
    ATree->setModel(FModel.get());
    ATree->setHeaderHidden(true);
    ATree->setIconSize(QSize(LegendWidth, LegendHeight));
    // A double click is meant for the colour choice, not for editing the caption; tick boxes work
    // without edit triggers.
    ATree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ATree->setExpandsOnDoubleClick(true);
    ATree->setAutoScroll(true);
    connect(ATree, &QTreeView::doubleClicked, this,
            vbkGuarded(ATree, [this](const QModelIndex& Index) { TreeDoubleClicked(Index); }));
}

// An item without the role's data yields 0 and so nullptr. The address is valid only as long as
// the entry is in FNodeList.
TvbkNodeAndSeries* TvbkChartTreeHandler::EntryOf(const QStandardItem* Node) const
{
    if (Node == nullptr)
        return nullptr;
    return reinterpret_cast<TvbkNodeAndSeries*>(Node->data(EntryRole).value<quintptr>());
}

// A null Parent puts the node at the top level. The model owns the item, FNodeList the entry. As a
// parent must exist before its child, parents stand before their children in FNodeList, which
// UpdateCategoryStates and ClearWithTag rely on.
QStandardItem* TvbkChartTreeHandler::AddNode(QStandardItem* Parent, const QString& Caption, bool IsCategory)
{
    auto* item = new QStandardItem(Caption);
    item->setEditable(false);
    item->setCheckable(true);
    // This only sets a flag: QStandardItemModel does not work out the partial state,
    // UpdateCategoryState does.
    if (IsCategory)
        item->setAutoTristate(true);
    auto entry = std::make_unique<TvbkNodeAndSeries>(item, IsCategory);
    ++FUpdating;
    item->setData(QVariant::fromValue(reinterpret_cast<quintptr>(entry.get())), EntryRole);
    // A white picture of legend size lines the category captions up with those of the curves.
    if (IsCategory) {
        QImage blank(LegendWidth, LegendHeight, QImage::Format_ARGB32);
        blank.fill(Qt::white);
        item->setData(QPixmap::fromImage(blank), Qt::DecorationRole);
    }
    (Parent != nullptr ? Parent : FModel->invisibleRootItem())->appendRow(item);
    --FUpdating;
    FNodeList.push_back(std::move(entry));
    return item;
}

QStandardItem* TvbkChartTreeHandler::AddCategory(const QString& ACategory)
{
    // The new node becomes the place where the following AddSeries calls put their entries.
    FCurCat = AddNode(nullptr, ACategory, true);
    return FCurCat;
}

QStandardItem* TvbkChartTreeHandler::AddSubCategory(QStandardItem* PNode, const QString& ACategory)
{
    FCurCat = AddNode(PNode, ACategory, true);
    return FCurCat;
}

QStandardItem* TvbkChartTreeHandler::AddSeries(TvbkChartSeries* ASeries)
{
    return AddSeries(std::vector<TvbkChartSeries*>{ASeries});
}

// Makes one entry for all the curves given. An empty list or a null first curve adds nothing and
// returns nullptr; the other pointers are not tested and must not be null.
QStandardItem* TvbkChartTreeHandler::AddSeries(const std::vector<TvbkChartSeries*>& ASeries)
{
    if (ASeries.empty() || ASeries.front() == nullptr)
        return nullptr;
    for (TvbkChartSeries* s : ASeries)
        if (AutoParentChart && !s->OnChart())
            s->SetOnChart(true);
    QString caption = ASeries.front()->Title();
    if (OnGetSeriesCaption)
        OnGetSeriesCaption(this, ASeries.front(), caption);
    QStandardItem* node = AddNode(FCurCat, caption, false);
    // The tooltip shows the real title when OnGetSeriesCaption has replaced it in the tree.
    if (caption != ASeries.front()->Title()) {
        ++FUpdating;
        node->setToolTip(ASeries.front()->Title());
        --FUpdating;
    }
    // AddNode has just appended this entry, so it is the last one; nothing may be added in
    // between.
    TvbkNodeAndSeries& entry = *FNodeList.back();
    entry.Series() = ASeries;
    UpdateLegend(entry);
    SetChecked(node, ASeries.front()->Active());
    // Only the categories above the new entry have a new child: their
    // ticks, the nearest first (a walk over every category would make the
    // thousands of curves of a many-system run quadratic).
    ++FUpdating;
    for (QStandardItem* category = node->parent(); category != nullptr; category = category->parent())
        UpdateCategoryState(category);
    --FUpdating;
    return node;
}

QImage TvbkChartTreeHandler::LegendImage(const TChartSeriesList& Series)
{
    QImage image(LegendWidth, LegendHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const int n = static_cast<int>(Series.size());
    if (n == 0)
        return image;
    // Lines lie 3 pixels apart around the middle of the 16 rows. One curve gets y 8, two get 7 and
    // 10, three get 5, 8 and 11. Up to five fit completely: they run from y 2 to y 14.
    int y0 = LegendHeight / 2 - 3 * ((n - 1) / 2);
    if (n % 2 == 0)
        --y0;
    QPainter p(&image);
    for (int k = 0; k < n; ++k) {
        // A line of 2 pixels: the rows just above and at y.
        const int y = y0 + 3 * k;
        p.fillRect(QRect(1, y - 1, LegendWidth - 2, 2), vbkToQColor(Series[static_cast<std::size_t>(k)]->Color()));
    }
    return image;
}

void TvbkChartTreeHandler::UpdateLegend(TvbkNodeAndSeries& Entry)
{
    if (Entry.IsCategory())
        return;
    std::vector<TColor> colours;
    colours.reserve(Entry.Series().size());
    for (const TvbkChartSeries* s : Entry.Series())
        colours.push_back(s->Color());
    // Entries with the same colours in the same order share one pixmap, so a tree with many curves
    // draws few pictures.
    auto legend = FLegends.find(colours);
    if (legend == FLegends.end())
        legend = FLegends.emplace(std::move(colours), QPixmap::fromImage(LegendImage(Entry.Series()))).first;
    ++FUpdating;
    Entry.Node()->setData(legend->second, Qt::DecorationRole);
    --FUpdating;
}

void TvbkChartTreeHandler::SetChecked(QStandardItem* Node, bool Checked)
{
    ++FUpdating;
    Node->setCheckState(Checked ? Qt::Checked : Qt::Unchecked);
    --FUpdating;
}

void TvbkChartTreeHandler::UpdateCategoryStates()
{
    // Children before their parents: the list holds parents first.
    for (auto it = FNodeList.rbegin(); it != FNodeList.rend(); ++it) {
        TvbkNodeAndSeries& e = **it;
        if (e.IsCategory())
            UpdateCategoryState(e.Node());
    }
}

// Callers keep FUpdating raised, because setCheckState emits itemChanged. A partly ticked child
// counts as neither state, so its parent becomes partial too: children ticked, ticked and partial
// give 2 of 3. An empty category keeps its tick.
void TvbkChartTreeHandler::UpdateCategoryState(QStandardItem* Category)
{
    const int all = Category->rowCount();
    if (all == 0)
        return;
    int checked = 0, unchecked = 0;
    for (int r = 0; r < all; ++r) {
        const Qt::CheckState s = Category->child(r)->checkState();
        checked += s == Qt::Checked;
        unchecked += s == Qt::Unchecked;
    }
    const Qt::CheckState state = checked == all     ? Qt::Checked
                                 : unchecked == all ? Qt::Unchecked
                                                    : Qt::PartiallyChecked;
    if (Category->checkState() != state)
        Category->setCheckState(state);
}

void TvbkChartTreeHandler::Changed()
{
    if (OnSelectionChanged)
        OnSelectionChanged(this);
}

// Acts on the user's ticks only. The guard is raised for the whole change, so the ticks set below
// do not re-enter here, and each early return has to lower it again.
void TvbkChartTreeHandler::ItemChanged(QStandardItem* Item)
{
    if (FUpdating > 0)
        return;
    TvbkNodeAndSeries* entry = EntryOf(Item);
    if (entry == nullptr)
        return;
    ++FUpdating;
    if (entry->IsCategory()) {
        // A partial state says nothing about what the curves below should do, so it is not passed
        // down.
        if (Item->checkState() == Qt::PartiallyChecked) {
            --FUpdating;
            return;
        }
        // Ticking a category ticks everything below it.
        const bool on = Item->checkState() == Qt::Checked;
        // A stack instead of recursion walks all levels; subcategories get their tick and are then
        // searched in turn.
        std::vector<QStandardItem*> stack{Item};
        while (!stack.empty()) {
            QStandardItem* node = stack.back();
            stack.pop_back();
            for (int r = 0; r < node->rowCount(); ++r) {
                QStandardItem* child = node->child(r);
                child->setCheckState(on ? Qt::Checked : Qt::Unchecked);
                if (TvbkNodeAndSeries* e = EntryOf(child); e != nullptr && !e->IsCategory())
                    for (TvbkChartSeries* s : e->Series())
                        s->SetActive(on);
                stack.push_back(child);
            }
        }
    } else if (!entry->Series().empty()) {
        const bool on = Item->checkState() == Qt::Checked;
        entry->Series().front()->SetActive(on);
        for (TvbkChartSeries* s : entry->Series())
            s->SetActive(on);
    } else {
        --FUpdating;
        return;
    }
    UpdateCategoryStates();
    --FUpdating;
    // Reported after the guard is down and all ticks and curves agree, once per click however many
    // curves changed.
    Changed();
}

void TvbkChartTreeHandler::TreeDoubleClicked(const QModelIndex& Index)
{
    TvbkNodeAndSeries* entry = EntryOf(FModel->itemFromIndex(Index));
    // The choice concerns one colour, so an entry with several curves is left alone, as is a
    // category.
    if (entry == nullptr || entry->IsCategory() || entry->Series().size() != 1)
        return;
    // A failure here leaves the colour as it was.
    try {
        TvbkChartSeries* s = entry->Series().front();
        TColor color = s->Color();
        if (vbkChooseChartColor(FTreeView, color)) {
            s->SetColor(color);
            UpdateLegend(*entry);
        }
    } catch (...) {
    }
}

// Takes the chart as the truth: the master's state sets the tick, and the other curves of the
// entry follow the master.
void TvbkChartTreeHandler::UpdateCheckState()
{
    ++FUpdating;
    for (const auto& e : FNodeList) {
        if (e->Series().empty())
            continue;
        const bool on = e->Series().front()->Active();
        e->Node()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        for (TvbkChartSeries* s : e->Series())
            s->SetActive(on);
        // Colours may have changed outside the tree, for instance in the chart editor, so the
        // legend is drawn again as well.
        e->Node()->setData(QPixmap::fromImage(LegendImage(e->Series())), Qt::DecorationRole);
    }
    UpdateCategoryStates();
    --FUpdating;
    Changed();
}

// Asks the predicate about the master alone and applies the answer to all curves of the entry.
// Categories have no curves and are skipped; their ticks are recomputed afterwards, and the change
// is reported once.
void TvbkChartTreeHandler::ShowEntries(const std::function<bool(const TvbkChartSeries& Master)>& Shown)
{
    ++FUpdating;
    for (const auto& e : FNodeList) {
        if (e->Series().empty())
            continue;
        const bool on = Shown(*e->Series().front());
        for (TvbkChartSeries* s : e->Series())
            s->SetActive(on);
        e->Node()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    UpdateCategoryStates();
    --FUpdating;
    Changed();
}

void TvbkChartTreeHandler::SelectAll()
{
    ShowEntries([](const TvbkChartSeries&) { return true; });
}

void TvbkChartTreeHandler::DeSelectAll()
{
    ShowEntries([](const TvbkChartSeries&) { return false; });
}

void TvbkChartTreeHandler::GetSelectedNodes(QStringList& ANames) const
{
    // Appends to ANames without emptying it. It gives series titles, not tree captions, which is
    // what SelectNodesEqual compares, so a saved selection can be restored.
    for (const auto& e : FNodeList)
        if (!e->Series().empty() && e->Series().front()->Active())
            ANames.append(e->Series().front()->Title());
}

// Replaces the selection: entries not named are switched off, and an empty list switches off all
// curves. Case is ignored for ASCII letters only, so "ä" and "Ä" differ.
void TvbkChartTreeHandler::SelectNodesEqual(const QStringList& ANames)
{
    QStringList upper;
    for (const QString& n : ANames)
        upper.append(AsciiUpper(n));
    ShowEntries([&upper](const TvbkChartSeries& Master) { return upper.contains(AsciiUpper(Master.Title())); });
}

void TvbkChartTreeHandler::SelectNodesContaining(const QStringList& ANames)
{
    QStringList upper;
    // Every title contains the empty string, so an empty name would select everything. If no name
    // is left, nothing is selected.
    for (const QString& n : ANames)
        if (!n.isEmpty())
            upper.append(AsciiUpper(n));
    ShowEntries([&upper](const TvbkChartSeries& Master) {
        const QString title = AsciiUpper(Master.Title());
        return std::any_of(upper.begin(), upper.end(), [&](const QString& n) { return title.contains(n); });
    });
}

void TvbkChartTreeHandler::Clear()
{
    ++FUpdating;
    // The items still hold the addresses of the freed entries until their rows are removed, so
    // nothing may call EntryOf between these two steps. FLegends may stay, as its pictures depend
    // on colours alone.
    FNodeList.clear();
    FModel->removeRows(0, FModel->rowCount());
    FCurCat = nullptr;
    --FUpdating;
    if (FChart)
        FChart->ClearSeries();
}

// Removing the row deletes the item and everything below it, so a category must be empty here, or
// the entries of its children would point to deleted items. If the current category goes, new
// curves land at the top level until another is added.
void TvbkChartTreeHandler::RemoveEntry(std::size_t Index)
{
    QStandardItem* node = FNodeList[Index]->Node();
    if (node == FCurCat)
        FCurCat = nullptr;
    ++FUpdating;
    QStandardItem* parent = node->parent() != nullptr ? node->parent() : FModel->invisibleRootItem();
    parent->removeRow(node->row());
    --FUpdating;
    FNodeList.erase(FNodeList.begin() + static_cast<std::ptrdiff_t>(Index));
}

// The order matters: entries are dropped while their master's tag can still be read, then the
// chart's series are removed, and last the categories without children. All loops run backwards,
// so that a removal does not shift the indices still to come.
void TvbkChartTreeHandler::ClearWithTag(int ATag)
{
    for (std::size_t i = FNodeList.size(); i-- > 0;) {
        TvbkNodeAndSeries& e = *FNodeList[i];
        if (!e.IsCategory() && e.Master() != nullptr && e.Master()->Tag() == ATag)
            RemoveEntry(i);
    }
    // The chart's series of that tag are freed; no entry keeps them.
    if (FChart) {
        for (int i = FChart->SeriesCount() - 1; i >= 0; --i) {
            TvbkChartSeries* s = FChart->Series(i);
            if (s->Tag() != ATag)
                continue;
            // An entry whose master has another tag stays and loses only its curves with this tag;
            // they must be out of the list before the series is removed.
            for (const auto& e : FNodeList) {
                auto& list = e->Series();
                list.erase(std::remove(list.begin(), list.end(), s), list.end());
            }
            FChart->RemoveSeries(s);
        }
    }
    for (std::size_t i = FNodeList.size(); i-- > 0;) {
        TvbkNodeAndSeries& e = *FNodeList[i];
        // Subcategories come later in the list than their parents, so going backwards a parent
        // emptied by the removal of its last subcategory is removed in the same pass.
        if (e.IsCategory() && e.Node()->rowCount() == 0)
            RemoveEntry(i);
    }
    UpdateCheckState();
}

void TvbkChartTreeHandler::CopyChart(bool ScaleFonts)
{
    if (!FChart)
        return;
    for (const auto& e : FNodeList) {
        for (std::size_t k = 0; k < e->Series().size(); ++k) {
            TvbkChartSeries* s = e->Series()[k];
            // The copied legend gets one line per visible entry, that of its master, instead of
            // one per curve.
            s->SetShowInLegend(k == 0 && s->Active());
        }
    }
    const bool legend = FChart->LegendVisible();
    FChart->SetLegendVisible(true);
    try {
        CopyChartPageSize(*FChart, ScaleFonts);
    } catch (...) {
        // The legend's visibility is restored on failure too, before the exception goes on to the
        // caller.
        FChart->SetLegendVisible(legend);
        throw;
    }
    FChart->SetLegendVisible(legend);
}

void TvbkChartTreeHandler::FormatChart(bool Translate, bool ShowPrint)
{
    static_cast<void>(Translate);
    if (!FChart)
        return;
    ShowChartEditor(*FChart, ShowPrint);
    // What the editor changed in visibility and colour is brought back into the tree.
    UpdateCheckState();
}

// Writes a tab-separated table: a header with "Time" and the titles, then one line per point
// index. Curves are matched by index, not by time, so they should share their time points.
void TvbkChartTreeHandler::ExportCurves(const std::string& FileName, bool DoSkipCurvesWithTag, int SkipCurvesWithTag,
                                        int SkipRowsAfter)
{
    if (!FChart || FChart->SeriesCount() == 0)
        return;
    std::vector<TvbkChartSeries*> exported;
    for (int i = 0; i < FChart->SeriesCount(); ++i) {
        TvbkChartSeries* s = FChart->Series(i);
        if (!(DoSkipCurvesWithTag && s->Tag() == SkipCurvesWithTag))
            exported.push_back(s);
    }
    QString text = QStringLiteral("Time");
    for (TvbkChartSeries* s : exported) {
        QString title = s->Title();
        if (OnGetSeriesTitleForExport)
            OnGetSeriesTitleForExport(this, s, title);
        text += QLatin1Char('\t') + SafeTitle(title);
    }
    text += QLatin1Char('\n');
    // The chart's first series sets the number of rows, even when its tag keeps it out of the
    // table. SkipRowsAfter limits the data rows, without the header: 8760 points and a limit of
    // 100 give 100 rows. A limit of 1 or less has no effect.
    int rows = FChart->Series(0)->Count();
    if (SkipRowsAfter > 1)
        rows = std::min(rows, SkipRowsAfter);
    for (int j = 0; j < rows; ++j) {
        // The time from the first exported series that has the point.
        QString line;
        for (TvbkChartSeries* s : exported) {
            if (j < s->Count()) {
                line = ExportTime(s->XValue(j));
                break;
            }
        }
        for (TvbkChartSeries* s : exported) {
            // The tab is written even when the curve has no such point, so that later columns stay
            // in place.
            line += QLatin1Char('\t');
            if (j < s->Count())
                line += QString::number(s->YValue(j), 'g', 15);
        }
        text += line + QLatin1Char('\n');
    }
    // The text is complete before the file is touched, and toStdString makes it UTF-8.
    vbkWriteReplacing(FileName, text.toStdString());
}

void TvbkChartTreeHandler::SmoothCurves(double SmoothValue)
{
    if (!FChart)
        return;
    // Counted before the new entries are added, so the loop does not smooth its own copies. Copies
    // from an earlier call would be smoothed again; ClearWithTag with vbkSmoothTag removes them
    // first.
    const std::size_t entries = FNodeList.size();
    AddCategory(QStringLiteral("Smooth"));
    for (std::size_t i = 0; i < entries; ++i) {
        // A category has no curves, so the inner loop does nothing for it. The index stays valid
        // while AddSeries makes FNodeList grow, which an iterator would not.
        const TChartSeriesList sources = FNodeList[i]->Series();
        for (TvbkChartSeries* source : sources) {
            std::vector<double> y = source->YValues();
            std::vector<bool> gaps(y.size());
            for (std::size_t k = 0; k < y.size(); ++k)
                gaps[k] = source->IsNull(static_cast<int>(k));
            std::vector<double> smooth = SmoothValues(y, gaps, SmoothValue);
            std::vector<double> x = source->XValues();
            // SmoothValues may return nothing; the x values are then dropped too, so that
            // SetPoints gets lists of equal length.
            if (smooth.empty())
                x.clear();
            TvbkChartSeries* copy = FChart->AddSeries(cskLine, source->Title() + QStringLiteral("_smooth"));
            copy->SetVertAxis(source->VertAxis());
            copy->SetShowInLegend(source->ShowInLegend());
            copy->SetPenWidth(source->PenWidth());
            copy->SetColor(source->Color());
            // Set before AddSeries, which takes the tick from the curve's state: the copies start
            // hidden and unticked below "Smooth".
            copy->SetActive(false);
            copy->SetTag(vbkSmoothTag);
            copy->SetPoints(x, smooth);
            AddSeries(copy);
        }
    }
}

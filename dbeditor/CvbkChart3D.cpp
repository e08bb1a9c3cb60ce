/*
 * Shows named series of 3D points as surfaces or as scatter points, beside a legend whose check
 * boxes show and hide them. FEntries holds the lasting data; SyncSeries builds the Qt series from
 * it once the graph of the current mode exists, and deletes those of the other mode. EnsureGraph
 * makes a graph late, at the first show, mode change or image, and then applies the stored titles,
 * light, view, series and ranges to it. The Apply methods therefore skip a graph that is still
 * null. FUpdatingLegend keeps the code's own changes to legend items from being taken for the
 * user's.
 */
#include "CvbkChart3D.h"

#include "UvbkPlatformColors.h"

#include <Q3DCamera>
#include <Q3DScatter>
#include <Q3DScene>
#include <Q3DSurface>
#include <Q3DTheme>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QOpenGLContext>
#include <QPainter>
#include <QPixmap>
#include <QScatter3DSeries>
#include <QScatterDataProxy>
#include <QStackedWidget>
#include <QSurface3DSeries>
#include <QSurfaceDataProxy>
#include <QVBoxLayout>
#include <QValue3DAxis>

#include <algorithm>
#include <cmath>

namespace {

QColor SeriesQColor(TColor Color, int Transparency)
{
    QColor c = vbkToQColor(Color);
    // Transparency is a percentage: 30 gives an alpha of 0.7, and values outside 0 to 100 end at
    // opaque or invisible.
    c.setAlphaF(std::clamp(1.0 - Transparency / 100.0, 0.0, 1.0));
    return c;
}

// The light of a chart without the light of "OpenGL".
constexpr float DefaultAmbientLight = 0.55f;
constexpr float DefaultLightStrength = 4.0f;

QColor WireColor(TColor Color, int Transparency)
{
    QColor c = SeriesQColor(Color, Transparency);
    // Moves a channel 45 percent of the way to 255 in whole numbers: 0 becomes 114, 128 becomes
    // 185, and 255 stays.
    const auto lift = [](int V) { return V + (255 - V) * 45 / 100; };
    c.setRgb(lift(c.red()), lift(c.green()), lift(c.blue()), c.alpha());
    return c;
}

QFont AxisFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(14);
    font.setBold(true);
    return font;
}

}  // namespace

TvbkChart3D::TvbkChart3D(const QString& Title, const QString& XTitle, const QString& YTitle, QWidget* Parent)
    : QWidget(Parent), FXTitle(XTitle), FYTitle(YTitle), FDepthTitle(QStringLiteral("Tc [°C]"))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    TitleLabel = new QLabel(Title, this);
    TitleLabel->setObjectName("TitleLabel");
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    bold.setPointSize(12);
    TitleLabel->setFont(bold);
    TitleLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(TitleLabel);
    auto* body = new QHBoxLayout;
    FStack = new QStackedWidget(this);
    // The first page of the stack, shown until EnsureGraph adds a graph and switches to it.
    // Without OpenGL it stays for good.
    FNoOpenGL = new QLabel(tr("The 3D charts need OpenGL, which this display does not offer."), FStack);
    FNoOpenGL->setAlignment(Qt::AlignCenter);
    FStack->addWidget(FNoOpenGL);
    body->addWidget(FStack, 1);
    Legend = new QListWidget(this);
    Legend->setObjectName("Legend");
    Legend->setFixedWidth(220);
    body->addWidget(Legend);
    layout->addLayout(body, 1);
    connect(Legend, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* Item) { LegendItemChanged(Item); });
}

TvbkChart3D::~TvbkChart3D()
{
    // The graphs free their series; the legend's items go with the list.
    for (auto& entry : FEntries)
        entry->Item = nullptr;
}

QIcon TvbkChart3D::ColorIcon(TColor Color)
{
    QPixmap square(12, 12);
    square.fill(vbkToQColor(Color));
    return QIcon(square);
}

bool TvbkChart3D::OpenGLAvailable()
{
    // The static local makes the test run once per process; later calls return the stored answer.
    static const bool available = [] {
        QOpenGLContext context;
        return context.create();
    }();
    return available;
}

// ---------------------------------------------------------------------------
// Series

TvbkChart3D::TEntry* TvbkChart3D::Find(std::int64_t Key) const
{
    for (const auto& entry : FEntries)
        if (entry->Key == Key)
            return entry.get();
    return nullptr;
}

std::int64_t TvbkChart3D::AddSeries(const QString& Name, TColor Color, TSurfacePointSet Points)
{
    auto entry = std::make_unique<TEntry>();
    // Keys only count up, so the key of a removed series never finds a later one.
    entry->Key = FNextKey++;
    entry->Name = Name;
    entry->Color = Color;
    entry->Points = std::move(Points);
    // Setting the check state and data of an item already in the list emits itemChanged, which
    // would run LegendItemChanged for an entry not yet in FEntries.
    ++FUpdatingLegend;
    entry->Item = new QListWidgetItem(ColorIcon(Color), Name, Legend);
    entry->Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    entry->Item->setCheckState(Qt::Checked);
    entry->Item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(entry->Key));
    --FUpdatingLegend;
    // Taken before the move: push_back moves the pointer, while the entry itself stays where it
    // is, so the reference remains valid.
    TEntry& added = *entry;
    FEntries.push_back(std::move(entry));
    SyncSeries(added);
    ApplyAxisRanges();
    return added.Key;
}

bool TvbkChart3D::RemoveSeries(std::int64_t Key)
{
    for (auto it = FEntries.begin(); it != FEntries.end(); ++it) {
        if ((*it)->Key != Key)
            continue;
        // The Qt series go first, while the entry still points to them. Deleting a QListWidgetItem
        // also takes it out of its list. The erase invalidates the iterator, hence the return
        // right after it.
        FreeSeries(**it);
        delete (*it)->Item;
        FEntries.erase(it);
        ApplyAxisRanges();
        return true;
    }
    return false;
}

void TvbkChart3D::Clear()
{
    // Removing from the back moves no other entry, and the last removal leaves the axes to adjust
    // themselves.
    while (!FEntries.empty())
        RemoveSeries(FEntries.back()->Key);
}

std::vector<std::int64_t> TvbkChart3D::SeriesKeys() const
{
    std::vector<std::int64_t> keys;
    for (const auto& entry : FEntries)
        keys.push_back(entry->Key);
    return keys;
}

QString TvbkChart3D::SeriesName(std::int64_t Key) const
{
    const TEntry* entry = Find(Key);
    return entry != nullptr ? entry->Name : QString();
}

TColor TvbkChart3D::SeriesColor(std::int64_t Key) const
{
    const TEntry* entry = Find(Key);
    return entry != nullptr ? entry->Color : 0;
}

void TvbkChart3D::SetSeriesColor(std::int64_t Key, TColor Color)
{
    TEntry* entry = Find(Key);
    if (entry == nullptr)
        return;
    entry->Color = Color;
    ++FUpdatingLegend;
    entry->Item->setIcon(ColorIcon(Color));
    --FUpdatingLegend;
    StyleSeries(*entry);
}

bool TvbkChart3D::SeriesVisible(std::int64_t Key) const
{
    const TEntry* entry = Find(Key);
    return entry != nullptr && entry->Visible;
}

void TvbkChart3D::SetSeriesVisible(std::int64_t Key, bool Visible)
{
    TEntry* entry = Find(Key);
    if (entry == nullptr)
        return;
    entry->Visible = Visible;
    ++FUpdatingLegend;
    entry->Item->setCheckState(Visible ? Qt::Checked : Qt::Unchecked);
    --FUpdatingLegend;
    StyleSeries(*entry);
}

// The pointer leads into the entry and holds until that series is removed; adding others does not
// move it. An unknown key gives null.
const TSurfacePointSet* TvbkChart3D::SeriesPoints(std::int64_t Key) const
{
    const TEntry* entry = Find(Key);
    return entry != nullptr ? &entry->Points : nullptr;
}

// Null for an unknown key and also while no surface is built, as in points mode or before the
// first graph. A mode change deletes the object, so fetch it anew rather than keep it.
QSurface3DSeries* TvbkChart3D::SurfaceSeries(std::int64_t Key) const
{
    const TEntry* entry = Find(Key);
    return entry != nullptr ? entry->Surface : nullptr;
}

QScatter3DSeries* TvbkChart3D::ScatterSeries(std::int64_t Key) const
{
    const TEntry* entry = Find(Key);
    return entry != nullptr ? entry->Scatter : nullptr;
}

void TvbkChart3D::LegendItemChanged(QListWidgetItem* Item)
{
    // Lets only the user's clicks through. A counter instead of a flag allows guarded sections to
    // nest.
    if (FUpdatingLegend > 0 || Item == nullptr)
        return;
    const std::int64_t key = Item->data(Qt::UserRole).toLongLong();
    if (TEntry* entry = Find(key)) {
        entry->Visible = Item->checkState() == Qt::Checked;
        StyleSeries(*entry);
    }
}

void TvbkChart3D::FreeSeries(TEntry& Entry)
{
    // A graph owns the series added to it. removeSeries hands the ownership back, and without it
    // the graph would be left with a deleted series.
    if (Entry.Surface != nullptr) {
        if (FSurface != nullptr)
            FSurface->removeSeries(Entry.Surface);
        delete Entry.Surface;
        Entry.Surface = nullptr;
    }
    if (Entry.Scatter != nullptr) {
        if (FScatter != nullptr)
            FScatter->removeSeries(Entry.Scatter);
        delete Entry.Scatter;
        Entry.Scatter = nullptr;
    }
}

void TvbkChart3D::SyncSeries(TEntry& Entry)
{
    // Builds only what is missing, so a repeated call for a finished entry merely styles it again.
    // With no graph yet nothing is built, and EnsureGraph calls again later.
    if (!FPointsMode && FSurface != nullptr && Entry.Surface == nullptr) {
        auto* series = new QSurface3DSeries;
        auto* rows = new QSurfaceDataArray;
        // SurfaceGrid returns rows of equal length, which the surface proxy requires. A grid too
        // small for a surface leaves the array empty, but the series is still added, so later
        // calls find it built.
        const std::vector<std::vector<TSurfacePoint>> grid = SurfaceGrid(Entry.Points);
        // A surface needs two rows of two points.
        if (grid.size() >= 2 && grid.front().size() >= 2)
            for (const auto& row : grid) {
                auto* items = new QSurfaceDataRow;
                items->reserve(static_cast<qsizetype>(row.size()));
                for (const TSurfacePoint& p : row)
                    items->append(QSurfaceDataItem(QVector3D(static_cast<float>(p.X), static_cast<float>(p.Y),
                                                             static_cast<float>(p.Z))));
                rows->append(items);
            }
        // The proxy takes over the array with its rows, so neither is deleted here.
        series->dataProxy()->resetArray(rows);
        Entry.Surface = series;
        FSurface->addSeries(series);
    }
    if (FPointsMode && FScatter != nullptr && Entry.Scatter == nullptr) {
        auto* series = new QScatter3DSeries;
        auto* items = new QScatterDataArray;
        items->reserve(static_cast<qsizetype>(Entry.Points.size()));
        for (const TSurfacePoint& p : Entry.Points)
            items->append(QScatterDataItem(
                QVector3D(static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z))));
        series->dataProxy()->resetArray(items);
        Entry.Scatter = series;
        FScatter->addSeries(series);
    }
    // The other kind's objects are replaced.
    if (FPointsMode && Entry.Surface != nullptr) {
        if (FSurface != nullptr)
            FSurface->removeSeries(Entry.Surface);
        delete Entry.Surface;
        Entry.Surface = nullptr;
    }
    if (!FPointsMode && Entry.Scatter != nullptr) {
        if (FScatter != nullptr)
            FScatter->removeSeries(Entry.Scatter);
        delete Entry.Scatter;
        Entry.Scatter = nullptr;
    }
    StyleSeries(Entry);
}

void TvbkChart3D::StyleSeries(TEntry& Entry)
{
    if (Entry.Surface != nullptr) {
        QSurface3DSeries& s = *Entry.Surface;
        s.setName(Entry.Name);
        s.setColorStyle(Q3DTheme::ColorStyleUniform);
        s.setBaseColor(SeriesQColor(Entry.Color, FTransparency));
        s.setDrawMode(FWireframe ? QSurface3DSeries::DrawSurfaceAndWireframe : QSurface3DSeries::DrawSurface);
        // The wire a lighter shade of the surface's colour: on a dense
        // grid black wires hide the surface.
        s.setWireframeColor(WireColor(Entry.Color, FTransparency));
        s.setFlatShadingEnabled(false);
        s.setVisible(Entry.Visible);
    }
    if (Entry.Scatter != nullptr) {
        QScatter3DSeries& s = *Entry.Scatter;
        s.setName(Entry.Name);
        s.setColorStyle(Q3DTheme::ColorStyleUniform);
        // The cubes are drawn opaque; FTransparency acts on surfaces only.
        s.setBaseColor(vbkToQColor(Entry.Color));
        s.setMesh(QAbstract3DSeries::MeshCube);
        s.setItemSize(0.03f);
        s.setVisible(Entry.Visible);
    }
}

// ---------------------------------------------------------------------------
// Look

void TvbkChart3D::SetPointsMode(bool Value)
{
    if (Value == FPointsMode)
        return;
    FPointsMode = Value;
    // The graph has to exist before the loop, because SyncSeries builds nothing without one. If
    // EnsureGraph has just made it, the series are already there and the loop only styles them; if
    // it was made earlier, the loop does the exchange.
    EnsureGraph();
    for (auto& entry : FEntries)
        SyncSeries(*entry);
    // More than one page means that a graph exists besides the OpenGL message, whose page must
    // stay in front otherwise.
    if (FStack->count() > 1)
        FStack->setCurrentWidget(FPointsMode ? FScatterContainer : FSurfaceContainer);
}

void TvbkChart3D::ApplyLook(int Transparency, bool Wireframe)
{
    // In points mode the call is dropped whole: the values are not kept for a later return to
    // surfaces.
    if (FPointsMode)
        return;
    FTransparency = std::clamp(Transparency, 0, 100);
    FWireframe = Wireframe;
    for (auto& entry : FEntries)
        StyleSeries(*entry);
}

QString TvbkChart3D::Title() const
{
    return TitleLabel->text();
}

void TvbkChart3D::SetTitle(const QString& Value)
{
    TitleLabel->setText(Value);
}

void TvbkChart3D::SetAxisTitles(const QString& X, const QString& Y, const QString& Depth)
{
    FXTitle = X;
    FYTitle = Y;
    FDepthTitle = Depth;
    ApplyAxisTitles();
}

void TvbkChart3D::ApplyAxisTitles()
{
    const auto titles = [this](QValue3DAxis* X, QValue3DAxis* Y, QValue3DAxis* Z) {
        for (const auto& [axis, title] :
             {std::pair{X, FXTitle}, std::pair{Y, FYTitle}, std::pair{Z, FDepthTitle}}) {
            axis->setTitle(title);
            axis->setTitleVisible(true);
            // Labels and titles turn toward the camera: lying in the
            // floor they shrink to a sliver when seen from above.
            axis->setLabelAutoRotation(90);
            axis->setTitleFixed(false);
        }
    };
    if (FSurface != nullptr)
        titles(FSurface->axisX(), FSurface->axisY(), FSurface->axisZ());
    if (FScatter != nullptr)
        titles(FScatter->axisX(), FScatter->axisY(), FScatter->axisZ());
}

// Widens a range to multiples of a round step. For -23 to 18 the span of 41 gives exponent 0;
// steps 1, 2, 2.5 and 5 need 41, 21, 18 and 9 segments, so 10 is taken, with the range -30 to 20
// in 5 segments and no decimals. For 0.61 to 0.74 the step is 0.02, the range 0.60 to 0.74 in 7
// segments with 2 decimals.
TvbkChart3D::TAxisScale TvbkChart3D::RoundAxisScale(double Lo, double Hi)
{
    TAxisScale scale;
    if (!std::isfinite(Lo) || !std::isfinite(Hi))
        return scale;
    if (Hi < Lo)
        std::swap(Lo, Hi);
    double span = Hi - Lo;
    // A span of zero would send the logarithm below to minus infinity. A lone 5 becomes 4.75 to
    // 5.25, and a lone 0 becomes -0.05 to 0.05 because its size counts as at least 1.
    if (span <= 1e-12 * std::max(1.0, std::fabs(Hi))) {
        // One value: a tenth of its size around it.
        span = std::max(1.0, std::fabs(Hi)) * 0.1;
        Lo -= span / 2;
        Hi += span / 2;
    }
    // The smallest round step that needs at most eight segments.
    constexpr double Mantissas[] = {1, 2, 2.5, 5};
    // The power of ten at or below an eighth of the span, since smaller steps would need more than
    // eight segments. Rounding the ends outward can cost further segments, so the search may go on
    // into the next two decades.
    const int exponent = static_cast<int>(std::floor(std::log10(span / 8)));
    double step = 0;
    int decimals = 0;
    for (int e = exponent; step == 0 && e <= exponent + 2; ++e)
        for (const double m : Mantissas) {
            const double candidate = m * std::pow(10.0, e);
            // The 1e-9 keeps an end that already lies on a multiple from being pushed a whole step
            // outward by rounding error.
            const double lo = std::floor(Lo / candidate + 1e-9) * candidate;
            const double hi = std::ceil(Hi / candidate - 1e-9) * candidate;
            if ((hi - lo) / candidate <= 8 + 1e-9 && hi > lo) {
                step = candidate;
                // A step of 2.5 needs one decimal more than its power of ten: 0.025 has e = -2 and
                // gets 3.
                decimals = std::max(0, -e) + (m == 2.5 ? 1 : 0);
                break;
            }
        }
    // Keeps the divisions below from a step of 0 if no candidate fitted.
    if (step == 0) {
        step = span;
        decimals = std::max(0, 1 - static_cast<int>(std::floor(std::log10(span))));
    }
    scale.Step = step;
    scale.Min = std::floor(Lo / step + 1e-9) * step;
    scale.Max = std::ceil(Hi / step - 1e-9) * step;
    if (scale.Max <= scale.Min)
        scale.Max = scale.Min + step;
    // Rounded, because the quotient may come out just under a whole number and truncation would
    // lose a segment.
    scale.Segments = static_cast<int>(std::lround((scale.Max - scale.Min) / step));
    scale.Decimals = std::max(0, decimals);
    return scale;
}

void TvbkChart3D::ApplyAxisRanges()
{
    double lo[3] = {0, 0, 0};
    double hi[3] = {0, 0, 0};
    bool any = false;
    // Hidden series count as well, so the axes stay put when a series is switched on or off. A
    // point with one coordinate that is not finite is left out entirely, as it would spoil the
    // minimum and maximum.
    for (const auto& entry : FEntries)
        for (const TSurfacePoint& p : entry->Points) {
            const double v[3] = {p.X, p.Y, p.Z};
            if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
                continue;
            for (int i = 0; i < 3; ++i) {
                lo[i] = any ? std::min(lo[i], v[i]) : v[i];
                hi[i] = any ? std::max(hi[i], v[i]) : v[i];
            }
            any = true;
        }
    const auto apply = [&](QValue3DAxis* X, QValue3DAxis* Y, QValue3DAxis* Z) {
        QValue3DAxis* axes[3] = {X, Y, Z};
        for (int i = 0; i < 3; ++i) {
            // Without a finite point there is no range to round. setRange in the other branch ends
            // the automatic adjustment again.
            if (!any) {
                axes[i]->setAutoAdjustRange(true);
                continue;
            }
            const TAxisScale scale = RoundAxisScale(lo[i], hi[i]);
            axes[i]->setRange(static_cast<float>(scale.Min), static_cast<float>(scale.Max));
            axes[i]->setSegmentCount(scale.Segments);
            axes[i]->setSubSegmentCount(1);
            // The argument fills in the precision: 2 decimals make the format "%.2f".
            axes[i]->setLabelFormat(QStringLiteral("%.%1f").arg(scale.Decimals));
        }
    };
    if (FSurface != nullptr)
        apply(FSurface->axisX(), FSurface->axisY(), FSurface->axisZ());
    if (FScatter != nullptr)
        apply(FScatter->axisX(), FScatter->axisY(), FScatter->axisZ());
}

void TvbkChart3D::SetOpenGL(bool On, int AmbientLight)
{
    FOpenGL = On;
    FAmbientLight = std::clamp(AmbientLight, 0, 100);
    ApplyLight();
}

void TvbkChart3D::ApplyLight()
{
    for (QAbstract3DGraph* graph :
         {static_cast<QAbstract3DGraph*>(FSurface), static_cast<QAbstract3DGraph*>(FScatter)}) {
        if (graph == nullptr)
            continue;
        // The setting is a percentage, so 40 becomes 0.4. Otherwise the strength that StyleGraph
        // noted comes back, which is why StyleGraph must have run before.
        graph->activeTheme()->setAmbientLightStrength(FOpenGL ? FAmbientLight / 100.0f : FDefaultAmbient);
        graph->setShadowQuality(FOpenGL ? QAbstract3DGraph::ShadowQualityLow
                                        : QAbstract3DGraph::ShadowQualityNone);
    }
}

int TvbkChart3D::Zoom() const
{
    return static_cast<int>(View().Zoom);
}

void TvbkChart3D::SetZoom(int Value)
{
    // Starts from the current view, so that a rotation made with the mouse survives a change of
    // zoom.
    TView view = View();
    view.Zoom = static_cast<float>(std::max(10, Value));
    SetView(view);
}

TvbkChart3D::TView TvbkChart3D::View() const
{
    const QAbstract3DGraph* graph = FPointsMode ? static_cast<const QAbstract3DGraph*>(FScatter)
                                                : static_cast<const QAbstract3DGraph*>(FSurface);
    // The live camera is asked because the user can turn it with the mouse, which does not change
    // FView. FView answers only until the graph of the current mode exists.
    if (graph == nullptr)
        return FView;
    const Q3DCamera* camera = graph->scene()->activeCamera();
    return {camera->xRotation(), camera->yRotation(), camera->zoomLevel()};
}

void TvbkChart3D::SetView(const TView& Value)
{
    FView = Value;
    // The same lower limit as in SetZoom, for callers that set a whole view.
    FView.Zoom = std::max(10.0f, FView.Zoom);
    ApplyView();
}

void TvbkChart3D::ApplyView()
{
    for (QAbstract3DGraph* graph :
         {static_cast<QAbstract3DGraph*>(FSurface), static_cast<QAbstract3DGraph*>(FScatter)})
        if (graph != nullptr)
            graph->scene()->activeCamera()->setCameraPosition(FView.XRotation, FView.YRotation, FView.Zoom);
}

// ---------------------------------------------------------------------------
// Graphs

void TvbkChart3D::StyleGraph(QAbstract3DGraph& Graph)
{
    Q3DTheme* theme = Graph.activeTheme();
    // Without the light of "OpenGL" a surface in a dark colour still shows
    // its colour and its shading: more ambient light than the theme's.
    theme->setAmbientLightStrength(DefaultAmbientLight);
    theme->setLightStrength(DefaultLightStrength);
    // Read back from the theme for ApplyLight, which needs it when the light of "OpenGL" is
    // switched off.
    FDefaultAmbient = theme->ambientLightStrength();
    theme->setFont(AxisFont());
    // Grey walls, half transparent, before a white window.
    theme->setWindowColor(Qt::white);
    theme->setBackgroundColor(QColor(192, 192, 192, 128));
    theme->setLabelBackgroundEnabled(false);
    Graph.setSelectionMode(QAbstract3DGraph::SelectionNone);
    // Both horizontal axes of one length, whatever their ranges.
    Graph.setHorizontalAspectRatio(1.0);
    // The graph is a window of its own and receives the mouse events itself; without the filter a
    // double click would not reach OnDoubleClick.
    Graph.installEventFilter(this);
}

QWidget* TvbkChart3D::MakeContainer(QAbstract3DGraph& Graph, const char* Name)
{
    StyleGraph(Graph);
    // The container takes ownership of the graph and the stack owns the container, so the graphs
    // are freed with this widget and the destructor deletes none.
    QWidget* container = QWidget::createWindowContainer(&Graph, FStack);
    container->setObjectName(Name);
    container->setMinimumSize(200, 150);
    FStack->addWidget(container);
    return container;
}

void TvbkChart3D::EnsureGraph()
{
    if (!OpenGLAvailable())
        return;
    // Each mode has its own graph, made once and then kept, so switching back and forth only
    // changes the page.
    const bool made = FPointsMode ? FScatter != nullptr : FSurface != nullptr;
    if (made)
        return;
    if (FPointsMode) {
        FScatter = new Q3DScatter;
        FScatterContainer = MakeContainer(*FScatter, "ScatterContainer");
    } else {
        FSurface = new Q3DSurface;
        FSurfaceContainer = MakeContainer(*FSurface, "SurfaceContainer");
    }
    // These calls come after MakeContainer because its StyleGraph sets the theme's light and
    // FDefaultAmbient, which ApplyLight then uses or overrides. The graph pointer is already set,
    // as the Apply methods and SyncSeries find the graph through it.
    ApplyAxisTitles();
    ApplyLight();
    ApplyView();
    for (auto& entry : FEntries)
        SyncSeries(*entry);
    ApplyAxisRanges();
    FStack->setCurrentWidget(FPointsMode ? FScatterContainer : FSurfaceContainer);
}

void TvbkChart3D::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    EnsureGraph();
}

bool TvbkChart3D::eventFilter(QObject* Watched, QEvent* Event)
{
    // Only double clicks on the two graphs are consumed, and only when a handler is set; otherwise
    // the event goes on to the graph.
    if (Event->type() == QEvent::MouseButtonDblClick && OnDoubleClick &&
        (Watched == FSurface || Watched == FScatter)) {
        OnDoubleClick();
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

QImage TvbkChart3D::RenderImage(const QSize& Size)
{
    // Makes an image possible before the widget was ever shown. Without OpenGL there is still no
    // graph, and the result is a null image.
    EnsureGraph();
    QAbstract3DGraph* graph =
        FPointsMode ? static_cast<QAbstract3DGraph*>(FScatter) : static_cast<QAbstract3DGraph*>(FSurface);
    if (graph == nullptr)
        return {};
    // An empty or invalid Size falls back to the graph's own size, and to 800 by 600 if that is
    // empty too.
    QSize size = Size.isValid() && !Size.isEmpty() ? Size : graph->size();
    if (size.isEmpty())
        size = QSize(800, 600);
    return graph->renderToImage(0, size);
}

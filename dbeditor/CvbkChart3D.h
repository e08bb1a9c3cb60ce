// One 3D performance chart of the database editor: a title, a surface graph
// (or, switched to points, a scatter graph) of Qt Data Visualization with
// one series per compressor, and a legend beside it whose check boxes show
// and hide the series. The series are kept by a key that stays with them
// when the graph replaces their objects. The graphs are made when the chart
// is first shown or drawn, and only where OpenGL is available; until then,
// or without OpenGL, the chart keeps its series and settings alone.
#pragma once

#include "CPerformanceSurfaces.h"
#include "Zav.Base.FontData.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAbstract3DGraph;
class QIcon;
class Q3DScatter;
class Q3DSurface;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QScatter3DSeries;
class QStackedWidget;
class QSurface3DSeries;

class TvbkChart3D : public QWidget {
    Q_OBJECT

public:
    // The camera: rotations in degrees, zoom in percent.
    struct TView {
        float XRotation = -45;
        float YRotation = 25;
        float Zoom = 100;
        bool operator==(const TView&) const = default;
    };

    TvbkChart3D(const QString& Title, const QString& XTitle, const QString& YTitle,
                QWidget* Parent = nullptr);
    ~TvbkChart3D() override;

    // Whether this display offers OpenGL (asked once).
    static bool OpenGLAvailable();
    // The small square of a series' colour in the legend.
    static QIcon ColorIcon(TColor Color);

    // A new series at the end of the legend, ticked; its key.
    std::int64_t AddSeries(const QString& Name, TColor Color, TSurfacePointSet Points);
    // Frees the series; false when the key is not (or no longer) here.
    bool RemoveSeries(std::int64_t Key);
    void Clear();
    int SeriesCount() const { return static_cast<int>(FEntries.size()); }
    std::vector<std::int64_t> SeriesKeys() const;
    bool HasSeries(std::int64_t Key) const { return Find(Key) != nullptr; }
    QString SeriesName(std::int64_t Key) const;
    TColor SeriesColor(std::int64_t Key) const;
    void SetSeriesColor(std::int64_t Key, TColor Color);
    bool SeriesVisible(std::int64_t Key) const;
    void SetSeriesVisible(std::int64_t Key, bool Visible);
    const TSurfacePointSet* SeriesPoints(std::int64_t Key) const;

    // Points: every series shown as its points in a scatter graph; back to
    // surfaces with the same data. The keys and colours stay.
    bool PointsMode() const { return FPointsMode; }
    void SetPointsMode(bool Value);
    // Transparency in percent and the wireframe of the surfaces; nothing
    // while the chart shows points.
    void ApplyLook(int Transparency, bool Wireframe);
    int Transparency() const { return FTransparency; }
    bool Wireframe() const { return FWireframe; }

    QString Title() const;
    void SetTitle(const QString& Value);
    QString XTitle() const { return FXTitle; }
    QString YTitle() const { return FYTitle; }
    QString DepthTitle() const { return FDepthTitle; }
    void SetAxisTitles(const QString& X, const QString& Y, const QString& Depth);
    void SetDepthTitle(const QString& Value) { SetAxisTitles(FXTitle, FYTitle, Value); }

    // "OpenGL": light of the given ambient strength (percent) and shadows;
    // off, the theme's own light without shadows.
    bool OpenGL() const { return FOpenGL; }
    int AmbientLight() const { return FAmbientLight; }
    void SetOpenGL(bool On, int AmbientLight);
    // The camera's zoom in percent, at least 10.
    int Zoom() const;
    void SetZoom(int Value);
    TView View() const;
    void SetView(const TView& Value);

    // The picture of the graph shown (made when needed); a null image
    // without OpenGL.
    QImage RenderImage(const QSize& Size);

    // nullptr until made.
    Q3DSurface* SurfaceGraph() const { return FSurface; }
    Q3DScatter* ScatterGraph() const { return FScatter; }
    QSurface3DSeries* SurfaceSeries(std::int64_t Key) const;
    QScatter3DSeries* ScatterSeries(std::int64_t Key) const;
    // The window containers of the two graphs (nullptr until made).
    QWidget* SurfaceContainer() const { return FSurfaceContainer; }
    QWidget* ScatterContainer() const { return FScatterContainer; }

    QLabel* TitleLabel;
    QListWidget* Legend;

    // The range of an axis over values Lo .. Hi: whole round steps (1, 2,
    // 2.5 or 5 times a power of ten) and the decimals their labels need.
    struct TAxisScale {
        double Min = 0;
        double Max = 1;
        double Step = 1;
        int Segments = 1;
        int Decimals = 0;
    };
    static TAxisScale RoundAxisScale(double Lo, double Hi);
    // A double click on the graph.
    std::function<void()> OnDoubleClick;

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TEntry {
        std::int64_t Key = 0;
        QString Name;
        TColor Color = 0;
        TSurfacePointSet Points;
        bool Visible = true;
        QSurface3DSeries* Surface = nullptr;
        QScatter3DSeries* Scatter = nullptr;
        QListWidgetItem* Item = nullptr;
    };
    TEntry* Find(std::int64_t Key) const;
    // The graph of the current mode, made when OpenGL is there.
    void EnsureGraph();
    // Graph styled, in a container of the stack with that object name.
    QWidget* MakeContainer(QAbstract3DGraph& Graph, const char* Name);
    void StyleGraph(QAbstract3DGraph& Graph);
    void ApplyLight();
    void ApplyView();
    void ApplyAxisTitles();
    // Every axis over the series' points in whole round steps.
    void ApplyAxisRanges();
    // The series objects of the entry for the current mode (the other
    // kind's are freed).
    void SyncSeries(TEntry& Entry);
    void StyleSeries(TEntry& Entry);
    void FreeSeries(TEntry& Entry);
    void LegendItemChanged(QListWidgetItem* Item);

    std::vector<std::unique_ptr<TEntry>> FEntries;
    std::int64_t FNextKey = 1;
    QStackedWidget* FStack;
    QLabel* FNoOpenGL;
    Q3DSurface* FSurface = nullptr;
    Q3DScatter* FScatter = nullptr;
    QWidget* FSurfaceContainer = nullptr;
    QWidget* FScatterContainer = nullptr;
    QString FXTitle, FYTitle, FDepthTitle;
    bool FPointsMode = false;
    int FTransparency = 0;
    bool FWireframe = true;
    bool FOpenGL = false;
    int FAmbientLight = 80;
    float FDefaultAmbient = 0.25f;
    TView FView;
    int FUpdatingLegend = 0;
};

/*
 * Hosts the compressor grid of one pack as a tab page and passes the dialog's calls on to it. The
 * page starts empty: CreateControls builds the panel and the TPackFrame, and until then the
 * forwarding methods throw std::logic_error through the Frame helper. The caption is independent
 * of this and can be set at any time. Panel and frame are Qt children of the page and go with it.
 */
#include "CPackCompsSheet.h"

#include "CPackFrame.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

TPackCompsSheet::TPackCompsSheet(QWidget* AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("PackCompsSheet"));
}

// Stores the caption and writes it on the tab of the nearest enclosing QTabWidget. Without such a
// parent only FCaption changes, and a later insertion into a tab widget does not apply it by
// itself.
void TPackCompsSheet::SetCaption(const QString& Value)
{
    FCaption = Value;
    // The tab widget holds its pages in a stack inside it.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            const int index = tabs->indexOf(this);
            // indexOf gives -1 if the sheet lies deeper inside a page instead of being the page;
            // no tab is renamed then.
            if (index >= 0)
                tabs->setTabText(index, Value);
            break;
        }
}

void TPackCompsSheet::CreateControls(const std::string& PackStr)
{
    // A second call is ignored as a whole, including a different PackStr.
    if (FPackPanel)
        return;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FPackPanel = new QWidget(this);
    FPackPanel->setObjectName(QStringLiteral("PackPanel"));
    layout->addWidget(FPackPanel);
    auto* inner = new QVBoxLayout(FPackPanel);
    inner->setContentsMargins(0, 0, 0, 0);
    FPackFrame = new TPackFrame(FPackPanel);
    inner->addWidget(FPackFrame);
    FPackFrame->SetPackStr(PackStr);
}

namespace {

// Turns a call made too early into an exception instead of a null dereference; every forwarding
// method below goes through it.
TPackFrame& Frame(TPackFrame* F)
{
    if (!F)
        throw std::logic_error("The pack page has no controls yet");
    return *F;
}

}  // namespace

void TPackCompsSheet::AddCompressor(const TvbkCompressorModel& AModel)
{
    Frame(FPackFrame).AddCompressorCopy(AModel);
}

void TPackCompsSheet::AddSelectedCompressor()
{
    Frame(FPackFrame).AddSelectedCompressor();
}

int TPackCompsSheet::CompressorCount() const
{
    return Frame(FPackFrame).CompressorCount();
}

void TPackCompsSheet::GetSettings(TvbkCompressorModel& AModel, int Row) const
{
    Frame(FPackFrame).GetSettings(AModel, Row);
}

void TPackCompsSheet::SetSettings(const TvbkCompressorModel& AModel, int Row)
{
    Frame(FPackFrame).SetSettings(AModel, Row);
}

void TPackCompsSheet::UpdateDesignCond(const TTestCondition& DesignCond)
{
    Frame(FPackFrame).UpdateDesignCond(DesignCond);
}

void TPackCompsSheet::Renumber()
{
    Frame(FPackFrame).Renumber();
}

// Row counts from 1, as row 0 of the grid holds the headers; a row outside the grid gives null.
TvbkCompressorModel* TPackCompsSheet::GetCompressorModel(int Row) const
{
    return Frame(FPackFrame).GetCompressorModel(Row);
}

void TPackCompsSheet::SetCompressorModel(int Row, TvbkCompressorModel* Value)
{
    Frame(FPackFrame).SetCompressorModel(Row, Value);
}

QTreeWidget* TPackCompsSheet::TVComps() const
{
    return Frame(FPackFrame).TVComps();
}

void TPackCompsSheet::SetTVComps(QTreeWidget* Value)
{
    Frame(FPackFrame).SetTVComps(Value);
}

int TPackCompsSheet::PackID() const
{
    return Frame(FPackFrame).PackID();
}

void TPackCompsSheet::SetPackID(int Value)
{
    Frame(FPackFrame).SetPackID(Value);
}

bool TPackCompsSheet::Modified() const
{
    return Frame(FPackFrame).Modified();
}

void TPackCompsSheet::SetModified(bool Value)
{
    Frame(FPackFrame).SetModified(Value);
}

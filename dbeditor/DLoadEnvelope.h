// "Load envelope": the envelopes of the editor's store by name, the
// selected one drawn as a closed polygon, with the plot coordinates under
// the mouse below. The list is read anew from the store on every show, so
// envelopes saved in between appear; a missing or damaged store lists what
// reads whole. Kept for the whole run.
#pragma once

#include "Zav.Compressor.Envelope.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class TvbkPlot;
class TvbkProductVersionHandler;

// Adds the envelope to the store under the name ("Save envelope"); a store
// that cannot be written stays as it was, and an error box names it.
bool SaveEnvelopeToStore(QWidget* Parent, const TvbkCompressorEnvelope& Envelope, const std::string& Name,
                         TvbkProductVersionHandler& Handler);

class TLoadEnvelopeDlg : public QDialog {
    Q_OBJECT

public:
    explicit TLoadEnvelopeDlg(TvbkProductVersionHandler& Handler, QWidget* Owner = nullptr);
    ~TLoadEnvelopeDlg() override;

    // Fills the list from the store.
    void LoadLBEnvelopes();
    // Copies the selected envelope into Envelope; nothing without a
    // selection.
    void GetEnvelope(TvbkCompressorEnvelope& Envelope) const;
    // The envelope of a list row; nullptr outside.
    const TvbkCompressorEnvelope* Envelope(int Row) const;

    QLabel* PanelEnvelopes;
    QListWidget* LBEnvelopes;
    TvbkPlot* Plot;
    QLabel* PanelX;
    QLabel* PanelY;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void DrawEnvelope(int Row);
    void PlotMouseMove(int X, int Y);

    TvbkProductVersionHandler& FHandler;
    std::vector<std::unique_ptr<TvbkCompressorEnvelope>> FEnvelopes;
};

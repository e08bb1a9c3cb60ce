// One page of the compressor selection dialog: a tab page that holds a
// panel with the compressor grid of one pack (TPackFrame) and gives the
// dialog a narrow interface to it. Main thread only.
#pragma once

#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.TestCondition.h"

#include <QWidget>

#include <string>

class QTreeWidget;
class TPackFrame;

class TPackCompsSheet : public QWidget {
    Q_OBJECT

public:
    explicit TPackCompsSheet(QWidget* AOwner = nullptr);

    // Creates the panel and the frame inside it and gives the frame the
    // word for a pack. Once, right after the sheet was placed.
    void CreateControls(const std::string& PackStr);

    // The caption on the page's tab.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);

    QWidget* PackPanel() const { return FPackPanel; }
    TPackFrame* PackFrame() const { return FPackFrame; }

    // Appends a copy of the model (with its installation settings).
    void AddCompressor(const TvbkCompressorModel& AModel);
    // The frame's add button.
    void AddSelectedCompressor();
    int CompressorCount() const;
    void GetSettings(TvbkCompressorModel& AModel, int Row) const;
    void SetSettings(const TvbkCompressorModel& AModel, int Row);
    void UpdateDesignCond(const TTestCondition& DesignCond);
    void Renumber();

    TvbkCompressorModel* GetCompressorModel(int Row) const;
    void SetCompressorModel(int Row, TvbkCompressorModel* Value);
    QTreeWidget* TVComps() const;
    void SetTVComps(QTreeWidget* Value);
    int PackID() const;
    void SetPackID(int Value);
    bool Modified() const;
    void SetModified(bool Value);

private:
    QString FCaption;
    QWidget* FPackPanel = nullptr;
    TPackFrame* FPackFrame = nullptr;
};

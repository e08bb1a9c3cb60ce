// The compressors of one pack as an editable grid: one row per installed
// compressor with its installation settings (built-in capacity control, an
// external speed drive with its frequencies, loss and efficiency
// correction, the off-cycle power), buttons to add the compressor selected
// in the compressor tree, delete and reorder rows, and the pack's capacity
// at the design condition. Each row holds its own compressor model; the
// frame owns every model it created until it is freed. Main thread only.
#pragma once

#include "UvbkControlEvents.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.TestCondition.h"

#include <QPointer>
#include <QTreeWidget>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class TvbkItemGrid;

class TPackFrame : public QWidget {
    Q_OBJECT

public:
    explicit TPackFrame(QWidget* AOwner = nullptr);
    ~TPackFrame() override;

    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    int PackID() const { return FPackID; }
    void SetPackID(int Value) { FPackID = Value; }
    // The tree whose selected compressor the add button takes (not owned).
    QTreeWidget* TVComps() const { return FTVComps; }
    void SetTVComps(QTreeWidget* Value) { FTVComps = Value; }
    // The word for a pack in the caption and the messages.
    const std::string& PackStr() const { return FPackStr; }
    void SetPackStr(const std::string& Value);
    const TTestCondition& DesignCondition() const { return FDesignCondition; }

    // The model attached to a row, nullptr for none.
    TvbkCompressorModel* GetCompressorModel(int Row) const;
    void SetCompressorModel(int Row, TvbkCompressorModel* Value);

    // The row the next compressor fills: the row count when the first data
    // row holds a compressor, else 1. The compressor count is GridRow() - 1.
    int GridRow() const;
    int CompressorCount() const { return GridRow() - 1; }

    // A new model owned by the frame.
    TvbkCompressorModel* AddCompressor();
    // Appends a copy of the model with its settings.
    void AddCompressorCopy(const TvbkCompressorModel& AModel);
    // The add button: the compressor selected in the tree, unless it does
    // not fit the compressors already in the grid.
    void AddSelectedCompressor();
    void DeleteSelected();
    void MoveUp();
    void MoveDown();

    // Columns 2 to 8 of a row into the model (the power from the display
    // unit to W), and back.
    void GetSettings(TvbkCompressorModel& AModel, int Row) const;
    void SetSettings(const TvbkCompressorModel& AModel, int Row);

    void UpdateDesignCond(const TTestCondition& DesignCond);
    // Row numbers, the models' settings from the grid and the capacity line.
    void Renumber();
    // Column widths from the headers, the combo items and the names.
    void ResizeGrid();
    // Header texts (each time the frame becomes visible) and sizes.
    void UpdateGrid();

    // The capacity summed by the last Renumber, W.
    double SumQe() const { return FSumQe; }
    double SumQc() const { return FSumQc; }

    QLabel* LblHeader;
    TvbkItemGrid* CompressorGrid;
    QPushButton* AddCompBtn;
    QPushButton* DeleteCompBtn;
    QPushButton* UpCompBtn;
    QPushButton* DownCompBtn;
    QLabel* LblCapacity;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void CompressorGridCanEdit(int ACol, int ARow, bool& CanEdit);
    void CompressorGridCheckBoxClick(int ACol, int ARow, bool Checked);
    void CompressorGridFloatChanged();
    // Moves the attached models with the rows the grid moved.
    void SwapModels(int A, int B);

    std::vector<std::unique_ptr<TvbkCompressorModel>> FModels;
    bool FModified = false;
    int FPackID = 0;
    QPointer<QTreeWidget> FTVComps;
    TTestCondition FDesignCondition;
    std::string FPackStr;
    double FSumQe = 0;
    double FSumQc = 0;
};

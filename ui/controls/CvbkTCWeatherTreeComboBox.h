// The weather-location picker: a tree combo box bound to the weather data
// holder. The holder builds the tree of countries and their locations, the
// picker shows a copy of it, tells the holder every change of its
// selection (the holder takes the location as the current one) and lets
// only locations be accepted. Node texts are shown as the archive gives
// them, untranslated.
#pragma once

#include "CvbkTCTreeComboBox.h"

class TvbkTreeNode;
class TvbkWeatherDataHolder;

class TvbkTCWeatherTreeComboBox : public TvbkTCCustomTreeComboBox {
    Q_OBJECT

public:
    explicit TvbkTCWeatherTreeComboBox(QWidget* Parent = nullptr);

    TvbkWeatherDataHolder* DataHolder() const { return FDataHolder; }
    // Binds the holder (not owned): it fills its tree, which the popup tree
    // takes over, every node collapsed. None leaves the picker empty.
    void SetDataHolder(TvbkWeatherDataHolder* AHolder);

    // Without a holder never; else while the holder's selection is a
    // location, unless OnCanSelectNode says otherwise.
    bool CanSelectNode(TTreeNode* Node) override;

    // Shows the holder's selection (a location chosen in code) in the
    // picker, without telling the holder again.
    void ShowHolderSelection();

    // The holder's node a popup node stands for; none when the holder's
    // tree has been rebuilt since.
    TvbkTreeNode* HolderNode(const TTreeNode* Node) const;

    // Raised after the holder took a changed selection of the popup tree.
    TTVChangedEvent OnTreeChange;

private:
    void TreeChange(QObject* Sender, TTreeNode* Node);
    void MirrorNode(const TvbkTreeNode& Source, TTreeNode* Parent);
    TTreeNode* PopupNodeOf(const TvbkTreeNode* Node) const;

    TvbkWeatherDataHolder* FDataHolder = nullptr;
    bool FFollowingHolder = false;
};

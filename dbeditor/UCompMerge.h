// The merge of imported compressor files into the open database: the
// imported files are loaded into a candidate database of their own, every
// compressor that the open database lacks (new) or holds in another version
// (changed) becomes a candidate, and the chosen candidates are merged. A
// merge never removes a compressor: a changed one takes the imported
// fields in its place and keeps its former name as an alias, a new one is
// appended under its manufacturer. Plain C++, no widgets.
#pragma once

#include "Zav.Compressor.Polynomial.h"

#include <memory>
#include <string>
#include <vector>

enum TMergeResult { mrNew, mrDifferent };

class TCompMerge {
public:
    TMergeResult MergeResult = mrNew;
    TPolyCompareResults CompareDetails;
    // The imported record (owned by the candidate database).
    TvbkCompressorPolynomial* FromComp = nullptr;
    // The record of the open database it replaces; for a new one the record
    // appended by the merge.
    TvbkCompressorPolynomial* ToComp = nullptr;
    int ListIdx = -1;
    bool DoMerge = false;

    // Merges this candidate into Target when DoMerge is set. The merged
    // record is a user compressor (saved in the user database, so that a
    // newer master database of the installation never replaces it).
    void MergeComps(TvbkManufacturerList& Target);
};

class TCompMergeList {
public:
    explicit TCompMergeList(TvbkManufacturerList& OrgList);
    ~TCompMergeList();
    TCompMergeList(const TCompMergeList&) = delete;
    TCompMergeList& operator=(const TCompMergeList&) = delete;

    // Loads the files (the first with LoadFromFile, the others added with
    // the existing-compressor check) and builds the candidates. Gives the
    // files that could not be loaded (missing, unreadable or damaged).
    std::vector<std::string> LoadFilesToMerge(const std::vector<std::string>& FileNames);
    // What the last LoadFilesToMerge refused, one text each: every row of
    // a manufacturer data file the import rejected ("<file>: Line <n>:
    // <reason>") and every file whose reader raised ("<file>: <reason>").
    const std::vector<std::string>& RejectedRows() const { return FRejectedRows; }

    // Merges the chosen candidates in list order and empties the candidate
    // database. A chosen candidate whose record an earlier candidate of this
    // merge replaced already is left unmerged; their texts are returned.
    std::vector<std::string> PerformMerge();

    void Add(std::unique_ptr<TCompMerge> Merge);
    TCompMerge& Items(int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }
    int Count() const { return static_cast<int>(FItems.size()); }

    TvbkManufacturerList& FromList() { return *FFromList; }

private:
    void FindMerges();

    std::vector<std::unique_ptr<TCompMerge>> FItems;
    std::unique_ptr<TvbkManufacturerList> FFromList;
    TvbkManufacturerList& FOrgList;
    std::vector<std::string> FRejectedRows;
};

// The list text of a candidate: "<manufacturer>.<category> <ID>. New
// compressor" or "... Exists in database. Differences: <labels>".
std::string MergeItemText(const TCompMerge& Merge);
// The labels of the compared aspects, in the order the list text names them.
std::string CompareDetailsText(const TCompMerge& Merge);

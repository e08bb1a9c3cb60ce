/*
 * Finds out which imported compressors are new or changed against the open database and merges the
 * chosen ones into it. LoadFilesToMerge fills the candidate database FFromList, and FindMerges
 * then looks up each of its records in FOrgList and creates a TCompMerge for those that are
 * missing or differ. The caller sets DoMerge on the wanted candidates and calls PerformMerge.
 * Candidates hold plain pointers into both databases, so FromComp is usable only until
 * PerformMerge empties FFromList, and the list texts have to be fetched before that.
 */
#include "UCompMerge.h"

#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Base.StringUtils.h"
#include "Zav.Platform.GnuGettext.h"

#include <algorithm>

namespace {

std::string T(const char* Text)
{
    return vbkGetText(Text);
}

// Folds ASCII letters only, which decides what counts as the same alias in MergeComps.
std::string Lower(std::string S)
{
    for (char& c : S)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return S;
}

std::string General(double Value)
{
    return vbkFormatGeneral(Value, vbkUserFormatSettings().DecimalSeparator);
}

}  // namespace

// ---------------------------------------------------------------------------

void TCompMerge::MergeComps(TvbkManufacturerList& Target)
{
    // FromComp is null once PerformMerge has emptied the candidate database; there is nothing left
    // to copy then.
    if (!DoMerge || FromComp == nullptr)
        return;
    Target.AddToRefrigList(FromComp->RNumber());
    if (MergeResult == mrDifferent && ToComp != nullptr) {
        // Collected before Assign overwrites ToComp, because its former name would be lost
        // afterwards.
        std::vector<std::string> aliases = ToComp->NameAliases().Lines();
        aliases.push_back(ToComp->Name());
        for (const std::string& alias : FromComp->NameAliases().Lines())
            aliases.push_back(alias);
        // The record's own new name must not stay among its aliases, whichever side it came from.
        const std::string newName = Lower(FromComp->Name());
        aliases.erase(std::remove_if(aliases.begin(), aliases.end(),
                                     [&](const std::string& A) { return Lower(A) == newName; }),
                      aliases.end());
        // unique removes only neighbours, so the sort has to use the same lower-case key. Being
        // stable, it also lets the existing spelling win: from X, AB1 (existing) and ab1
        // (imported) it makes AB1, ab1, X, and unique leaves AB1, X.
        std::stable_sort(aliases.begin(), aliases.end(),
                         [](const std::string& A, const std::string& B) { return Lower(A) < Lower(B); });
        aliases.erase(std::unique(aliases.begin(), aliases.end(),
                                  [](const std::string& A, const std::string& B) { return Lower(A) == Lower(B); }),
                      aliases.end());
        // Overwriting the record in place keeps its address and its position in the list, so other
        // pointers to it stay valid.
        ToComp->Assign(*FromComp);
        ToComp->NameAliases().Lines() = aliases;
        // Set after Assign, so that nothing copied from the imported record can undo it.
        ToComp->SetUserComp(true);
        return;
    }
    // The original belongs to the candidate database, which PerformMerge clears, so the target
    // gets a copy of its own.
    auto copy = std::make_unique<TvbkCompressorPolynomial>();
    copy->Assign(*FromComp);
    copy->SetUserComp(true);
    // Taken before the unique_ptr is moved away; the move leaves the object itself at the same
    // address.
    ToComp = copy.get();
    const int index = Target.IndexOf(FromComp->Manufacturer());
    if (index < 0) {
        auto* list = new TvbkCompressorPolynomialList();
        list->Add(std::move(copy));
        // Ownership is switched on just for AddObject and then put back, so the database keeps the
        // setting its user chose.
        const bool owns = Target.OwnsCompressors();
        Target.SetOwnsCompressors(true);
        Target.AddObject(FromComp->Manufacturer(), list);
        Target.SetOwnsCompressors(owns);
    } else {
        Target.GetCompressors(index)->Add(std::move(copy));
    }
    ListIdx = index;
}

// ---------------------------------------------------------------------------

TCompMergeList::TCompMergeList(TvbkManufacturerList& OrgList)
    : FFromList(std::make_unique<TvbkManufacturerList>()), FOrgList(OrgList)
{
}

TCompMergeList::~TCompMergeList() = default;

void TCompMergeList::Add(std::unique_ptr<TCompMerge> Merge)
{
    FItems.push_back(std::move(Merge));
}

std::vector<std::string> TCompMergeList::LoadFilesToMerge(const std::vector<std::string>& FileNames)
{
    std::vector<std::string> failed;
    FRejectedRows.clear();
    if (FileNames.empty())
        return failed;
    // Stays true until a file has loaded. If a fails in the list a, b, c, then b is read with
    // LoadFromFile and only c is added to it.
    bool first = true;
    for (const std::string& file : FileNames) {
        bool loaded = false;
        try {
            if (first)
                loaded = FFromList->LoadFromFile(file);
            else
                loaded = FFromList->AddFromFile(file, {}, {}, true);
            // Gathered whatever loaded says: a file can load and still have had single rows
            // refused, so it may appear here without being in the failed list.
            for (const std::string& row : FFromList->ImportMessages())
                FRejectedRows.push_back(file + ": " + row);
        } catch (const std::exception& e) {
            // One raising reader does not stop the import: the file is noted as failed and the
            // loop goes on with the next.
            FRejectedRows.push_back(file + ": " + e.what());
            loaded = false;
        }
        if (!loaded)
            failed.push_back(file);
        else
            first = false;
    }
    // Runs after the last file, so the pointers the candidates keep are taken when no further load
    // can change FFromList.
    FindMerges();
    return failed;
}

void TCompMergeList::FindMerges()
{
    for (int m = 0; m < FFromList->Count(); ++m) {
        TvbkCompressorPolynomialList* list = FFromList->GetCompressors(m);
        if (list == nullptr)
            continue;
        for (int c = 0; c < list->Count(); ++c) {
            TvbkCompressorPolynomial* comp = list->GetItem(c);
            std::string id = comp->IDName();
            RemoveBlanks(id);
            int listIdx = -1;
            int compIdx = -1;
            TvbkCompressorPolynomial* found = FOrgList.FindCompPolyID((*FFromList)[m], id, true, listIdx, compIdx);
            // Which part of the database a record is saved in is no
            // difference of its data: every merged record becomes a user
            // compressor.
            if (found != nullptr)
                comp->SetUserComp(found->UserComp());
            // A record found and exactly the same falls through both branches and gives no
            // candidate.
            if (found == nullptr) {
                auto merge = std::make_unique<TCompMerge>();
                merge->MergeResult = mrNew;
                merge->FromComp = comp;
                merge->ListIdx = listIdx;
                Add(std::move(merge));
            } else if (!found->ExactlySameCompressor(*comp)) {
                auto merge = std::make_unique<TCompMerge>();
                merge->MergeResult = mrDifferent;
                merge->FromComp = comp;
                merge->ToComp = found;
                // Taken right after the comparison and held by value, since another imported
                // record may be compared with the same found record later.
                merge->CompareDetails = found->CompareDetails();
                merge->ListIdx = listIdx;
                Add(std::move(merge));
            }
        }
    }
}

std::vector<std::string> TCompMergeList::PerformMerge()
{
    std::vector<std::string> skipped;
    // Existing records already replaced in this run. If two files bring changed versions of the
    // same compressor and both are chosen, the first is merged and the second is skipped, as it
    // would overwrite the first. If only the second is chosen, it is merged normally.
    std::vector<const TvbkCompressorPolynomial*> replaced;
    for (const std::unique_ptr<TCompMerge>& merge : FItems) {
        if (!merge->DoMerge)
            continue;
        if (merge->MergeResult == mrDifferent) {
            if (std::find(replaced.begin(), replaced.end(), merge->ToComp) != replaced.end()) {
                // The text is built here because it needs FromComp, which is reset below.
                skipped.push_back(MergeItemText(*merge));
                continue;
            }
            replaced.push_back(merge->ToComp);
        }
        merge->MergeComps(FOrgList);
    }
    // The imported records go; what was merged lives on as copies.
    for (const std::unique_ptr<TCompMerge>& merge : FItems)
        merge->FromComp = nullptr;
    // Cleared only after the FromComp pointers are reset, so that no candidate is left pointing to
    // a destroyed record.
    FFromList->Clear();
    return skipped;
}

// ---------------------------------------------------------------------------

std::string CompareDetailsText(const TCompMerge& Merge)
{
    const TPolyCompareResults& d = Merge.CompareDetails;
    std::vector<std::string> labels;
    const auto add = [&](TPolyCompareResult Member, const std::string& Label) {
        if (d.Contains(Member))
            labels.push_back(Label);
    };
    const TvbkCompressorPolynomial* oldComp = Merge.ToComp;
    const TvbkCompressorPolynomial* newComp = Merge.FromComp;
    add(pcrElementError, T("Element error"));
    add(pcrQeElement, T("Qe polynomial"));
    add(pcrmElement, T("m_dot polynomial"));
    add(pcrWElement, T("W polynomial"));
    add(pcrQcElement, T("Qc polynomial"));
    add(pcrIElement, T("I polynomial"));
    add(pcrEnvelope, T("Envelope"));
    add(pcrCapacities, T("Capacities"));
    // Displacement and speed show both values, 1 for the existing record and 2 for the imported
    // one, as in "Speed 1:1450 2:2900". Without both records the label is left out altogether.
    if (d.Contains(pcrDispCat) && oldComp && newComp)
        labels.push_back(T("Displacement") + " 1:" + General(oldComp->V_disp_cat() * 3600) + " 2:" +
                         General(newComp->V_disp_cat() * 3600));
    if (d.Contains(pcrSpeed) && oldComp && newComp)
        labels.push_back(T("Speed") + " 1:" + General(oldComp->Speed()) + " 2:" + General(newComp->Speed()));
    add(pcrCapSteps, T("Num capacity steps"));
    add(pcrTestCond, T("Test condition"));
    add(pcrRefrigerant, T("Refrigerant"));
    add(pcrFrequency, T("Frequency"));
    add(pcrQFactor, T("Q factor"));
    add(pcrVoltage, T("Voltage"));
    add(pcrPhases, T("Phases"));
    add(pcrQFacDefined, T("Q factor"));
    add(pcrCompressorType, T("Compressor type"));
    add(pcrMotorConfiguration, T("Motor configuration"));
    add(pcrAsercomCertified, T("Asercom Certified"));
    add(pcrFirstStepCap, T("First step capacity"));
    add(pcrContinuousStep, T("Capacity control method"));
    add(pcrUserComp, T("New compressor is user compressor"));
    add(pcrMasterComp, T("New compressor is master compressor"));
    add(pcrReference, T("Reference"));
    std::string text;
    for (const std::string& label : labels)
        text += (text.empty() ? "" : ", ") + label;
    return text;
}

// Gives an empty text once FromComp is reset. An empty category takes its blank with it:
// manufacturer M and ID X1 give "M.X1".
std::string MergeItemText(const TCompMerge& Merge)
{
    if (Merge.FromComp == nullptr)
        return {};
    const TvbkCompressorPolynomial& comp = *Merge.FromComp;
    const std::string category = comp.Category();
    std::string text = comp.Manufacturer() + "." + (category.empty() ? "" : category + " ") + comp.IDName();
    if (Merge.MergeResult == mrNew)
        return text + ". " + T("New compressor");
    return text + ". " + T("Exists in database. Differences") + ": " + CompareDetailsText(Merge);
}

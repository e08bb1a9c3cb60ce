// The main window's systems, the checks before a calculation, the copying
// of the inputs into the project, the run schedule and the tab reactions.
#include "MQuelvor.h"

#include "CvbkInputWarnings.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "CvbkOpenSaveHandler.h"
#include "CvbkPageControl.h"
#include "CvbkProjectInputChecks.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkReportPlot.h"
#include "FRatingPoints.h"
#include "FvbkPlotResultsChart.h"
#include "CvbkTCWeatherTreeComboBox.h"
#include "DLanguage.h"
#include "DShowInputWarnings.h"
#include "FSystem.h"
#include "UvbkSystemSideFrames.h"
#include "UvbkEventBoundary.h"
#include "UvbkGnuGettext.h"
#include "UvbkPlatformBalloonHint.h"
#include "UvbkTranslate.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.Units.BasicUnits.h"
#include "Zav.Platform.VersionResource.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

// Keeps the systems of the project and their tabs in step, and checks and collects the inputs
// before a calculation. The project owns each TvbkPackSystem; a TSystemTabSheet points to one and
// holds the frame that edits it, so a system is added before its page and removed after it.
// ReferenceSystemChanged keeps one system as the reference and hands its loads to the other pages.
// GetValues moves the edits into the project, and the checks that follow read the project's
// systems. Warnings are gathered in FInputWarnings, which each check clears before it fills it.
constexpr const char* kSystemTypeNames[SystemTypeCount] = {
    "One stage",
    "One stage transcritical",
    "Two one stage",
    "Two one stage, common cond.",
    "Two stage transcritical",
    "Two stage cascade",
    "Two stage cascade, transcritical",
    "Two stage cascade, CO2",
    "Two stage open intercooler",
    "Two stage closed intercooler",
    "Two stage liquid injection",
    "Two one stage, internal subcooling",
    "Two one stage, internal subcooling, common cond.",
    "One stage heat pump",
    "One stage transcritical, parallel compression",
    "Two stage transcritical, parallel compression",
    "One stage transcritical, ejector",
    "Two stage cascade heat pump",
    "Two stage transcritical, ejector",
    "Two stage transcritical, ejector, parallel compression",
    "One stage transcritical heat pump",
    "One stage transcritical, ejector, parallel compression",
    "Boiler system",
    "Two stage transcritical, open intercooler",
    "Two stage transcritical, open intercooler, parallel compression",
    "",
    "",
    "",
    "",
};

// The ten colours of the system tabs, 0x00BBGGRR.
constexpr TColor kTabColors[10] = {0x00F2D9C6, 0x00C6E8D2, 0x00C6D9F2, 0x00E8C6E8, 0x00C6F2F2,
                                   0x00D2C6E8, 0x00E8E8C6, 0x00C6C6F2, 0x00DDDDDD, 0x00C6F2DD};

QColor ToQColor(TColor C)
{
    // Red is the lowest byte, the reverse of the usual RRGGBB. 0x00F2D9C6 gives red 0xC6 = 198,
    // green 0xD9 = 217 and blue 0xF2 = 242.
    return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
}

QIcon TabIcon(int Index)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(ToQColor(TabColor(Index)));
    QPainter p(&pixmap);
    p.setPen(QColor(90, 90, 90));
    // Qt draws the right and bottom edges at x + width and y + height, so 13 puts the frame on the
    // last pixels of the 14 by 14 picture.
    p.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

// The types whose two packs share one refrigerant circuit.
bool SharedRefrigerantType(int Type)
{
    // The range is tested before the cast, so a number that is no system type gives false and does
    // not reach the set.
    return Type >= 0 && Type < SystemTypeCount &&
           SharedRefrigerantSystemTypes.Contains(static_cast<TvbkSystemType>(Type));
}

bool SameTextAscii(const std::string& A, const std::string& B)
{
    // Only the case is ignored, so "R404a" equals "R404A" while a space more or less makes a
    // difference. Qt's comparison folds letters beyond ASCII too.
    return QString::fromStdString(A).compare(QString::fromStdString(B), Qt::CaseInsensitive) == 0;
}

// "hh:nn" of a time stamp's time of day; a stamp never set gives 00:00.
QString FormatScheduleTime(const TTimeStamp& Stamp)
{
    int ms = Stamp.Time;
    if (ms < 0 || ms >= 24 * 3600 * 1000)
        ms = 0;
    // Time counts milliseconds since midnight. 81000000 / 60000 = 1350 minutes, which gives 1350 /
    // 60 = 22 and 1350 % 60 = 30, shown as "22:30". Seconds are cut off, not rounded.
    const int minutes = ms / 60000;
    return QString("%1:%2").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0'));
}

// "h:nn" or "hh:nn" (also "h" or "hh:nn:ss"), 0:00 to 23:59.
bool ParseScheduleTime(const QString& Text, TTimeStamp& Stamp)
{
    // An empty text still splits into one empty part, which the length test in the loop refuses.
    const QStringList parts = Text.trimmed().split(':');
    if (parts.isEmpty() || parts.size() > 3)
        return false;
    // Parts that are not given count as zero, so "7" means 7:00:00.
    int values[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const QString part = parts[i].trimmed();
        if (part.isEmpty() || part.size() > 2)
            return false;
        values[i] = part.toInt(&ok);
        // A part such as "-5" is short enough and converts well, so the sign needs its own test.
        if (!ok || values[i] < 0)
            return false;
    }
    if (values[0] > 23 || values[1] > 59 || values[2] > 59)
        return false;
    // "7:30" gives (7 * 60 + 30) * 60 + 0 = 27000 seconds, so 27000000 ms. Stamp is written only
    // here: a refused text leaves it untouched, and its date part stays in either case.
    Stamp.Time = ((values[0] * 60 + values[1]) * 60 + values[2]) * 1000;
    return true;
}

}  // namespace

std::string GetSystemTypeName(int SystemType)
{
    // The table is indexed by the type's number, so its order must follow the enumeration. The
    // empty entries at its end hold places for types without a name, and callers get an empty
    // string for them as for a number out of range.
    if (SystemType < 0 || SystemType >= SystemTypeCount || kSystemTypeNames[SystemType][0] == '\0')
        return std::string();
    std::string name = vbkTranslate(kSystemTypeNames[SystemType]).toStdString();
    if (SystemType == stTwoStageTransEjectorParallel || SystemType == stOneStageTransEjectorParallel)
        name += " (" + vbkTranslate("beta").toStdString() + ")";
    return name;
}

bool IsHeatingSystemType(int SystemType)
{
    // Takes a plain number, so a value out of range counts as not heating instead of being cast to
    // a type that does not exist.
    return SystemType >= 0 && SystemType < SystemTypeCount &&
           HeatingSystemTypes.Contains(static_cast<TvbkSystemType>(SystemType));
}

bool IsSupportedSystem(const TvbkPackSystem& System)
{
    // The type's number decides: whatever stands above the limit in the enumeration counts as not
    // calculated, so the place of a new type there matters.
    return static_cast<int>(System.SystemType()) <= HighestSupportedSystemType;
}

TColor TabColor(int Index)
{
    // C++ keeps the sign in a remainder, so ten is added before the second one: -1 gives (-1 + 10)
    // % 10 = 9, and 12 gives 2.
    return kTabColors[((Index % 10) + 10) % 10];
}

bool TFQuelvor::InputQuery(const QString& Caption, const QString& Prompt, QString& Value)
{
    // A handler set in FInputQuery takes the place of the dialog and its answer is returned as it
    // is.
    if (FInputQuery)
        return FInputQuery(Caption, Prompt, Value);
    bool ok = false;
    const QString text = QInputDialog::getText(this, Caption, Prompt, QLineEdit::Normal, Value, &ok);
    // A cancelled dialog leaves Value as the caller passed it in.
    if (ok)
        Value = text;
    return ok;
}

int TFQuelvor::NextTabColor()
{
    const int color = FTabColor;
    // Runs round the ten colours and does not look at which are in use, so two tabs can share one
    // after a deletion or with more than ten systems.
    FTabColor = (FTabColor + 1) % 10;
    return color;
}

QTabWidget* TFQuelvor::AsTabs(TvbkPageControl* Control)
{
    // The conversion to the base class needs the full definition of the page control. Callers that
    // do not include its header themselves, such as ReportSources, can work with the plain Qt
    // class.
    return Control;
}

QWidget* TFQuelvor::Sheet(TvbkTabSheet* Page)
{
    return Page;
}

TSystemTabSheet* TFQuelvor::SystemPage(int Index) const
{
    // Gives null for an index out of range and for a tab that is not a system page; many loops
    // here use the result untested and count on PCSystems holding system pages only.
    return qobject_cast<TSystemTabSheet*>(PCSystems->widget(Index));
}

TvbkPackSystem* TFQuelvor::GetActiveSystem() const
{
    // Without a tab there is no current widget, and the cast of null gives null again.
    auto* page = qobject_cast<TSystemTabSheet*>(PCSystems->currentWidget());
    return page ? page->System : nullptr;
}

TSystemTabSheet* TFQuelvor::GetReferencePage() const
{
    // Searches the tabs, while GetReferenceSystem searches the project. The two can differ while a
    // system is in the project but has no page yet.
    for (int i = 0; i < PCSystems->count(); ++i)
        if (SystemPage(i) && SystemPage(i)->System->ReferenceSystem())
            return SystemPage(i);
    return nullptr;
}

TvbkPackSystem* TFQuelvor::GetReferenceSystem() const
{
    if (!FProject)
        return nullptr;
    for (int i = 0; i < FProject->Systems().Count(); ++i)
        if (FProject->Systems().Items(i).ReferenceSystem())
            return &FProject->Systems().Items(i);
    return nullptr;
}

namespace {

QString TabCaption(const TvbkPackSystem& System)
{
    QString caption = QString::fromStdString(System.SystemName());
    // The mark is part of the tab's text only, not of the system's name, so the tabs have to be
    // retitled whenever the reference moves.
    if (System.ReferenceSystem())
        caption += " (" + vbkTranslate("reference") + ")";
    return caption;
}

}  // namespace

TSystemTabSheet* TFQuelvor::AddSystemPage(TvbkPackSystem& System)
{
    // The system must already be in the project. If it is the only one it becomes the reference
    // before its frame reads it, so the frame starts with the right state.
    if (FProject->Systems().Count() == 1)
        FProject->Systems().Items(0).SetReferenceSystem(true);
    auto* page = new TSystemTabSheet(PCSystems);
    page->setObjectName("TSSystem");
    page->System = &System;
    const int color = NextTabColor();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    TFrameSystem* frame = TFrameSystem::CreateVersion(page, *FProductVersionHandler);
    layout->addWidget(frame);
    frame->SetValues(System, FQeProfileStoreMT.get(), FQeProfileStoreLT.get(), FQeProfileStoreHP.get(),
                     FQcProfileStore.get());
    frame->OnReferenceSystemChanged = [this, page](QObject*) { ReferenceSystemChanged(page); };
    frame->OnSystemPageChanged = [this, frame](QObject*, int PageIndex) {
        // Keeps all systems on the same inner page, so that switching tabs compares like with
        // like. The frame that sent the event is left out, as it is there already.
        for (int i = 0; i < PCSystems->count(); ++i)
            if (SystemPage(i)->SysFrame != frame)
                SystemPage(i)->SysFrame->SetActivePage(PageIndex);
    };
    // A new type can change which loads a page takes over, so the present reference is spread over
    // all pages again. Without one the call does nothing.
    frame->OnSystemTypeChange = [this](QObject*) { ReferenceSystemChanged(GetReferencePage()); };
    // The frame asks before it takes a new type; a false from CheckSystemType refuses it.
    frame->OnSystemCheck = [this, page](QObject*, TvbkSystemType NewType) {
        return CheckSystemType(page, NewType);
    };
    // The frame and the system take the tab's colour.
    frame->SetColor(TabColor(color));
    System.SetColor(TabColor(color));
    frame->UpdateUseThemes(FSettings.FUseWindowsThemes, FSettings.FUseCommonColor, FSettings.FCommonColor,
                           FSettings.FAlwaysExpanded);
    // Set before the page joins the tabs, since the loops over PCSystems use SysFrame without a
    // test.
    page->SysFrame = frame;
    const int index = PCSystems->addTab(page, TabIcon(color), TabCaption(System));
    PCSystems->setCurrentIndex(index);
    UpdateSystemButtons();
    ProjectToLCCFrame();
    ShowCO2Inputs();
    return page;
}

void TFQuelvor::UpdateSystemButtons()
{
    // Copy, delete and rename work on the active tab, so they are off when there is none.
    const bool any = PCSystems->count() > 0;
    BtnSystemCopy->setEnabled(any);
    BtnSystemDelete->setEnabled(any);
    BtnSystemRename->setEnabled(any);
}

void TFQuelvor::RetitleActivePage()
{
    auto* page = qobject_cast<TSystemTabSheet*>(PCSystems->currentWidget());
    if (!page)
        return;
    PCSystems->setTabText(PCSystems->currentIndex(), TabCaption(*page->System));
    // The frame shows names as well, so it is renewed together with the tab's text.
    page->SysFrame->UpdatePackNames();
}

void TFQuelvor::UpdateReference()
{
    if (PCSystems->count() == 0)
        return;
    // An existing reference is kept and only spread again. When there is none, as after deleting
    // it, the first tab takes its place.
    if (TSystemTabSheet* reference = GetReferencePage()) {
        ReferenceSystemChanged(reference);
        return;
    }
    SystemPage(0)->System->SetReferenceSystem(true);
    ReferenceSystemChanged(SystemPage(0));
}

void TFQuelvor::ReferenceSystemChanged(TSystemTabSheet* Sender)
{
    if (!Sender)
        return;
    // The flag is set here before the loop clears it on the other pages, so exactly one tab is the
    // reference afterwards. With three tabs and the second as Sender, the flags end as false,
    // true, false.
    Sender->System->SetReferenceSystem(true);
    for (int i = 0; i < PCSystems->count(); ++i) {
        TSystemTabSheet* page = SystemPage(i);
        if (page != Sender)
            page->System->SetReferenceSystem(false);
        // The sender's page is updated too, because its own frame has to show that it is now the
        // reference.
        page->SysFrame->UpdateReferenceSystem(Sender->SysFrame, true, FSettings.FEqualCoolCap,
                                              FSettings.FEqualHeatCap);
        PCSystems->setTabText(i, TabCaption(*page->System));
    }
}

bool TFQuelvor::HasHeatingSystem() const
{
    for (int i = 0; i < PCSystems->count(); ++i)
        if (IsHeatingSystemType(SystemPage(i)->System->SystemType()))
            return true;
    return false;
}

bool TFQuelvor::CheckSystemType(TSystemTabSheet*, int NewType)
{
    // A single system may change freely between heating and refrigeration, as there is nothing to
    // mix it with.
    if (PCSystems->count() <= 1)
        return true;
    // With two refrigeration systems HasHeatingSystem is false, so a heating type is refused and
    // any other is let through. To change the kind, the project must first be down to one system.
    if (HasHeatingSystem() == IsHeatingSystemType(NewType))
        return true;
    vbkShowError(this, vbkTranslate("You cannot mix heating and refrigeration systems"));
    return false;
}

void TFQuelvor::NewSystem()
{
    OpenSaveHandlerProject->SetModified(true);
    ++FSystemCount;
    QString name = vbkTranslate("System") + " " + QString::number(FSystemCount);
    if (!InputQuery(vbkTranslate("New system"), vbkTranslate("System name"), name))
        return;
    auto system = std::make_unique<TvbkPackSystem>();
    system->SetSystemName(name.toStdString());
    // Beside a heating system the new one starts as a heat pump, since the two kinds may not be
    // mixed and its default type could break that.
    if (HasHeatingSystem())
        system->SetSystemType(stOneStageHP);
    NewSystemDesignLoads(*system);
    // Add takes over the ownership and gives the index. The page and its frame keep the address of
    // this object, so it must stay in the project as long as the page lives.
    TvbkPackSystem& added = FProject->Systems().Items(FProject->Systems().Add(std::move(system)));
    AddSystemPage(added);
    UpdateReference();
}

namespace {

// The design loads of a new system beside no reference that has its own
// (a medium supermarket's): W.
constexpr double NewSystemQeMT = 45000.0;
constexpr double NewSystemQeLT = 18000.0;
constexpr double NewSystemQcHP = 45000.0;

// A load shown in an edit (display unit), or 0 without the edit.
double ShownLoad(TvbkNumInp* Edit, double (*ToSI)(double))
{
    // Zero is below the limit that NewSystemDesignLoads accepts, so a control that is not there
    // leads to the default load.
    return Edit != nullptr ? ToSI(Edit->Value()) : 0.0;
}

}  // namespace

void TFQuelvor::NewSystemDesignLoads(TvbkPackSystem& System) const
{
    // The suction sides of a new system show the loads of its packs, and
    // take over the reference's loads: its packs are dimensioned for those
    // loads, so that its generic packs cover what its sides ask; beside no
    // reference with loads, for the loads of a medium supermarket.
    double qeMT = 0.0, qeLT = 0.0, qcHP = 0.0;
    // The loads are read from the reference's edits and not from its system, so values just typed
    // count without a call of GetValues.
    if (const TSystemTabSheet* reference = GetReferencePage()) {
        const TFrameSystem& frame = *reference->SysFrame;
        if (frame.FFSuctionSide)
            qeMT = ShownLoad(frame.FFSuctionSide->EditQeSize(), CoolingCapacityToSI);
        if (frame.FFSuctionSideLT)
            qeLT = ShownLoad(frame.FFSuctionSideLT->EditQeSize(), CoolingCapacityToSI);
        // The heat-pump discharge side's heating load.
        qcHP = ShownLoad(frame.findChild<TvbkNumInp*>(QStringLiteral("EditQcSizeHP")), HeatingCapacityToSI);
    }
    // Not a number, infinity and anything below 1 W give the default. For the MT side a load of 0
    // becomes 45000 W, while 60000 W stays as it is.
    const auto orDefault = [](double Load, double Default) { return std::isfinite(Load) && Load >= 1.0 ? Load : Default; };
    TvbkCompressorPackModel& mt = System.Properties().Pack();
    TvbkCompressorPackModel& lt = System.LTProperties().Pack();
    mt.AutoQeDim().SetSIValue(orDefault(qeMT, NewSystemQeMT));
    lt.AutoQeDim().SetSIValue(orDefault(qeLT, NewSystemQeLT));
    // The heating load goes to both packs, and all four loads are set whatever the type, so they
    // are there when the user changes the type later.
    mt.AutoQcDimHP().SetSIValue(orDefault(qcHP, NewSystemQcHP));
    lt.AutoQcDimHP().SetSIValue(orDefault(qcHP, NewSystemQcHP));
}

void TFQuelvor::CopySystem()
{
    TvbkPackSystem* active = GetActiveSystem();
    if (!active)
        return;
    ++FSystemCount;
    QString name = vbkTranslate("System") + " " + QString::number(FSystemCount);
    if (!InputQuery(vbkTranslate("New system"), vbkTranslate("System name"), name))
        return;
    // The copy is made from the system and not from its page, so the edits have to be read into it
    // first. GetValues reports only on the run schedule, which does not matter to the copy.
    GetValues();
    auto system = std::make_unique<TvbkPackSystem>();
    system->Assign(*active);
    // Cleared in case the reference was copied, since two systems marked as reference would leave
    // the choice to the search order.
    system->SetReferenceSystem(false);
    system->SetSystemName(name.toStdString());
    TvbkPackSystem& added = FProject->Systems().Items(FProject->Systems().Add(std::move(system)));
    AddSystemPage(added)->SysFrame->SetAllVisited(true);
    UpdateReference();
}

void TFQuelvor::DeleteSystem()
{
    TvbkPackSystem* active = GetActiveSystem();
    if (!active)
        return;
    if (!vbkAskYesNo(this, vbkTranslate("Delete system") + ": " + QString::fromStdString(active->SystemName())))
        return;
    // The index is taken while the system still exists. The page goes first because its frame
    // points to the system, and deleting the system before it would leave the frame with a dead
    // pointer.
    const int index = FProject->Systems().IndexOf(active);
    PCSystems->DeletePage(PCSystems->currentIndex());
    if (index >= 0)
        FProject->Systems().Delete(index);
    UpdateSystemButtons();
    // If the reference was deleted, this makes the first remaining system the new one; with no tab
    // left it does nothing.
    UpdateReference();
}

void TFQuelvor::RenameSystem()
{
    TvbkPackSystem* active = GetActiveSystem();
    if (!active)
        return;
    // The prompt starts with the present name, and cancelling keeps it.
    QString name = QString::fromStdString(active->SystemName());
    if (!InputQuery(vbkTranslate("Rename system"), vbkTranslate("System name"), name))
        return;
    active->SetSystemName(name.toStdString());
    RetitleActivePage();
}

void TFQuelvor::ShowInputWarning(QWidget* Control, const QString& Header, const QString& Detail)
{
    TvbkInputWarning warning(BHWarning);
    warning.SetControl(Control);
    warning.SetHeader(Header);
    warning.SetIsError(true);
    warning.WarningDetails() << Detail;
    warning.SetFocus();
    // Keeps what was shown last, as the warning object itself ends with this method.
    FLastShownWarning = TShownWarning{Header, QStringList{Detail}, Control, true};
}

bool TFQuelvor::CheckRefrigerants()
{
    for (int i = 0; i < PCSystems->count(); ++i) {
        TvbkPackSystem& system = *SystemPage(i)->System;
        // Types with separate circuits may use different refrigerants, so only shared ones are
        // compared.
        if (!SharedRefrigerantType(system.SystemType()))
            continue;
        if (SameTextAscii(system.Properties().Pack().RNumber(), system.LTProperties().Pack().RNumber()))
            continue;
        // The LT pack frame's refrigerant label; until the frame is there,
        // the system's page.
        PCMain->setCurrentWidget(TSSetupSystems);
        // The page is brought to the front before the balloon appears, because a control on a
        // hidden tab has no place for it to point to. The first mismatch ends the check.
        PCSystems->setCurrentIndex(i);
        ShowInputWarning(SystemPage(i)->SysFrame, vbkTranslate("Refrigerant error"),
                         vbkTranslate("LT refrigerant different from MT refrigerant"));
        return false;
    }
    return true;
}

bool TFQuelvor::CheckSystemMixAndInputWarnings()
{
    // One heating system is enough to make every refrigeration system an error. Without one there
    // is nothing mixed, and the loop is not needed.
    if (HasHeatingSystem()) {
        for (int i = 0; i < PCSystems->count(); ++i) {
            if (!IsHeatingSystemType(SystemPage(i)->System->SystemType())) {
                vbkShowError(this, vbkTranslate("You cannot mix heat pumps and refrigeration systems"));
                return false;
            }
        }
    }
    FInputWarnings->Clear();
    // A project without systems cannot be calculated; this is refused without a message.
    if (PCSystems->count() == 0)
        return false;
    for (int i = 0; i < PCSystems->count(); ++i)
        SystemPage(i)->SysFrame->AddWarnings(*FInputWarnings, BHWarning);
    return ShowInputWarnings();
}

bool TFQuelvor::ShowInputWarnings()
{
    // Errors decide the result, plain warnings do not: two warnings give true, two warnings and
    // one error give false. The list is shown in both cases.
    bool result = true;
    for (int i = 0; i < FInputWarnings->Count(); ++i)
        if (FInputWarnings->Items(i)->IsError())
            result = false;
    if (FInputWarnings->Count() == 0)
        return result;
    TShowInputWarningsDlg dialog(this);
    dialog.SetValues(*FInputWarnings);
    if (RunModal(dialog) == QDialog::Accepted) {
        // "Go to warning": that warning's control with its balloon.
        int index = -1;
        dialog.GetSelected(index);
        // Going to a warning gives false even when it is no error, since the user wants to change
        // something before going on. Without a valid choice the result from the list stands.
        if (index >= 0 && index < FInputWarnings->Count()) {
            FInputWarnings->Items(index)->SetFocus();
            return false;
        }
    }
    return result;
}

bool TFQuelvor::CheckRatingPointWarnings()
{
    FInputWarnings->Clear();
    // Without the frame the list stays empty, and ShowInputWarnings then gives true.
    if (FRatingPointsFrame)
        FRatingPointsFrame->AddWarnings(*FInputWarnings, BHWarning, QPoint());
    return ShowInputWarnings();
}

bool TFQuelvor::AllPacksHaveCompressors()
{
    for (int i = 0; i < PCSystems->count(); ++i) {
        TvbkPackSystem& system = *SystemPage(i)->System;
        // A boiler has no compressors, so its first pack is not asked. The second pack counts only
        // for types that have two; for the others an empty LT pack is normal.
        if (system.SystemType() != stBoiler && system.Properties().Pack().GetNComp() == 0)
            return false;
        if (TwoPackSystemTypes.Contains(system.SystemType()) && system.LTProperties().Pack().GetNComp() == 0)
            return false;
    }
    return true;
}

bool TFQuelvor::CheckSystemInputs()
{
    FInputWarnings->Clear();
    // A system of a type this version does not calculate is skipped by the
    // run, not refused. The systems are checked side by side.
    std::vector<TSystemTabSheet*> checked;
    // Runs beside checked with the same indexes: entry i of both, and of problems below, belongs
    // to the same system. A page that is skipped must be left out of both lists.
    std::vector<const TvbkPackSystem*> systems;
    for (int i = 0; i < PCSystems->count(); ++i) {
        TSystemTabSheet* page = SystemPage(i);
        if (IsSupportedSystem(*page->System)) {
            checked.push_back(page);
            systems.push_back(page->System);
        }
    }
    // The check works on the systems alone and not on the frames, so it can be spread over
    // threads; the warnings, which touch controls, are made afterwards in this thread.
    const std::vector<std::vector<std::string>> problems =
        CheckEachSystemInputs(systems, FSettings.FCalculationThreads);
    for (std::size_t i = 0; i < checked.size(); ++i) {
        TSystemTabSheet* page = checked[i];
        for (const std::string& problem : problems[i]) {
            auto warning = std::make_unique<TvbkInputWarning>(BHWarning);
            // The list shows the headers: each names the system, the pack
            // and the field.
            warning->SetHeader(QString::fromStdString(problem));
            warning->WarningDetails() << QString::fromStdString(problem);
            warning->SetControl(page->SysFrame);
            warning->SetIsError(true);
            FInputWarnings->Add(std::move(warning));
        }
    }
    return ShowInputWarnings();
}

// The order matters: GetValues comes first because the later checks read the systems and not the
// edits. After it each step runs only if the one before passed, so the user meets one problem at a
// time. The test for compressors comes last and shows no message of its own.
bool TFQuelvor::CheckCalculationInputs()
{
    // The calculation commands run this first; a false refuses the run
    // before anything changed.
    if (!GetValues())
        return false;
    if (!CBWeatherTreeValidSelection(false))
        return false;
    if (!CheckRefrigerants())
        return false;
    if (!CheckSystemMixAndInputWarnings() || !CheckSystemInputs())
        return false;
    return AllPacksHaveCompressors();
}

bool TFQuelvor::GetValues()
{
    if (!FProject)
        return true;
    if (TSystemTabSheet* reference = GetReferencePage()) {
        // The reference is read first, because the other pages take over its loads before they are
        // read themselves. Read in tab order, a page in front of the reference would get the loads
        // from before the last edit.
        reference->SysFrame->GetValues();
        for (int i = 0; i < PCSystems->count(); ++i) {
            TSystemTabSheet* page = SystemPage(i);
            if (page == reference)
                continue;
            // Heating systems take the reference's heating load and the others its cooling load,
            // each under its own setting for equal loads.
            if (IsHeatingSystemType(page->System->SystemType()))
                page->SysFrame->AssignReferenceHeatingCap(*reference->SysFrame, FSettings.FEqualHeatCap);
            else
                page->SysFrame->AssignReferenceCoolingCap(*reference->SysFrame, FSettings.FEqualCoolCap);
        }
    }
    // Now all pages are read, with the loads they have just taken over; reading the reference a
    // second time changes nothing.
    for (int i = 0; i < PCSystems->count(); ++i)
        SystemPage(i)->SysFrame->GetValues();
    FProject->ProjectName = EditProjectName->text().toStdString();
    FProject->Customer = EditCustomer->text().toStdString();
    FProject->CreatedBy().SetText(MemoCreatedBy->toPlainText().toStdString());
    FProject->Comments().SetText(MemoComments->toPlainText().toStdString());
    FProject->IncMonthDiagram = CBRepMonthDiagram->isChecked();
    FProject->IncMonthTable = CBRepMonthTable->isChecked();
    FProject->IncLCC = CBRepLCC->isChecked();
    FProject->IncCO2 = CBRepCO2->isChecked();
    FProject->Use100YearGwp = RBUseGwp100->isChecked();
    FProject->Use20YearGwp = RBUseGwp20->isChecked();
    FProject->IncOverview = CBRepSystemsOverview->isChecked();
    FProject->AddToAmb().SetValue(EditAddToAmb->Value());
    // The result is kept until the end, so an invalid time of day does not stop the cost and
    // rating point inputs from being read.
    const bool schedule = ReadRunSchedule();
    LCCFrameToProject();
    if (FRatingPointsFrame && PCSystems->count() > 0)
        FRatingPointsFrame->GetValues();
    return schedule;
}

bool TFQuelvor::ReadRunSchedule()
{
    TvbkRunSchedule& schedule = FProject->RunSchedule();
    // The controls count from 0 and the schedule from 1: m = 0 is MonthSchedule[1], m = 11 is
    // MonthSchedule[12]. The days below are shifted in the same way.
    for (int m = 0; m < 12; ++m)
        schedule.MonthSchedule[m + 1] = FScheduleGUI.Month[static_cast<std::size_t>(m)]->isChecked();
    schedule.HasWeekSchedule = CGBWeekSchedule->isChecked();
    for (int d = 0; d < 7; ++d) {
        const TScheduleGUI::TDayRow& row = FScheduleGUI.Day[static_cast<std::size_t>(d)];
        TvbkDaySchedule& day = schedule.WeekSchedule[d + 1];
        day.Running = row.Running->isChecked();
        day.AllDay = row.AllDay->isChecked();
        // A day that runs round the clock keeps its former times, so they are there again when the
        // tick is taken away.
        if (day.AllDay)
            continue;
        // Copies of the stored times keep the date part, which the parser does not set. They go
        // into the day only when both are valid, so a day never gets a new start with an old end.
        TTimeStamp from = day.RunFromTime, to = day.RunToTime;
        if (!ParseScheduleTime(row.RunFromTime->text(), from)) {
            ShowInputWarning(row.RunFromTime, vbkTranslate("Day schedule error"),
                             vbkTranslate("\"From\" time is invalid"));
            return false;
        }
        if (!ParseScheduleTime(row.RunToTime->text(), to)) {
            ShowInputWarning(row.RunToTime, vbkTranslate("Day schedule error"),
                             vbkTranslate("\"To\" time is invalid"));
            return false;
        }
        day.RunFromTime = from;
        day.RunToTime = to;
    }
    schedule.HasTAmbSchedule = CGBTambSchedule->isChecked();
    schedule.RunAbove.SetValue(EditTAmbAbove->Value());
    return true;
}

void TFQuelvor::ShowRunSchedule()
{
    const TvbkRunSchedule& schedule = FProject->RunSchedule();
    for (int m = 0; m < 12; ++m)
        FScheduleGUI.Month[static_cast<std::size_t>(m)]->setChecked(schedule.MonthSchedule[m + 1]);
    CGBWeekSchedule->setChecked(schedule.HasWeekSchedule);
    for (int d = 0; d < 7; ++d) {
        const TScheduleGUI::TDayRow& row = FScheduleGUI.Day[static_cast<std::size_t>(d)];
        const TvbkDaySchedule& day = schedule.WeekSchedule[d + 1];
        row.Running->setChecked(day.Running);
        row.AllDay->setChecked(day.AllDay);
        row.RunFromTime->setText(FormatScheduleTime(day.RunFromTime));
        row.RunToTime->setText(FormatScheduleTime(day.RunToTime));
    }
    // Comes after all ticks of the week are set, since the enabled state of each row depends on
    // them.
    UpdateDayRows();
    CGBTambSchedule->setChecked(schedule.HasTAmbSchedule);
    EditTAmbAbove->SetValue(schedule.RunAbove.GetValue());
    LblTAmbAboveUnit->setText(QString::fromStdString(TemperatureUnitStr()));
}

void TFQuelvor::QuarterClick(int Quarter)
{
    // Quarters count from 0: quarter 2 starts at index 6 and covers July, August and September. A
    // number above 3 would read past the twelve months.
    const std::size_t first = static_cast<std::size_t>(Quarter) * 3;
    // The first month decides for all three, and it is read before the loop changes it. With
    // January ticked and February not, all three are unticked; the next click ticks them all.
    const bool ticked = FScheduleGUI.Month[first]->isChecked();
    for (std::size_t m = first; m < first + 3; ++m)
        FScheduleGUI.Month[m]->setChecked(!ticked);
}

void TFQuelvor::UpdateDayRows()
{
    const bool week = CGBWeekSchedule->isChecked();
    for (const TScheduleGUI::TDayRow& row : FScheduleGUI.Day) {
        row.Running->setEnabled(week);
        row.AllDay->setEnabled(week && row.Running->isChecked());
        // The times matter only for a day that runs but not all day. With the week schedule off,
        // the whole row is disabled while its ticks are kept.
        const bool times = week && row.Running->isChecked() && !row.AllDay->isChecked();
        row.RunFromTime->setEnabled(times);
        row.RunToTime->setEnabled(times);
    }
}

bool TFQuelvor::CBWeatherTreeValidSelection(bool AllowUnselected)
{
    bool result = true;
    QString message = "No error";
    // When no selection is allowed this cannot fail, and the call only renews the label with the
    // data source.
    if (!FWeatherDataHolder.ValidSelection() && !AllowUnselected) {
        message = vbkTranslate("Please select a valid reference year");
        result = false;
    }
    const std::string source = FWeatherDataHolder.ValidSelection() ? FWeatherDataHolder.DataSourceName() : "";
    LblWeatherDataSource->setText(source.empty() ? vbkTranslate("Unspecified") : QString::fromStdString(source));
    if (!result) {
        vbkShowWarning(this, message);
        // The picker's page has to be in front before the picker can take the focus.
        PCResults->setCurrentIndex(0);
        CBWeatherTree->setFocus();
    }
    return result;
}

void TFQuelvor::PCMainChanging()
{
    // The page control already shows the new page here, so the one being left is known only from
    // FPCMainShown, which is then moved on for the next change.
    QWidget* left = FPCMainShown;
    FPCMainShown = PCMain->currentWidget();
    // Leaving the rating points reads their inputs, so the next page works with them. A call
    // without a real change of page does nothing.
    if (left == TSRatingpoints && left != FPCMainShown && FProject && FRatingPointsFrame && PCSystems->count() > 0)
        FRatingPointsFrame->GetValues();
}

void TFQuelvor::TSPlotsShow()
{
    if (FPlotResultsChart)
        FPlotResultsChart->UpdateTrackBar();
}

void TFQuelvor::PCMainChange()
{
    // The default year is loaded only when nothing valid is selected, so a year chosen by the user
    // is not replaced on coming back to this page.
    if (PCMain->currentWidget() == TSCalculate && !FWeatherDataHolder.ValidSelection()) {
        CBWeatherTree->SetDataHolder(&FWeatherDataHolder);
        try {
            FWeatherDataHolder.SetSelectedFileName(DefaultWeatherDataFile);
        } catch (const std::exception&) {
            // An unreadable year leaves the picker empty; the calculation
            // asks for a reference year.
        }
        // Outside the try block, so the picker shows the holder's state after a failed load as
        // well.
        CBWeatherTree->ShowHolderSelection();
    }
    // The outdoor limit works the other way round for heating: a heat pump runs below it, a
    // refrigeration system above it. The reference's type decides for the whole project.
    if (GetReferenceSystem())
        LblTAmbAbove->setText(IsHeatingSystemType(GetReferenceSystem()->SystemType())
                                  ? vbkTranslate("Run only when temperature is below:")
                                  : vbkTranslate("Run only when temperature is above:"));
    MovePlotChart();
    if (FProject && FRatingPointsFrame && PCMain->currentWidget() == TSRatingpoints)
        FRatingPointsFrame->UpdateOptions(FProject->Systems());
}

void TFQuelvor::MovePlotChart()
{
    // On "4. Report" the hourly chart shows the report plots in
    // PanelRepPlot; on the other tabs it is back on "Plots".
    if (!FPlotResultsChart)
        return;
    if (PCMain->currentWidget() == TSReport) {
        FPlotResultsChart->ChangePlotParent(PanelRepPlot);
        if (CBPlotsToInclude->count() > 0) {
            // Selecting a row in code counts as no click, so the handler is called directly to
            // bring the first plot into the chart.
            CBPlotsToInclude->setCurrentRow(0);
            CBPlotsToIncludeClick();
        }
    } else {
        FPlotResultsChart->ResetPlotParent();
    }
}

void TFQuelvor::BtnAddPlotToReportClick()
{
    if (!FPlotResultsChart || !FProject)
        return;
    auto plot = std::make_unique<TvbkReportPlot>();
    FPlotResultsChart->FillReportPlot(*plot);
    // A chart without curves would give an empty entry in the report; the new plot is then dropped
    // and the list stays as it was.
    if (plot->Count() == 0)
        return;
    FProject->RepPlots().Add(std::move(plot));
    RebuildReportPlotList();
}

void TFQuelvor::BtnDeleteRepPlotClick()
{
    const int row = CBPlotsToInclude->currentRow();
    // The row serves directly as the index into the project's plots, so the list must keep their
    // order; that is why it is rebuilt after each change. With no row selected currentRow gives
    // -1.
    if (row < 0 || !FProject || row >= FProject->RepPlots().Count())
        return;
    FProject->RepPlots().Delete(row);
    RebuildReportPlotList();
}

void TFQuelvor::CBPlotsToIncludeClick()
{
    const int row = CBPlotsToInclude->currentRow();
    if (row < 0 || !FProject || !FPlotResultsChart || row >= FProject->RepPlots().Count())
        return;
    FPlotResultsChart->RepPlotToChart(FProject->RepPlots().Items(row));
}

void TFQuelvor::OptionsLanguageCmdExecute()
{
    TLanguageDlg dialog(this);
    dialog.SetLangCode(GetCurrentLangCode());
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    FSettings.LanguageID = dialog.LangCode();
    // Written at once, so the choice is kept and takes effect at the next start even if the user
    // declines the restart.
    WriteLanguageSetting(FProductVersionHandler->IniFileName(), FSettings.LanguageID);
    if (!vbkAskYesNo(this, vbkTranslate("Changing the language requires restart. Restart now?")))
        return;
    OpenSaveHandlerProject->SetModified(true);
    // A false here leaves the program running with the project open, and nothing has been started
    // yet.
    if (!OpenSaveHandlerProject->CanClose())
        return;
    // The program's own file, without arguments.
    const std::string program = (std::filesystem::path(FProductVersionHandler->PathToExeFile()) /
                                 vbkRunningExecutable().filename())
                                    .string();
    // The new process is started before this one closes. It is detached, so it does not end
    // together with its parent. A handler in FProcessStarter takes its place when set.
    if (FProcessStarter)
        FProcessStarter(program);
    else
        QProcess::startDetached(QString::fromStdString(program), {});
    FRunning = false;  // closes without asking again
    close();
    QCoreApplication::quit();
}

void TFQuelvor::Help2Click()
{
    const std::string help = FProductVersionHandler->HelpFileName();
    std::error_code ec;
    // The form with an error code does not throw, so a path that is missing or cannot be read
    // simply gives no help.
    if (!std::filesystem::is_regular_file(help, ec))
        return;
    if (FFileOpener)
        FFileOpener(help);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(help)));
}


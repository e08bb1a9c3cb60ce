#include "vbkGridUtil.h"

#include "CvbkMessageService.h"
#include "DvbkTableProgress.h"
#include "DvbkTablesExport.h"
#include "UvbkTranslate.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Base.PlatformIniFiles.h"

#include <QListWidget>
#include <QPointer>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <utility>

namespace {

// ---- comparisons ----

int CompareTextAZ(const std::string& A, const std::string& B)
{
    const size_t n = std::min(A.size(), B.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char a = static_cast<unsigned char>(A[i]);
        unsigned char b = static_cast<unsigned char>(B[i]);
        if (a >= 'A' && a <= 'Z')
            a = static_cast<unsigned char>(a + ('a' - 'A'));
        if (b >= 'A' && b <= 'Z')
            b = static_cast<unsigned char>(b + ('a' - 'A'));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

std::string_view Trim(std::string_view S)
{
    while (!S.empty() && (S.front() == ' ' || S.front() == '\t'))
        S.remove_prefix(1);
    while (!S.empty() && (S.back() == ' ' || S.back() == '\t'))
        S.remove_suffix(1);
    return S;
}

bool ParseInteger(std::string_view S, long long& Value)
{
    S = Trim(S);
    bool negative = false;
    if (!S.empty() && (S.front() == '-' || S.front() == '+')) {
        negative = S.front() == '-';
        S.remove_prefix(1);
    }
    if (S.empty() || S.size() > 15)
        return false;
    long long v = 0;
    for (char c : S) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    Value = negative ? -v : v;
    return true;
}

}  // namespace

bool vbkTextToClock(std::string_view S, double& Value)
{
    TDateTime t = 0;
    if (vbkTextToTime(S, t)) {
        Value = t;
        return true;
    }
    S = Trim(S);
    const size_t colon = S.find(':');
    if (colon == std::string_view::npos)
        return false;
    long long h = 0, m = 0;
    if (!ParseInteger(S.substr(0, colon), h) || S.substr(colon + 1).size() != 2 ||
        !ParseInteger(S.substr(colon + 1), m) || h < 0 || h > 23 || m < 0 || m > 59 || S[0] == '-' ||
        S[colon + 1] == '-' || S[colon + 1] == '+')
        return false;
    Value = (static_cast<double>(h) * 60 + static_cast<double>(m)) / 1440.0;
    return true;
}

namespace {

// Days, a hyphen and a time ("2-12:30"), or a time alone.
double TimeValue(const std::string& S)
{
    double days = 0;
    std::string_view time = S;
    const size_t hyphen = S.find('-');
    if (hyphen != std::string::npos) {
        long long d = 0;
        if (ParseInteger(std::string_view(S).substr(0, hyphen), d))
            days = static_cast<double>(d);
        time = std::string_view(S).substr(hyphen + 1);
    }
    double clock = 0;
    if (!vbkTextToClock(time, clock))
        clock = 0;
    return days + clock;
}

// ---- export helpers ----

// A second export started from the pending events that a running one
// processes would share its stop flag and its progress window: it returns.
bool GExportRunning = false;

class TExportRun {
public:
    TExportRun() : FStarted(!GExportRunning) { GExportRunning = true; }
    ~TExportRun()
    {
        if (FStarted)
            GExportRunning = false;
    }
    TExportRun(const TExportRun&) = delete;
    TExportRun& operator=(const TExportRun&) = delete;
    bool Started() const { return FStarted; }

private:
    bool FStarted;
};

std::uint32_t SheetRGB(TColor Color)
{
    const auto c = static_cast<std::uint32_t>(ColorToRGB(Color));
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// The grid, which the events processed during the export may have closed.
TvbkStringGrid& Alive(const QPointer<TvbkStringGrid>& Grid)
{
    if (!Grid)
        throw EvbkSpreadsheetError("The table was closed during the export");
    return *Grid;
}

int WriteHeadings(TvbkWorksheet& Sheet, const TvbkStringList* Headings)
{
    if (!Headings)
        return 0;
    for (int i = 0; i < Headings->Count(); ++i)
        Sheet.SetValue(i + 1, 1, TvbkSheetValue::FromText((*Headings)[i]));
    return Headings->Count();
}

void WriteColumn(TvbkWorksheet& Sheet, TvbkStringGrid& Grid, int Col, int H, const TvbkFormatSettings& FS)
{
    for (int r = 0; r < Grid.RowCount(); ++r)
        Sheet.SetValue(r + H + 1, Col + 1, vbkSpreadsheetCellValue(Grid.GetCells(Col, r), FS));
}

// Merged ranges centred and merged, every column fitted.
void FinishSheet(TvbkWorksheet& Sheet, TvbkStringGrid& Grid, int H)
{
    for (int i = 0; i < Grid.NumMerged(); ++i) {
        const TvbkGridRect m = Grid.MergedRect(i);
        if (m.Left < 0 || m.Top < 0 || m.Right < 0 || m.Bottom < 0)
            continue;  // no cell of the sheet
        Sheet.MergeCentered(TvbkWorksheet::Range(vbkCellReference(m.Left + 1, m.Top + H + 1),
                                                 vbkCellReference(m.Right + 1, m.Bottom + H + 1)));
    }
    Sheet.AutoFitColumns();
}

QString TabCaption(QTabWidget& Pages, int Index)
{
    // Mnemonic ampersands are no part of the caption.
    QString caption = Pages.tabText(Index);
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

TvbkStringGrid* PageGrid(QWidget* Page)
{
    if (!Page)
        return nullptr;
    for (QObject* child : Page->children())
        if (auto* grid = qobject_cast<TvbkStringGrid*>(child))
            return grid;
    return nullptr;
}

void OpenExported(const std::filesystem::path& File)
{
    if (!vbkOpenDocument(File))
        vbkShowInformation(nullptr, vbkTranslate("The exported tables were saved, but no program could open them:") +
                                        QStringLiteral("\n") + QString::fromStdString(File.string()));
}

}  // namespace

// ---------------------------------------------------------------------------

void AutoSizeGridColumns(TvbkStringGrid& Grid, bool OnlyGrow)
{
    TCanvas& canvas = Grid.Canvas();
    canvas.Font = Grid.Font();
    for (int c = 0; c < Grid.ColCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < Grid.RowCount(); ++r) {
            const std::string text = Grid.GetCells(c, r);
            if (Grid.OnGetCellFont)
                Grid.OnGetCellFont(&Grid, c, r, text, false, canvas.Font);
            widest = std::max(widest, canvas.TextWidth(text));
        }
        if (!OnlyGrow || Grid.GetColWidths(c) < widest + 6)
            Grid.SetColWidths(c, widest + 6);
    }
    for (int i = 0; i < Grid.NumMerged(); ++i) {
        const TvbkGridRect m = Grid.MergedRect(i);
        const int left = std::max(m.Left, 0);
        const int right = std::min(m.Right, Grid.ColCount() - 1);
        if (left > right)
            continue;
        int widest = 0;
        long long sum = 0;
        for (int c = left; c <= right; ++c) {
            for (int r = 0; r < Grid.RowCount(); ++r) {
                bool corner = false, lastCol = false;
                TvbkGridRect range;
                if (!Grid.CellInMerged(c, r, corner, lastCol, range))
                    widest = std::max(widest, canvas.TextWidth(Grid.GetCells(c, r)));
            }
            sum += Grid.GetColWidths(c);
        }
        if (widest > 0) {
            // Halves round to even.
            const int share = static_cast<int>(std::nearbyint(static_cast<double>(sum) / (right - left + 1)));
            const int width = std::max(widest + 6, share);
            for (int c = left; c <= right; ++c)
                Grid.SetColWidths(c, width);
        }
    }
    Grid.InvalidateGrid();
}

void SetGridColors(TvbkDrawGrid& Grid)
{
    Grid.SetFixedColor(vbkResultFixedColor);
    Grid.SetFixedLineColor(vbkResultFixedLineColor);
    Grid.SetGridLineColor(vbkResultGridLineColor);
}

double vbkCompareCellTexts(const std::string& A, const std::string& B, TColSortType SortType,
                           TCustomCompareFunc CustomCompareFunc)
{
    switch (SortType) {
    case cstText:
        return CompareTextAZ(A, B);
    case cstNumber: {
        const char separator = vbkUserFormatSettings().DecimalSeparator;
        double a = 0, b = 0;
        if (!vbkTextToFloat(A, separator, a))
            a = -1e100;
        if (!vbkTextToFloat(B, separator, b))
            b = -1e100;
        return a - b;
    }
    case cstDate: {
        TDateTime a = 0, b = 0;
        if (!vbkTextToDate(A, a) || !vbkTextToDate(B, b))
            return 0;
        return a - b;
    }
    case cstTime:
        return TimeValue(A) - TimeValue(B);
    case cstComboIndex:
    case cstChecked:
        return 0;
    case cstCustom:
        return CustomCompareFunc ? CustomCompareFunc(A, B) : 0;
    }
    return 0;
}

void vbkQuickSortRows(int FirstRow, int LastRow, const std::function<double(int A, int B)>& Compare,
                      const std::function<void(int A, int B)>& Exchange)
{
    while (FirstRow < LastRow) {
        const int pivot = FirstRow;
        int i = FirstRow + 1;
        int j = LastRow;
        for (;;) {
            while (i <= LastRow && Compare(i, pivot) <= 0)
                ++i;
            while (j > FirstRow && Compare(j, pivot) > 0)
                --j;
            if (i >= j)
                break;
            Exchange(i, j);
        }
        if (j != pivot)
            Exchange(pivot, j);
        // The smaller part nests, the larger one loops.
        if (j - FirstRow < LastRow - j) {
            vbkQuickSortRows(FirstRow, j - 1, Compare, Exchange);
            FirstRow = j + 1;
        } else {
            vbkQuickSortRows(j + 1, LastRow, Compare, Exchange);
            LastRow = j - 1;
        }
    }
}

void SortGridRows(TvbkStringGrid& Grid, int FirstRow, int LastRow, int ACol, TColSortType SortType,
                  TSortDirection SortDirection, TCustomCompareFunc CustomCompareFunc)
{
    if (FirstRow >= LastRow)
        return;
    const double sign = SortDirection == sdDescending ? -1.0 : 1.0;
    auto compare = [&](int A, int B) {
        return sign * vbkCompareCellTexts(Grid.GetCells(ACol, A), Grid.GetCells(ACol, B), SortType,
                                          CustomCompareFunc);
    };
    auto exchange = [&](int A, int B) {
        for (int c = 0; c < Grid.ColCount(); ++c) {
            const std::string text = Grid.GetCells(c, A);
            void* object = Grid.GetObjects(c, A);
            Grid.SetCells(c, A, Grid.GetCells(c, B));
            Grid.SetObjects(c, A, Grid.GetObjects(c, B));
            Grid.SetCells(c, B, text);
            Grid.SetObjects(c, B, object);
        }
    };
    TvbkStringGridStrings& view = Grid.Rows(FirstRow);
    view.BeginUpdate();
    try {
        vbkQuickSortRows(FirstRow, LastRow, compare, exchange);
    } catch (...) {
        view.EndUpdate();
        throw;
    }
    view.EndUpdate();
}

// ---------------------------------------------------------------------------

bool vbkSpreadsheetNumber(const std::string& Text, const TvbkFormatSettings& FS, double& Number, bool& Percent)
{
    Percent = !Text.empty() && Text.back() == '%';
    if (std::count(Text.begin(), Text.end(), FS.DecimalSeparator) != 1)
        return false;
    std::string s = Text;
    while (!s.empty() && s.back() == '%')
        s.pop_back();
    s.erase(std::remove(s.begin(), s.end(), FS.ThousandSeparator), s.end());
    double value = 0;
    if (!vbkTextToFloat(s, FS.DecimalSeparator, value))
        return false;
    Number = value;
    return true;
}

TvbkSheetValue vbkSpreadsheetCellValue(const std::string& Text, const TvbkFormatSettings& FS)
{
    double number = 0;
    bool percent = false;
    if (vbkSpreadsheetNumber(Text, FS, number, percent)) {
        if (!percent)
            return TvbkSheetValue::FromNumber(number);
        // The percentage shows with the decimals the text had.
        const std::string general = vbkFormatGeneral(number, '.');
        std::string format = "0%";
        const size_t point = general.find('.');
        if (general.find('E') != std::string::npos)
            format = "0.00E+00%";
        else if (point != std::string::npos)
            format = "0." + std::string(general.size() - point - 1, '0') + "%";
        return TvbkSheetValue::FromNumber(number / 100, format);
    }
    // A plain integer: "0", or an optional minus and digits without a
    // leading zero; up to 15 digits, so none is lost.
    const bool negative = !Text.empty() && Text[0] == '-';
    const std::string digits = negative ? Text.substr(1) : Text;
    const bool plain = !digits.empty() && digits.size() <= 15 &&
                       std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                       (digits[0] != '0' || (digits.size() == 1 && !negative));
    if (plain)
        return TvbkSheetValue::FromNumber(std::stod(Text));
    return TvbkSheetValue::FromText(Text);
}

std::string vbkColumnLetters(int N)
{
    std::string letters;
    long n = N;
    if (n < 0)
        return letters;
    do {
        letters.insert(letters.begin(), static_cast<char>('A' + n % 26));
        n = n / 26 - 1;
    } while (n >= 0);
    return letters;
}

std::string vbkCellReference(int Col, int Row)
{
    return vbkColumnLetters(Col - 1) + std::to_string(Row);
}

std::string vbkCleanSheetName(const std::string& Caption, int MaxLength)
{
    QString name = QString::fromUtf8(Caption.data(), static_cast<qsizetype>(Caption.size()));
    // Characters, not halves of surrogate pairs.
    QList<uint> chars = name.toUcs4();
    if (chars.size() > MaxLength)
        chars.resize(MaxLength);
    for (uint& c : chars)
        if (c == '/' || c == '\\' || c == '?' || c == '*' || c == '[' || c == ']' || c == ':')
            c = '_';
    if (!chars.isEmpty() && chars.front() == '\'')
        chars.front() = '_';
    if (!chars.isEmpty() && chars.back() == '\'')
        chars.back() = '_';
    name = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Sheet");
    return name.toStdString();
}

std::string vbkUniqueSheetName(const std::string& Name, std::vector<std::string>& Taken)
{
    auto taken = [&](const QString& Candidate) {
        // The spreadsheet program keeps "History" for itself.
        if (Candidate.compare(QStringLiteral("History"), Qt::CaseInsensitive) == 0)
            return true;
        return std::any_of(Taken.begin(), Taken.end(), [&](const std::string& T) {
            return QString::fromStdString(T).compare(Candidate, Qt::CaseInsensitive) == 0;
        });
    };
    const QString name = QString::fromStdString(Name);
    QString result = name;
    for (int k = 1; taken(result); ++k) {
        const QString suffix = QStringLiteral("_") + QString::number(k);
        QList<uint> chars = name.toUcs4();
        const qsizetype room = vbkSheetMaxNameLength - suffix.size();
        if (chars.size() > room)
            chars.resize(room);
        result = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size()) + suffix;
    }
    Taken.push_back(result.toStdString());
    return Taken.back();
}

// ---------------------------------------------------------------------------

void ExportGridToExcel(TvbkStringGrid& Grid, bool ShowProgress, const TvbkStringList* Headings)
{
    const TExportRun run;
    if (!run.Started())
        return;
    const QPointer<TvbkStringGrid> grid(&Grid);
    std::unique_ptr<TTableProgressDlg> progress;
    if (ShowProgress)
        progress.reset(ShowTableProgress(true, Grid.ColCount(), vbkTranslate("Export to Excel")));
    std::filesystem::path file;
    try {
        const TvbkFormatSettings fs = vbkUserFormatSettings();
        TvbkSpreadsheetWorkbook book;
        TvbkWorksheet& sheet = book.Item(1);
        const std::uint32_t fixedColor = SheetRGB(Grid.FixedColor());
        const std::uint32_t customFixedColor = SheetRGB(Grid.CustomFixedColor());
        const std::uint32_t blankColor = SheetRGB(Grid.BlankColor());
        const int h = WriteHeadings(sheet, Headings);
        for (int c = 0; c < Alive(grid).ColCount(); ++c) {
            TvbkStringGrid& g = Alive(grid);
            for (int r = 0; r < g.RowCount(); ++r) {
                const std::string text = g.GetCells(c, r);
                sheet.SetValue(r + h + 1, c + 1, vbkSpreadsheetCellValue(text, fs));
                if (g.OnGetCellFont) {
                    // Each cell starts from the grid's font.
                    TFont font = g.Font();
                    bool corner = false, lastCol = false;
                    TvbkGridRect range;
                    const bool merged = g.CellInMerged(c, r, corner, lastCol, range);
                    g.OnGetCellFont(&g, c, r, text, merged, font);
                    sheet.SetFontStyle(r + h + 1, c + 1, font.bold(), font.italic());
                }
                TvbkStringGrid& now = Alive(grid);
                if (c < now.FixedCols() || r < now.FixedRows())
                    sheet.SetInteriorColor(r + h + 1, c + 1, fixedColor);
                else if (now.IsFixed(c, r))
                    sheet.SetInteriorColor(r + h + 1, c + 1, customFixedColor);
                else if (now.ColorBlanks() && text.empty())
                    sheet.SetInteriorColor(r + h + 1, c + 1, blankColor);
            }
            if (progress)
                progress->OverAllStepIt();
            if (ExportStopped)
                break;
        }
        TvbkStringGrid& g = Alive(grid);
        FinishSheet(sheet, g, h);
        if (g.FixedCols() > 0 || g.FixedRows() > 0) {
            sheet.Select(vbkCellReference(g.FixedCols() + 1, g.FixedRows() + h + 1));
            sheet.FreezePanes();
        } else {
            sheet.Select("A1");
        }
        file = vbkSaveSpreadsheet(book, "Table");
    } catch (const std::exception& e) {
        progress.reset();
        std::cerr << "Error exporting to Excel: " << e.what() << std::endl;
        vbkShowError(nullptr, vbkTranslate("Error exporting to Excel"));
        return;
    }
    progress.reset();
    OpenExported(file);
}

bool SelectTables(QTabWidget& Pages, const QString& Caption, const QString& IDText, std::vector<bool>& Selected)
{
    Selected.resize(static_cast<size_t>(Pages.count()), false);
    TTablesExportDlg dlg(nullptr);
    dlg.setWindowTitle(Caption);
    dlg.SetOnlyOne(false);
    dlg.SetIDText(IDText);
    std::vector<int> pages;  // the page of each entry
    for (int i = 0; i < Pages.count(); ++i) {
        if (!Pages.isTabVisible(i))
            continue;
        auto* item = new QListWidgetItem(TabCaption(Pages, i), dlg.LBTables);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Selected[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
        pages.push_back(i);
    }
    const QPointer<QTabWidget> alive(&Pages);
    if (dlg.exec() != QDialog::Accepted || !alive)
        return false;
    for (size_t k = 0; k < pages.size(); ++k)
        Selected[static_cast<size_t>(pages[k])] = dlg.LBTables->item(static_cast<int>(k))->checkState() == Qt::Checked;
    return true;
}

void ExportTablesToExcel(TvbkStringGrid* ExtraGrid, const std::string& ExtraName,
                         const TvbkStringList* ExtraHeadings, QTabWidget& Pages, bool All, bool ShowProgress,
                         const TStringsArray& Headings)
{
    const TExportRun run;
    if (!run.Started())
        return;
    std::vector<bool> selected(static_cast<size_t>(Pages.count()), false);
    if (All)
        std::fill(selected.begin(), selected.end(), true);
    else if (!SelectTables(Pages, vbkTranslate("Export to Excel"), vbkTranslate("Select tables to export:"),
                           selected))
        return;

    const QPointer<QTabWidget> pages(&Pages);
    const QPointer<TvbkStringGrid> extra(ExtraGrid);
    std::unique_ptr<TTableProgressDlg> progress;
    std::filesystem::path file;
    try {
        const TvbkFormatSettings fs = vbkUserFormatSettings();
        std::vector<std::string> taken;
        std::vector<std::string> names;
        std::vector<QString> captions;
        for (int i = 0; i < Pages.count(); ++i) {
            captions.push_back(TabCaption(Pages, i));
            names.push_back(vbkUniqueSheetName(vbkCleanSheetName(captions.back().toStdString()), taken));
        }
        const int pageCount = Pages.count();
        TvbkSpreadsheetWorkbook book;
        if (ShowProgress)
            progress.reset(ShowTableProgress(false, pageCount + 1, vbkTranslate("Export to Excel")));
        bool first = true;
        auto exportGrid = [&](const QPointer<TvbkStringGrid>& Grid, const std::string& Name, const QString& Caption,
                              const TvbkStringList* Lines) {
            TvbkWorksheet& sheet = first ? book.Item(1) : book.Add();
            first = false;
            sheet.Name = Name;
            if (progress) {
                progress->SetDetailCaption(vbkTranslate("Exporting ") + Caption);
                progress->SetDetailMax(Alive(Grid).ColCount());
            }
            const int h = WriteHeadings(sheet, Lines);
            for (int c = 0; c < Alive(Grid).ColCount() && !ExportStopped; ++c) {
                WriteColumn(sheet, Alive(Grid), c, h, fs);
                if (progress)
                    progress->DetailStepIt();
            }
            FinishSheet(sheet, Alive(Grid), h);
            sheet.Select("A1");
        };
        for (int i = pageCount - 1; i >= 0; --i) {
            if (!pages)
                throw EvbkSpreadsheetError("The tables were closed during the export");
            const QPointer<TvbkStringGrid> grid(selected[static_cast<size_t>(i)] ? PageGrid(pages->widget(i))
                                                                                 : nullptr);
            if (grid) {
                const size_t k = static_cast<size_t>(i);
                exportGrid(grid, names[k], captions[k], k < Headings.size() ? Headings[k] : nullptr);
            }
            if (progress)
                progress->OverAllStepIt();
            if (ExportStopped)
                break;
        }
        if (ExtraGrid) {
            const std::string name = vbkUniqueSheetName(vbkCleanSheetName(ExtraName, vbkSheetMaxNameLength), taken);
            exportGrid(extra, name, QString::fromStdString(ExtraName), ExtraHeadings);
        }
        if (progress)
            progress->OverAllStepIt();
        file = vbkSaveSpreadsheet(book, "Tables");
    } catch (const Exception& e) {
        progress.reset();
        vbkShowError(nullptr, vbkTranslate("Error exporting to Excel: ") + QString::fromStdString(e.what()));
        return;
    }
    progress.reset();
    OpenExported(file);
}

// Stands in for the report component's registered export filters: a list
// of exporters, each with a description, a file type and its own "open
// after export" choice, that write the prepared pages of a report to a
// file. An exporter joins the list when its owner registers it (the
// preview frame registers its own). Here: PDF (the PDF writer, the highest
// version Qt writes), XLSX (one sheet per page, every memo a cell in the
// order of its rows and columns, table cells with their fills; texts
// always as string cells, never formulas), ODS (the same sheets; a text
// that reads whole as a number in the user's format is a float cell), ODT
// (a flowing text document of the headings, paragraphs, tables and
// pictures), DOCX (the same flow with headings by level, tables with
// their column widths and fills, pictures, a section per orientation, the
// header and footer with the page number fields) and PPTX (one slide per page, the page drawn at 150 dpi).
//
// Every exporter writes "<file>.part" beside the chosen file first and
// renames it to the chosen name only when complete: a failure leaves no
// partial file under that name and raises EReportError naming the file.
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TvbkReport;

class TvbkReportExporter {
public:
    virtual ~TvbkReportExporter() = default;

    // The name of its kind ("TvbkPDFExport"), as the preview tells its
    // filters apart.
    virtual std::string ClassName() const = 0;
    // Shown in the export menu and the file dialog ("PDF file").
    virtual std::string Description() const = 0;
    // The file extension without the dot ("pdf").
    virtual std::string DefaultExt() const = 0;
    // Open the written file with the desktop's program afterwards.
    bool OpenAfterExport = false;

    // Writes the report's pages to File (through "<File>.part").
    void Export(const TvbkReport& Report, const std::filesystem::path& File) const;

protected:
    virtual void WriteFile(const TvbkReport& Report, const std::filesystem::path& File) const = 0;
};

class TvbkPDFExport : public TvbkReportExporter {
public:
    std::string ClassName() const override { return "TvbkPDFExport"; }
    std::string Description() const override;
    std::string DefaultExt() const override { return "pdf"; }

protected:
    void WriteFile(const TvbkReport& Report, const std::filesystem::path& File) const override;
};

class TvbkXLSXExport : public TvbkReportExporter {
public:
    std::string ClassName() const override { return "TvbkXLSXExport"; }
    std::string Description() const override;
    std::string DefaultExt() const override { return "xlsx"; }

protected:
    void WriteFile(const TvbkReport& Report, const std::filesystem::path& File) const override;
};

class TvbkODSExport : public TvbkReportExporter {
public:
    std::string ClassName() const override { return "TvbkODSExport"; }
    std::string Description() const override;
    std::string DefaultExt() const override { return "ods"; }

protected:
    void WriteFile(const TvbkReport& Report, const std::filesystem::path& File) const override;
};

class TvbkDOCXExport : public TvbkReportExporter {
public:
    std::string ClassName() const override { return "TvbkDOCXExport"; }
    std::string Description() const override;
    std::string DefaultExt() const override { return "docx"; }

protected:
    void WriteFile(const TvbkReport& Report, const std::filesystem::path& File) const override;
};

class TvbkPPTXExport : public TvbkReportExporter {
public:
    std::string ClassName() const override { return "TvbkPPTXExport"; }
    std::string Description() const override;
    std::string DefaultExt() const override { return "pptx"; }

protected:
    void WriteFile(const TvbkReport& Report, const std::filesystem::path& File) const override;
};

class TvbkODTExport : public TvbkReportExporter {
public:
    std::string ClassName() const override { return "TvbkODTExport"; }
    std::string Description() const override;
    std::string DefaultExt() const override { return "odt"; }

protected:
    void WriteFile(const TvbkReport& Report, const std::filesystem::path& File) const override;
};

// The registered exporters in order of registration.
const std::vector<TvbkReportExporter*>& ReportExporters();
// Adds an exporter to the list (not owned; it must live for the run).
void vbkRegisterReportExporter(TvbkReportExporter& Exporter);
// Takes an exporter off the list again.
void vbkUnregisterReportExporter(TvbkReportExporter& Exporter);

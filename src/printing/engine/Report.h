#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "printing/engine/Template.h"

namespace data {
class Db;
}

namespace engine {

// Export formats and destination, numbered as the windows name them.
constexpr int crEDTDiskFile = 1;
constexpr int crEFTRichText = 4;
constexpr int crEFTExcel80 = 29;  // written as an .xlsx workbook
constexpr int crEFTPortableDocFormat = 31;

class Report;

// One parameter field of a report, in the order the template defines them.
class ParameterField {
  public:
    ParameterField(const ParamDef* def, int position) : def_(def), position_(position) {}

    // The name as the template writes it.
    const QString& ParameterFieldName() const { return def_->name; }
    ParamType ValueType() const { return def_->type; }
    int position() const { return position_; }  // from 1

    // Gives the field its one value (text, Boolean, integer, double or date); a later call
    // replaces it. The value is kept as given and converted to the field's type when the
    // report runs.
    void AddCurrentValue(const QVariant& value) {
        value_ = value;
        set_ = true;
    }
    void SetCurrentValue(const QVariant& value) { AddCurrentValue(value); }
    void ClearCurrentValueAndRange() {
        value_ = QVariant();
        set_ = false;
    }
    bool HasCurrentValue() const { return set_; }
    const QVariant& CurrentValue() const { return value_; }
    const QVariant& DefaultValue() const { return def_->defaultValue; }
    // What the report prints: the current value converted to the field's type, else the
    // template's default. Throws ReportError when the value does not fit the type.
    QVariant value() const;

  private:
    const ParamDef* def_;
    int position_;
    QVariant value_;
    bool set_ = false;
};

class ParameterFieldList {
  public:
    int Count() const { return static_cast<int>(fields_.size()); }
    // The n-th field, from 1; throws ReportError for a position the template lacks.
    ParameterField& Item(int n);
    // The field of that name (exact, letter case aside), or nullptr.
    ParameterField* find(const QString& name);
    std::deque<ParameterField>::iterator begin() { return fields_.begin(); }
    std::deque<ParameterField>::iterator end() { return fields_.end(); }

  private:
    friend class Report;
    std::deque<ParameterField> fields_;
};

class FormulaField {
  public:
    explicit FormulaField(FormulaDef def) : def_(std::move(def)) {}
    // "{@Name}", with the braces.
    QString FormulaFieldName() const { return QStringLiteral("{@%1}").arg(def_.name); }
    const QString& name() const { return def_.name; }
    const QString& Text() const { return def_.text; }
    void setText(const QString& text) { def_.text = text; }

  private:
    FormulaDef def_;
};

class FormulaFieldList {
  public:
    int Count() const { return static_cast<int>(fields_.size()); }
    FormulaField& Item(int n);                // from 1; throws ReportError
    FormulaField* find(const QString& name);  // "Options" or "{@Options}"
    std::deque<FormulaField>::iterator begin() { return fields_.begin(); }
    std::deque<FormulaField>::iterator end() { return fields_.end(); }

  private:
    friend class Report;
    std::deque<FormulaField> fields_;
};

// A table (or procedure) that the report reads, with its location and log-on. The templates
// name every table Database.table themselves and all of them are read through the program's
// one connection, so the location and log-on are kept as the callers set them but choose
// nothing; no password is kept.
class DatabaseTable {
  public:
    explicit DatabaseTable(QString name, QString location)
        : name_(std::move(name)), location_(std::move(location)) {}
    const QString& Name() const { return name_; }
    const QString& Location() const { return location_; }
    void setLocation(const QString& location) { location_ = location; }
    void SetLogOnInfo(const QString& server, const QString& database, const QString& user,
                      const QString& password);
    const QString& LogOnServerName() const { return server_; }
    const QString& LogOnDatabaseName() const { return database_; }
    const QString& LogOnUserID() const { return user_; }

  private:
    QString name_;
    QString location_;
    QString server_;
    QString database_;
    QString user_;
};

class ReportDatabase {
  public:
    std::deque<DatabaseTable>& Tables() { return tables_; }

  private:
    friend class Report;
    std::deque<DatabaseTable> tables_;
};

struct ExportSettings {
    int DestinationType = crEDTDiskFile;
    int FormatType = 0;
    QString DiskFileName;
    bool ExcelOption = false;  // accepted; the workbook is written the same way
};

// Called after each page has been drawn (page number from 1); outputs that stream pages use it
// for progress.
using PageProgress = std::function<void(int page)>;

// An opened report: the template, the values the caller gives it, and its outputs.
class Report {
  public:
    explicit Report(std::shared_ptr<const ReportDef> def, QString filePath = QString(),
                    Report* parent = nullptr);

    const ReportDef& definition() const { return *def_; }
    const QString& filePath() const { return filePath_; }
    QString fileName() const;

    ParameterFieldList& ParameterFields() { return params_; }
    FormulaFieldList& FormulaFields() { return formulas_; }

    // The two header texts (templates print them as {ReportTitle} and {ReportComments}):
    // the hospital's name and address.
    void setReportTitle(const QString& text) { title_ = text; }
    const QString& ReportTitle() const;
    void setReportComments(const QString& text) { comments_ = text; }
    const QString& ReportComments() const;
    // The report's print date ({PrintDate}); today unless set.
    void setPrintDate(const QDate& date) { printDate_ = date; }
    QDate PrintDate() const;
    // The report's print time ({PrintTime}); the time of printing unless set.
    void setPrintTime(const QTime& time) { printTime_ = time; }
    QTime PrintTime() const;

    ReportDatabase& Database() { return database_; }

    // The sub-report of that name, with its own parameter fields; the same object on every
    // call. Throws ReportError when the template has no such sub-report.
    std::shared_ptr<Report> OpenSubreport(const QString& name);
    // The sub-report object opened for a definition, or nullptr.
    Report* openedSubreport(const ReportDef* def) const;
    bool isSubreport() const { return parent_ != nullptr; }

    // Export as the options say (PDF, rich text, or the spreadsheet for Excel 8.0), without
    // asking the user. Throws ReportError.
    ExportSettings& ExportOptions() { return export_; }
    void Export(bool promptUser = false);

    // The connection the data sources run on: the session's, unless one is set.
    void setConnection(data::Db* db) { db_ = db; }
    data::Db& connection() const;

    // Number of pages (lays the report out without drawing it). Throws ReportError.
    int pageCount();

  private:
    std::shared_ptr<const ReportDef> def_;
    QString filePath_;
    Report* parent_;
    ParameterFieldList params_;
    FormulaFieldList formulas_;
    QString title_;
    QString comments_;
    QDate printDate_;
    QTime printTime_;
    ReportDatabase database_;
    ExportSettings export_;
    data::Db* db_ = nullptr;
    std::map<const ReportDef*, std::shared_ptr<Report>> subreports_;
};

// The report engine's application object.
class Application {
  public:
    // Opens a template by its path. A path into the program's report folder (the program
    // folder, "Reports" and the file name, with back- or forward slashes) or a bare file name
    // is looked up as ReportFolders::locate does (site folder first); any other path is opened
    // as it is.
    // Throws ReportError when the template is missing or cannot be read.
    std::shared_ptr<Report> OpenReport(const QString& path, int openOptions = 0) const;
};

}  // namespace engine

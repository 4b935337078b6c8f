/*
 * Holds an opened report: its template, the values a caller sets, and the calls that count or
 * export its pages. Application::OpenReport finds the template and builds a Report, whose
 * constructor makes the parameter, formula and table lists from the definition. Callers then fill
 * in values and call Export, which picks the writer by format. A sub-report is a Report of its own
 * with a pointer to its parent, which it asks for the title, comments, print date and time, and
 * connection it was not given itself.
 */
#include "printing/engine/Report.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "data/Db.h"
#include "data/Session.h"
#include "printing/engine/Layout.h"
#include "printing/engine/Output.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/ReportFolders.h"
#include "printing/engine/RtfExport.h"
#include "printing/engine/XlsxExport.h"

namespace engine {

namespace {

// The tables a data source reads, as the report lists them: each Database.table of its query,
// or the procedure it calls.
std::deque<DatabaseTable> tablesOf(const DataDef& data) {
    std::deque<DatabaseTable> tables;
    if (!data.procedure.isEmpty()) {
        // Keeps only the part after the last dot, so "dbo.GetBill" is listed as "GetBill" at
        // "Davrelon.dbo.GetBill".
        const QString name = data.procedure.section(QLatin1Char('.'), -1);
        tables.emplace_back(name, QStringLiteral("Davrelon.dbo.") + name);
        return tables;
    }
    QString databases;
    for (const QString& n : data::Db::databaseNames()) {
        databases += (databases.isEmpty() ? QString() : QStringLiteral("|")) + n;
    }
    // The known database names become the alternatives of one pattern. With names A and B it is
    // \b(A|B)\.(\w+), so "A.Patient" is taken as a table while a column such as "p.Name" is passed
    // over.
    const QRegularExpression re(QStringLiteral("\\b(%1)\\.(\\w+)").arg(databases),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList seen;
    for (auto it = re.globalMatch(data.sql); it.hasNext();) {
        const auto m = it.next();
        // The key is in lower case, so "A.Patient" and "a.patient" count as one table, listed as
        // first written.
        const QString key = (m.captured(1) + QLatin1Char('.') + m.captured(2)).toLower();
        if (seen.contains(key)) {
            continue;
        }
        seen.append(key);
        tables.emplace_back(m.captured(2), m.captured(1) + QStringLiteral(".dbo.") + m.captured(2));
    }
    return tables;
}

}  // namespace

QVariant ParameterField::value() const {
    // Tests the flag and not the value, so an empty value that was given on purpose goes to the
    // conversion and is not replaced by the default.
    if (!set_) {
        return def_->defaultValue;
    }
    return convertToType(value_, def_->type, def_->name);
}

ParameterField& ParameterFieldList::Item(int n) {
    // Positions count from 1: with three fields, 1 to 3 are accepted and map to indexes 0 to 2,
    // while 0 and 4 throw.
    if (n < 1 || n > Count()) {
        throw ReportError(
            QStringLiteral("Subscript out of range: the report has no parameter field %1.").arg(n));
    }
    return fields_[static_cast<size_t>(n - 1)];
}

ParameterField* ParameterFieldList::find(const QString& name) {
    for (ParameterField& f : fields_) {
        if (f.ParameterFieldName().trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            return &f;
        }
    }
    return nullptr;
}

FormulaField& FormulaFieldList::Item(int n) {
    if (n < 1 || n > Count()) {
        throw ReportError(
            QStringLiteral("Subscript out of range: the report has no formula field %1.").arg(n));
    }
    return fields_[static_cast<size_t>(n - 1)];
}

FormulaField* FormulaFieldList::find(const QString& name) {
    QString n = name.trimmed();
    // Braces and the at sign are removed in separate steps, so "{@Options}", "@Options" and
    // "Options" all find the same field.
    if (n.startsWith(QLatin1Char('{')) && n.endsWith(QLatin1Char('}'))) {
        n = n.mid(1, n.size() - 2);
    }
    if (n.startsWith(QLatin1Char('@'))) {
        n = n.mid(1);
    }
    for (FormulaField& f : fields_) {
        if (f.name().compare(n, Qt::CaseInsensitive) == 0) {
            return &f;
        }
    }
    return nullptr;
}

void DatabaseTable::SetLogOnInfo(const QString& server, const QString& database,
                                 const QString& user, const QString&) {
    server_ = server;
    database_ = database;
    user_ = user;
}

Report::Report(std::shared_ptr<const ReportDef> def, QString filePath, Report* parent)
    : def_(std::move(def)), filePath_(std::move(filePath)), parent_(parent) {
    int position = 0;
    // Each parameter field points into the definition's list, which def_ keeps alive as long as
    // the report. Formulas are copied instead, so setText changes this report only and leaves the
    // template as it is.
    for (const ParamDef& p : def_->params) {
        params_.fields_.emplace_back(&p, ++position);
    }
    for (const FormulaDef& f : def_->formulas) {
        formulas_.fields_.emplace_back(f);
    }
    database_.tables_ = tablesOf(def_->data);
}

QString Report::fileName() const {
    return filePath_.isEmpty() ? def_->name : QFileInfo(filePath_).fileName();
}

const QString& Report::ReportTitle() const {
    // An empty title counts as not set. The question passes up through the parents until one has a
    // title; the main report returns its own even when empty.
    return parent_ != nullptr && title_.isEmpty() ? parent_->ReportTitle() : title_;
}

const QString& Report::ReportComments() const {
    return parent_ != nullptr && comments_.isEmpty() ? parent_->ReportComments() : comments_;
}

QDate Report::PrintDate() const {
    // The report's own date comes first, then the parent's. Only a main report without a date
    // reads the clock, and does so at each call.
    return printDate_.isValid() ? printDate_
           : parent_ != nullptr ? parent_->PrintDate()
                                : QDate::currentDate();
}

QTime Report::PrintTime() const {
    return printTime_.isValid() ? printTime_
           : parent_ != nullptr ? parent_->PrintTime()
                                : QTime::currentTime();
}

std::shared_ptr<Report> Report::OpenSubreport(const QString& name) {
    const std::shared_ptr<ReportDef> sub = def_->findSubreport(name);
    if (!sub) {
        throw ReportError(QStringLiteral("Invalid subreport name: %1 has no sub-report %2.")
                              .arg(fileName(), name));
    }
    // Opened sub-reports are kept by definition, so values set on one are still there when it is
    // opened again.
    auto it = subreports_.find(sub.get());
    if (it != subreports_.end()) {
        return it->second;
    }
    // The sub-report keeps its definition alive through the main report's.
    auto report = std::make_shared<Report>(sub, QString(), this);
    // The sub-report holds a plain pointer to this report, so whoever keeps the sub-report must
    // keep the main report too.
    subreports_.emplace(sub.get(), report);
    return report;
}

Report* Report::openedSubreport(const ReportDef* def) const {
    // Uses find because the index operator would add an empty entry for a definition that was
    // never opened.
    auto it = subreports_.find(def);
    return it == subreports_.end() ? nullptr : it->second.get();
}

data::Db& Report::connection() const {
    // A connection set on this report wins, then whatever the parent uses, and last the session's.
    if (db_ != nullptr) {
        return *db_;
    }
    if (parent_ != nullptr) {
        return parent_->connection();
    }
    try {
        return data::connection();
    } catch (const data::DbError& e) {
        // Turned into a ReportError so that callers of the engine have one error type to handle.
        throw ReportError(e.description());
    }
}

void Report::Export(bool) {
    // Destination and file name are checked before a writer starts, so a refused export touches no
    // file.
    if (export_.DestinationType != crEDTDiskFile) {
        throw ReportError(QStringLiteral("The export destination %1 is not supported.")
                              .arg(export_.DestinationType));
    }
    if (export_.DiskFileName.trimmed().isEmpty()) {
        throw ReportError(QStringLiteral("No file name was given for the export."));
    }
    // FormatType starts at 0, which matches no case here, so an export without a chosen format
    // throws.
    switch (export_.FormatType) {
        case crEFTPortableDocFormat:
            exportPdf(*this, export_.DiskFileName);
            break;
        case crEFTExcel80:
            exportXlsx(*this, export_.DiskFileName);
            break;
        case crEFTRichText:
            exportRtf(*this, export_.DiskFileName);
            break;
        default:
            throw ReportError(
                QStringLiteral("The export format %1 is not supported.").arg(export_.FormatType));
    }
}

int Report::pageCount() {
    // Runs the same pagination as render but without painter or sink. The result is not stored, so
    // each call lays out the whole report again.
    const Session session(*this);
    Paginator paginator(session);
    return paginator.countPages();
}

std::shared_ptr<Report> Application::OpenReport(const QString& path, int) const {
    const QString found = ReportFolders::locatePath(path);
    if (found.isEmpty()) {
        throw ReportError(QStringLiteral("The report template %1 was not found.").arg(path));
    }
    // The report gets the path that was found, not the one asked for, so fileName() names the
    // template actually opened.
    return std::make_shared<Report>(sharedTemplate(found), found);
}

}  // namespace engine

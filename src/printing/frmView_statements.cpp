// Report kinds of one admission's accounts: the summarized statement of accounts in its
// thirteen layouts (58) and the therapy patient's ledger (39).
#include <functional>

#include "data/Db.h"
#include "data/Session.h"
#include "printing/StatementNoticeShown.h"
#include "printing/engine/ReportError.h"
#include "printing/frmView.h"
#include "printing/frmView_logbooks.h"
#include "state/Hospital.h"

using printing::frmView;

namespace {

// Keeps a layout's load procedure and its template in one row, so that kind 58 cannot run the
// procedure of one report type and open the template of another. The row's place is the report
// type less one, so a row inserted in the middle would shift the types after it.
struct StatementLayout {
    const char* load;  // the statement load procedure
    const char* file;  // the template
};

// The layouts of kind 58 by report type 1 to 13.
const StatementLayout statementLayouts[] = {
    {"BILLING..sp_QOLT_LoadSOA", "SOA_Summarized_Columns_PHIC_New.rpt"},
    {"BILLING..sp_QOLT_LoadSOA", "SOA_Summarized_Columns_PHIC.rpt"},
    {"BILLING..sp_QOLT_LoadSOA", "SOA_Summarized_Columns_PHIC_New_preprinted.rpt"},
    {"BILLING..sp_QOLT_LoadSOA_PHIC_SPLIT", "SOA_Summarized_Columns_PHIC_New_SPLIT.rpt"},
    {"BILLING..sp_QOLT_LoadSOA_PHIC_SPLIT", "SOA_Summarized_Columns_PHIC_SPLIT.rpt"},
    {"BILLING..sp_QOLT_LoadSOA_PHIC_SPLIT", "SOA_Summarized_Columns_PHIC_New_SPLIT_VAT.rpt"},
    {"BILLING..sp_QOLT_LoadSOA_PHIC_SPLIT",
     "SOA_Summarized_Columns_PHIC_New_Split_VAT_Preprinted.rpt"},
    {"BILLING..sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat",
     "SOA_Summarized_Columns_PHIC_New_SPLIT_VAT_NewFormat.rpt"},
    {"BILLING..sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat",
     "SOA_Summarized_Columns_PHIC_New_Split_VAT_NewFormat_Preprinted.rpt"},
    {"BILLING..sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_SPLITPHCS",
     "SOA_Summarized_Columns_PHIC_New_Split_VAT_NEWFORMAT_SPLITPHCS.rpt"},
    {"BILLING..sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_SPLITPHCS",
     "SOA_Summarized_Columns_PHIC_New_Split_VAT_NEWFORMAT_SPLITPHCS_Preprinted.rpt"},
    {"BILLING..sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_PNF",
     "SOA_Summarized_Columns_PHIC_New_SPLIT_VAT_NewFormat_PNF_Preprinted.rpt"},
    {"BILLING..sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_PNF",
     "SOA_Summarized_Columns_PHIC_New_Split_VAT_NewFormat_PNF.rpt"},
};

using Source = std::function<QVariant()>;

// Binding by name where each value is read only when the report has a field of that name.
void bindRead(engine::Report& report, const QList<QPair<QString, Source>>& names) {
    // The loop runs over the report's fields, not over the list, so a source the template has no
    // field for is never called and cannot stop the print. A field without an entry in the list is
    // left as it is.
    for (engine::ParameterField& field : report.ParameterFields()) {
        // Only the field's name is trimmed and upper-cased. The names in the list must therefore
        // be written in upper case without outer blanks: a field "PxName" finds the entry
        // "PXNAME", while an entry "PxName" would match nothing.
        const QString name = field.ParameterFieldName().trimmed().toUpper();
        for (const auto& [n, source] : names) {
            if (name == n) {
                field.AddCurrentValue(source());
                // The first entry of a name wins; a second one for the same name would never be
                // read.
                break;
            }
        }
    }
}

}  // namespace

// Works in a fixed order: the discount and HMO saves, the layout's load procedure, the admission's
// row, then the template and its fields. A report type outside 1 to 13 still runs both saves,
// reads the row and sets the window title, but loads no statement and opens no report.
DAVRELON_VIEW_KIND(58) {
    v.setLogOnDatabase(QStringLiteral("BILLING"));
    data::Db& db = data::connection();
    const QString id = v.IdNum();
    const QString user = frmView::employeeCode();
    const int type = v.ReportType();
    // The table is indexed by type - 1 in two places below, and this test is what keeps both
    // within its thirteen rows.
    const bool known = type >= 1 && type <= 13;
    if (known) {
        printing::tellStatementBillChanges(id);
    }
    db.call(QStringLiteral("Davrelon..Davre_SaveDiscount"), {id, user});
    db.call(QStringLiteral("Davrelon..Davre_SaveHMO"), {id});
    if (known) {
        // Type 1 takes row 0 and type 13 row 12. Type 8, for example, takes row 7 and so runs the
        // NewFormat load, the same one as type 9; those two differ only in their template.
        db.call(QString::fromLatin1(statementLayouts[type - 1].load),
                {id, QString(), QStringLiteral("Y"), user});
    }
    const data::RecordSet row =
        db.call(QStringLiteral("Patient_Data..sp_adm_loadoutpatient_phic"), {id});
    // Without an admission row there is nothing to fill the header fields from, so the kind ends
    // before the title is set or a report opened. The saves and the load have already run by then.
    if (row.recordCount() < 1) {
        return;
    }
    v.setWindowTitle(QStringLiteral("Summarized Statement Of Accounts"));
    if (!known) {
        // No template: the viewer then says that the report did not open.
        return;
    }
    // A column read as text that holds no value stops the report, as one it lacks does.
    const auto text = [&row](const char* column) -> Source {
        // The column is read when bindRead calls this, not when the list is built. It holds a
        // reference to the local row, so the sources must not outlive this function.
        return [&row, column] {
            const QString name = QString::fromLatin1(column);
            // Tested before the null check, so that a column the procedure does not return is
            // reported by its name.
            if (!row.hasField(name)) {
                throw engine::ReportError(QStringLiteral("Item cannot be found in the collection "
                                                         "corresponding to the requested name or "
                                                         "ordinal (%1).")
                                              .arg(name));
            }
            if (row.isNull(name)) {
                throw engine::ReportError(QStringLiteral("Invalid use of Null"));
            }
            return QVariant(row.text(name));
        };
    };
    // Wraps a value known beforehand as a source, so that it can stand in one list with the
    // columns read on demand; it holds its own copy.
    const auto fixed = [](const QVariant& value) -> Source { return [value] { return value; }; };
    engine::Report& r = v.openReport(QString::fromLatin1(statementLayouts[type - 1].file));
    const state::Hospital& g = state::hospital();
    r.setReportTitle(g.strHospitalName);
    r.setReportComments(g.strHospitalAddress);
    bindRead(r, {{QStringLiteral("@IDNUM"), fixed(id)},
                 {QStringLiteral("@ACCOUNTNUM"), text("AccountNum")},
                 {QStringLiteral("ACCOUNTNUM"), text("AccountNum")},
                 {QStringLiteral("AGE"), text("Age")},
                 {QStringLiteral("HOSPADD"), fixed(g.strHospitalAddress)},
                 {QStringLiteral("PXNAME"), text("PatientName")},
                 {QStringLiteral("ADDRESS"), text("Address")},
                 {QStringLiteral("COMPANY"), text("Company")},
                 {QStringLiteral("HOSPNUM"), text("HospNum")},
                 {QStringLiteral("ADMDATE"), text("AdmDate")},
                 {QStringLiteral("DCRDATE"), text("DCRDate")},
                 {QStringLiteral("ROOM"), text("RoomID")},
                 {QStringLiteral("RATE"), text("RoomRate")},
                 {QStringLiteral("ADMTIME"), text("AdmTIME")},
                 {QStringLiteral("DCRTIME"), text("DcrTIME")},
                 {QStringLiteral("REMARKS"), text("Remarks")},
                 {QStringLiteral("FORWARDEDBALANCE"), fixed(0)},
                 {QStringLiteral("@COMPLETE"), fixed(QStringLiteral("Y"))},
                 {QStringLiteral("@USERID"), fixed(user)},
                 {QStringLiteral("DOCTOR"), text("Doctor")},
                 {QStringLiteral("GUARANTEE"), text("creditlimit")},
                 {QStringLiteral("HOSPITALTIN"), fixed(QString())},
                 {QStringLiteral("HOSPITALTELNO"), fixed(QString())},
                 {QStringLiteral("CASETYPE"), fixed(QString())},
                 {QStringLiteral("USER"), fixed(frmView::employeeName())}});
    // The footer is a report of its own and gets its admission number separately, since bindRead
    // went over the main report's fields only.
    engine::Report& footer = v.openSubreport(frmView::subReport, QStringLiteral("ReportFooter"));
    frmView::bindByName(footer, {{QStringLiteral("@IDNUM"), id}});
}

DAVRELON_VIEW_KIND(39) {
    // Has to come before the opening: the caption and the type are read back from the view just
    // below, so whatever this call sets there is what the ledger is opened with.
    printing::applyTherapyLedgerType(v);
    v.standardOpening(v.windowTitle(), QStringLiteral("DavreHemoReport.rpt"),
                      {{QStringLiteral("@IDNUM"), v.IdNum()},
                       {QStringLiteral("@TYPE"), v.strtype},
                       {QStringLiteral("@STARTDATE"), v.StartDate()},
                       {QStringLiteral("@ENDDATE"), v.EndDate()}});
}

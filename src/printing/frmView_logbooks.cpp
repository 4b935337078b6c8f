// The logbook kinds of the report viewer: the section logbooks (7), the claims logbook in its two
// parts (25) and its monthly summary (26), the admission, emergency-room and daily admission
// logbooks (34) and the list of therapy patients (40).
#include "printing/frmView_logbooks.h"

#include "data/Db.h"
#include "data/Session.h"
#include "printing/engine/ReportError.h"
#include "printing/frmView.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"

using printing::frmView;

namespace {

// The server fills the logged-in user's claims logbook for the viewer's period.
void prepareClaimsLogbook(const frmView& v) {
    // Called for its effect on the server, so it has to run before the report that reads the
    // logbook is opened. The rows are prepared for the logged-in user, whose code is passed along
    // with the period.
    data::connection().call(QStringLiteral("DavreRep_LogBook"),
                            {v.StartDate(), v.EndDate(), frmView::employeeCode()});
}

// Binding by the fields' names exactly as the template writes them, letter case included.
void bindExactNames(engine::Report& report, const frmView::Bindings& names) {
    // Goes through the template's fields and gives each the first value whose name is equal, then
    // moves to the next field. A field without a match gets no value, and a name the template
    // lacks is skipped silently: StartCount does not fill a field called STARTCOUNT.
    for (engine::ParameterField& field : report.ParameterFields()) {
        for (const auto& [name, value] : names) {
            if (field.ParameterFieldName() == name) {
                field.AddCurrentValue(value);
                break;
            }
        }
    }
}

}  // namespace

namespace printing {

// Settles the ledger type and the window title together. Report type 2 stores the text 2 and gives
// the radiotherapy title.
void applyTherapyLedgerType(frmView& v) {
    static const char* const captions[] = {"HEMODIALYSIS PATIENT LEDGER",
                                           "RADIOTHERAPY PATIENT LEDGER",
                                           "CHEMOTHERAPY PATIENT LEDGER"};
    const int type = v.ReportType();
    if (type >= 1 && type <= 3) {
        v.strtype = QString::number(type);
    }
    // Another report type leaves the ledger type as the caller set it (none on a new viewer).
    const int kept = v.strtype.trimmed().toInt();
    v.setWindowTitle(kept >= 1 && kept <= 3 ? QString::fromLatin1(captions[kept - 1])
                                            : QStringLiteral("PATIENT LEDGER"));
}

}  // namespace printing

DAVRELON_VIEW_KIND(7) {
    // Types 1 and 2 choose the laboratory and X-ray books; any other type prints the operating
    // room book. Caption and file are chosen by the same tests and must stay in step.
    const int type = v.ReportType();
    const QString caption = type == 1   ? QStringLiteral("Laboratory Logbook")
                            : type == 2 ? QStringLiteral("X-Ray Logbook")
                                        : QStringLiteral("Operating Room Logbook");
    const QString file = type == 1   ? QStringLiteral("LabLogBook.rpt")
                         : type == 2 ? QStringLiteral("XrayLogBook.rpt")
                                     : QStringLiteral("ORLogBook.rpt");
    v.standardOpening(caption, file,
                      {{QStringLiteral("USERID"), frmView::employeeCode()},
                       {QStringLiteral("STARTCOUNT"), ui::Val(v.StartCount())},
                       {QStringLiteral("ENTER MONTH & YEAR"), v.Month()},
                       {QStringLiteral("STARTDATE"), v.StartDate()},
                       {QStringLiteral("ENDDATE"), v.EndDate()}});
}

DAVRELON_VIEW_KIND(25) {
    const state::SiteProfile& site = state::site();
    QString file;
    if (v.ReportType() == 1) {
        v.setWindowTitle(QStringLiteral("LogBook (First Part)"));
        // Only the first part triggers the preparation, and it does so before the template is
        // opened. Printing the second part does not prepare the logbook again.
        if (site.claimsLogbookPreparedByServer) {
            prepareClaimsLogbook(v);
        }
        file = QStringLiteral("LogBook.rpt");
    } else {
        v.setWindowTitle(QStringLiteral("LogBook (Second Part)"));
        file = QStringLiteral("LogBook2.rpt");
    }
    engine::Report& r = v.openReport(file);
    const double startCount = ui::Val(v.StartCount());
    // The two settings are independent: this one tells which parameter names the site's templates
    // have, while the earlier one tells whether the server fills the logbook.
    if (site.claimsLogbookTakesUserAndPeriod) {
        frmView::bindByName(r, {{QStringLiteral("@USERID"), frmView::employeeCode()},
                                {QStringLiteral("STARTCOUNT"), startCount},
                                {QStringLiteral("STARTDATE"), v.StartDate()},
                                {QStringLiteral("ENDDATE"), v.EndDate()}});
    } else {
        bindExactNames(r, {{QStringLiteral("StartCount"), startCount},
                           {QStringLiteral("@StartDate"), v.StartDate()},
                           {QStringLiteral("@EndDate"), v.EndDate()}});
    }
}

DAVRELON_VIEW_KIND(26) {
    v.setWindowTitle(QStringLiteral("Summary LogBook"));
    // Read once, because the same answer decides both the server's preparation and the extra
    // parameters after opening.
    const bool prepared = state::site().summaryLogbookPreparedByServer;
    if (prepared) {
        prepareClaimsLogbook(v);
    }
    engine::Report& r = v.openReport(QStringLiteral("Summary_LogBook.rpt"));
    frmView::bindByName(r, {{QStringLiteral("STARTCOUNT"), ui::Val(v.StartCount())},
                            {QStringLiteral("@STARTDATE"), v.StartDate()},
                            {QStringLiteral("@ENDDATE"), v.EndDate()},
                            {QStringLiteral("PREVIOUSMONTH"), v.PreviousMonth()}});
    // These names are added to the ones already bound above, not put in their place. CURRENTDISCH
    // is passed as a fixed 0.
    if (prepared) {
        frmView::bindByName(r, {{QStringLiteral("@USERID"), frmView::employeeCode()},
                                {QStringLiteral("SIGNATORY"), v.Signatory()},
                                {QStringLiteral("CURRENTDISCH"), 0}});
    }
}

DAVRELON_VIEW_KIND(34) {
    struct AdmissionBook {
        const char* caption;
        const char* file;
        const char* logOn;
    };
    static const AdmissionBook books[] = {
        {"Admission Logbook", "PHICLogbook_Admission.rpt", "REPORTS"},
        {"Emergency Room Logbook", "PHICLogbook_EmergencyRoom.rpt", "REPORTS"},
        {"Admission Logbook", "DailyAdmissionLogbook.rpt", "DAVRELON"},
    };
    // Set before the type is checked, so a wrong type leaves the viewer on REPORTS. A valid type
    // then sets the log-on of its own book, which differs for type 3.
    v.setLogOnDatabase(QStringLiteral("REPORTS"));
    const int type = v.ReportType();
    // Also keeps the index below within the table: types 1 to 3 become entries 0 to 2.
    if (type < 1 || type > 3) {
        // No logbook of that type: nothing opens and the viewer says so.
        throw engine::ReportError(QStringLiteral("Object variable or With block variable not set"));
    }
    const AdmissionBook& book = books[type - 1];
    v.setLogOnDatabase(QLatin1String(book.logOn));
    frmView::Bindings names{{QStringLiteral("@STARTDATE"), v.StartDate()},
                            {QStringLiteral("@ENDDATE"), v.EndDate()}};
    // A page count of 12 and a start count of 101 are passed as 11 and 100. The other two books
    // get the period alone.
    if (type == 3) {
        // The daily logbook continues an earlier print: its pages and cases come after those.
        names += {{QStringLiteral("PAGESTART"), ui::Val(v.PageCount()) - 1},
                  {QStringLiteral("CASESTART"), ui::Val(v.StartCount()) - 1}};
    }
    v.standardOpening(QLatin1String(book.caption), QLatin1String(book.file), names);
}

DAVRELON_VIEW_KIND(40) {
    // Has to come first: it sets both the window title, used as the caption below, and the type
    // text bound to @TYPE.
    printing::applyTherapyLedgerType(v);
    v.standardOpening(v.windowTitle(), QStringLiteral("DavreHemoPatientReport.rpt"),
                      {{QStringLiteral("@TYPE"), v.strtype}});
}

// The pages of every template of the report folder, compared with their golden pages: what
// each page draws, written as text to tests/printing/golden/<template>.txt (a site's template
// to golden/<site>/<template>.txt), and a picture of the first page in grey at 50 dpi beside it
// (<template>.png), which may differ from the page drawn now only by a little antialiasing.
//
// DAVRELON_UPDATE_GOLDEN=1 writes the golden pages anew from what the templates print now;
// look at the pages before committing them (DAVRELON_KEEP_PDF=<folder> keeps a PDF of each).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "ClaimDocumentsGoldenFills.h"
#include "ClaimFixture.h"
#include "ClaimListFixture.h"
#include "EngineSupport.h"
#include "Form2Fixture.h"
#include "LogbookFixture.h"
#include "MoneyGoldenFills.h"
#include "MoneyRegistersData.h"
#include "MoneyRegistersGoldenFills.h"
#include "TestDb.h"
#include "ViewerReportsFixture.h"
#include "data/Db.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "printing/Form2Driver.h"
#include "printing/engine/Output.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/Rows.h"
#include "printing/engine/Template.h"
#include "state/Lifetime.h"

namespace {

using Bindings = std::vector<std::pair<QString, QVariant>>;

// Put at the end of the failure messages that rewriting the golden files would settle, so that
// whoever reads the test log has the command at hand.
const char* const updateHint =
    "DAVRELON_UPDATE_GOLDEN=1 scripts/test -R printing.GoldenPages (then look at the pages: "
    "DAVRELON_KEEP_PDF=<folder> keeps a PDF of each)";

// Gives the fields their values by name; a name the template lacks is a mistake of the table.
void bind(engine::Report& report, const Bindings& values) {
    // The loop goes on after an unknown name, so one run reports each wrong name of a fill and
    // still gives the other fields their values. A fill may call bind several times for one
    // report, and a later call may name a field again, as waiverCapd does.
    for (const auto& [name, value] : values) {
        engine::ParameterField* field = report.ParameterFields().find(name);
        // ADD_FAILURE marks the test as failed without leaving it; the continue is what keeps the
        // null field from being used.
        if (field == nullptr) {
            ADD_FAILURE() << report.fileName().toStdString() << " has no parameter field "
                          << name.toStdString();
            continue;
        }
        field->AddCurrentValue(value);
    }
}

// How the report kinds fill the templates, with the claim of the fixture (admission 1001 of
// user EMP1) and fixed print dates.

// Statement of accounts: the charges work table of the claim, the sub-report bound apart.
void statementOfAccounts(data::Db& db, engine::Report& report) {
    // The claim's rows for this user are cleared before they are loaded, so that a load left from
    // before does not print twice over. The two calls have to keep this order.
    db.call("Davre_ChargesClearTable", {"1001", "EMP1"});
    db.call("Davre_ChargesPatient", {"1001", "EMP1"});
    bind(report,
         {{"IDNUM", "1001"}, {"@STRIDNUM", "1001"}, {"USERID", "EMP1"}, {"@STRUSERID", "EMP1"}});
    // The sub-report keeps its own list of fields. Values bound to the main report do not stand in
    // for it here, so the claim and the user are given again.
    bind(*report.OpenSubreport("ChargesSummary.rpt"),
         {{"@STRIDNUM", "1001"}, {"@STRUSERID", "EMP1"}});
    // Date and time are fixed because the printed text is compared letter by letter with a stored
    // file; taken from the clock, they would make each run differ. The other fills fix their dates
    // for the same reason.
    report.setPrintDate(QDate(2014, 3, 12));
    report.setPrintTime(QTime(10, 30));
}

// The fields every claim-form part gets.
const Bindings claimFields = {{"@STRIDNUM", "1001"},
                              {"@STRUSERID", "EMP1"},
                              {"PATIENTNAME", "DELA CRUZ, JUAN SANTOS"},
                              {"IDNUM", "1001"},
                              {"TOTALDEDUCTION", "1,500.50"},
                              {"TOTALPF", "4,000.00"}};

// Claim-form parts as a site that binds the claim supplement and the signatory prints them.
void claimParts(data::Db&, engine::Report& report) {
    // The shared fields go in first and the supplement after them. claimPartsPlain stops after the
    // first step, so a field that a plain template also needs belongs in claimFields.
    bind(report, claimFields);
    bind(report, {{"HOSPNUMBER", "H-77"},
                  {"ROOMID", "305"},
                  {"ACCOUNTNUM", "5501"},
                  {"CONFINEMENT", "WARD"},
                  {"ADMDATE", "03/01/2014 08:30 am"},
                  {"DCRDATE", "03/05/2014 02:07 pm"},
                  {"SIGNATORY", "DR. MELCHORA AQUINO"},
                  {"CAPACITY", "Medical Director"}});
    report.setPrintDate(QDate(2014, 3, 12));
}

// Claim-form parts as the other sites print them: the claim's fields only.
void claimPartsPlain(data::Db&, engine::Report& report) {
    bind(report, claimFields);
    report.setPrintDate(QDate(2014, 3, 12));
}

// Transmittal letter of the transmittal date 03/10/2014; refiled: the refiled batch.
void transmittalLetter(engine::Report& report, bool refiled) {
    // Only REFILED and TRANSMITTALNUM follow the flag: false prints batch T-100, true prints R-7.
    // With all other values the same, a difference between the two letters comes from the template
    // or the batch.
    bind(report, {{"MONTH", "March 2014"},
                  {"ADDRESS1", "PhilHealth Regional Office - NCR"},
                  {"ADDRESS2", "17th Floor, City State Centre, Shaw Boulevard, Pasig City"},
                  {"DAVRETYPE", "EMPLOYED"},
                  {"TITLE", "Transmittal Letter (Employed Members)"},
                  {"@STRUSERID", "EMP1"},
                  {"DATESIGNED", "03/10/2014"},
                  {"REFILED", refiled},
                  {"USERNAME", "MARIA L. REYES"},
                  {"TRANSMITTALNUM", refiled ? "R-7" : "T-100"}});
    report.setPrintDate(QDate(2014, 3, 10));
}

// The table of cases holds functions of a database and a report. This wrapper and the next one fix
// the flag to fit that shape and leave the database unused.
void transmittal(data::Db&, engine::Report& report) {
    transmittalLetter(report, false);
}

void refiledTransmittal(data::Db&, engine::Report& report) {
    transmittalLetter(report, true);
}

// The second and third viewers' reports: the period of March 2014 under the names each
// template gives it, and the values their kinds pass.
const QString march1 = QStringLiteral("03/01/2014");
// The period is passed as text in month/day/year form, not as dates. Both constants must stay
// above membershipValues, which is built from them when the program starts, in the order of the
// file.
const QString march31 = QStringLiteral("03/31/2014");

// Binds the values and stamps 2 April 2014, 9:15, as the time of printing. Fills that need more
// fields call this once, directly or through another fill, and add the rest with bind.
void viewerReport(engine::Report& report, const Bindings& values) {
    bind(report, values);
    report.setPrintDate(QDate(2014, 4, 2));
    report.setPrintTime(QTime(9, 15));
}

// The same month goes out under two spellings, @STARTDATE here and @STRSTARTDATE in the next
// function. Choosing the wrong one for a template shows up as bind's failure about a missing
// field.
void periodDates(data::Db&, engine::Report& report) {
    viewerReport(report, {{"@STARTDATE", march1}, {"@ENDDATE", march31}});
}

void periodStrDates(data::Db&, engine::Report& report) {
    viewerReport(report, {{"@STRSTARTDATE", march1}, {"@STRENDDATE", march31}});
}

// The period is given twice, once under the plain names and once under the names with @STR. The
// two pairs are separate fields, so a change of period has to be made in both.
void unpaidReport(data::Db&, engine::Report& report) {
    viewerReport(report, {{"STARTDATE", march1},
                          {"ENDDATE", march31},
                          {"PREPAREDBY", "MARIA L. REYES"},
                          {"@AGENCY", "EMPLOYED - GOVERNMENT"},
                          {"STRUSERID", "EMP1"},
                          {"REPORTTYPE", "4"},
                          {"@STRSTARTDATE", march1},
                          {"@STRENDDATE", march31},
                          {"@STRMEDTYPE", "2"}});
}

void underpaidReport(data::Db&, engine::Report& report) {
    viewerReport(report, {{"AGENCY", "ALL"},
                          {"@STRSTARTDATE", march1},
                          {"@STRENDDATE", march31},
                          {"@STRMEDTYPE", "0"}});
}

void claimsInProgress(data::Db&, engine::Report& report) {
    viewerReport(report, {{"STARTDATE", march1},
                          {"ENDDATE", march31},
                          {"PREPAREDBY", "MARIA L. REYES"},
                          {"AGENCY", "ALL"},
                          {"STRUSERID", "EMP1"},
                          {"@STRSTARTDATE", march1},
                          {"@STRENDDATE", march31},
                          {"@STRMEDTYPE", "0"}});
}

// Built on the period fill, which also sets the print date and time; only the one extra field is
// left to bind.
void paymentAging(data::Db& db, engine::Report& report) {
    periodStrDates(db, report);
    bind(report, {{"PREPAREDBY", "MARIA L. REYES"}});
}

void trackingList(data::Db&, engine::Report& report) {
    viewerReport(
        report,
        {{"@STARTDATE", march1}, {"@ENDDATE", march31}, {"@MEMBERTYPE", "0"}, {"AGENCY", "ALL"}});
}

void refunds(data::Db&, engine::Report& report) {
    viewerReport(report,
                 {{"@STRSTARTDATE", march1}, {"@STRENDDATE", march31}, {"@MEMBERTYPE", "0"}});
}

void withoutParameters(data::Db&, engine::Report& report) {
    viewerReport(report, {});
}

void returnedToHospital(data::Db&, engine::Report& report) {
    // The report type is bound as a number here, while unpaidReport binds its own as text. The
    // description records what is drawn, so changing the kind of a value can change the golden
    // text.
    viewerReport(report, {{"@STARTDATE", march1}, {"@ENDDATE", march31}, {"@REPORTTYPE", 22}});
}

void receiptPayments(data::Db&, engine::Report& report) {
    viewerReport(report, {{"@ORNUMBER", "OR-5501"}});
}

void receiptSummary(data::Db&, engine::Report& report) {
    // The period is a single day, 20 March 2014, given as both start and end. The receipt number
    // is the one receiptPayments uses, so both reports speak of the same receipt.
    viewerReport(report, {{"@STARTDATE", "03/20/2014"},
                          {"@ENDDATE", "03/20/2014"},
                          {"@STRORNUMBER", "OR-5501"},
                          {"@MEMBERTYPE", "1"},
                          {"TOTALORAMOUNT", 1000.50}});
}

void feeCollection(data::Db& db, engine::Report& report) {
    periodDates(db, report);
    bind(report, {{"@USERID", "EMP1"}});
}

void tbDotsLetter(data::Db&, engine::Report& report) {
    viewerReport(report, {{"TITLE", "Transmittal Letter"},
                          {"SIGNATORY", "DR. MELCHORA AQUINO"},
                          {"OFFICIALCAPACITY", "Medical Director"},
                          {"@STRUSERID", "EMP1"}});
}

void claimLetter(data::Db&, engine::Report& report) {
    viewerReport(report, {{"@STRIDNO", "4002"}, {"USER", "Maria L. Reyes"}});
}

void pettyCash(data::Db&, engine::Report& report) {
    // The name holds an apostrophe, an enye, an ampersand and angle brackets, characters that
    // quoting, encoding and markup treat in special ways. They end up in the golden text, where a
    // change in their handling becomes visible.
    viewerReport(report, {{"PATIENT", "O'BRIEN-PEÑA, ANA & <TWIN A> D."},
                          {"PAYFOR", "Refund of PhilHealth excess payment, Adm. No. 4001"},
                          {"DATENOW", "03/20/2014"},
                          {"AMOUNT", 1234.56},
                          {"ENTRY", "Petty cash - claims"},
                          {"OR_DATE", "OR-5501 / 03/20/2014"},
                          {"DATEPRINT", "03/20/2014 10:05 AM"}});
}

// The four waivers of the direct filer 4001 (the type's own field given where it has one).
void waiver(data::Db&, engine::Report& report) {
    // These values also serve as the ground for the CAPD and OPD waivers, which call this function
    // and then bind their own on top. A change here therefore reaches the golden pages of all of
    // them.
    viewerReport(report, {{"DATEHEADING", "03/20/2014"},
                          {"@STRIDNUM", "4001"},
                          {"@WAIVERTYPE", "CO"},
                          {"@ISSINGLEOR", true},
                          {"AMOUNTVARIOUSOR", 0.0},
                          {"REFNUM", "OR-5501"},
                          {"TRANSDATE", "02/25/2014 - 03/01/2014"}});
}

void waiverCapd(data::Db& db, engine::Report& report) {
    // The general values come first and this waiver's own type, receipt flag and amount are bound
    // after them. In the other order the general fill would put CO, true and 0.0 in last.
    waiver(db, report);
    bind(report, {{"@WAIVERTYPE", "CA"},
                  {"@ISSINGLEOR", false},
                  {"AMOUNTVARIOUSOR", 4520.75},
                  {"SESSION", "4"}});
}

void waiverOpd(data::Db& db, engine::Report& report) {
    // Works like waiverCapd: the general fill first, then the type once more and the one field
    // that only this form gets.
    waiver(db, report);
    bind(report, {{"@WAIVERTYPE", "OPD"}, {"EXAMNAMEVARIOUS", "CBC, CHEST X-RAY & ECG"}});
}

void creditMemo(data::Db&, engine::Report& report) {
    viewerReport(report,
                 {{"@IDNUM", "1001"}, {"USERNAME", "MARIA L. REYES"}, {"CATEGORY", "PRIVATE"}});
}

void breakdown(data::Db& db, engine::Report& report) {
    periodStrDates(db, report);
    bind(report, {{"@STRMEMBERTYPE", "0"}, {"@AGENCY", "ALL"}});
}

// Passes exactly the values of breakdown. The separate name keeps a place where this report can
// get fields of its own without touching the other three templates.
void withholdingTax(data::Db& db, engine::Report& report) {
    breakdown(db, report);
}

void aging(data::Db& db, engine::Report& report) {
    periodDates(db, report);
    bind(report, {{"@STRMEMBERTYPE", "0"}});
}

// One list serves the main report and its summary, so the two cannot be given different periods.
// It copies march1 and march31 when the program starts and so has to stand below them.
const Bindings membershipValues = {{"@STARTDATE", march1}, {"@ENDDATE", march31}, {"@TYPE", 0}};

void membership(data::Db&, engine::Report& report) {
    viewerReport(report, membershipValues);
}

void membershipWithSummary(data::Db& db, engine::Report& report) {
    membership(db, report);
    // The summary is bound apart with the same three values; the main report's fields are not its
    // own.
    bind(*report.OpenSubreport("MemberSummary"), membershipValues);
}

void dailyClaims(data::Db&, engine::Report& report) {
    viewerReport(report, {{"USERID", "EMP1"}, {"STARTDATE", march1}, {"ENDDATE", march31}});
}

void doctorsExpiry(data::Db&, engine::Report& report) {
    viewerReport(report, {{"@HOSPNAME", "DEMO HOSPITAL"},
                          {"@HOSPADDRESS", "1 Rizal Street, Ermita, Manila"}});
}

void patientAccount(data::Db&, engine::Report& report) {
    viewerReport(report, {{"@STARTDATE", "01/01/2014"}, {"@HOSPNUM", "H-4001"}});
}

void availments(data::Db& db, engine::Report& report) {
    periodDates(db, report);
    bind(report, {{"@TYPE", "2"}});
}

void exceedingPatients(data::Db&, engine::Report& report) {
    viewerReport(report, {{"@YEAR", "2014"}});
}

void claimsRegister(data::Db&, engine::Report& report) {
    viewerReport(report, {{"@STARTMONTH", "03/2014"},
                          {"@ENDMONTH", "03/2014"},
                          {"@MEMBERTYPE", "1"},
                          {"TITLE", "EMPLOYED - PRIVATE"},
                          {"HOSPITALADDRESS", "DEMO HOSPITAL"}});
}

void maternityForm(data::Db&, engine::Report& report) {
    viewerReport(report, {{"@IDNUM", "1003"}});
}

void patientLedger(data::Db&, engine::Report& report) {
    viewerReport(report, {{"@IDNUM", "4001"},
                          {"@TYPE", "1"},
                          {"@STARTDATE", "01/01/2014"},
                          {"@ENDDATE", "12/31/2014"}});
}

void machineFees(data::Db&, engine::Report& report) {
    viewerReport(report, {{"USERID", "EMP1"}, {"STARTDATE", march1}, {"ENDDATE", march31}});
}

// The untransmitted direct filers of June 2014, as the third viewer's kind 1 fills them.
void directFilers(data::Db&, engine::Report& report) {
    // These templates get June 2014, not the March period of most fills around them, and the
    // service patients below are likewise asked for a day in June. Using periodDates here would
    // ask for another month.
    viewerReport(report,
                 {{"@STARTDATE", "06/01/2014"}, {"@ENDDATE", "06/30/2014"}, {"@USERID", "EMP1"}});
}

void servicePatients(data::Db&, engine::Report& report) {
    viewerReport(report, {{"@PAYMENTDATE", "06/20/2014"}});
}

void serviceCoverLetter(data::Db&, engine::Report& report) {
    viewerReport(report,
                 {{"DATEHEADING", "06/23/2014"}, {"MSSD", "MA. LOURDES O'NEIL-PEÑA & <OIC>"}});
}

void claimStatus(data::Db&, engine::Report& report) {
    viewerReport(report, {{"STARTDATE", march1}, {"ENDDATE", march31}});
}

// Claim Form 2: the claim of the era the template serves (Form2Fixture.h), filled as the print
// fills that page with that format code; the blank forms and Forms IV and V get the
// hospital's heading or its signatory.
void claimForm2(data::Db& db, engine::Report& report, const char* id, int format, int page,
                const std::function<void(data::Db&)>& adjust = {}) {
    // The claims are gone again when the page has its values: the other templates print
    // without them.
    data::Transaction claims(db);
    // The steps build on each other: the claims are inserted, the settings are put in place,
    // adjust changes the rows, and only then is the form loaded. Nothing commits the transaction,
    // so the inserted rows and whatever adjust changed go when it ends.
    printing_test::fillForm2Claims(db);
    printing_test::useForm2Settings(db);
    // An empty function counts as false, so a caller without changes can leave the argument out.
    if (adjust) {
        adjust(db);
    }
    // The load takes everything the page needs into one value while the claims still exist. The
    // report is drawn only after this function has returned and the claims are gone, so each value
    // must be bound by then.
    const claims::ClaimForm2 form =
        printing_test::loadForm2(printing_test::form2Options(QString::fromLatin1(id), format));
    printing::form2::fillClaimPage(report, form, page);
    report.setPrintDate(QDate(2014, 3, 20));
    // The settings above also live in global state, which the end of the transaction does not
    // touch. Without this reset the templates printed afterwards would run under the settings of
    // Claim Form 2.
    state::resetGlobals();
}

// Format and page are template arguments so that each instance is a plain function that fits the
// table of cases. The page is 1 unless given: caseRateForm2<13, 2> fills page 2 of claim 7001,
// which has two pages because of its six diagnoses.
template <int Format, int Page = 1>
void caseRateForm2(data::Db& db, engine::Report& report) {
    claimForm2(db, report, "7001", Format, Page);
}

// The forms before the case rates, of a claim whose physician has no date performed (as the
// demo's have): the physician's Date/s box is blank.
template <int Format>
void form2EraForm2(data::Db& db, engine::Report& report) {
    // The update is handed over as adjust, so it runs after the claim is inserted and before the
    // form is read, and it is undone with the claim. Run before claimForm2, it would find no such
    // row to change.
    claimForm2(db, report, "7002B", Format, 1, [](data::Db& d) {
        d.execute(
            "UPDATE Davrelon.tbMedDoctors SET DatePerformed = NULL WHERE IDNum = '7002B' AND "
            "DocType = 'P'");
    });
}

template <int Format>
void oldForm2(data::Db& db, engine::Report& report) {
    claimForm2(db, report, "7003D", Format, 1);
}

template <bool Short>
void blankForm(data::Db& db, engine::Report& report) {
    // The same frame as in claimForm2: the claims and settings exist only while the heading is
    // read, and the globals are reset at the end.
    data::Transaction claims(db);
    printing_test::fillForm2Claims(db);
    printing_test::useForm2Settings(db);
    outside::ClaimRecord& record = state::ensure(outside::components().objClaimRecord);
    // The template argument picks the heading: true binds the signatory's name and capacity, false
    // the hospital's header. The table uses true for Part4And5.rpt and ClaimNewPart4.rpt and false
    // for the three blank forms.
    if (Short) {
        printing::SetReportHospitalHeaderShort(report, record.Signatories().SignatoryName(),
                                               record.Signatories().OfficialCapacity());
    } else {
        printing::SetReportHospitalHeader(report, record.HospitalHeader());
    }
    report.setPrintDate(QDate(2014, 3, 20));
    state::resetGlobals();
}

// The reports that go with Claim Form 2, for claim 1001 of the claim fixture (its member, two
// diagnoses and two out-patient discharges added once).
void claimAttachments(data::Db& db) {
    // Many fills of one test call this on the same database, so the first call inserts and the
    // others return here. The diagnoses stand for all three inserts: if claim 1001 had a diagnosis
    // from elsewhere, the member and the discharges would not be added either.
    if (db.scalar("SELECT COUNT(*) FROM Davrelon.tbMedDiagnosis WHERE IDNum = '1001'").toInt() >
        0) {
        return;
    }
    db.execute(
        "INSERT INTO Davrelon.tbMedMember (MemberNumber, LastName, FirstName, MiddleName) "
        "VALUES ('190012345678', 'DELA CRUZ', 'PEDRO', 'REYES')");
    db.execute(
        "INSERT INTO Davrelon.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES "
        "('1001', '1', 'COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK', 'J18.9'), "
        "('1001', '2', 'ESSENTIAL HYPERTENSION', 'I10')");
    // Both discharges belong to doctor D1, on 2 and 4 March, with order numbers 1 and 2.
    // outPatientDischarges prints exactly this range of days, so dates changed here must be
    // changed there too.
    db.execute(
        "INSERT INTO Davrelon.tbDavreOutDischarges (IDNum, DocID, OrderNum, DateDischarges, "
        "GroupNum) VALUES ('1001', 'D1', 1, ?, 1), ('1001', 'D1', 2, ?, 1)",
        {QDate(2014, 3, 2), QDate(2014, 3, 4)});
}

void partV(data::Db& db, engine::Report& report) {
    claimAttachments(db);
    // The two totals go in as numbers and take their look from the template. The claim-form parts
    // get the same amounts, 4,000.00 and 1,500.50, as finished text in claimFields.
    viewerReport(report, {{"OPTIONTYPE", "Y"},
                          {"@IDNUM", "1001"},
                          {"TOTALPF", 4000.0},
                          {"TOTALCASHMEDS", 1500.5},
                          {"CAPACITY", "Medical Director"},
                          {"SIGNATORY", "DR. MELCHORA AQUINO"}});
}

void finalDiagnoses(data::Db& db, engine::Report& report) {
    claimAttachments(db);
    viewerReport(report, {{"@IDNUM", "1001"}});
}

void outPatientDischarges(data::Db& db, engine::Report& report) {
    claimAttachments(db);
    // The range spans the two discharges that claimAttachments adds, from the first day to the
    // last.
    viewerReport(report, {{"@IDNUM", "1001"},
                          {"STARTDATE", "03/02/2014"},
                          {"ENDDATE", "03/04/2014"},
                          {"@DOCID", ""}});
}

// Claim Form 3 of claim 1001 (its diagnoses) or of the maternity claim 1003; the hospital's
// settings give the form its hospital.
void claimForm3(data::Db& db, engine::Report& report, const char* id) {
    claimAttachments(db);
    // The hospital is added only to an empty table, so the second call in a test adds no second
    // one. No transaction surrounds it, and the row stays for the templates printed later in the
    // same test.
    if (db.scalar("SELECT COUNT(*) FROM Davrelon.tbMedHospital").toInt() == 0) {
        db.execute(
            "INSERT INTO Davrelon.tbMedHospital (HospitalCode, HospitalName, Address) VALUES "
            "(?, ?, ?)",
            {"H12345", "ST. JUDE'S & <MERCY> HOSPITAL", "Parañaque City"});
    }
    viewerReport(report, {{"@IDNUM", id}});
}

void patientClinicalRecord(data::Db& db, engine::Report& report) {
    claimForm3(db, report, "1001");
}

void maternityCarePackage(data::Db& db, engine::Report& report) {
    claimForm3(db, report, "1003");
}

// The services attachment of claim 1001: its doctors' services in full.
void servicesPerformed(data::Db& db, engine::Report& report) {
    // Both updates give the same result however often they run, so they need no check such as the
    // one in claimAttachments. They are not undone: the services stay on claim 1001 for whatever
    // is printed after this in the same test.
    db.execute(
        "UPDATE Davrelon.tbMedDoctors SET ServicePerformed = ?, DatePerformed = ? WHERE IDNum = "
        "'1001' AND DocType = 'S'",
        {"Exploratory laparotomy, adhesiolysis & appendectomy; drainage of a pelvic abscess "
         "<6 cm>; irrigation and closure in layers",
         QDate(2014, 3, 2)});
    db.execute(
        "UPDATE Davrelon.tbMedDoctors SET ServicePerformed = ? WHERE IDNum = '1001' AND DocType "
        "= 'P'",
        {"Daily visits and management of community-acquired pneumonia"});
    viewerReport(report, {{"@IDNUM", "1001"}});
}

// Form III and IV in the case-rate format: the first copy's doctors of claim 1001.
void acrFormat(data::Db&, engine::Report& report) {
    // The positions choose one doctor for each role from the claim's list. signatureForm uses the
    // same three and adds position 5 for a second surgeon.
    viewerReport(report, {{"@IDNUM", "1001"},
                          {"@PHYSICIANPOSITION", "1"},
                          {"@SURGEONPOSITION", "2"},
                          {"@ANESTHESIOLOGISTPOSITION", "3"}});
}

// The summarized statements of account of claim 1001 as the user EMP1 loads them with the
// statement load of the layout; the confinement row's values as kind 58 binds them (quotes,
// ampersands, angle brackets and an enye as a clerk may type them).
template <int Layout>
void summarizedStatement(data::Db& db, engine::Report& report) {
    // Layout is the index into this list, so its order is tied to the numbers in the table of
    // cases: 0 is the plain load, 1 the split one, 2 to 4 the new formats. The table uses 0 to 4,
    // and a higher number would read past the end.
    static const char* const loads[] = {"sp_QOLT_LoadSOA", "sp_QOLT_LoadSOA_PHIC_SPLIT",
                                        "sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat",
                                        "sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_SPLITPHCS",
                                        "sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_PNF"};
    // The statement's rows are loaded before the fields are bound, for the same claim and user as
    // the @IDNUM and @USERID below. A different user here and there would make the report ask for
    // other rows than those loaded.
    db.call(loads[Layout], {"1001", "", "Y", "EMP1"});
    // The footer text is written only when the claim has none, so a footer given by someone else
    // is kept and a second layout in the same test prints the same one.
    if (db.scalar("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = '1001' AND "
                  "SOAFooter IS NOT NULL")
            .toInt() == 0) {
        db.execute("UPDATE Davrelon.tbMedPatient SET SOAFooter = ? WHERE IDNum = '1001'",
                   {"Please settle the amount due at the cashier's window before discharge."});
    }
    // ACCOUNTNUM is bound both with and without the @. The names are looked up whole, so these are
    // two fields, and leaving one out leaves it without a value.
    viewerReport(report, {{"@IDNUM", "1001"},
                          {"@ACCOUNTNUM", "5501"},
                          {"ACCOUNTNUM", "5501"},
                          {"AGE", "67"},
                          {"HOSPADD", "1 Rizal Street, Ermita, Manila"},
                          {"PXNAME", "DELA CRUZ, JUAN SANTOS"},
                          {"ADDRESS", "12 O'Donnell St. & <Annex>, Sto. Niño, Parañaque"},
                          {"COMPANY", "SAN MIGUEL & SONS, INC."},
                          {"HOSPNUM", "H-77"},
                          {"ADMDATE", "03/01/2014"},
                          {"DCRDATE", "03/05/2014"},
                          {"ROOM", "305"},
                          {"RATE", "1500.00"},
                          {"ADMTIME", "08:30 AM"},
                          {"DCRTIME", "02:07 PM"},
                          {"REMARKS", "Senior citizen"},
                          {"FORWARDEDBALANCE", 0},
                          {"@COMPLETE", "Y"},
                          {"@USERID", "EMP1"},
                          {"DOCTOR", "DR. JOSE RIZAL"},
                          {"GUARANTEE", "10000.5"},
                          {"HOSPITALTIN", ""},
                          {"HOSPITALTELNO", ""},
                          {"CASETYPE", ""},
                          {"USER", "MARIA L. REYES"}});
    // The footer is a sub-report with its own claim field; it is opened by the name the template
    // gives it, here without a file ending.
    bind(*report.OpenSubreport("ReportFooter"), {{"@IDNUM", "1001"}});
}

// The claim signature form and Claim Form 4 of claim 1001: its member and its Claim Form 4
// entries (added once).
void claimDocuments(data::Db& db) {
    // Each layer checks for itself: the attachments may already be there from another fill while
    // the Claim Form 4 entry is not. That is why the call comes before the check on tbMedCF4 and
    // not after it.
    claimAttachments(db);
    if (db.scalar("SELECT COUNT(*) FROM Davrelon.tbMedCF4 WHERE IDNum = '1001'").toInt() > 0) {
        return;
    }
    // The ward course is one value with two line breaks in it, so it prints as three dated
    // entries; the findings and complaints carry quotes, angle brackets and an enye through the
    // same insert.
    db.execute(
        "INSERT INTO Davrelon.tbMedCF4 (IDNum, StationID, ChiefComplaint, PresentIllness, "
        "PhysicalFindings, CourseInWard, DrugsAndMedicines, EncodedBy, Status) VALUES "
        "('1001', 'PHIC', ?, ?, ?, ?, ?, 'EMP1', 1)",
        {"FEVER & COUGH <3 DAYS>",
         QString::fromUtf8("Productive cough, fever 38.5 C; seen at "
                           "the O'Neil-Peña clinic, given paracetamol."),
         "Crackles, right lower lung field; BP 120/80, HR 98, RR 24.",
         "03/01/2014 - Admitted, IV fluids started, CBC and chest X-ray requested.\n"
         "03/02/2014 - Antibiotics started.\n03/05/2014 - Afebrile, may go home.",
         "Amoxicillin 500 mg capsule, 10 pcs, 1 cap TID, oral - 425.75"});
}

// The form's copy of the first doctors (second surgeon 5).
void signatureForm(data::Db& db, engine::Report& report) {
    claimDocuments(db);
    // Positions 1, 2 and 3 are those of acrFormat, so the signature form and the case-rate format
    // show the same doctors of claim 1001.
    viewerReport(report, {{"@IDNUM", "1001"},
                          {"@PHYSICIANPOSITION", "1"},
                          {"@SURGEONPOSITION", "2"},
                          {"@ANESTHESIOLOGISTPOSITION", "3"},
                          {"@SURGEON2POSITION", "5"}});
}

void claimForm4(data::Db& db, engine::Report& report) {
    claimDocuments(db);
    viewerReport(report, {{"@IDNUM", "1001"}, {"@USERID", "EMP1"}});
}

// The patient ledger of claim 1001 as kind 21 fills it from the claim's ledger row, the footer
// confirmed for the print; both sub-reports get the admission and its account.
void patientLedgerStatement(data::Db&, engine::Report& report) {
    // The claim and account numbers go in under two names each. The rest is given as finished
    // text, such as the rate with its thousands comma, and is not worked out from the claim here.
    viewerReport(report, {{"@IDNUM", "1001"},
                          {"IDNUM", "1001"},
                          {"@ACCOUNTNUM", "5501"},
                          {"ACCOUNTNUM", "5501"},
                          {"HOSPADD", "1 Rizal Street, Ermita, Manila"},
                          {"PXNAME", QString::fromUtf8("DELA CRUZ, JUAN O'NEIL-PEÑA")},
                          {"ADDRESS", "12 Mabini St. & Sons Compound <Rear>, Calamba, Laguna"},
                          {"COMPANY", "ACME TRADING"},
                          {"HOSPNUM", "H-77"},
                          {"ADMDATE", "03/01/2014"},
                          {"DCRDATE", "03/05/2014"},
                          {"ROOM", "305"},
                          {"RATE", "1,500.00"},
                          {"ADMTIME", "08:30 AM"},
                          {"DCRTIME", "02:07 PM"},
                          {"BILLNGDATE", "03/05/2014"},
                          {"BILLINGTIME", "01:15 PM"},
                          {"USERNAME", "MARIA L. REYES"},
                          {"FOOTER", "Please settle your account at the cashier's window."}});
    for (const char* sub : {"HospitalBill", "MedicalFee"}) {
        bind(*report.OpenSubreport(sub), {{"@IDNUM", "1001"}, {"@ACCOUNTNUM", "5501"}});
    }
}

// The mandatory monthly hospital report of March 2014: every section stored as the report
// window stores it (a backtick for an apostrophe, but in the adverse drug reactions), the front
// part filled as kind 14 fills it.
void mandatoryLines(data::Db& db) {
    // Both back templates call this within one test. Emptying the table first means that the
    // second call stores the same 44 lines again and not a second set beside them.
    db.execute("DELETE FROM Davrelon.tbMedStatisticsReport");
    const struct {
        const char* code;
        int lines;
        const char* first;
    } sections[] = {
        {"A", 10, "PNEUMONIA, MODERATE RISK"},
        {"B", 10, "LOW TRANSVERSE CAESAREAN SECTION"},
        {"H", 2, "BILATERAL TUBAL LIGATION"},
        {"I", 2, "TOTAL NUMBER OF DELIVERIES"},
        {"E", 5, "BREECH PRESENTATION"},
        {"F", 5, "ACUTE MYOCARDIAL INFARCTION"},
        {"G", 5, "NO ICU BED & VENTILATOR <ADULT>, O`BRIEN REQUEST"},
        {"C", 5, "CO-AMOXICLAV (AMOXICILLIN + CLAVULANATE) PEÑA'S"},
    };
    for (const auto& s : sections) {
        for (int i = 1; i <= s.lines; ++i) {
            const QString description =
                i == 1   ? QString::fromUtf8(s.first)
                : i <= 3 ? QStringLiteral("LINE %1 OF SECTION %2").arg(i).arg(QLatin1String(s.code))
                         : QString();
            db.call("Davre_SaveMandatoryData",
                    {"03/01/2014", "03/31/2014", s.code, description, i <= 3 ? 40 - 7 * i : 0,
                     i <= 3 ? 12345 - 1000 * i : 0, i});
        }
    }
}

// The section lines are stored first, then the main report is bound, then each named sub-report
// gets the period by itself. The caller passes the list because the two back pages do not have the
// same sections.
void mandatoryBack(data::Db& db, engine::Report& report, const QStringList& sections) {
    mandatoryLines(db);
    const Bindings period{{"@STARTDATE", march1}, {"@ENDDATE", march31}};
    viewerReport(report, {{"@STARTDATE", march1},
                          {"@ENDDATE", march31},
                          {"ADMINISTRATOR", "DR. ERNESTO L. VILLANUEVA - Medical Center Chief"}});
    for (const QString& sub : sections) {
        bind(*report.OpenSubreport(sub), period);
    }
}

// Seven sections: the five that both back pages share, plus sterilizations and referrals. The
// strings are names passed to OpenSubreport, so their spelling follows the template and must not
// be tidied.
void mandatoryBackNew(data::Db& db, engine::Report& report) {
    mandatoryBack(db, report,
                  {"Top10CausesofConfinemet.rpt", "Top10Procedures.rpt", "ObstetricalProcedure.rpt",
                   "CeasarianSection.rpt", "MortalityCensus.rpt", "SurgicalSterilization.rpt",
                   "Top5Referrals.rpt"});
}

// Six sections: the five shared ones and the adverse drug reactions. mandatoryLines stores the
// lines of all eight sections either way, so this page also prints with lines in the table that it
// has no section for.
void mandatoryBackOld(data::Db& db, engine::Report& report) {
    mandatoryBack(db, report,
                  {"Top10CausesofConfinemet.rpt", "Top10Procedures.rpt", "ObstetricalProcedure.rpt",
                   "CeasarianSection.rpt", "MortalityCensus.rpt", "Top5AdverseDrug.rpt"});
}

void mandatoryFront(data::Db&, engine::Report& report) {
    // The start is bound as a real date here, while MONTH gets the text 03/31/2014. The back pages
    // bind the start as text, so the two fills are not interchangeable.
    viewerReport(
        report, {{"@STARTDATE", QDate(2014, 3, 1)},
                 {"MONTH", march31},
                 {"ENCODER", "MARIA L. REYES"},
                 {"SIGNATORY", "DR. ERNESTO L. VILLANUEVA"},
                 {"ACCREDITATIONNO", "H91012345"},
                 {"HOSPITALNAME", QString::fromUtf8("OUR LADY OF PEÑAFRANCIA & ST. JUDE HOSPITAL")},
                 {"STREET", "1 Rizal Street"},
                 {"MUNICIPALITY", "Ermita"},
                 {"PROVINCE", "Manila"},
                 {"ZIPCODE", "1000"},
                 {"PHICACCREDITEDBEDS", "120"},
                 {"REGION", "I"},
                 {"CATEGORY", "Level 3 - TERTIARY"},
                 {"DOHAUTHORIZEDBEDS", "150"}});
}

// The monthly summary of March 2014 as kind 35 hands it over.
void monthlySummary(data::Db&, engine::Report& report) {
    viewerReport(
        report, {{"MONTH", "MARCH 2014"},
                 {"PREVMONTH", "38"},
                 {"ADMITTED", "412"},
                 {"NHIP", "301"},
                 {"DISCHARGED", "97"},
                 {"TOTALDISCHARGES", "398"},
                 {"REMAINING", "52"},
                 {"DIRECTOR", "DR. ERNESTO L. VILLANUEVA"},
                 {"HOSPITALNAME", QString::fromUtf8("OUR LADY OF PEÑAFRANCIA & ST. JUDE HOSPITAL")},
                 {"HOSPITALADDRESS", "1 Rizal Street, Ermita, Manila"}});
}

using Fill = std::function<void(data::Db&, engine::Report&)>;

// Fills share one database within a test, and many leave rows behind.
// EveryTemplatePrintsItsGoldenPages goes through the templates in sorted order, the tests that
// read in passes go through this table in its own order, and both expect the same pages. So what a
// fill leaves behind must not change the pages of another template.
struct GoldenCase {
    const char* file;  // below the report folder
    Fill fill;
};

// Every template of the report folder that has golden pages, and how it is filled.
const GoldenCase goldenCases[] = {
    {"Charges.rpt", statementOfAccounts},
    {"Part2And3.rpt", claimParts},
    {"Part2And3_New.rpt", claimParts},
    {"Part2And3_OLD.rpt", claimParts},
    {"Part3And4.rpt", claimParts},
    {"Part3And4NewBorn.rpt", claim_documents_golden::newbornParts},
    {"Part3And4_Old.rpt", claimPartsPlain},
    {"NewClaimForm2ACR.rpt", caseRateForm2<3>},
    {"NewClaimForm2ACR_2018Rev.rpt", caseRateForm2<13, 2>},
    {"NewClaimForm2.rpt", form2EraForm2<3>},
    {"NewClaimForm2_2.rpt", form2EraForm2<10>},
    {"NewClaimForm2_3.rpt", form2EraForm2<12>},
    {"NewClaimForm2_Preprinted.rpt", form2EraForm2<4>},
    {"NewClaimForm2_Preprinted_2.rpt", form2EraForm2<9>},
    {"NewClaimForm2_Preprinted_3.rpt", form2EraForm2<11>},
    {"NewClaimMaternity.rpt", form2EraForm2<5>},
    {"NewClaimMaternity_Preprinted.rpt", form2EraForm2<6>},
    {"NewClaimTBDots.rpt", form2EraForm2<7>},
    {"NewClaimTBDotsPreprinted.rpt", form2EraForm2<8>},
    {"NewClaimWithICD.rpt", oldForm2<3>},
    {"NewClaimWithICD_PrePrinted.rpt", oldForm2<4>},
    {"NewClaim.rpt", oldForm2<1>},
    {"NewClaim_Old.rpt", oldForm2<2>},
    {"BlankForm2.rpt", blankForm<false>},
    {"NewClaimWithICDBlank.rpt", blankForm<false>},
    {"BlankForm4.rpt", blankForm<false>},
    {"Part4And5.rpt", blankForm<true>},
    {"ClaimNewPart4.rpt", blankForm<true>},
    {"Part5new.rpt", partV},
    {"Part5.rpt", partV},
    {"Part5newPreprinted.rpt", partV},
    {"Part5_Blank.rpt", partV},
    {"NewClaimDiagnosis.rpt", finalDiagnoses},
    {"NewClaimDischarges.rpt", outPatientDischarges},
    {"Part3And4ACR.rpt", acrFormat},
    {"Part3And4ACR_2018Rev.rpt", acrFormat},
    {"Part3And4ACR_2018Rev_Template.rpt", acrFormat},
    {"Part3And4ACR_2018Rev_AmountDisc.rpt", acrFormat},
    {"CSFComplete.rpt", signatureForm},
    {"SOACompleteDavrelon.rpt", patientLedgerStatement},
    {"SOA_CompleteDepartmental.rpt", patientLedgerStatement},
    {"SOACompleteSummarized.rpt", patientLedgerStatement},
    {"CSFPartIVandV.rpt", signatureForm},
    {"CSFPartIVandV_2018Rev.rpt", signatureForm},
    {"CSFPart123_Blank.rpt", withoutParameters},
    {"ClaimForm4Page1.rpt", claimForm4},
    {"ClaimForm4Page2.rpt", claimForm4},
    {"CourseInTheWard_CF4.rpt", claimForm4},
    {"DrugsandMeds_CF4.rpt", claimForm4},
    {"Transmittal3.rpt", transmittal},
    {"Transmittal3LongPaper.rpt", transmittal},
    {"Transmittal5.rpt", transmittal},
    {"Transmittal5PBEF.rpt", transmittal},
    {"Transmittal_rtpcr.rpt", transmittal},
    {"Transmittal3Refiled.rpt", refiledTransmittal},
    {"Transmittal3Refiled5.rpt", refiledTransmittal},
    {"Transmittal3Refiled5PBEF.rpt", refiledTransmittal},
    {"TransmittalTBDots.rpt", tbDotsLetter},
    {"RTHLetter.rpt", claimLetter},
    {"DeniedLetter.rpt", claimLetter},
    {"ReturnedToHospital.rpt", returnedToHospital},
    {"ReturnedToHospital_NewFormat.rpt", returnedToHospital},
    {"UnreceivedClaims.rpt", periodDates},
    {"UnpaidReport.rpt", unpaidReport},
    {"UnderPaidReport.rpt", underpaidReport},
    {"UnderPaidReportAll.rpt", underpaidReport},
    {"ClaimsInProgress.rpt", claimsInProgress},
    {"UnPaidByDcrDate.rpt", periodDates},
    {"UnderPaidByDcrDate.rpt", periodDates},
    {"UnderPaidByDcrDate-New.rpt", periodDates},
    {"UnAllocatedPayment.rpt", periodDates},
    {"MonthlyPHICReport.rpt", periodDates},
    {"CEWSPatientList.rpt", trackingList},
    {"RUR.rpt", refunds},
    {"NoCF2.rpt", periodStrDates},
    {"ClaimsWithoutPayments.rpt", withoutParameters},
    {"UnderNEW.rpt", periodDates},
    {"PaymentsPerAPVPosted.rpt", periodStrDates},
    {"PaymentAging.rpt", paymentAging},
    {"PaymentORSummary.rpt", receiptPayments},
    {"SummaryOfPhilhealthPayment.rpt", receiptSummary},
    {"OPDPayments.rpt", periodDates},
    {"PFCollectionPackage.rpt", feeCollection},
    {"PettyCash.rpt", pettyCash},
    {"WaiverConfinement.rpt", waiver},
    {"WaiverCHEMO.rpt", waiver},
    {"WaiverCAPD.rpt", waiverCapd},
    {"WaiverOPD.rpt", waiverOpd},
    {"CMFormNew.rpt", creditMemo},
    {"ReportDeductionsAndPayment.rpt", periodDates},
    {"DeductionAndPaymentSummary.rpt", periodDates},
    {"OR_Report.rpt", periodDates},
    {"CMReport.rpt", periodDates},
    {"BreakDownOverPayment.rpt", breakdown},
    {"BreakDownPackage.rpt", breakdown},
    {"BreakDownDifferenceOnPackage.rpt", breakdown},
    {"BreakDownWithHoldingTax.rpt", withholdingTax},
    {"AgingReportByYear.rpt", aging},
    {"AgingReportByTransYear.rpt", aging},
    {"MembershipDetails.rpt", membership},
    {"Membership.rpt", membershipWithSummary},
    {"MembershipSumm.rpt", membership},
    {"DailyDavrelon.rpt", dailyClaims},
    {"ListOfDoctorsforExpiry.rpt", doctorsExpiry},
    {"PatientAccount.rpt", patientAccount},
    {"ListOfPatientsPerAvailment.rpt", availments},
    {"ExceedBenefitList.rpt", exceedingPatients},
    {"ReportOnAdjustment.rpt", periodDates},
    {"ClaimsRegisterSummary.rpt", claimsRegister},
    {"ClaimMaternity.rpt", maternityForm},
    {"DavreHemoReport.rpt", patientLedger},
    {"PaymentSummaryReportForDoctorsHemo.rpt", machineFees},
    {"ClaimForm1.rpt", withoutParameters},
    {"BlankNewClaimForm2.rpt", withoutParameters},
    {"BlankNewClaimForm2ForHemo.rpt", withoutParameters},
    {"ClaimNewPart5.rpt", withoutParameters},
    {"QTB/NotYetTransmittedDirectFilerALL.rpt", directFilers},
    {"QTB/NotYetTransmittedDirectFilerIn.rpt", directFilers},
    {"QTB/NotYetTransmittedDirectFilerOut.rpt", directFilers},
    {"QTB/NotYetTransmittedDirectFilerDialysis.rpt", directFilers},
    {"ServicePatients.rpt", servicePatients},
    {"CoverLetterServicePatient.rpt", serviceCoverLetter},
    {"rptClaimStatus.rpt", claimStatus},
    {"NearlyElapsedClaims.rpt", withoutParameters},
    {"Part3And4New.rpt", claimPartsPlain},
    {"NewClaimServicePerformed.rpt", servicesPerformed},
    {"NewClaimForm3_Front.rpt", patientClinicalRecord},
    {"NewClaimForm3PCR_2013.rpt", patientClinicalRecord},
    {"NewClaimForm3NonMCP.rpt", patientClinicalRecord},
    {"NewClaimForm3_Back.rpt", maternityCarePackage},
    {"NewClaimForm3MCP.rpt", maternityCarePackage},
    {"NewClaimForm3MCP_2013.rpt", maternityCarePackage},
    {"SOA_Summarized_Columns_PHIC.rpt", summarizedStatement<0>},
    {"SOA_Summarized_Columns_PHIC_New.rpt", summarizedStatement<0>},
    {"SOA_Summarized_Columns_PHIC_New_preprinted.rpt", summarizedStatement<0>},
    {"SOA_Summarized_Columns_PHIC_New_SPLIT.rpt", summarizedStatement<1>},
    {"SOA_Summarized_Columns_PHIC_SPLIT.rpt", summarizedStatement<1>},
    {"SOA_Summarized_Columns_PHIC_New_SPLIT_VAT.rpt", summarizedStatement<1>},
    {"SOA_Summarized_Columns_PHIC_New_Split_VAT_Preprinted.rpt", summarizedStatement<1>},
    {"SOA_Summarized_Columns_PHIC_New_SPLIT_VAT_NewFormat.rpt", summarizedStatement<2>},
    {"SOA_Summarized_Columns_PHIC_New_Split_VAT_NewFormat_Preprinted.rpt", summarizedStatement<2>},
    {"SOA_Summarized_Columns_PHIC_New_Split_VAT_NEWFORMAT_SPLITPHCS.rpt", summarizedStatement<3>},
    {"SOA_Summarized_Columns_PHIC_New_Split_VAT_NEWFORMAT_SPLITPHCS_Preprinted.rpt",
     summarizedStatement<3>},
    {"SOA_Summarized_Columns_PHIC_New_SPLIT_VAT_NewFormat_PNF_Preprinted.rpt",
     summarizedStatement<4>},
    {"SOA_Summarized_Columns_PHIC_New_Split_VAT_NewFormat_PNF.rpt", summarizedStatement<4>},
    {"MandatoryReportNewFrontNew.rpt", mandatoryFront},
    {"MandatoryReportBackNEW.rpt", mandatoryBackNew},
    {"MandatoryReportBack.rpt", mandatoryBackOld},
    {"SummaryOfActivitiesForTheMonth.rpt", monthlySummary},
    {"Under.rpt", money_golden::underList},
    {"AgingReportByRange.rpt", money_golden::agingRange},
    {"PaymentDenied.rpt", money_golden::deniedClaims},
    {"PaymentDeniedAll.rpt", money_golden::deniedClaimsAll},
    {"PaymentRefund.rpt", money_golden::refundedClaims},
    {"ReceivableTotal.rpt", money_golden::receivableTotal<0>},
    {"ReceivableTotal_ALL.rpt", money_golden::receivableTotal<0>},
    {"ReceivableTotal_Format2.rpt", money_golden::receivableTotal<6>},
    {"General_Ledger.rpt", money_golden::memberTypePeriod},
    {"DoctorsReceivable.rpt", money_golden::doctorsReceivable},
    {"DoctorsReceivable_PerDoctor.rpt", money_golden::doctorsReceivable},
    {"PaymentSummary.rpt", money_golden::paymentSummary},
    {"DavrelonReportMonthlySummary.rpt", money_golden::memberTypePeriod},
    {"PhilhealthClaimsMonitoringReport.rpt", money_golden::claimsMonitoring},
    {"AgingReportAllByYear.rpt", money_golden::agingOfTheYear},
    {"AgingReportAllByYearGrouped.rpt", money_golden::agingOfTheYear},
    {"AgingReportAllByYearGroupedSummary.rpt", money_golden::agingOfTheYear},
    {"AgingReportAllByTransYear.rpt", money_golden::agingOfTheYear},
    {"AgingRepAllByTransYearGrouped.rpt", money_golden::agingOfTheYear},
    {"AgingRepAllByTransYearGroupedSummary.rpt", money_golden::agingOfTheYear},
    {"AgingReportByYearORIG.rpt", money_golden::agingOfTheYearOfAType},
    {"DailyDavrelonActual.rpt", money_golden::dailyDeductions},
    {"ReportPHICPatientsWithClaims.rpt", money_golden::dischargesOfMarch},
    {"ReportPHICPatientsWithClaims_Formated.rpt", money_golden::dischargesOfMarch},
    {"DavrelonYearlyClassification.rpt", money_golden::classification},
    {"rptReceivableStatus.rpt", money_golden::accountsByPatientType<2>},
    {"rptPaymentStatus.rpt", money_golden::accountsByPatientType<5>},
    {"LabLogBook.rpt", printing_test::goldenLabLogBook},
    {"XrayLogBook.rpt", printing_test::goldenXrayLogBook},
    {"ORLogBook.rpt", printing_test::goldenORLogBook},
    {"LogBook.rpt", printing_test::goldenClaimsLogBook},
    {"LogBook2.rpt", printing_test::goldenClaimsLogBook},
    {"TGY/LogBook.rpt", printing_test::goldenUserClaimsLogBook},
    {"QTB/LogBook.rpt", printing_test::goldenUserClaimsLogBook},
    {"KORVAN/LogBook.rpt", printing_test::goldenUserClaimsLogBook},
    {"ZOPH/LogBook.rpt", printing_test::goldenUserClaimsLogBook},
    {"TGY/LogBook2.rpt", printing_test::goldenUserClaimsLogBook},
    {"QTB/LogBook2.rpt", printing_test::goldenUserClaimsLogBook},
    {"KORVAN/LogBook2.rpt", printing_test::goldenUserClaimsLogBook},
    {"ZOPH/LogBook2.rpt", printing_test::goldenUserClaimsLogBook},
    {"Summary_LogBook.rpt", printing_test::goldenSummaryLogBook},
    {"TGY/Summary_LogBook.rpt", printing_test::goldenSummaryLogBook},
    {"DavreHemoPatientReport.rpt", printing_test::goldenTherapyPatients},
    {"PHICLogbook_Admission.rpt", printing_test::goldenAdmissionLogBook},
    {"PHICLogbook_EmergencyRoom.rpt", printing_test::goldenAdmissionLogBook},
    {"DailyAdmissionLogbook.rpt", printing_test::goldenAdmissionLogBook},
    {"PartialPart3And4.rpt", printing_test::goldenTentativeParts},
    {"DavrelonItemsDetailed.rpt", printing_test::goldenClaimedItems},
    // claim lists of a day or period
    {"Form1Rep.rpt", printing_test::goldenFiledClaims},
    {"DailyDischargeList.rpt", printing_test::goldenDailyDischarges},
    {"UntaggedClaims.rpt", printing_test::goldenClaimListPeriod},
    {"UntransmittedClaims.rpt", printing_test::goldenClaimListPeriod},
    {"UnPrintedClaims.rpt", printing_test::goldenClaimListPeriod},
    {"MonthlyTransmittalRepDetails.rpt", printing_test::goldenClaimListMonth},
    {"MonthlyTransmittalRepSummary.rpt", printing_test::goldenClaimListMonth},
    {"MonthlyTransmittalListSummary.rpt", printing_test::goldenClaimListPeriod},
    // the office's period reports
    {"DoctorsPatientWithPhilhealth.rpt", printing_test::goldenClaimListPeriod},
    {"DoctorsPatientWithPhilhealthPerDoctor.rpt", printing_test::goldenDoctorPatients},
    {"ListOfHospiltalConsultants.rpt", printing_test::goldenClaimListPeriod},
    {"PHICLicensingReport.rpt", printing_test::goldenLicensing},
    {"rptQualityObjective.rpt", printing_test::goldenClaimListPeriod},
    {"rptTransmittalQO.rpt", printing_test::goldenClaimListPeriod},
    {"rptMonthlyStatistic.rpt", printing_test::goldenClaimListPeriod},
    // monitoring lists
    {"PHICLapsingScheduler.rpt", printing_test::goldenLapsing},
    {"PHICLapsingDetailed.rpt", printing_test::goldenLapsing},
    {"CompensableDrugsbyPatient.rpt", printing_test::goldenPharmacyCharges},
    {"MonthlyReportOperation.rpt", printing_test::goldenSectionOperations},
    // census and untransmitted claims
    {"DailyDavrelonCensus.rpt", printing_test::goldenCensusDay},
    {"DailyDavrelonCensusOP.rpt", printing_test::goldenCensusDay},
    {"DailyDavrelonCensusHEMO.rpt", printing_test::goldenCensusDay},
    {"DailyDavrelonCensusAll.rpt", printing_test::goldenCensusDay},
    {"TGY/DailyDavrelonCensusAll.rpt", printing_test::goldenCensusDay},
    {"DailyDavrelonCensus_NewVer.rpt", printing_test::goldenCensusDay},
    {"CensusReport_PhlhealthAdmission_Monthly.rpt", printing_test::goldenCensusDate},
    {"CensusReport_PhlhealthAdmission_Yearly.rpt", printing_test::goldenCensusDate},
    {"NotYetTransmitted_NewVer.rpt", printing_test::goldenUntransmittedByType},
    {"NotYetTransmittedDirectFiler_NewVer.rpt", printing_test::goldenUntransmittedByType},
    {"NotYetTransmitted_ByDoctor_NewVer.rpt", printing_test::goldenUntransmittedByType},
    // laboratory logbook, classification and process performance
    {"DavreDailyReportsLogbook_Laboratory.rpt", printing_test::goldenLaboratoryLogbook},
    {"DavrelonClaimsClassification.rpt", printing_test::goldenClassification},
    {"ProcessPerformance.rpt", printing_test::goldenProcessYears},
    {"ProcessPerformance_NewFormat.rpt", printing_test::goldenProcessYears},
    {"AverageDays_DischargeToTransmittal_Detailed.rpt", printing_test::goldenProcessYears},
    {"ReportRefundablePerCompany.rpt", registers_golden::companyRefunds},
    {"ReportRefundablePerCompanyRefunded.rpt", registers_golden::companyRefunds},
    {"ReportRefundablePersonal.rpt", registers_golden::personalRefunds<0>},
    {"ReportRefundablePersonalRefunded.rpt", registers_golden::personalRefunds<1>},
    {"UnpaidPHICUnderPayment.rpt", registers_golden::underpayments},
    {"ReportReasonUnderpayment.rpt", registers_golden::underpaymentLetter},
    {"RefundablePerOR.rpt", registers_golden::receiptRegister},
    {"PaymentRegister.rpt", registers_golden::receiptRegister},
    {"PaymentRegisterByAPV.rpt", registers_golden::voucherRegister},
    {"ScheduleOfUnderPaymentPerOR.rpt", registers_golden::receiptRegister},
    {"PaymentRegisterAll.rpt", registers_golden::receiptRegister},
    {"PaymentRegisterAllMemberByOR.rpt", registers_golden::receiptRegister},
    {"PaymentSummaryReport.rpt", registers_golden::paymentSummaries},
    {"PaymentSummaryReportForDoctors.rpt", registers_golden::paymentSummaries},
    {"PaymentSummaryReportForDoctorsAll.rpt", registers_golden::paymentSummaries},
    {"PaymentSummaryPF_All.rpt", registers_golden::feeSummary<0>},
    {"PaymentSummaryPF_Inpatient.rpt", registers_golden::feeSummary<1>},
    {"PaymentSummaryPF_Outpatient.rpt", registers_golden::feeSummary<2>},
    {"PaymentSummaryPF_Hemo.rpt", registers_golden::feeSummary<3>},
    {"PaymentSummaryPFDetailed_All.rpt", registers_golden::feeSummary<0>},
    {"PaymentSummaryPFDetailed_Inpatient.rpt", registers_golden::feeSummary<1>},
    {"PaymentSummaryPFDetailed_Outpatient.rpt", registers_golden::feeSummary<2>},
    {"PaymentSummaryPFDetailed_Hemo.rpt", registers_golden::feeSummary<3>},
    {"PaymentRegisterAll_ALL_OR_ByMembertype.rpt", registers_golden::receiptsOfThePeriod},
    {"PaymentRegisterAll_ALL_OR_WDaterange.rpt", registers_golden::receiptsOfThePeriod},
    {"PaymentRegisterAll_ALL_OR.rpt", registers_golden::receiptsOfThePeriod},
    {"PFCollectionPackage_perDoctor.rpt", registers_golden::feeCollection},
    {"AgingPFReceivable_byMonth.rpt", registers_golden::feeAgingOfTheMonth},
    {"AgingPFReceivable_byYear.rpt", registers_golden::feeAgingOfTheYear},
    {"PaymentProfessionalFeesForAcctUploading.rpt", registers_golden::feesForUploading},
    {"PhilhealthFiledClaimAndPaymentMonitoringReport.rpt", registers_golden::filedClaims},
    {"DavrelonPaymentReportDetails.rpt", registers_golden::receiptOfTheDay},
    {"ReportPHICPaymentSummary.rpt", registers_golden::paymentsOfJune},
    {"UnpaidCharges.rpt", registers_golden::unpaidCharges},
    {"rptPaymentByIndividual.rpt", registers_golden::paymentsOfOneAdmission},
    {"Summary_DailyDavrelon.rpt", registers_golden::deductionsSummary},
    // The member registration form's pages and its instruction sheet.
    {"PMRFormFront.rpt", claim_documents_golden::memberForm},
    {"PMRFormBack.rpt", claim_documents_golden::memberForm},
    {"PMRF_Instructions.rpt", claim_documents_golden::instructions},
};

// A template belongs either here or in goldenCases. The test fails when it is in neither, when it
// is in both, and when one that is listed here already has a golden text; a name listed here
// without a template fails as well.
struct Waiting {
    const char* file;
    const char* reason;
};

// Templates of the report folder that print nothing meaningful with the fixture yet, each with
// the reason; they get their golden pages with the report kind that fills them.
const std::vector<Waiting> waiting = {};

// A patient and a member with 40-character surnames and first names, on the claim of the claim
// fixture (1001), on the claims of the Claim Form 2 fixture and on their member.
const QString goldenLongSurname = QStringLiteral("DELOS SANTOS-VILLANUEVA MACAPAGAL-ARROYO");
// The surname ends in ARROYO and this name begins with MA., so the two printed without a gap read
// "ARROYOMA", which is what LongNamesPrintWholeAndApart looks for. The names and that text have to
// change together.
const QString goldenLongFirstName = QStringLiteral("MA. CONCEPCION ESPERANZA DEL ROSARIO-LUZ");

void giveLongNames(data::Db& db) {
    // The updates have no WHERE, so whichever patient or member a form reads has the long names. A
    // table's name cannot be bound like a value, so it is put into the text of the statement,
    // while the names themselves are bound.
    for (const char* table :
         {"Davrelon.tbMedPatient", "Patient_Data.tbMaster", "Davrelon.tbMedMember"}) {
        db.execute(
            QStringLiteral("UPDATE %1 SET LastName = ?, FirstName = ?").arg(QLatin1String(table)),
            {goldenLongSurname, goldenLongFirstName});
    }
}

void longNamesForm2(data::Db& db, engine::Report& report) {
    // The claims of Claim Form 2 exist only inside claimForm2, so the long names given to the
    // database at the start of the test do not reach them. They are given again as adjust, after
    // the insert and before the load.
    claimForm2(db, report, "7001", 3, 1, giveLongNames);
}

// The member registration form of a member, mother, spouse and dependents whose names are as
// long as the form's boxes take: 60 characters, the 40-character names and more.
void longNamesMemberForm(data::Db& db, engine::Report& report) {
    // An update changes only rows that are there, so the ordinary fill runs first and the names
    // are lengthened after it. The report reads its rows when it is drawn, later than both.
    claim_documents_golden::memberForm(db, report);
    // Twenty more characters on each 40-character name make 60. Middle names get the long surname
    // too, so those boxes are tested at the same length.
    const QString last = goldenLongSurname + QStringLiteral(" Y DE LA PAZ-ROSALES");
    const QString first = goldenLongFirstName + QStringLiteral(" ANGELICA-MARIE TINA");
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPMRF SET MLastName = ?, MFirstName = ?, "
                              "MMiddleName = ?, MoLastName = ?, MoFirstName = ?, SLastName = ?, "
                              "SFirstName = ? WHERE PIN = ?"),
               {last, first, last, last, first, last, first, printing_test::pmrfFullPin});
    db.execute(QStringLiteral("UPDATE Davrelon.tbMed_Dependents SET LastName = ?, FirstName = ?, "
                              "MiddleName = ? WHERE PIN = ?"),
               {last, first, last, printing_test::pmrfFullPin});
}

// The forms printed with long names, each beside its golden pages in golden/long-names/.
const GoldenCase longNameCases[] = {
    {"NewClaimForm2ACR.rpt", longNamesForm2},
    {"PMRFormFront.rpt", longNamesMemberForm},
    {"Charges.rpt", statementOfAccounts},
    {"Transmittal5.rpt", transmittal},
};

// The closing slash matters: the name is used as a folder and is also put straight before a golden
// name, as in long-names/Charges.txt.
const QString longNamesFolder = QStringLiteral("long-names/");

// The templates whose PDFs are claim forms or their parts.
bool isClaimForm(const QString& file) {
    // The pattern is tied to the start of the path, so templates in site folders do not match.
    // Part3And4.rpt and Part5new.rpt count as claim forms, PartialPart3And4.rpt does not because
    // no digit follows its first "Part", and CourseInTheWard_CF4.rpt comes in through its ending.
    static const QRegularExpression form(
        QStringLiteral("^(NewClaim|BlankForm|BlankNewClaim|ClaimForm|ClaimNew|ClaimMaternity|CSF|"
                       "Part\\d|Part5|.*_CF4)"));
    return form.match(file).hasMatch();
}

QString number(double v) {
    const QString s = QString::number(v, 'f', 1);
    // A tiny negative position such as -0.04 rounds to "-0.0". It is written as "0.0", so that a
    // rounding difference too small to see does not change the golden text.
    return s == QLatin1String("-0.0") ? QStringLiteral("0.0") : s;
}

QString point(const QPointF& p) {
    return number(p.x()) + QLatin1Char(' ') + number(p.y());
}

// What the pages draw, one line per text, line, rectangle and image, in drawing order;
// positions in points from the page's top left corner.
QString describe(const QString& file, const engine::ReportDef& def,
                 const std::vector<printing_test::CapturedPage>& pages) {
    // The head line holds the number of pages and the page size, so a lost page or a changed paper
    // size appears as the first difference.
    const QSizeF size = def.page.sizePoints();
    QString out = QStringLiteral("%1: %2 page(s) of %3 x %4 pt\n")
                      .arg(file)
                      .arg(pages.size())
                      .arg(number(size.width()), number(size.height()));
    int n = 0;
    for (const printing_test::CapturedPage& p : pages) {
        out += QStringLiteral("== page %1\n").arg(++n);
        // Each page lists its texts first, then lines, rectangles and images. The text therefore
        // does not tell whether a rectangle was drawn over a word or under it; the picture of the
        // first page is what shows that.
        for (const auto& t : p.texts) {
            // The four values are put in by a single arg call, which replaces all places in one
            // pass. With chained calls, a drawn text that itself holds something like "%4" would
            // be taken for a place to fill.
            out += QStringLiteral("text %1 %2pt%3 \"%4\"\n")
                       .arg(point(t.at), number(t.size), t.bold ? QStringLiteral(" bold") : "",
                            t.text);
        }
        for (const auto& l : p.lineList) {
            out += QStringLiteral("line %1 - %2 %3pt\n")
                       .arg(point(l.line.p1()), point(l.line.p2()), number(l.width));
        }
        for (const QRectF& r : p.rects) {
            out += QStringLiteral("rect %1 %2 x %3\n")
                       .arg(point(r.topLeft()), number(r.width()), number(r.height()));
        }
        for (const QRectF& r : p.images) {
            out += QStringLiteral("image %1 %2 x %3\n")
                       .arg(point(r.topLeft()), number(r.width()), number(r.height()));
        }
    }
    return out;
}

// Where two descriptions first differ, for the failure message.
std::string firstDifference(const QString& expected, const QString& actual) {
    const QStringList e = expected.split(QLatin1Char('\n'));
    const QStringList a = actual.split(QLatin1Char('\n'));
    // Runs to the end of the longer description. Where the shorter one has no more lines it reads
    // "(end)", so pages that are merely cut off or added to are also reported as a difference.
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QString el = i < e.size() ? e[i] : QStringLiteral("(end)");
        const QString al = i < a.size() ? a[i] : QStringLiteral("(end)");
        if (el != al) {
            // The line number counts from 1, as an editor shows it in the golden file. It is put
            // in first, and the two page lines follow together in one call, so percent signs in
            // them are left as they are.
            return QStringLiteral("first difference at line %1:\n  golden:  %2\n  printed: %3")
                .arg(i + 1)
                .arg(el, al)
                .toStdString();
        }
    }
    return "no difference";
}

// The templates of the folder and its site folders, as paths below it.
QStringList templatesIn(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        out.append(QDir(folder).relativeFilePath(it.next()));
    }
    // The directory iterator promises no order; sorting makes the templates print in the same
    // order on each machine, which counts because they share a database.
    out.sort();
    return out;
}

QString goldenName(const QString& templatePath) {
    const QFileInfo info(templatePath);
    // A template directly in the report folder has the path ".", which is dropped: LogBook.rpt
    // gives LogBook.txt, and TGY/LogBook.rpt gives TGY/LogBook.txt. The site folder keeps
    // templates of the same name apart.
    const QString dir = info.path() == QLatin1String(".") ? QString() : info.path() + '/';
    return dir + info.completeBaseName() + QStringLiteral(".txt");
}

// The first page drawn in grey at 50 dpi (white when the report has no page).
class FirstPagePicture : public engine::PageSink {
  public:
    // Points are 72 to the inch, so a letter page of 612 x 792 points becomes 425 x 550 pixels at
    // 50 dpi.
    explicit FirstPagePicture(const QSizeF& pagePoints)
        : image_(qRound(pagePoints.width() * kDpi / 72.0),
                 qRound(pagePoints.height() * kDpi / 72.0), QImage::Format_RGB32) {
        // The image is told its resolution, 1969 dots per metre, so that fonts set in points come
        // out in the right size for the page. Without it the painter would go by the image's
        // default resolution and draw the text too large.
        image_.setDotsPerMeterX(qRound(kDpi / 0.0254));
        image_.setDotsPerMeterY(qRound(kDpi / 0.0254));
        // A new QImage holds undefined pixels, so it has to be painted white before anything is
        // drawn or compared.
        image_.fill(Qt::white);
    }
    QPainter& beginPage(int pageNumber) override {
        // Only page 1 goes to the kept image, and its painter is closed again in endPage. Any
        // other number falls through to the scratch image.
        if (pageNumber == 1) {
            painter_.begin(&image_);
            return painter_;
        }
        // Later pages are drawn where nobody looks.
        if (!elsewhere_.isActive()) {
            // Made at the first later page and used for all that follow. It has the size and
            // resolution of the kept image, so later pages are laid out on the same kind of
            // surface as the first.
            scratch_ = QImage(image_.size(), QImage::Format_RGB32);
            scratch_.setDotsPerMeterX(image_.dotsPerMeterX());
            scratch_.setDotsPerMeterY(image_.dotsPerMeterY());
            elsewhere_.begin(&scratch_);
        }
        return elsewhere_;
    }
    void endPage() override {
        // Closes page 1. On later pages this painter is already inactive and nothing happens; the
        // scratch painter stays open between pages until finish.
        if (painter_.isActive()) {
            painter_.end();
        }
    }
    void finish() override {
        if (elsewhere_.isActive()) {
            elsewhere_.end();
        }
    }
    // One byte per pixel, the form in which expectPicture walks through the rows.
    QImage grey() const { return image_.convertToFormat(QImage::Format_Grayscale8); }

  private:
    // The stored pictures have the size this gives, so changing it makes each comparison fail on
    // the page size until the pictures are written anew.
    static constexpr double kDpi = 50.0;
    // The images are declared before the painters that draw on them. Members are destroyed in
    // reverse order, so a painter left open by an interrupted print ends before its image goes.
    QImage image_;
    QImage scratch_;
    QPainter painter_;
    QPainter elsewhere_;
};

QString pictureName(const QString& goldenTextPath) {
    // Cuts exactly four characters, so the path must end in ".txt" or another ending of that
    // length: TGY/LogBook.txt gives TGY/LogBook.png.
    return goldenTextPath.left(goldenTextPath.size() - 4) + QStringLiteral(".png");
}

// The pictures agree when their sizes do and few pixels differ by more than antialiasing does.
void expectPicture(const QString& file, const QString& goldenPath, const QImage& drawn) {
    const QImage expected(goldenPath);
    // QImage does not throw for a file that is missing or cannot be read; it comes back null, and
    // both cases end here.
    if (expected.isNull()) {
        ADD_FAILURE() << file.toStdString() << " has no golden picture " << goldenPath.toStdString()
                      << ": create it with " << updateHint;
        return;
    }
    // A PNG can load in another pixel format than it was saved from. The conversion brings it to
    // one byte per pixel, so that a[x] and b[x] below are the same pixel.
    const QImage golden = expected.convertToFormat(QImage::Format_Grayscale8);
    // The loop reads both pictures with the golden one's width and height, so unequal sizes have
    // to stop here. ASSERT leaves only this function, and the caller goes on to its next template.
    ASSERT_EQ(golden.size(), drawn.size()) << file.toStdString() << ": the page size changed";
    qint64 far = 0;
    qint64 total = 0;
    for (int y = 0; y < golden.height(); ++y) {
        const uchar* a = golden.constScanLine(y);
        const uchar* b = drawn.constScanLine(y);
        for (int x = 0; x < golden.width(); ++x) {
            const int d = std::abs(int(a[x]) - int(b[x]));
            total += d;
            // Two measures are kept: the sum of all differences in grey levels, and the number of
            // pixels more than 96 of 255 levels apart.
            far += d > 96 ? 1 : 0;
        }
    }
    const qint64 pixels = qint64(golden.width()) * golden.height();
    // At most one pixel in 200 may be far off, and the mean difference may be at most 3 levels.
    // For a letter page of 233750 pixels that allows 1168 far pixels and a sum of 701250. The
    // first limit catches marks that moved or vanished, the second a faint change over the whole
    // page.
    EXPECT_TRUE(far * 200 <= pixels && total <= pixels * 3)
        << file.toStdString() << " no longer draws its golden first page "
        << goldenPath.toStdString() << " (" << far << " of " << pixels
        << " pixels far apart, mean difference " << double(total) / double(pixels)
        << "); when the change is meant, write it anew with " << updateHint;
}

void expectGolden(const QString& file, const QString& goldenPath, const QString& expected,
                  const QString& printed) {
    // A plain comparison of the two strings would print both descriptions in full on failure. This
    // way the message holds only the first line that differs, and firstDifference runs only when
    // the check fails.
    EXPECT_TRUE(expected == printed)
        << file.toStdString() << " no longer prints its golden pages " << goldenPath.toStdString()
        << "; " << firstDifference(expected, printed)
        << "\nWhen the change is meant, write them anew with " << updateHint;
}

class GoldenPages : public ::testing::Test {
  protected:
    // The backend comes in through the constructor so that the PostgreSQL fixture can reuse all of
    // this class. The default value is there because the test framework builds fixtures without
    // arguments.
    explicit GoldenPages(testing_support::Backend backend = testing_support::Backend::SQLite)
        : tdb_(backend) {}

    void SetUp() override {
        REQUIRE_BACKEND(tdb_);
        // SetUp runs once per test, not once per template. All templates of a test therefore print
        // from this one filling plus whatever their own fills add.
        printing_test::fillClaim(tdb_.db());
        printing_test::fillViewerReports(tdb_.db());
        printing_test::fillDirectFilersAndServicePatients(tdb_.db());
        testing_support::fillMoneyRegisters(tdb_.db());
    }

    // The description of the pages the template prints; a PDF of them in keep when set, a
    // picture of the first page in picture when given.
    QString print(const QString& folder, const QString& file, const Fill& fill, const QString& keep,
                  QImage* picture = nullptr) {
        const QString path = QDir(folder).filePath(file);
        // The template is loaded anew for each print, so no field keeps a value from a fill that
        // ran before on the same file.
        engine::Report report(engine::loadTemplate(path), path);
        report.setConnection(&tdb_.db());
        report.setReportTitle(QStringLiteral("DEMO HOSPITAL"));
        report.setReportComments(QStringLiteral("1 Rizal Street, Ermita, Manila"));
        // The fill runs once, but the report may then be drawn up to three times: for the PDF, for
        // the picture and for the description. The rows a report reads must therefore still be
        // there after its first drawing.
        fill(tdb_.db(), report);
        if (!keep.isEmpty()) {
            // The PDF takes the golden name with its ending exchanged, so that it lies under the
            // same site folder as the golden text; the folder is made when it is missing.
            QString pdf = QDir(keep).filePath(goldenName(file));
            pdf.replace(pdf.size() - 4, 4, QStringLiteral(".pdf"));
            QDir().mkpath(QFileInfo(pdf).path());
            engine::exportPdf(report, pdf);
        }
        if (picture != nullptr) {
            FirstPagePicture sink(report.definition().page.sizePoints());
            engine::render(report, sink);
            *picture = sink.grey();
        }
        // The description comes from a drawing of its own, separate from the picture. It covers
        // all pages, while the picture covers only the first.
        return describe(file, report.definition(), printing_test::capture(report));
    }

    // Prints every template that has golden pages with the rows of every query read from the
    // database again for each pass, and compares the pages with the golden ones.
    void expectGoldenReadingInPasses() {
        const QString reports = qEnvironmentVariable("DAVRELON_REPORTS_DIR");
        const QString golden = qEnvironmentVariable("DAVRELON_GOLDEN_DIR");
        // With a limit of 0 no rows are kept after their first reading, which forces the path that
        // long registers take. The call returns the former limit, and it is put back after the
        // loop because the setting is shared by all reports of the program.
        const int limit = engine::FrameRows::setKeepLimit(0);
        int compared = 0;
        for (const GoldenCase& c : goldenCases) {
            const QString file = QLatin1String(c.file);
            SCOPED_TRACE(c.file);
            const QString goldenPath = QDir(golden).filePath(goldenName(file));
            QFile f(goldenPath);
            if (!f.open(QIODevice::ReadOnly)) {
                continue;  // the test of the golden pages says so
            }
            try {
                // Only the text is compared here. The picture is left to
                // EveryTemplatePrintsItsGoldenPages, and no PDF is kept.
                expectGolden(file, goldenPath, QString::fromUtf8(f.readAll()),
                             print(reports, file, c.fill, QString()));
                ++compared;
            } catch (const engine::ReportError& e) {
                ADD_FAILURE() << c.file << " does not print: " << e.description().toStdString();
            }
        }
        engine::FrameRows::setKeepLimit(limit);
        // Missing golden files are skipped above, so a wrong or empty golden folder would let the
        // test pass with nothing compared. This floor prevents that.
        EXPECT_GT(compared, 50);
    }

    testing_support::TestDb tdb_;
};

// The same templates on PostgreSQL, whose rows come from cursors of the server.
class GoldenPagesOnPostgreSQL : public GoldenPages {
  protected:
    GoldenPagesOnPostgreSQL() : GoldenPages(testing_support::Backend::PostgreSQL) {}
};

TEST_F(GoldenPages, EveryTemplatePrintsItsGoldenPages) {
    const QString reports = qEnvironmentVariable("DAVRELON_REPORTS_DIR");
    const QString golden = qEnvironmentVariable("DAVRELON_GOLDEN_DIR");
    // Only the exact value 1 switches to writing; any other value, or none, compares.
    const bool update = qEnvironmentVariable("DAVRELON_UPDATE_GOLDEN") == QLatin1String("1");
    const QString keep = qEnvironmentVariable("DAVRELON_KEEP_PDF");
    // The loop follows the folder and not the table, so a template newly put into the folder fails
    // until it has an entry. Names in the table without a template are looked for at the end.
    const QStringList templates = templatesIn(reports);
    // An unset or wrong folder gives an empty list, and the loop would then pass without having
    // tested anything.
    ASSERT_FALSE(templates.isEmpty()) << "no templates in " << reports.toStdString();

    for (const QString& file : templates) {
        SCOPED_TRACE(file.toStdString());
        // Takes its argument as auto because it searches two tables of different types,
        // goldenCases and waiting, which both have a file.
        const auto isFile = [&file](const auto& c) { return file == QLatin1String(c.file); };
        const auto c = std::find_if(std::begin(goldenCases), std::end(goldenCases), isFile);
        const auto w = std::find_if(waiting.begin(), waiting.end(), isFile);
        const QString goldenPath = QDir(golden).filePath(goldenName(file));
        // A waiting template is not printed at all. What is checked is that it has no fill and no
        // golden text, so that it cannot stay on the list after it has got them.
        if (w != waiting.end()) {
            EXPECT_EQ(c, std::end(goldenCases)) << file.toStdString() << " is waiting and printed";
            EXPECT_FALSE(QFile::exists(goldenPath))
                << file.toStdString() << " is waiting (" << w->reason << ") but has "
                << goldenPath.toStdString() << ": take it off the waiting list";
            continue;
        }
        if (c == std::end(goldenCases)) {
            ADD_FAILURE() << "reports/" << file.toStdString()
                          << " has no golden pages: add how its report kind fills it to "
                             "goldenCases in tests/printing/GoldenPagesTest.cpp (or, when "
                             "nothing can fill it yet, list it under waiting with the reason), "
                             "then create tests/printing/golden/"
                          << goldenName(file).toStdString() << " with " << updateHint;
            continue;
        }
        QString printed;
        QImage picture;
        // The picture is filled by the same call that returns the text. A report that fails is
        // noted and skipped, so that one broken template does not hide the state of the others.
        try {
            printed = print(reports, file, c->fill, keep, &picture);
        } catch (const engine::ReportError& e) {
            ADD_FAILURE() << file.toStdString()
                          << " does not print: " << e.description().toStdString();
            continue;
        }
        QFile f(goldenPath);
        if (update) {
            // Golden pages of site templates lie in subfolders such as golden/TGY, which may not
            // exist yet on the first writing.
            QDir().mkpath(QFileInfo(goldenPath).path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                << goldenPath.toStdString();
            f.write(printed.toUtf8());
            EXPECT_TRUE(picture.save(pictureName(goldenPath)))
                << pictureName(goldenPath).toStdString();
            // When writing, nothing is compared, neither text nor picture: the run accepts what is
            // printed now.
            continue;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "reports/" << file.toStdString() << " has no golden pages "
                          << goldenPath.toStdString() << ": create them with " << updateHint;
            continue;
        }
        expectGolden(file, goldenPath, QString::fromUtf8(f.readAll()), printed);
        expectPicture(file, pictureName(goldenPath), picture);
    }

    // Golden pages of templates that are gone, and names in the tables without a template.
    QDirIterator it(golden, {QStringLiteral("*.txt"), QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString g = QDir(golden).relativeFilePath(it.next());
        // A file is owned when it is the text or the picture of a template in the folder, or of
        // one of the long-name cases under long-names/. This also runs after an update, so
        // leftovers of a removed template are reported then, though not deleted.
        const bool owned =
            std::any_of(templates.begin(), templates.end(),
                        [&g](const QString& t) {
                            return goldenName(t) == g || pictureName(goldenName(t)) == g;
                        }) ||
            std::any_of(std::begin(longNameCases), std::end(longNameCases), [&g](const auto& c) {
                const QString t = longNamesFolder + goldenName(QLatin1String(c.file));
                return t == g || pictureName(t) == g;
            });
        EXPECT_TRUE(owned) << "tests/printing/golden/" << g.toStdString()
                           << " belongs to no template of reports/: remove it";
    }
    // The other direction: an entry whose template was renamed or removed would otherwise simply
    // no longer be reached by the loop above.
    for (const GoldenCase& c : goldenCases) {
        EXPECT_TRUE(templates.contains(QLatin1String(c.file)))
            << c.file << " is in goldenCases but not in reports/";
    }
    for (const Waiting& w : waiting) {
        EXPECT_TRUE(templates.contains(QLatin1String(w.file)))
            << w.file << " is waiting but not in reports/";
    }
}

// A query's rows kept whole after their first reading, or read from the database again for
// each pass (as a long register is): the same pages.
TEST_F(GoldenPages, TemplatesPrintTheSamePagesWhenTheirRowsAreReadAgainForEachPass) {
    // While an update runs, the files on disk may be old or half written, so comparing against
    // them would tell nothing.
    if (qEnvironmentVariable("DAVRELON_UPDATE_GOLDEN") == QLatin1String("1")) {
        GTEST_SKIP() << "the golden pages are being written";
    }
    expectGoldenReadingInPasses();
}

TEST_F(GoldenPagesOnPostgreSQL, TemplatesPrintTheirGoldenPagesReadingTheirRowsInPasses) {
    // The golden files are written by the SQLite tests only. This test compares with those same
    // files, so it also shows that both databases give the same pages.
    if (qEnvironmentVariable("DAVRELON_UPDATE_GOLDEN") == QLatin1String("1")) {
        GTEST_SKIP() << "the golden pages are being written";
    }
    expectGoldenReadingInPasses();
}

}  // namespace

// Claim Form 2, the statement of accounts and the transmittal letter of a patient and member
// with 40-character surnames and first names, and the member registration form with 60-character
// names: every word of both names is drawn, none is cut, a surname never runs into a first name;
// the pages are kept in golden/long-names/.
TEST_F(GoldenPages, LongNamesPrintWholeAndApart) {
    const QString reports = qEnvironmentVariable("DAVRELON_REPORTS_DIR");
    const QString golden =
        QDir(qEnvironmentVariable("DAVRELON_GOLDEN_DIR")).filePath(longNamesFolder);
    const bool update = qEnvironmentVariable("DAVRELON_UPDATE_GOLDEN") == QLatin1String("1");
    const QString keep = qEnvironmentVariable("DAVRELON_KEEP_PDF");
    // Changes the patients and members that SetUp put in, before the first form is printed. Claim
    // Form 2 and the member registration form bring rows of their own and lengthen them in their
    // own fills.
    giveLongNames(tdb_.db());
    const QStringList words =
        (goldenLongSurname + QLatin1Char(' ') + goldenLongFirstName).split(' ');
    for (const GoldenCase& c : longNameCases) {
        const QString file = QLatin1String(c.file);
        SCOPED_TRACE(c.file);
        QString printed;
        QImage picture;
        try {
            // An empty folder must stay empty, because print takes that as "keep no PDF". Joined
            // with long-names/ it would no longer be empty, and PDFs would land in the current
            // directory.
            printed =
                print(reports, file, c.fill,
                      keep.isEmpty() ? QString() : QDir(keep).filePath(longNamesFolder), &picture);
        } catch (const engine::ReportError& e) {
            ADD_FAILURE() << c.file << " does not print: " << e.description().toStdString();
            continue;
        }
        QStringList nameTexts;
        for (const QString& line : printed.split(QLatin1Char('\n'))) {
            // Only words of more than four letters pick out a line. "DEL" and "MA." are too short
            // to be telling; "DEL" is also part of "DELA CRUZ".
            const bool name = std::any_of(words.begin(), words.end(), [&line](const QString& w) {
                return w.size() > 4 && line.contains(w);
            });
            if (name && line.startsWith(QLatin1String("text "))) {
                // Takes what stands between the first and the last quotation mark of the line, so
                // a drawn text that itself contains quotation marks is kept whole.
                nameTexts.append(line.section(QLatin1Char('"'), 1, -2));
            }
        }
        const QString drawn = nameTexts.join(QLatin1Char(' '));
        EXPECT_TRUE(drawn.contains(goldenLongSurname.section(' ', 0, 0)));
        for (const QString& w : words) {
            // The texts are joined with spaces and cut again at spaces and commas, so a name may
            // be spread over several lines of the form. Each word must still appear by itself:
            // "MACAPAGAL-ARR" would not pass for MACAPAGAL-ARROYO.
            EXPECT_TRUE(drawn.split(QRegularExpression(QStringLiteral("[ ,]+"))).contains(w))
                << w.toStdString() << " is not drawn whole: " << drawn.toStdString();
        }
        // U+2026 is the ellipsis, the sign that a text was shortened to fit its box.
        EXPECT_FALSE(drawn.contains(QChar(0x2026))) << drawn.toStdString();
        EXPECT_FALSE(drawn.contains(QLatin1String("ARROYOMA"))) << drawn.toStdString();

        const QString goldenPath = QDir(golden).filePath(goldenName(file));
        QFile f(goldenPath);
        if (update) {
            QDir().mkpath(QFileInfo(goldenPath).path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(printed.toUtf8());
            EXPECT_TRUE(picture.save(pictureName(goldenPath)));
            continue;
        }
        // A missing file ends the whole test here, whereas EveryTemplatePrintsItsGoldenPages notes
        // it and goes on.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly))
            << goldenPath.toStdString() << " is missing: create it with " << updateHint;
        expectGolden(file, goldenPath, QString::fromUtf8(f.readAll()), printed);
        expectPicture(file, pictureName(goldenPath), picture);
    }
}

// Every font of a claim form's PDF is embedded in it (pdffonts lists each with "emb" yes), and
// it is one of the program's own.
TEST_F(GoldenPages, ClaimFormPdfsCarryTheirFonts) {
    const QString reports = qEnvironmentVariable("DAVRELON_REPORTS_DIR");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int forms = 0;
    for (const GoldenCase& c : goldenCases) {
        const QString file = QLatin1String(c.file);
        if (!isClaimForm(file)) {
            continue;
        }
        SCOPED_TRACE(c.file);
        // Counted for the check at the end: should the name pattern stop matching the claim forms,
        // the loop would check no fonts and still pass.
        ++forms;
        const QString path = QDir(reports).filePath(file);
        // The same preparation as in print, but only the PDF is wanted, so the report is neither
        // described nor drawn as a picture.
        engine::Report report(engine::loadTemplate(path), path);
        report.setConnection(&tdb_.db());
        report.setReportTitle(QStringLiteral("DEMO HOSPITAL"));
        report.setReportComments(QStringLiteral("1 Rizal Street, Ermita, Manila"));
        c.fill(tdb_.db(), report);
        // The folder part of the name is dropped, which causes no clash because isClaimForm
        // matches only templates at the top of the report folder.
        const QString pdf = dir.filePath(QFileInfo(file).completeBaseName() + ".pdf");
        engine::exportPdf(report, pdf);

        QProcess p;
        p.start(QStringLiteral("pdffonts"), {pdf});
        // Also fails when pdffonts cannot be started, so the tool has to be installed on the
        // machine. The limit is one minute for each form.
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QStringList lines =
            QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // The first two lines are the table's heading and its rule, so a PDF with at least one
        // font gives three or more.
        ASSERT_GE(lines.size(), 3) << "no fonts in " << pdf.toStdString();
        for (const QString& line : lines.mid(2)) {
            const QStringList cols = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ASSERT_GE(cols.size(), 6) << line.toStdString();
            // The columns are counted from the end because the font type before them may be one
            // word or two. For a name followed by "CID TrueType Identity-H yes yes yes 12 0" there
            // are nine columns, and the fifth from the end, index 4, is the "emb" one.
            EXPECT_EQ(cols[cols.size() - 5], QLatin1String("yes"))
                << "not embedded: " << line.toStdString();
            // A font embedded in part has a prefix of letters before its name, so the name is
            // searched for and not compared.
            EXPECT_TRUE(cols.front().contains(QLatin1String("Liberation"))) << line.toStdString();
        }
    }
    EXPECT_GT(forms, 40);
}

// The golden pages again, printed under a font configuration of the machine in which "Arial",
// "Times New Roman" and "Courier New" are other fonts (DejaVu's, renamed) and the Liberation
// fonts are not installed: the program's own fonts give the same pages.
TEST_F(GoldenPages, TheSamePagesWhateverFontsTheMachineHas) {
    // The variable is set for the child process started below. Skipping when it is present keeps
    // the child from starting another run of itself.
    if (qEnvironmentVariable("DAVRELON_UPDATE_GOLDEN") == QLatin1String("1") ||
        !qEnvironmentVariableIsEmpty("DAVRELON_STRANGE_FONTS")) {
        GTEST_SKIP() << "the golden pages are being written, or this is the run it starts";
    }
    const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu");
    ASSERT_TRUE(QFileInfo::exists(dejavu + "/DejaVuSans.ttf")) << "fonts-dejavu-core is missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString rename;
    // Each rule renames a family at the moment fontconfig scans the font files. A program asking
    // for Arial then gets DejaVu Sans, whose letters have other widths, so text laid out with the
    // machine's fonts would visibly move.
    for (const auto& [from, to] :
         {std::pair{"DejaVu Sans", "Arial"}, std::pair{"DejaVu Serif", "Times New Roman"},
          std::pair{"DejaVu Sans Mono", "Courier New"}}) {
        rename += QStringLiteral(
                      "<match target=\"scan\"><test name=\"family\"><string>%1</string></test>"
                      "<edit name=\"family\" mode=\"assign\" binding=\"same\"><string>%2</string>"
                      "</edit></match>\n")
                      .arg(QLatin1String(from), QLatin1String(to));
    }
    // The URW fonts of ghostscript and ImageMagick, where the machine has them: "Arial" of
    // other families is Nimbus Sans.
    QString urw;
    for (const char* folder :
         {"/usr/share/fonts/opentype/urw-base35", "/usr/share/fonts/type1/urw-base35"}) {
        // Only folders that exist are listed; a machine without these fonts runs the test with the
        // renamed ones alone.
        if (QFileInfo::exists(QLatin1String(folder))) {
            urw += QStringLiteral("<dir>%1</dir>\n").arg(QLatin1String(folder));
        }
    }
    QFile conf(dir.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // The file names its font folders itself and includes no other configuration, which is what
    // leaves the Liberation fonts out. The cache lies in the temporary folder, so the renamed
    // families do not get into the cache of the machine.
    conf.write(
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                       "<fontconfig>\n<dir>%1</dir>\n%2<cachedir>%3</cachedir>\n%4"
                       "</fontconfig>\n")
            .arg(dejavu, urw, dir.filePath(QStringLiteral("cache")), rename)
            .toUtf8());
    // Closed before the child starts, so that the whole configuration is on disk when it is read.
    conf.close();

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The fonts are chosen when a program starts, so this process cannot change its own any more.
    // The configuration is given to a new process through the environment, along with the report
    // and golden folders it inherits.
    env.insert(QStringLiteral("FONTCONFIG_FILE"), conf.fileName());
    env.insert(QStringLiteral("DAVRELON_STRANGE_FONTS"), QStringLiteral("1"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same test program again, limited by the filter to the two golden tests, the tests
    // of the program's own fonts and those of text fitting.
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=GoldenPages.EveryTemplatePrintsItsGoldenPages:"
                              "GoldenPages.LongNamesPrintWholeAndApart:ProgramFonts.*:*TextFit*")});
    // Nine minutes, since the child prints the templates all over again.
    ASSERT_TRUE(run.waitForFinished(540000));
    const QString out = QString::fromUtf8(run.readAll());
    // The end of the output is enough for the message, as the list of failed tests stands there.
    EXPECT_EQ(run.exitCode(), 0) << out.right(6000).toStdString();
    // The name in the output shows that this check took part in the run, and the next expectation
    // that none of its group was skipped. Without both, the child could pass under ordinary fonts
    // and prove nothing.
    EXPECT_TRUE(out.contains(QLatin1String("ProgramFonts.TheMachinesArialIsAnotherFont")))
        << out.right(2000).toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("[  SKIPPED ] ProgramFonts")))
        << out.right(2000).toStdString();
}

// The claim-list, office-report and monitoring kinds of the report viewer with their real
// templates and the server's rows, on SQLite and PostgreSQL: the claims filed on a day, the day's
// discharges, the insurer's admissions without a claim, the claims not printed or not
// transmitted, the monthly transmittals, the doctors' patients, the consultants, the licensing
// report, the quality objectives, the monthly statistics, the lapsing scheduler, the pharmacy
// charges and the month's operations; caption, template, header texts, each parameter's value
// and type, the rows of the period (both of its days, not the days around it).

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "ClaimListFixture.h"
#include "SaveChecks.h"
#include "Scripted.h"
#include "TestDb.h"
#include "ViewerKindCheck.h"
#include "ViewerKindsSession.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "printing/engine/ReportViewer.h"
#include "printing/frmView.h"
#include "printing/frmView_logbooks.h"
#include "state/Hospital.h"

using printing::frmView;
using printing_test::ViewerKindCase;
using testing_support::Backend;

namespace {

// These names mix apostrophes, ampersands, angle brackets and accented letters, so a page matches
// only when quoting and escaping left them intact on the way from table to page. They must stay
// letter for letter what fillClaimListSources writes. The cases also join them to a number, as
// name + "=1", to state which row number is expected beside that patient.
const QString claimListAna = QStringLiteral("DE LOS REYES-PEÑA, ANA & <TWIN B>");
const QString claimListJose = QStringLiteral("MAÑALAC-O'HARA, JOSÉ <III>");
const QString claimListLuz = QStringLiteral("SAN JOSÉ, LUZ & <B>");
const QString claimListCarlo = QStringLiteral("DEL ROSARIO-ÑAÑEZ, CARLO & <JR>");
const QString claimListDirect = QStringLiteral("DIRECT-FILER, ANA & <D>");

// The lambda keeps the pointer, not a copy of the text, so pass string literals, which outlive the
// stored case. The type goes straight into the strtype field and is expected back as text in
// @TYPE: "1" heads the page IN-PATIENTS, "2" OUT-PATIENTS.
std::function<void(frmView&)> filedOn(const char* type) {
    return [type](frmView& v) {
        v.setWhatReport(42);
        v.setStartDate("05/12/2015");
        v.strtype = QLatin1String(type);
    };
}

// A kind over May 2015, with its report type and title; the company and doctor codes of the
// doctors' reports.
std::function<void(frmView&)> claimListMay(int kind, int type = 0, const char* title = "") {
    // Kind 49 uses two of these arguments at once. The report type picks the template (1 the
    // untransmitted list, 2 and 0 the unprinted one), while the title carries the patient type
    // that is bound as @TYPE. So claimListMay(49, 2, "1") would ask for the unprinted claims of
    // in-patients. For kind 47 the title is the window's caption, and the default "" gives an
    // empty caption.
    return [kind, type, title](frmView& v) {
        v.setWhatReport(kind);
        v.setReportType(type);
        v.setTitle(QString::fromUtf8(title));
        v.setStartDate("05/01/2015");
        v.setEndDate("05/31/2015");
        // Kind 31 is expected to bind @DOCTORID from the company code, D1. The doctor code holds a
        // different real doctor, D3, so reading the wrong property would list that doctor's
        // patient, whom the case wants absent.
        v.setCompanyID("D1");
        v.setDoctorID("D3");  // not read
    };
}

// The end date is a parameter because its handling differs by report type. With an end of
// 05/15/2015, types 0, 1 and 2 bind the start alone and cover its whole month, so T-502 of
// 05/31/2015 still appears. Type 3 binds both dates, and T-502 drops out while T-501 of 05/04/2015
// stays.
std::function<void(frmView&)> transmittalsOf(int type, const char* end) {
    return [type, end](frmView& v) {
        v.setWhatReport(50);
        v.setReportType(type);
        v.setStartDate("05/01/2015");
        v.setEndDate(QLatin1String(end));
    };
}

// Dates are expected as month/day/year text, not as date values, because the checks cover a
// parameter's type as well as its value. It must be defined above the functions that copy it,
// since objects at this level are initialized in the order of the source.
const printing_test::KindParams claimListPeriod = {{"@STARTDATE", QString("05/01/2015")},
                                                   {"@ENDDATE", QString("05/31/2015")}};

// Takes a copy of the May period and appends one parameter, leaving the shared constant unchanged.
// The value arrives as a QVariant, so its type is kept: pass a QString where text is expected and
// an int where a number is.
printing_test::KindParams claimListWith(const char* name, const QVariant& value) {
    printing_test::KindParams p = claimListPeriod;
    p.push_back({QLatin1String(name), value});
    return p;
}

// The table is built on the first call, after the name and parameter constants above are
// initialized, and the reference stays valid because the vector is static. In a row, the texts the
// pages must show come after the expected parameters, then the texts they must not show, then the
// row numbers in the form "text=number". The omitted texts are what prove a filter works, so a new
// case should name a record that lies just outside its period or type.
const std::vector<ViewerKindCase>& claimListCases() {
    static const std::vector<ViewerKindCase> cases = {
        {"in-patient claims filed on a day",
         "DEMO",
         filedOn("1"),
         {},
         "FILED DAVRELON CLAIMS",
         "Form1Rep.rpt",
         true,
         {{"@STARTDATE", QString("05/12/2015")}, {"@TYPE", QString("1")}},
         {},
         {"FILED PHILHEALTH CLAIMS OF 05/12/2015", "IN-PATIENTS", claimListAna, claimListJose,
          "EMP2", "2,250.25"},
         {claimListLuz, "OUTSIDE"},
         {claimListAna + "=1", claimListJose + "=2"}},
        {"out-patient claims filed on a day",
         "DEMO",
         filedOn("2"),
         {},
         "FILED DAVRELON CLAIMS",
         "Form1Rep.rpt",
         true,
         {{"@STARTDATE", QString("05/12/2015")}, {"@TYPE", QString("2")}},
         {},
         {"OUT-PATIENTS", claimListLuz, "1,500.25"},
         {claimListAna, "IN-PATIENTS"},
         {claimListLuz + "=1"}},
        {"filed claims after a therapy ledger take the ledger's type",
         "DEMO",
         [](frmView& v) {
             // strtype is left unset here on purpose. The report type 2 has to travel through
             // applyTherapyLedgerType into the filed list, which is seen when @TYPE comes out as
             // the text "2" and the out-patient claim is listed. The report type must be set
             // before that call, and kind 42 is chosen after it.
             v.setReportType(2);
             printing::applyTherapyLedgerType(v);
             v.setWhatReport(42);
             v.setStartDate("05/12/2015");
         },
         {},
         "FILED DAVRELON CLAIMS",
         "Form1Rep.rpt",
         true,
         {{"@STARTDATE", QString("05/12/2015")}, {"@TYPE", QString("2")}},
         {},
         {claimListLuz},
         {claimListAna},
         {}},
        {"the day's discharges as the admissions listed them",
         "DEMO",
         [](frmView& v) {
             // Kind 43 prints a list that a procedure stores beforehand, so the case's next entry
             // calls sp_Adm_DailyDischarges for the same date before the viewer opens. The two
             // dates must agree. Discharge 9102 at 23:59 checks that the day runs to its last
             // minute, printed as 11:59 PM.
             v.setWhatReport(43);
             v.setStartDate("05/31/2015");
         },
         [](data::Db& db) { db.call("Patient_Data..sp_Adm_DailyDischarges", {"05/31/2015"}); },
         "DAILY DISCHARGES",
         "DailyDischargeList.rpt",
         true,
         {{"REPORTDATE", QString("05/31/2015")}},
         {},
         {"DAILY DISCHARGES OF 05/31/2015", "O'NEIL-PEÑA & <SONS>, MARÍA", "BAUTISTA, ÑORA", "410",
          "EMPLOYED", "05/31/2015 11:59 PM"},
         {"OUTSIDE"},
         {"O'NEIL-PEÑA & <SONS>, MARÍA=1", "BAUTISTA, ÑORA=2"}},
        {"untagged claims",
         "DEMO",
         claimListMay(47, 0, "UNTAGGED CLAIMS"),
         {},
         "UNTAGGED CLAIMS",
         "UntaggedClaims.rpt",
         true,
         claimListPeriod,
         {},
         {"PHILHEALTH ADMISSIONS WITHOUT A CLAIM, ADMITTED 05/01/2015 - 05/31/2015",
          "D'ANGELO & SONS, NIÑO <JR>", "MAÑALAC, ROSA", "19-009001-2345-6", "ICU-1"},
         {"OUTSIDE", "O'NEIL", claimListAna},
         {"D'ANGELO & SONS, NIÑO <JR>=1", "MAÑALAC, ROSA=2"}},
        {"untagged claims with an empty title have an empty caption",
         "DEMO",
         claimListMay(47),
         {},
         "",
         "UntaggedClaims.rpt",
         true,
         claimListPeriod,
         {},
         {"MAÑALAC, ROSA"},
         {},
         {}},
        {"untransmitted in-patient claims",
         "DEMO",
         claimListMay(49, 1, "1"),
         {},
         "UNPRINTED CLAIMS",
         "UntransmittedClaims.rpt",
         true,
         claimListWith("@TYPE", QString("1")),
         {},
         {"NOT YET TRANSMITTED", "IN-PATIENTS", claimListJose, "05/31/2015 11:59 PM",
          claimListDirect},
         {claimListLuz, claimListAna, "OUTSIDE"},
         {claimListDirect + "=1", claimListJose + "=2"}},
        {"untransmitted out-patient claims",
         "DEMO",
         claimListMay(49, 1, "2"),
         {},
         "UNPRINTED CLAIMS",
         "UntransmittedClaims.rpt",
         true,
         claimListWith("@TYPE", QString("2")),
         {},
         {"OUT-PATIENTS", claimListLuz},
         {claimListJose},
         {claimListLuz + "=1"}},
        {"unprinted out-patient claims",
         "DEMO",
         claimListMay(49, 2, "2"),
         {},
         "UNPRINTED CLAIMS",
         "UnPrintedClaims.rpt",
         true,
         claimListWith("@TYPE", QString("2")),
         {},
         {"CLAIM FORM 2 NOT PRINTED", "OUT-PATIENTS", claimListLuz},
         {claimListJose, claimListAna},
         {}},
        {"unprinted claims for report type 0",
         "DEMO",
         claimListMay(49, 0, "1"),
         {},
         "UNPRINTED CLAIMS",
         "UnPrintedClaims.rpt",
         true,
         claimListWith("@TYPE", QString("1")),
         {},
         {claimListJose},
         {claimListAna, claimListLuz, claimListCarlo, "OUTSIDE"},
         {}},
        {"monthly transmittals in detail bind the start only",
         "DEMO",
         transmittalsOf(1, "05/15/2015"),
         {},
         "MONTHLY TRANSMITTAL REPORT",
         "MonthlyTransmittalRepDetails.rpt",
         true,
         {{"@STARTDATE", QString("05/01/2015")}},
         {},
         {"Transmittal T-501 of 05/04/2015", "Transmittal T-502 of 05/31/2015", claimListAna,
          claimListCarlo, "2,345.67"},
         {"T-503", "T-499"},
         {}},
        {"monthly transmittals summed by membership",
         "DEMO",
         transmittalsOf(2, "05/15/2015"),
         {},
         "MONTHLY TRANSMITTAL REPORT",
         "MonthlyTransmittalRepSummary.rpt",
         true,
         {{"@STARTDATE", QString("05/01/2015")}},
         {},
         {"EMPLOYED - PRIVATE", "EMPLOYED - GOVERNMENT", "2,250.25", "2,345.67", "3,250.75",
          "5,596.42"},
         {"800.00", "600.00"},
         {}},
        {"the transmittals of a period",
         "DEMO",
         transmittalsOf(3, "05/15/2015"),
         {},
         "MONTHLY TRANSMITTAL REPORT",
         "MonthlyTransmittalListSummary.rpt",
         true,
         {{"@STARTDATE", QString("05/01/2015")}, {"@ENDDATE", QString("05/15/2015")}},
         {},
         {"05/01/2015 - 05/15/2015", "T-501"},
         {"T-502", "T-503", "T-499", "MONTH OF"},
         {}},
        {"the transmittals of the start's month for report type 0 leave the end unbound",
         "DEMO",
         transmittalsOf(0, "05/15/2015"),
         {},
         "MONTHLY TRANSMITTAL REPORT",
         "MonthlyTransmittalListSummary.rpt",
         true,
         {{"@STARTDATE", QString("05/01/2015")}},
         {"@ENDDATE"},
         {"MONTH OF 05/01/2015", "T-501", "T-502"},
         {"T-503", "T-499"},
         {}},
    };
    return cases;
}

// The office reports share claimListMay, yet they differ in what they bind. Kinds 30 and 51 are
// expected to bind nothing although both dates are set, and kind 51 shows May because the fixture
// generated that month's objective. Kind 32 adds the preparer's name to the dates. Its
// professional fees are the sum of two claims: 1,000.50 of 8001 and 1,500.00 of 8002 make
// 2,500.50.
const std::vector<ViewerKindCase>& officeReportCases() {
    static const std::vector<ViewerKindCase> cases = {
        {"the doctors' patients",
         "DEMO",
         claimListMay(28),
         {},
         "Doctors Patient With Philhealth",
         "DoctorsPatientWithPhilhealth.rpt",
         true,
         claimListPeriod,
         {},
         {"DR. JOSE RIZAL (D1)", "DR. JUAN LUNA (D3)", claimListAna, claimListJose, "1,000.50",
          "800.25", "1,500.00"},
         {"OUTSIDE"},
         {}},
        {"one doctor's patients by the company code",
         "DEMO",
         claimListMay(31),
         {},
         "Doctors Patient With Philhealth",
         "DoctorsPatientWithPhilhealthPerDoctor.rpt",
         true,
         claimListWith("@DOCTORID", QString("D1")),
         {},
         {"DR. JOSE RIZAL (D1)", claimListAna},
         {"DR. JUAN LUNA", claimListJose},
         {}},
        {"the hospital's consultants",
         "DEMO",
         claimListMay(30),
         {},
         "LIST OF HOSPITAL CONSULTANTS",
         "ListOfHospiltalConsultants.rpt",
         true,
         {},
         {},
         {"LIST OF HOSPITAL CONSULTANTS", "MABINI & SONS, JOSÉ", "RIZAL, JOSÉ", "1102-0001-9",
          "12/31/2014"},
         {},
         {"MABINI & SONS, JOSÉ=1", "RIZAL, JOSÉ=2"}},
        {"the licensing report with its services",
         "DEMO",
         claimListMay(32),
         {},
         "PHIC Licensing Report",
         "PHICLicensingReport.rpt",
         true,
         claimListWith("PREPAREDBY", QString("Maria L. Reyes")),
         {},
         {"PHILHEALTH LICENSING REPORT", "EMPLOYED - PRIVATE", "SERVICES CLAIMED", "Room and Board",
          "Professional Fees", "Prepared by: Maria L. Reyes", "2,500.50"},
         {},
         {}},
        {"the claims' quality objective",
         "DEMO",
         claimListMay(36),
         {},
         "PHILHEALTH QUALITY OBJECTIVE REPORT",
         "rptQualityObjective.rpt",
         true,
         claimListPeriod,
         {},
         {"PHILHEALTH QUALITY OBJECTIVE REPORT", claimListAna, "05/02/2015", "T-501", "Yes"},
         {"OUTSIDE"},
         {}},
        {"the transmittals' quality objective binds nothing",
         "DEMO",
         claimListMay(51),
         {},
         "TRANSMITTAL QUALITY OBJECTIVE REPORT",
         "rptTransmittalQO.rpt",
         true,
         {},
         {},
         {"Discharged in May 2015", claimListAna, claimListJose},
         {"OUTSIDE"},
         {}},
        {"the monthly statistics",
         "DEMO",
         claimListMay(52),
         {},
         "MONTHLY STATISTIC REPORT",
         "rptMonthlyStatistic.rpt",
         true,
         claimListPeriod,
         {},
         {"MONTHLY STATISTIC REPORT", "EMPLOYED - PRIVATE", "EMPLOYED - GOVERNMENT",
          "INDIVIDUALLY PAYING"},
         {},
         {}},
    };
    return cases;
}

// The dates are last days of filing, not discharges. In the expected rows the last day falls 60
// days after discharge: 05/01/2015 gives 06/30/2015 and 05/31/2015 gives 07/30/2015, so this range
// covers the discharges of May. The neighbours discharged on 04/30 and 06/01 fall on 06/29 and
// 07/31, one day outside at either end.
std::function<void(frmView&)> lapsing(int kind) {
    return [kind](frmView& v) {
        v.setWhatReport(kind);
        v.setStartDate("06/30/2015");
        v.setEndDate("07/30/2015");
    };
}

// Kinds 59 and 63 bind the same two texts; what differs between them is the template, one line per
// last day against one line per claim.
const printing_test::KindParams lapsingPeriod = {{"@STARTDATE", QString("06/30/2015")},
                                                 {"@ENDDATE", QString("07/30/2015")}};

// The sums of the scheduler belong to 07/30/2015, the last day for 8101B and 8002. Their claims of
// 1,500.25 and 2,945.45 make 4,445.70, and the fee of 1,500.00 on 8002 brings the day to 5,945.70.
// Claim 8001 is absent from the detailed list because it is already in a transmittal.
const std::vector<ViewerKindCase>& monitoringCases() {
    static const std::vector<ViewerKindCase> cases = {
        {"the lapsing scheduler",
         "DEMO",
         lapsing(59),
         {},
         "PHIC LAPSING SCHEDULER",
         "PHICLapsingScheduler.rpt",
         true,
         lapsingPeriod,
         {},
         {"07/30/2015", "4,445.70", "1,500.00", "5,945.70"},
         {"07/31/2015", "06/29/2015"},
         {}},
        {"the lapsing scheduler in detail",
         "DEMO",
         lapsing(63),
         {},
         "PHIC LAPSING SCHEDULER DETAILED",
         "PHICLapsingDetailed.rpt",
         true,
         lapsingPeriod,
         {},
         {"Last day of filing 07/30/2015", claimListJose, claimListLuz, claimListDirect},
         {"OUTSIDE", claimListAna},
         {}},
        {"the pharmacy charges of one admission",
         "DEMO",
         [](frmView& v) {
             // The admission number alone selects the rows, with no period set or bound. The total
             // of 546.00 is the claimed 425.75 plus the slashed 120.25, so slashed lines count in
             // it. The laboratory line of the same claim must stay out.
             v.setWhatReport(60);
             v.setIdNum("8001");
         },
         {},
         "PHARMACY CHARGES",
         "CompensableDrugsbyPatient.rpt",
         true,
         {{"@IDNUM", QString("8001")}},
         {},
         {"PHARMACY CHARGES OF ADMISSION 8001", "Amoxicillin 500 mg & <syrup>", "Claimed",
          "Paracetamol PEÑA'S", "Slashed", "300.50", "546.00"},
         {"Complete blood count"},
         {}},
    };
    return cases;
}

// Start and end are set to the same day, which makes the end date count as a whole day: visits at
// 08:00 and 10:00 and an admission at 23:59 must all be found between 05/31/2015 and 05/31/2015.
std::function<void(frmView&)> censusOf(int kind, int type, const char* day = "05/31/2015") {
    return [kind, type, day](frmView& v) {
        v.setWhatReport(kind);
        v.setReportType(type);
        v.setStartDate(QLatin1String(day));
        v.setEndDate(QLatin1String(day));
    };
}

// Two of these patients belong to two groups each. The visit 9201B is an out-patient and also on
// the RT-PCR package; admission 9002 is an in-patient and also on a COVID package. The daily
// summary's types rely on that overlap.
const QString censusVisit = QStringLiteral("VISITA-PEÑA, JUAN & <OPD>");
const QString censusDialysis = QStringLiteral("DIALISIS O'TOOLE, MARÍA");
const QString censusRosa = QStringLiteral("MAÑALAC, ROSA");

// Kind 67 binds the dates and nothing else. Its report type is not handed to the template as a
// parameter; it decides which template and caption are used.
const printing_test::KindParams censusDay = {{"@STARTDATE", QString("05/31/2015")},
                                             {"@ENDDATE", QString("05/31/2015")}};

// The newer lists, kinds 96 to 99, use one template per kind and pass the report type on as a
// number, so it is an int here and not text like @TYPE. The user id is expected although no case
// sets it on the viewer.
printing_test::KindParams censusNewer(int type, const char* from = "05/31/2015",
                                      const char* to = "05/31/2015") {
    return {{"@STARTDATE", QString::fromLatin1(from)},
            {"@ENDDATE", QString::fromLatin1(to)},
            {"@REPORTTYPE", type},
            {"@USERID", QString("EMP1")}};
}

// Kinds 97, 98 and 99 share these settings and divide the claims by kind. The direct filer's claim
// appears under 98 and must be missing from 97, whereas the older list of kind 49 shows it among
// the in-patients. The group tree test below also uses this function for the census kinds.
std::function<void(frmView&)> untransmittedOf(int kind, int type) {
    return [kind, type](frmView& v) {
        v.setWhatReport(kind);
        v.setReportType(type);
        v.setStartDate("05/01/2015");
        v.setEndDate("05/31/2015");
    };
}

// The same report type means different things in different kinds. Under kind 67, types 1 to 3 are
// in-patients, out-patients and dialysis, and both 0 and 4 fall to the census of every patient.
// Under kind 96, type 4 is the COVID patients, 5 the RT-PCR patients and 6 every type. The case
// with site "TGY" expects its template from a folder of that name, while "DEMO" uses the plain
// file name.
const std::vector<ViewerKindCase>& censusCases() {
    static const std::vector<ViewerKindCase> cases = {
        {"the in-patient census",
         "DEMO",
         censusOf(67, 1),
         {},
         "Daily Davrelon Census (In-Patient)",
         "DailyDavrelonCensus.rpt",
         true,
         censusDay,
         {},
         {"DAILY PHILHEALTH CENSUS (IN-PATIENTS) OF 05/31/2015", censusRosa, "ICU-1"},
         {censusVisit, censusDialysis, "OUTSIDE", "D'ANGELO"},
         {censusRosa + "=1"}},
        {"the out-patient census",
         "DEMO",
         censusOf(67, 2),
         {},
         "Daily Davrelon Census (Out-Patient)",
         "DailyDavrelonCensusOP.rpt",
         true,
         censusDay,
         {},
         {censusVisit, "ER-0531"},
         {censusRosa, censusDialysis},
         {}},
        {"the hemodialysis census",
         "DEMO",
         censusOf(67, 3),
         {},
         "Daily Davrelon Census (Hemo-Patient)",
         "DailyDavrelonCensusHEMO.rpt",
         true,
         censusDay,
         {},
         {censusDialysis, "HD-7"},
         {censusVisit, censusRosa, "OUTSIDE"},
         {}},
        {"the census of every patient for report type 0",
         "DEMO",
         censusOf(67, 0),
         {},
         "Daily Davrelon Census (All Patient)",
         "DailyDavrelonCensusAll.rpt",
         true,
         censusDay,
         {},
         {"IN-PATIENT", "OUT-PATIENT", "DIALYSIS", censusRosa, censusVisit, censusDialysis},
         {"OUTSIDE"},
         {}},
        {"the census of every patient for report type 4 at a site",
         "TGY",
         censusOf(67, 4),
         {},
         "Daily Davrelon Census (All Patient)",
         "TGY/DailyDavrelonCensusAll.rpt",
         true,
         censusDay,
         {},
         {censusRosa, censusVisit, censusDialysis},
         {"OUTSIDE"},
         {}},
        {"the daily summary of every type",
         "DEMO",
         censusOf(96, 6),
         {},
         "Daily Davrelon Census ",
         "DailyDavrelonCensus_NewVer.rpt",
         true,
         censusNewer(6),
         {},
         {"DAILY PHILHEALTH SUMMARY OF 05/31/2015", censusRosa, censusVisit, censusDialysis,
          "COVID", "RTPCR"},
         {"OUTSIDE"},
         {}},
        {"the daily summary of COVID patients",
         "DEMO",
         censusOf(96, 4),
         {},
         "Daily Davrelon Census ",
         "DailyDavrelonCensus_NewVer.rpt",
         true,
         censusNewer(4),
         {},
         {"COVID PATIENTS", censusRosa},
         {censusVisit, censusDialysis},
         {}},
        {"the daily summary of RT-PCR patients",
         "DEMO",
         censusOf(96, 5),
         {},
         "Daily Davrelon Census ",
         "DailyDavrelonCensus_NewVer.rpt",
         true,
         censusNewer(5),
         {},
         {"RT-PCR PATIENTS", censusVisit},
         {censusRosa, censusDialysis},
         {}},
        {"the monthly census of admissions",
         "DEMO",
         [](frmView& v) {
             // The month is taken from this one date. The dialysis visit of 05/30/2015 23:59,
             // which the census of 05/31 leaves out, therefore belongs here, while the records of
             // April and June do not.
             v.setWhatReport(81);
             v.setReportDate("05/01/2015");
         },
         {},
         "Census Report",
         "CensusReport_PhlhealthAdmission_Monthly.rpt",
         true,
         {{"@DATE", QString("05/01/2015")}},
         {},
         {"D'ANGELO & SONS, NIÑO <JR>", censusRosa, censusVisit, censusDialysis,
          "OUTSIDE, DIALYSIS"},
         {"OUTSIDE, APRIL", "OUTSIDE, JUNE"},
         {}},
        {"the yearly census counts the whole date's year",
         "DEMO",
         [](frmView& v) {
             // The year property is given a whole date, and that text is bound unchanged as @DATE.
             // The report works out the year from it and lists January to December 2015, not only
             // the months up to May.
             v.setWhatReport(82);
             v.setstrYearNumber("05/31/2015");
         },
         {},
         "Census Report",
         "CensusReport_PhlhealthAdmission_Yearly.rpt",
         true,
         {{"@DATE", QString("05/31/2015")}},
         {},
         {"CENSUS REPORT - PHILHEALTH ADMISSIONS OF THE YEAR OF 05/31/2015", "January 2015",
          "December 2015"},
         {},
         {}},
        {"untransmitted claims of every type by last day",
         "DEMO",
         untransmittedOf(97, 6),
         {},
         "List of Untransmitted Claims - In and Out Patient",
         "NotYetTransmitted_NewVer.rpt",
         true,
         censusNewer(6, "05/01/2015", "05/31/2015"),
         {},
         {claimListJose, claimListLuz, "07/30/2015"},
         {claimListDirect, claimListAna},
         {}},
        {"untransmitted claims of direct filers",
         "DEMO",
         untransmittedOf(98, 0),
         {},
         "List of Untransmitted Claims - Direct Filer",
         "NotYetTransmittedDirectFiler_NewVer.rpt",
         true,
         censusNewer(0, "05/01/2015", "05/31/2015"),
         {},
         {claimListDirect, "07/14/2015"},
         {claimListJose, claimListLuz},
         {}},
        {"untransmitted claims by doctor",
         "DEMO",
         untransmittedOf(99, 1),
         {},
         "List of Untransmitted Claims",
         "NotYetTransmitted_ByDoctor_NewVer.rpt",
         true,
         censusNewer(1, "05/01/2015", "05/31/2015"),
         {},
         {"Attending doctor: DR. ANDRES BONIFACIO", claimListJose},
         {claimListLuz},
         {}},
    };
    return cases;
}

// The years are set as numbers but expected as text in the parameters. The option reaches the
// report only under kind 84, as @REPORTOPTION: "2" prints the RT-PCR claims and "1" the others.
// Kinds 83 and 94 receive an option too and must not bind it.
std::function<void(frmView&)> processYears(int kind, const char* option) {
    return [kind, option](frmView& v) {
        v.setWhatReport(kind);
        v.setYearfrm(2015);
        v.setYearTo(2015);
        v.setstrOptType(QLatin1String(option));
    };
}

// Text variants on purpose, although setYearfrm and setYearTo take numbers: a numeric 2015 here
// would state a different parameter type.
const printing_test::KindParams processYearTexts = {{"@STARTDATE", QString("2015")},
                                                    {"@ENDDATE", QString("2015")}};

// Page and case number are handed over as text, as they are typed, and may be empty. The viewer
// lowers both by one before binding them, so page "5" and case "12" become 4 and 11, and the
// report counts on from there to print page 5 and cases 12 and 13.
std::function<void(frmView&)> laboratoryBook(int type, const char* page, const char* start) {
    return [type, page, start](frmView& v) {
        v.setWhatReport(69);
        v.setReportType(type);
        v.setStartDate("05/01/2015");
        v.setEndDate("05/31/2015");
        v.setRevenueID("LB");
        v.setPageCount(QLatin1String(page));
        v.setStartCount(QLatin1String(start));
    };
}

// Takes the values after the viewer has lowered them, not the ones typed. Both are doubles while
// the option is an int, and the types matter to the check. An empty start counts as 0 and is bound
// as -1, so the first row of that logbook is numbered 0.
printing_test::KindParams laboratoryParams(int type, double page, double start) {
    return {{"@STARTDATE", QString("05/01/2015")},
            {"@ENDDATE", QString("05/31/2015")},
            {"@REVENUEID", QString("LB")},
            {"PAGESTART", page},
            {"CASESTART", start},
            {"@OPTION", type}};
}

// The logbook of in-patients totals 1,250.75 of 8001 and 450.25 of 8002, which is 1,701.00. These
// lie at the first and the last minute of May, so losing either edge of the period changes the
// sum. The logbook and the classification are also expected to print no hospital name, which is
// why "DEMO HOSPITAL" stands among their omitted texts.
const std::vector<ViewerKindCase>& processCases() {
    static const std::vector<ViewerKindCase> cases = {
        {"the laboratory logbook of in-patients from page 5 and case 12",
         "DEMO",
         laboratoryBook(1, "5", "12"),
         {},
         "Logbook",
         "DavreDailyReportsLogbook_Laboratory.rpt",
         false,
         laboratoryParams(1, 4, 11),
         {},
         {"LABORATORY LOGBOOK OF PHILHEALTH PATIENTS", "IN-PATIENTS", "Page 5",
          "Fasting blood sugar & lipid <panel>", "Sputum AFB PEÑA'S", "1,701.00"},
         {"Creatinine", "Urinalysis", "RT-PCR swab", "DEMO HOSPITAL"},
         {"Fasting blood sugar & lipid <panel>=12", "Sputum AFB PEÑA'S=13"}},
        {"the laboratory logbook of out-patients from the first page and case",
         "DEMO",
         laboratoryBook(2, "1", ""),
         {},
         "Logbook",
         "DavreDailyReportsLogbook_Laboratory.rpt",
         false,
         laboratoryParams(2, 0, -1),
         {},
         {"OUT-PATIENTS", "RT-PCR swab", "Page 1"},
         {"Sputum"},
         {"RT-PCR swab=0"}},
        {"the monthly classification",
         "DEMO",
         [](frmView& v) {
             // The parameters of this template are named @STRSTARTDATE and @STRENDDATE, unlike the
             // @STARTDATE and @ENDDATE of the other reports that take a period. The viewer has to
             // use the template's own names for the dates to arrive.
             v.setWhatReport(71);
             v.setStartDate("05/01/2015");
             v.setEndDate("05/31/2015");
         },
         {},
         "Monthly Classification of Davrelon Claims",
         "DavrelonClaimsClassification.rpt",
         false,
         {{"@STRSTARTDATE", QString("05/01/2015")}, {"@STRENDDATE", QString("05/31/2015")}},
         {},
         {"MONTHLY CLASSIFICATION OF PHILHEALTH CLAIMS", "Case type A", "Case type B",
          "EMPLOYED - PRIVATE"},
         {"DEMO HOSPITAL"},
         {}},
        {"the process performance by years as texts",
         "DEMO",
         processYears(83, "2"),
         {},
         "Philhealth Process Performance",
         "ProcessPerformance.rpt",
         true,
         processYearTexts,
         {},
         {"PHILHEALTH PROCESS PERFORMANCE, 2015 - 2015", "May 2015", "January 2015",
          "December 2015"},
         {},
         {}},
        {"the process performance of the RT-PCR claims",
         "DEMO",
         processYears(84, "2"),
         {},
         "Philhealth Process Performance - New Format",
         "ProcessPerformance_NewFormat.rpt",
         true,
         {{"@STARTDATE", QString("2015")},
          {"@ENDDATE", QString("2015")},
          {"@REPORTOPTION", QString("2")}},
         {},
         {"RT-PCR CLAIMS", "May 2015"},
         {"OTHER THAN"},
         {}},
        {"the process performance of the other claims",
         "DEMO",
         processYears(84, "1"),
         {},
         "Philhealth Process Performance - New Format",
         "ProcessPerformance_NewFormat.rpt",
         true,
         {{"@STARTDATE", QString("2015")},
          {"@ENDDATE", QString("2015")},
          {"@REPORTOPTION", QString("1")}},
         {},
         {"CLAIMS OTHER THAN RT-PCR"},
         {},
         {}},
        {"the days from discharge to transmittal",
         "DEMO",
         processYears(94, "1"),
         {},
         "Discharge to Transmittal Average Days - Detailed",
         "AverageDays_DischargeToTransmittal_Detailed.rpt",
         true,
         processYearTexts,
         {},
         {claimListAna, claimListCarlo, "T-501", "T-502"},
         {},
         {}},
    };
    return cases;
}

// Runs each test against one backend with a newly filled database, scripted message boxes and
// scripted dialogs. The tables of cases above hold the expectations; expectCases opens the viewer
// for them one after another, and the later tests query the procedures behind the templates
// directly, so a wrong row can be told apart from a wrong page.
class ClaimListKinds : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        // Without the backend nothing is started or filled. The tests must therefore open with
        // REQUIRE_BACKEND before they touch the database.
        if (!tdb_.available()) {
            return;
        }
        // The session comes first because fillClaimListSources may run only after the claim and
        // viewer records exist.
        printing_test::startViewerKinds(tdb_);
        printing_test::fillClaimListSources(tdb_.db());
    }
    // GoogleTest calls this after an early return from SetUp as well, so endViewerKinds must also
    // cope with a session that was never started.
    void TearDown() override { printing_test::endViewerKinds(); }

    // The cases share one database and one process, so whatever a case depends on is set anew in
    // the loop. Failed expectations do not stop it: the remaining cases still run, and the trace
    // puts the case's name on the failure.
    void expectCases(const std::vector<ViewerKindCase>& cases) {
        for (const ViewerKindCase& c : cases) {
            SCOPED_TRACE(c.name);
            // The site code is global state and decides the template's folder. Setting it for each
            // case keeps the "TGY" case from changing the path expected by the one after it.
            state::hospital().strSiteCode = QLatin1String(c.site);
            // Cleared before the preparation step, so that a message raised either there or while
            // the viewer opens counts against this case and not against the next.
            messages_.clear();
            // An empty function, written {} in the tables, tests as false; calling it would throw.
            // Only the discharge case fills this entry.
            if (c.before) {
                c.before(tdb_.db());
            }
            const printing_test::SeenKind seen = printing_test::showViewerKind(dialogs_, c.props);
            EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
            printing_test::expectViewerKind(c, seen);
        }
    }

    // Members are destroyed in reverse order, so the database outlives the scripted messages and
    // dialogs. GetParam() can be used here because GoogleTest sets the parameter before it
    // constructs the test object.
    testing_support::TestDb tdb_{GetParam()};
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
};

TEST_P(ClaimListKinds, EachClaimListOpensItsTemplateWithItsValuesAndPrintsThePeriodsRows) {
    REQUIRE_BACKEND(tdb_);
    expectCases(claimListCases());
}

TEST_P(ClaimListKinds, EachOfficeReportOpensItsTemplateWithItsValuesAndPrintsThePeriodsRows) {
    REQUIRE_BACKEND(tdb_);
    expectCases(officeReportCases());
}

// Rows in this group are selected by last day of filing or by admission number, so the discharge
// period of May does not apply to them directly.
TEST_P(ClaimListKinds, EachMonitoringListOpensItsTemplateWithItsValuesAndPrintsItsRows) {
    REQUIRE_BACKEND(tdb_);
    expectCases(monitoringCases());
}

TEST_P(ClaimListKinds, EachCensusOpensItsTemplateWithItsValuesAndPrintsTheDaysPatients) {
    REQUIRE_BACKEND(tdb_);
    expectCases(censusCases());
}

TEST_P(ClaimListKinds, EachProcessReportOpensItsTemplateWithItsValuesAndPrintsItsRows) {
    REQUIRE_BACKEND(tdb_);
    expectCases(processCases());
}

// The census and the newer untransmitted lists switch the group tree off; the others leave it
// as the viewer control has it.
TEST_P(ClaimListKinds, TheCensusAndTheNewerUntransmittedListsShowNoGroupTree) {
    REQUIRE_BACKEND(tdb_);
    // The flag is whether the tree remains visible. Among the census kinds only 67 hides it; the
    // daily summary 96 and the monthly and yearly reports 81 and 82 keep it.
    for (const auto& [kind, tree] :
         {std::pair{67, false}, std::pair{97, false}, std::pair{98, false}, std::pair{99, false},
          std::pair{96, true}, std::pair{81, true}, std::pair{82, true}}) {
        SCOPED_TRACE(kind);
        const printing_test::SeenKind seen =
            printing_test::showViewerKind(dialogs_, [kind](frmView& v) {
                // One set of properties serves all seven kinds. Kinds 81 and 82 read their date
                // from the report date and the year number, so those two are added to the period.
                untransmittedOf(kind, 1)(v);
                v.setReportDate("05/01/2015");
                v.setstrYearNumber("05/31/2015");
                // The tree is switched on before the kind runs. A false afterwards can then come
                // only from the kind itself, and a true shows that the kind left the setting
                // alone.
                v.CRViewer1()->setDisplayGroupTree(true);
            });
        // Makes sure a report was really printed; the state of the tree would say nothing about a
        // viewer that failed to open its template.
        EXPECT_FALSE(seen.pages.empty());
        EXPECT_EQ(seen.groupTree, tree);
    }
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
}

// The census rows of one code, the first column of each (or the column named), in order.
QStringList censusListing(data::Db& db, const char* procedure, const QVariantList& args,
                          const char* column) {
    // Values are compared as text, so a count of 5 is expected as "5", and a missing doctor as "".
    // The order of the rows is part of the result, since the lists are compared item by item.
    const data::RecordSet rs = db.call(QLatin1String(procedure), args);
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i) {
        out << rs.at(i, QLatin1String(column)).toString();
    }
    return out;
}

TEST_P(ClaimListKinds, TheCensusAndProcessListingsHoldTheirPeriodsRows) {
    REQUIRE_BACKEND(tdb_);
    data::Db& db = tdb_.db();
    // An empty end date means the start day alone for CENSUS, and the month or year of the start
    // for MONTH and YEAR. Starting one day earlier adds 9203B of 05/30/2015 23:59. YEAR returns
    // twelve totals with zeros for empty months; May's 5 are the five rows that MONTH lists.
    // BYDOCTOR puts the claim without an attending doctor first, under a blank name.
    const struct {
        const char* procedure;
        QVariantList args;
        const char* column;
        QStringList rows;
    } listings[] = {
        {"DavreRep_Census", {"CENSUS", "05/31/2015", "05/31/2015", 1}, "IDNum", {"9002"}},
        {"DavreRep_Census", {"CENSUS", "05/31/2015", "05/31/2015", 2}, "IDNum", {"9201B"}},
        {"DavreRep_Census", {"CENSUS", "05/31/2015", "05/31/2015", 3}, "IDNum", {"9202B"}},
        {"DavreRep_Census", {"CENSUS", "05/31/2015", "05/31/2015", 4}, "IDNum", {"9002"}},
        {"DavreRep_Census", {"CENSUS", "05/31/2015", "05/31/2015", 5}, "IDNum", {"9201B"}},
        {"DavreRep_Census", {"CENSUS", "05/31/2015", "", 0}, "IDNum", {"9002", "9201B", "9202B"}},
        {"DavreRep_Census",
         {"CENSUS", "05/30/2015", "05/31/2015", 6},
         "IDNum",
         {"9002", "9201B", "9203B", "9202B"}},
        {"DavreRep_Census",
         {"MONTH", "05/31/2015", "", 0},
         "IDNum",
         {"9001", "9002", "9201B", "9203B", "9202B"}},
        {"DavreRep_Census",
         {"YEAR", "05/31/2015", "", 0},
         "Total",
         {"0", "0", "0", "1", "5", "1", "0", "0", "0", "0", "0", "0"}},
        {"DavreRep_Census",
         {"UNTRANSMITTED", "05/01/2015", "05/31/2015", 6},
         "IDNum",
         {"8101B", "8002"}},
        {"DavreRep_Census", {"UNTRANSMITTED", "05/01/2015", "05/31/2015", 1}, "IDNum", {"8002"}},
        {"DavreRep_Census", {"UNTRANSMITTED", "05/01/2015", "05/31/2015", 5}, "IDNum", {"8101B"}},
        {"DavreRep_Census", {"DIRECTFILERS", "05/01/2015", "05/31/2015", 0}, "IDNum", {"8301D"}},
        {"DavreRep_Census",
         {"BYDOCTOR", "05/01/2015", "05/31/2015", 0},
         "Doctor",
         {"", "DR. ANDRES BONIFACIO"}},
        {"DavreRep_ClaimsProcess",
         {"LABORATORY", "05/01/2015", "05/31/2015", 1, "LB", 11},
         "CaseNo",
         {"12", "13"}},
        {"DavreRep_ClaimsProcess",
         {"LABORATORY", "05/31/2015", "05/31/2015", 2, "LB", 0},
         "IDNum",
         {"8101B"}},
        {"DavreRep_ClaimsProcess",
         {"CLASSIFICATION", "05/01/2015", "05/31/2015", ""},
         "CaseType",
         {"", "A", "A", "A", "B"}},
        {"DavreRep_ClaimsProcess", {"CLAIMS", "2015", "2015", "2"}, "IDNum", {"8101B"}},
        {"DavreRep_ClaimsProcess", {"CLAIMS", "2016", "2016", ""}, "IDNum", {}},
        {"DavreRep_ClaimsProcess",
         {"MONTHS", "2015", "2015", "1"},
         "Claims",
         {"0", "0", "0", "3", "4", "1", "0", "0", "0", "0", "0", "0"}},
    };
    // For the process listings, LABORATORY numbers its cases from the last argument plus one: 11
    // gives 12 and 13. CLASSIFICATION has five rows for the five claims discharged in May, with
    // the direct filer's unclassified claim first. MONTHS with option "1" counts four of them,
    // since 8101B is on the RT-PCR package, and three for April and one for June.
    for (const auto& l : listings) {
        // The trace reads the argument at index 3, so every row of the table needs at least four
        // arguments.
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3")
                .arg(QLatin1String(l.procedure), l.args.at(0).toString(), l.args.at(3).toString())
                .toStdString());
        EXPECT_EQ(censusListing(db, l.procedure, l.args, l.column), l.rows);
    }
    // Row 4 is May, since the months start at 0. Two of its claims were transmitted: 8001 took 3
    // days, from 05/01 to 05/04, and 8201 took 5, from 05/26 to 05/31, which averages 4.0. Claims
    // not yet transmitted do not enter the average.
    const data::RecordSet may = db.call("DavreRep_ClaimsProcess", {"MONTHS", "2015", "2015", "1"});
    EXPECT_EQ(may.at(4, "Transmitted").toInt(), 2);
    EXPECT_EQ(may.at(4, "OnTime").toInt(), 2);
    EXPECT_DOUBLE_EQ(may.at(4, "AverageDays").toDouble(), 4.0);
    // An unknown code has to raise an error. An empty result would look like a period without rows
    // and hide a misspelt code in a template.
    EXPECT_THROW(db.call("DavreRep_Census", {"NOSUCH", "05/01/2015", "", 0}), data::DbError);
    EXPECT_THROW(db.call("DavreRep_ClaimsProcess", {"NOSUCH", "2015", "2015", ""}), data::DbError);
}

// The operations of May 2015 as the operating-room dialog asks for them: its date and section,
// handed to the viewer, and no header texts.
TEST_P(ClaimListKinds, TheMonthsOperationsFollowTheDateAndSectionHandedToTheViewer) {
    REQUIRE_BACKEND(tdb_);
    // The month and section the report dialog hands the viewer.
    QString section = "MAJ";
    // Captures the section by reference, so the same function opens the viewer for "MAJ" now and
    // for every section after the variable is changed below.
    const auto operations = [&section](frmView& v) {
        v.setWhatReport(65);
        // A day in the middle of the month stands for the whole month: the operations of
        // 05/01/2015 00:00 and 05/31/2015 23:59 must both be found from 05/15/2015.
        v.setReportDate("05/15/2015");
        v.setSectionID(section);
    };
    // Claim 8003 also has charges in section MAJ but was operated on outside May, and 8001 lies in
    // May but in section MIN. Their absence shows that date and section both filter.
    ViewerKindCase c{"operations of a section",
                     "DEMO",
                     operations,
                     {},
                     "Monthly Reports Operation",
                     "MonthlyReportOperation.rpt",
                     false,
                     {{"@DATE", QString("05/15/2015")}, {"@SECTIONID", QString("MAJ")}},
                     {},
                     {"MONTHLY REPORT OF OPERATIONS", "Section: MAJ", claimListJose,
                      "DR. JUAN LUNA", "Appendectomy & drainage <open>"},
                     {claimListAna, "OUTSIDE", "DEMO HOSPITAL"},
                     {claimListJose + "=1"}};
    printing_test::expectViewerKind(c, printing_test::showViewerKind(dialogs_, operations));
    // An empty section means every section, so 8001 of MIN joins 8002 and takes row number 1. Only
    // the expectations that change are replaced; caption and template stay as they were.
    section = "";
    c.bound = {{"@DATE", QString("05/15/2015")}, {"@SECTIONID", QString("")}};
    c.shows = {claimListAna, claimListJose};
    c.omits = {"OUTSIDE"};
    c.rowNumbers = {claimListAna + "=1", claimListJose + "=2"};
    printing_test::expectViewerKind(c, printing_test::showViewerKind(dialogs_, operations));
    // No month and no section: both values empty, no operation listed.
    const printing_test::SeenKind none = printing_test::showViewerKind(dialogs_, [](frmView& v) {
        // An empty date is not replaced by the current month. The report still opens and prints a
        // page, with both parameters bound as empty text and no operation on it.
        v.setWhatReport(65);
        v.setReportDate("");
        v.setSectionID("");
    });
    EXPECT_EQ(none.bound.value("@DATE"), QVariant(QString()));
    EXPECT_EQ(none.bound.value("@SECTIONID"), QVariant(QString()));
    EXPECT_FALSE(none.pages.empty());
    for (const auto& p : none.pages) {
        EXPECT_FALSE(p.textList().join('\n').contains(claimListJose));
    }
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
}

TEST_P(ClaimListKinds, TheLicensingServicesAreBoundApartWithoutThePreparer) {
    REQUIRE_BACKEND(tdb_);
    // The services are a report inside the licensing report with parameters of their own. The
    // count of 2 matters here: the preparer's name belongs to the outer report and must not be
    // passed to the inner one.
    const printing_test::SeenKind seen = printing_test::showViewerKind(dialogs_, claimListMay(32));
    EXPECT_EQ(seen.subBound.value("@STARTDATE"), QVariant(QString("05/01/2015")));
    EXPECT_EQ(seen.subBound.value("@ENDDATE"), QVariant(QString("05/31/2015")));
    EXPECT_EQ(seen.subBound.size(), 2);
    EXPECT_TRUE(messages_.texts().isEmpty());

    // A licensing template without its services: the viewer's message, nothing shown.
    QTemporaryDir folder;
    // The folder gets the main template alone, under the file name the viewer looks for, so that
    // opening succeeds for the outer report and fails at its services.
    QFile lone(folder.filePath("PHICLicensingReport.rpt"));
    ASSERT_TRUE(lone.open(QIODevice::WriteOnly));
    lone.write(
        "<report><param name=\"@STARTDATE\"/><data>SELECT 1 AS A</data>"
        "<detail height=\"5\"><text x=\"0\" y=\"0\" w=\"20\">{A}</text></detail>"
        "</report>");
    // Closing writes out the buffered text; the viewer opens the file by itself and could
    // otherwise read it incomplete.
    lone.close();
    // The variable applies to the whole process. If it kept pointing at the temporary folder,
    // which is deleted at the end of this test, later tests would find no templates.
    const QByteArray before = qgetenv("DAVRELON_REPORTS_DIR");
    qputenv("DAVRELON_REPORTS_DIR", folder.path().toUtf8());
    const printing_test::SeenKind failed =
        printing_test::showViewerKind(dialogs_, claimListMay(32));
    // Restored before the assertions, because a failing ASSERT leaves the function at once and
    // would skip this step.
    qputenv("DAVRELON_REPORTS_DIR", before);
    // The first half of the test ended without messages, so the single one counted here comes from
    // the failed opening. The caption is set even so, and the wait cursor must be gone again.
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_TRUE(messages_.last().text.startsWith(
        "Unable to open the report! Please contact EDP personell for assistance."))
        << messages_.last().text.toStdString();
    EXPECT_EQ(failed.caption, "PHIC Licensing Report");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The listing's rows of one code, the first column of each, in order.
QStringList claimListing(data::Db& db, const QVariantList& args) {
    // Reads the first column by position, because its name and meaning depend on the code: an
    // admission number, a transmittal number, a membership, a doctor, a day or a service.
    const data::RecordSet rs = db.call("DavreRep_ClaimListing", args);
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i) {
        out << rs.at(i, 0).toString();
    }
    return out;
}

TEST_P(ClaimListKinds, TheListingsHoldThePeriodsClaimsOfTheirKind) {
    REQUIRE_BACKEND(tdb_);
    data::Db& db = tdb_.db();
    // The codes ignore case, as "filed" shows, and for FILED both "" and "0" mean every patient
    // type. An empty end makes the transmittal and operation lists cover the month of the start,
    // so 05/01 and 05/15 give the same rows. With an end, the exact days count: 05/05 to 06/01
    // drops 8001 of 05/04 and takes in 8202 of 06/01 00:00. UNTAGGED without dates lists nothing.
    const struct {
        QVariantList args;
        QStringList rows;
    } listings[] = {
        {{"FILED", "05/12/2015", "05/12/2015", "1"}, {"8001", "8002"}},
        {{"FILED", "05/12/2015", "05/12/2015", "2"}, {"8101B"}},
        {{"filed", "05/12/2015", "05/12/2015", ""}, {"8001", "8101B", "8002"}},
        {{"FILED", "05/11/2015", "05/13/2015", "0"}, {"8004", "8001", "8101B", "8002", "8003"}},
        {{"UNTRANSMITTED", "05/01/2015", "05/31/2015", ""}, {"8301D", "8101B", "8002"}},
        {{"UNPRINTED", "04/30/2015", "06/01/2015", "1"}, {"8004", "8301D", "8002", "8003"}},
        {{"TRANSMITTED", "05/01/2015", "", ""}, {"8001", "8201"}},
        {{"TRANSMITTED", "05/15/2015", "", ""}, {"8001", "8201"}},
        {{"TRANSMITTED", "05/05/2015", "06/01/2015", ""}, {"8201", "8202"}},
        {{"TRANSMITTALS", "05/01/2015", "", ""}, {"T-501", "T-502"}},
        {{"TRANSMITTEDBYTYPE", "05/01/2015", "", ""},
         {"EMPLOYED - GOVERNMENT", "EMPLOYED - PRIVATE"}},
        {{"UNTAGGED", "05/01/2015", "05/31/2015", ""}, {"9001", "9002"}},
        {{"UNTAGGED", "", "", ""}, {}},
        {{"DOCTORPATIENTS", "05/01/2015", "05/31/2015", "D3"}, {"D3"}},
        {{"LAPSING", "06/30/2015", "07/30/2015", ""}, {"8301D", "8101B", "8002"}},
        {{"LAPSINGBYDAY", "06/29/2015", "07/31/2015", ""},
         {"2015-06-29", "2015-07-14", "2015-07-30", "2015-07-31"}},
        {{"OPERATIONS", "05/31/2015", "", "MAJ"}, {"8002"}},
        {{"OPERATIONS", "05/01/2015", "", ""}, {"8001", "8002"}},
        {{"SERVICES", "05/01/2015", "05/31/2015", ""},
         {"Room and Board", "Drugs and Medicines", "X-ray, Laboratory and Others", "Operating Room",
          "Professional Fees"}},
    };
    for (const auto& l : listings) {
        SCOPED_TRACE(l.args.at(0).toString().toStdString() + " " +
                     l.args.at(1).toString().toStdString());
        EXPECT_EQ(claimListing(db, l.args), l.rows);
    }
    // Row 0 is T-501 with claim 8001 alone: 2,250.25 for the hospital and 1,000.50 for the doctor
    // make 3,250.75. Row 1 is T-502, whose hospital part is the 2,345.67 of 8201.
    const data::RecordSet sums =
        db.call("DavreRep_ClaimListing", {"TRANSMITTALS", "05/01/2015", "", ""});
    ASSERT_EQ(sums.recordCount(), 2);
    EXPECT_EQ(sums.at(0, "Claims").toInt(), 1);
    EXPECT_DOUBLE_EQ(sums.at(0, "TotalClaim").toDouble(), 3250.75);
    EXPECT_DOUBLE_EQ(sums.at(1, "HospitalClaim").toDouble(), 2345.67);
    // The services come back in a fixed order, which the indexes rely on: 0 is Room and Board,
    // found in all five claims discharged in May, and 4 is Professional Fees, found in two,
    // 1,000.50 and 1,500.00.
    const data::RecordSet services =
        db.call("DavreRep_ClaimListing", {"SERVICES", "05/01/2015", "05/31/2015", ""});
    EXPECT_EQ(services.at(0, "Claims").toInt(), 5);
    EXPECT_DOUBLE_EQ(services.at(0, "Amount").toDouble(), 7846.67);
    EXPECT_EQ(services.at(4, "Claims").toInt(), 2);
    EXPECT_DOUBLE_EQ(services.at(4, "Amount").toDouble(), 2500.50);
    // Row 0 is claim 8001, discharged 05/01 and transmitted 05/04, hence 3 days and "Yes". The
    // last row expects a blank, which is neither yes nor no.
    const data::RecordSet quality =
        db.call("DavreRep_ClaimListing", {"QUALITY", "05/01/2015", "05/31/2015", ""});
    ASSERT_EQ(quality.recordCount(), 5);
    EXPECT_EQ(quality.at(0, "DaysToTransmit").toInt(), 3);
    EXPECT_EQ(quality.at(0, "Within").toString(), "Yes");
    EXPECT_EQ(quality.at(4, "Within").toString(), "");
    EXPECT_THROW(db.call("DavreRep_ClaimListing", {"NOSUCHLIST", "05/01/2015", "", ""}),
                 data::DbError);
}

TEST_P(ClaimListKinds, TheDaysDischargesReplaceThatDaysListInOneTransaction) {
    REQUIRE_BACKEND(tdb_);
    data::Db& db = tdb_.db();
    // Reads back the stored list of one day through the listing code DISCHARGES, so the checks
    // below see what the procedure left in the table.
    const auto day = [&db](const char* date) {
        return claimListing(db, {"DISCHARGES", date, date, ""});
    };
    // One call carries the database prefix and the other does not; both spellings must reach the
    // same procedure. The second day is listed so that the steps below can show it survives a new
    // listing of the first.
    db.call("Patient_Data..sp_Adm_DailyDischarges", {"05/31/2015"});
    db.call("sp_Adm_DailyDischarges", {"05/30/2015"});
    EXPECT_EQ(day("05/31/2015"), QStringList({"9101", "9102"}));
    EXPECT_EQ(day("05/30/2015"), QStringList({"9104"}));
    // Listing the day again replaces its rows only.
    db.execute("UPDATE Patient_Data.tbPatient SET DcrDate = NULL WHERE IDNum = '9102'");
    db.call("sp_Adm_DailyDischarges", {"05/31/2015"});
    EXPECT_EQ(day("05/31/2015"), QStringList({"9101"}));
    EXPECT_EQ(day("05/30/2015"), QStringList({"9104"}));
    // An empty date is refused with an error, and the list stored earlier must still be there
    // afterwards.
    EXPECT_THROW(db.call("sp_Adm_DailyDischarges", {""}), data::DbError);
    EXPECT_EQ(day("05/31/2015"), QStringList({"9101"}));
    // The helper makes the procedure fail at one step after another and checks that the table is
    // unchanged each time. Its result is the number of steps, so a statement added to the
    // procedure changes the expected 3.
    EXPECT_EQ(testing_support::expectEachFailureLeavesTables(
                  db, {"Patient_Data.tbDailyDischarges"},
                  [&] { db.call("sp_Adm_DailyDischarges", {"05/30/2015"}); }),
              3);  // the day's rows emptied, listed, committed
}

// Runs the whole suite once for each backend. The backend's name becomes part of the test name,
// where GoogleTest accepts only letters, digits and underscores and requires the names to differ.
INSTANTIATE_TEST_SUITE_P(Backends, ClaimListKinds,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace

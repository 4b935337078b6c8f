/*
 * Turns a report type and a period into one opened report viewer, or for type 12 into the
 * claim-status window. Generate handles the types that need prepared work rows or values set by
 * the caller, and passes the rest to showOthersReport, which looks the type up in a table. The
 * first viewer is filled through setters in a callback, the second and third through named values.
 * Form_Load uses the type list that design creates, so design has to come first. IdNum and
 * PatientType must be set before Generate, which hands on whatever they hold at that moment.
 */
#include "reports/frmReportOthers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "data/Session.h"
#include "printing/frmView.h"

namespace reports {

namespace {

// The value decides how a report is filled as well as where it opens: View goes through the
// frmView setters, View2 and View3 are opened by window name with a map of values.
enum class OthersViewer { View, View2, View3 };

// Where the chosen type list's position goes: nowhere, or the report's sub-kind.
constexpr int othersFromTypeList = -1;

// A report of the dialog: its viewer and kind, the sub-kind (ReportType; 0 none), the Title
// it hands, and for the first viewer the CaptionName and whether the end date goes as the
// Month too.
struct OthersReport {
    // The dialog's ReportType that selects the row. Each number occurs once; the search stops at
    // the first match, so a second row with the same type would have no effect.
    int type;
    OthersViewer viewer;
    // Handed as WhatReport and meaningful only together with the viewer: 5 goes to View2 for type
    // 28 and to View3 for type 37.
    int kind;
    // 0 hands no ReportType, a positive number is handed as it stands, and othersFromTypeList
    // takes the position in the type list. That last case is worked out for the named values only,
    // so it belongs in View2 or View3 rows.
    int subKind;
    // Not always a heading: types 13 and 17 share kind 49, sub-kind 1 and caption, and differ in
    // the Title "1" or "2". Null hands no Title.
    const char* title;
    // Takes effect in View rows only; it is not among the named values given to the other two
    // viewers.
    const char* captionName;
    // Also for View rows only. When true, as for types 21 to 23, the period's end is handed twice,
    // as EndDate and as Month.
    bool month;
};

// Types 1, 4, 12, 29, 33 and 43 have steps of their own (Generate).
const OthersReport othersReports[] = {
    {2, OthersViewer::View2, 31, 0, nullptr, nullptr, false},
    {3, OthersViewer::View, 9, 0, nullptr, nullptr, false},
    {5, OthersViewer::View, 13, 0, nullptr, nullptr, false},
    {6, OthersViewer::View, 16, 0, nullptr, nullptr, false},
    {7, OthersViewer::View, 19, 0, nullptr, nullptr, false},
    {8, OthersViewer::View, 28, 0, nullptr, nullptr, false},
    {9, OthersViewer::View, 32, 0, nullptr, nullptr, false},
    {10, OthersViewer::View, 33, 0, nullptr, nullptr, false},
    {11, OthersViewer::View, 36, 0, nullptr, nullptr, false},
    {13, OthersViewer::View, 49, 1, "1", "UNTRANSMITTED CLAIMS", false},
    {14, OthersViewer::View, 47, 0, "UNTAGGED CLAIMS", nullptr, false},
    {15, OthersViewer::View, 49, 2, "1", "UNPRINTED CLAIMS", false},
    {16, OthersViewer::View, 49, 2, "2", "UNPRINTED CLAIMS", false},
    {17, OthersViewer::View, 49, 1, "2", "UNTRANSMITTED CLAIMS", false},
    {18, OthersViewer::View, 50, 3, nullptr, nullptr, false},
    {19, OthersViewer::View, 59, 0, nullptr, nullptr, false},
    {20, OthersViewer::View, 63, 0, nullptr, nullptr, false},
    {21, OthersViewer::View, 68, 1, nullptr, nullptr, true},
    {22, OthersViewer::View, 68, 2, nullptr, nullptr, true},
    {23, OthersViewer::View, 68, 3, nullptr, nullptr, true},
    {24, OthersViewer::View, 70, 1, nullptr, nullptr, false},
    {25, OthersViewer::View, 70, 2, nullptr, nullptr, false},
    {26, OthersViewer::View, 71, 0, nullptr, nullptr, false},
    {27, OthersViewer::View2, 12, 0, nullptr, nullptr, false},
    {28, OthersViewer::View2, 5, 0, "UNRECEIVED CLAIMS", nullptr, false},
    {30, OthersViewer::View2, 20, 0, nullptr, nullptr, false},
    {31, OthersViewer::View2, 21, 0, nullptr, nullptr, false},
    {32, OthersViewer::View3, 1, 0, nullptr, nullptr, false},
    {34, OthersViewer::View3, 2, 0, nullptr, nullptr, false},
    {35, OthersViewer::View3, 3, 0, nullptr, nullptr, false},
    {36, OthersViewer::View3, 4, 0, nullptr, nullptr, false},
    {37, OthersViewer::View3, 5, 0, nullptr, nullptr, false},
    {38, OthersViewer::View3, 6, othersFromTypeList, nullptr, nullptr, false},
    {39, OthersViewer::View3, 7, othersFromTypeList, nullptr, nullptr, false},
    {40, OthersViewer::View3, 8, othersFromTypeList, nullptr, nullptr, false},
    {41, OthersViewer::View3, 10, 0, nullptr, nullptr, false},
    {42, OthersViewer::View2, 32, 0, nullptr, nullptr, false},
};

// Searches the table from the top and returns a pointer into it, which the caller must not free.
// The result is null for a type without a row, such as 33, so callers have to test it.
const OthersReport* othersReportOf(int type) {
    for (const OthersReport& report : othersReports) {
        if (report.type == type) {
            return &report;
        }
    }
    return nullptr;
}

QString othersViewerName(OthersViewer viewer) {
    switch (viewer) {
        case OthersViewer::View2:
            return QStringLiteral("frmView2");
        case OthersViewer::View3:
            return QStringLiteral("frmView3");
        // View leaves the switch for the return at the end. Without a default label, a compiler
        // that warns about unhandled enumerators can point out a viewer added to the enum but not
        // here.
        case OthersViewer::View:
            break;
    }
    return QStringLiteral("frmView");
}

}  // namespace

frmReportOthers::frmReportOthers(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReportOthers"),
                   {QStringLiteral("Davrelon Logbook"), 5280, 3030, true}, parent) {}

void frmReportOthers::design(QWidget& window) {
    auto* fraType = new QGroupBox(QStringLiteral("Type"), &window);
    fraType->setObjectName(QStringLiteral("fraType"));
    typeList_ = new QComboBox(fraType);
    typeList_->setObjectName(QStringLiteral("cmbType"));
    // The order carries meaning: showOthersReport hands the position plus one, so INPATIENT gives
    // 1 and ER/ HEMO gives 2. An entry inserted in front would shift both.
    typeList_->addItems({QStringLiteral("INPATIENT"), QStringLiteral("ER/ HEMO")});
    (new QHBoxLayout(fraType))->addWidget(typeList_);

    auto* grid = new QGridLayout(&window);
    grid->addWidget(periodFrame(&window, QStringLiteral("&Report Period")), 0, 0, 1, 2);
    grid->addWidget(fraType, 1, 0, 1, 2);
    grid->addWidget(
        generateButton(&window, QStringLiteral("cmdGenerate"), QStringLiteral("Generate Report")),
        2, 0);
    grid->addWidget(closeButton(&window), 2, 1);
}

// The description panel, both pickers on today, then the caption by report type. The type
// list shows "INPATIENT" chosen, so that what it shows is what the membership reports get.
void frmReportOthers::Form_Load() {
    showDescription();
    setDefaultDates();
    typeList_->setCurrentIndex(0);
    switch (ReportType()) {
        case 1:
            setWindowTitle(QStringLiteral("Davrelon Deductions/Claims"));
            break;
        case 3:
            setWindowTitle(QStringLiteral("Davrelon Aging Report"));
            break;
        case 4:
            setWindowTitle(QStringLiteral("Daily Davrelon Deductions"));
            break;
        case 5:
            setWindowTitle(QStringLiteral("Payment Summary"));
            break;
        case 6:
        case 7:
            setWindowTitle(QStringLiteral("Patients With Davrelon Claims"));
            break;
        case 8:
            setWindowTitle(QStringLiteral("Doctors Patient With Philhealth"));
            break;
        case 9:
            setWindowTitle(QStringLiteral("PHIC Licensing Report"));
            break;
        // Types without a case leave the caption as it stands.
        default:
            break;
    }
}

void frmReportOthers::Generate() {
    const int type = ReportType();
    // Both ends are read once here, so the preparing statement and the viewer of types 1 and 4
    // work on the same period.
    const QString start = periodStart();
    const QString end = periodEnd();
    switch (type) {
        case 1:
        // The braces give the constants below a scope of their own; without them the later case
        // labels would jump past their initialisation, which C++ does not allow.
        case 4: {
            // The user's work rows of the period, removed again when the viewer closes.
            const Statement prepare =
                forUser(type == 1 ? QStringLiteral("Davrelon..DavreRep_DailyDavrelon")
                                  : QStringLiteral("Davrelon..DavreRep_DailyDavrelonActual"),
                        {start, end});
            const Statement cleanUp =
                forUser(QStringLiteral("Davrelon..DavreRep_DeleteDailyDavrelon"));
            // Relies on forUser placing the user after the given arguments. Taking the ID from the
            // statement itself keeps the viewer's UserID equal to the one the rows are prepared
            // with.
            const QString user = prepare.args.last().toString();
            if (type == 1) {
                // Type 2 opens the same viewer and kind through the table, but without a preparing
                // or clean-up statement.
                showReportIn(QStringLiteral("frmView2"), {prepare},
                             {{QStringLiteral("WhatReport"), 31},
                              {QStringLiteral("UserID"), user},
                              {QStringLiteral("StartDate"), start},
                              {QStringLiteral("EndDate"), end}},
                             {cleanUp});
            } else {
                showReport({prepare},
                           [&](printing::frmView& v) {
                               // The same kind number in frmView2 is another table row, type 27,
                               // so viewer and number have to be changed together.
                               v.setWhatReport(12);
                               v.setUserID(user);
                               v.setStartDate(start);
                               v.setEndDate(end);
                           },
                           {cleanUp});
            }
            return;
        }
        case 12:
            showClaimStatus();
            return;
        case 29:
            // There are no work rows to prepare, hence the empty statement list. The admission is
            // the caller's IdNum, handed on unchecked, so it is empty if it was not set.
            showReportIn(QStringLiteral("frmView2"), {},
                         {{QStringLiteral("WhatReport"), 19},
                          {QStringLiteral("IdNum"), idNum_},
                          {QStringLiteral("strtype"), QStringLiteral("1")},
                          {QStringLiteral("StartDate"), start},
                          {QStringLiteral("EndDate"), end},
                          {QStringLiteral("Title"), QStringLiteral("HEMODIALYSIS REPORTS")}});
            return;
        case 43:
            // The category is handed as text, for example "3" after setPatientType(3), and as an
            // empty string if the caller set none.
            showReportIn(QStringLiteral("frmView3"), {},
                         {{QStringLiteral("WhatReport"), 20},
                          {QStringLiteral("PatientType"), patientType_},
                          {QStringLiteral("StartDate"), start},
                          {QStringLiteral("EndDate"), end}});
            return;
        default:
            showOthersReport(type);
            return;
    }
}

void frmReportOthers::showOthersReport(int type) {
    const OthersReport* report = othersReportOf(type);
    if (report == nullptr) {
        return;  // 33 and any type outside the list: nothing happens
    }
    // These named values serve View2 and View3. A View report does not use the map: its callback
    // below sets the values from the same row, so a value meant for every viewer has to be added
    // in both places.
    ui::WindowArgs values{{QStringLiteral("WhatReport"), report->kind},
                          {QStringLiteral("StartDate"), periodStart()},
                          {QStringLiteral("EndDate"), periodEnd()}};
    // The one table report that also needs the employee's code; its row is a View2 row, so adding
    // it to the map is enough.
    if (type == 2) {
        values.insert(QStringLiteral("UserID"), data::employeeCode());
    }
    if (report->subKind == othersFromTypeList) {
        // Combo positions start at 0 and the handed sub-kinds at 1, so ER/ HEMO at position 1 is
        // handed as 2. Form_Load chooses the first entry, which makes the default 1.
        values.insert(QStringLiteral("ReportType"), typeList_->currentIndex() + 1);
    } else if (report->subKind != 0) {
        values.insert(QStringLiteral("ReportType"), report->subKind);
    }
    if (report->title != nullptr) {
        values.insert(QStringLiteral("Title"), QString::fromLatin1(report->title));
    }
    if (report->viewer != OthersViewer::View) {
        showReportIn(othersViewerName(report->viewer), {}, values);
        return;
    }
    showReport([&](printing::frmView& v) {
        v.setWhatReport(report->kind);
        v.setStartDate(periodStart());
        v.setEndDate(periodEnd());
        // Testing for above 0 leaves out both "none" (0) and the type-list marker (-1), so the
        // marker can never reach the viewer as a sub-kind.
        if (report->subKind > 0) {
            v.setReportType(report->subKind);
        }
        if (report->title != nullptr) {
            v.setTitle(QString::fromLatin1(report->title));
        }
        if (report->captionName != nullptr) {
            v.setCaptionName(QString::fromLatin1(report->captionName));
        }
        if (report->month) {
            v.setMonth(periodEnd());
        }
    });
}

void frmReportOthers::showClaimStatus() {
    // The period is read from this dialog's pickers before the new window opens, and the dialog
    // closes only afterwards.
    ui::Windows::open(
        QStringLiteral("frmStatusofClaims"),
        {{QStringLiteral("StartDate"), periodStart()}, {QStringLiteral("EndDate"), periodEnd()}});
    close();
}

}  // namespace reports

DAVRELON_WINDOW(frmReportOthers) {
    return reports::reportDialogWindow<reports::frmReportOthers>();
}

/*
 * Opens one of three viewers for report types 1 to 16 with the chosen period. Generate tries three
 * routes in turn: types 1 to 6 prepare work rows for the user and show them in frmView, type 7
 * goes to frmView directly, and types 8 to 16 come from a table and go to frmView2 or frmView3 as
 * named values. A type outside these ranges opens nothing. Form_Load needs the group box and
 * membership list from design, and Generate reads the membership code from that list for types 12
 * and 15.
 */
#include "reports/frmReportOthersNew.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "printing/frmView.h"

namespace reports {

namespace {

// The second and third viewers' reports: the viewer, kind, sub-kind (0: none) and title.
struct OthersNewReport {
    // The dialog's ReportType; one row for each of 8 to 16, and Generate stops at the first match.
    int type;
    const char* viewer;
    int kind;
    // Tells apart reports that share a viewer and kind: types 9, 10, 16 and 11 all open frmView2
    // with kind 11 and differ by sub-kinds 1, 2, 3 and 4.
    int subKind;
    const char* title;
};

const OthersNewReport othersNewReports[] = {
    {8, "frmView2", 10, 0, "Claims Payment Performance"},
    {9, "frmView2", 11, 1, "UNPAID REPORT BY DISCHARGED DATE"},
    {10, "frmView2", 11, 2, "UNDERPAID REPORT BY DISCHARGED DATE"},
    // Sub-kind 4: the viewer's unallocated-payment template.
    {11, "frmView2", 11, 4, "UNALLOCATED PAYMENT REPORT"},
    {12, "frmView2", 18, 0, "REPORT ON UNCLAIMED REFUNDS"},
    {13, "frmView2", 27, 0, "UNPRINTED CLAIM FORM 2"},
    {14, "frmView3", 11, 0, "UNPAID CLAIMS REPORT(New Format)"},
    {15, "frmView3", 17, 1, "AGING BY YEAR"},
    {16, "frmView2", 11, 3, "UNDERPAID REPORT BY DISCHARGED DATE WRITE-OFF"},
};

// The procedure that prepares the user's deduction rows of types 1 to 6.
QString othersNewPreparation(int type) {
    // Several types share a procedure: 3 and 5 the first, 4 and 6 the second, 1 and 2 the default.
    // The viewer tells them apart by the type that Generate hands it as ReportType.
    switch (type) {
        case 3:
        case 5:
            return QStringLiteral("Davrelon..DavreRep_IPDailyDavrelonNew");
        case 4:
        case 6:
            return QStringLiteral("Davrelon..DavreRep_OPDailyDavrelonNew");
        default:
            return QStringLiteral("Davrelon..DavreRep_DailyDavrelonNew");
    }
}

}  // namespace

frmReportOthersNew::frmReportOthersNew(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReportOthersNew"),
                   {QStringLiteral("Davrelon Logbook"), 3165, 1905, true}, parent) {}

void frmReportOthersNew::design(QWidget& window) {
    // Kept as a member because Form_Load switches the whole box on or off by report type; in Qt,
    // disabling a group box disables the list inside it too.
    frame1_ = new QGroupBox(QStringLiteral("Type"), &window);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    (new QHBoxLayout(frame1_))->addWidget(membershipList(frame1_, false));
    auto* grid = new QGridLayout(&window);
    grid->addWidget(frame1_, 0, 0, 1, 2);
    grid->addWidget(periodFrame(&window, QStringLiteral("&Report Period")), 1, 0, 1, 2);
    grid->addWidget(
        generateButton(&window, QStringLiteral("cmdGenerate"), QStringLiteral("Generate Report")),
        2, 0);
    grid->addWidget(closeButton(&window), 2, 1);
}

// The description, the dates, then the membership list; the list is open to three reports.
void frmReportOthersNew::Form_Load() {
    showDescription();
    setDefaultDates();
    fillMembershipList();
    const int type = ReportType();
    frame1_->setEnabled(type == 12 || type == 14 || type == 15);
    switch (type) {
        case 1:
            setWindowTitle(QStringLiteral("Davrelon Deductions/Claims"));
            break;
        case 8:
            setWindowTitle(QStringLiteral("Claims Payment Performance"));
            break;
        case 9:
            setWindowTitle(QStringLiteral("UNPAID REPORT BY DISCHARGED DATE"));
            break;
        case 10:
            setWindowTitle(QStringLiteral("UNDERPAID REPORT BY DISCHARGED DATE"));
            break;
        case 11:
            setWindowTitle(QStringLiteral("UNALLOCATED PAYMENT REPORT"));
            break;
        case 12:
            setWindowTitle(QStringLiteral("REPORT ON UNCLAIMED REFUNDS"));
            break;
        // The remaining types, 7 and 13 to 16 among them, leave the caption alone.
        default:
            break;
    }
}

void frmReportOthersNew::Generate() {
    const int type = ReportType();
    const QString start = periodStart();
    const QString end = periodEnd();
    if (type >= 1 && type <= 6) {
        // The statement is kept in a local because the callback below takes the user ID from its
        // last argument; the viewer then asks for the same user the rows are prepared for.
        const Statement prepare = forUser(othersNewPreparation(type), {start, end});
        showReport({prepare},
                   [&](printing::frmView& v) {
                       v.setWhatReport(29);
                       v.setUserID(prepare.args.last().toString());
                       v.setStartDate(start);
                       v.setEndDate(end);
                       v.setReportType(type);
                   },
                   {forUser(QStringLiteral("Davrelon..DavreRep_DeleteDailyDavrelon"))});
        return;
    }
    // Needs no work rows. frmReportOthers opens the same kind 13 for its type 5 without a
    // ReportType, so the 7 is what sets this report apart.
    if (type == 7) {
        showReport([&](printing::frmView& v) {
            v.setWhatReport(13);
            v.setStartDate(start);
            v.setEndDate(end);
            v.setReportType(7);
        });
        return;
    }
    for (const OthersNewReport& report : othersNewReports) {
        if (report.type != type) {
            continue;
        }
        ui::WindowArgs values{{QStringLiteral("WhatReport"), report.kind},
                              {QStringLiteral("StartDate"), start},
                              {QStringLiteral("EndDate"), end},
                              {QStringLiteral("Title"), QString::fromLatin1(report.title)}};
        // With sub-kind 0, as for types 8 and 12 to 14, the ReportType entry is left out
        // altogether instead of being handed as 0.
        if (report.subKind != 0) {
            values.insert(QStringLiteral("ReportType"), report.subKind);
        }
        // The same membership code travels under two names: DavreType for kind 18 of frmView2 and
        // MemberType for kind 17 of frmView3.
        if (type == 12) {
            values.insert(QStringLiteral("DavreType"), membershipCode());
        } else if (type == 15) {
            values.insert(QStringLiteral("MemberType"), membershipCode());
        }
        showReportIn(QString::fromLatin1(report.viewer), {}, values);
        return;
    }
}

}  // namespace reports

DAVRELON_WINDOW(frmReportOthersNew) {
    return reports::reportDialogWindow<reports::frmReportOthersNew>();
}

/*
 * Turns a picked year, or a period, and a membership type into a request to a report viewer.
 * design builds the widgets once, loadOwn then fits them to ReportType, and Generate reads them at
 * the click, so no choice is stored between the two. The WhatReport number picks the report, and
 * the other setters narrow it. frmReportByYear shares the widgets and the year readers but
 * replaces loadOwn and Generate.
 */
#include "reports/frmReportAllYear.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "printing/frmView.h"

namespace reports {

frmReportAllYear::frmReportAllYear(QWidget* parent)
    : frmReportAllYear(QStringLiteral("frmReportAllYear"), 4605, 2370, parent) {}

frmReportAllYear::frmReportAllYear(const QString& name, int tallHeight, int shortHeight,
                                   QWidget* parent)
    : ReportDialog(name, {QStringLiteral("Aging Report ( All )"), tallHeight, shortHeight, true},
                   parent) {}

// The year, the membership list and the period; the list is out of sight in the all-patients
// dialog (its first entry goes over), the period unless the report asks for one.
void frmReportAllYear::design(QWidget& window) {
    frame2_ = new QGroupBox(QStringLiteral("Period"), &window);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    dpYear_ = datePicker(frame2_, QStringLiteral("dpYear"), Latest::Today, QStringLiteral("yyyy"));
    (new QHBoxLayout(frame2_))->addWidget(dpYear_);
    frame1_ = new QGroupBox(QStringLiteral("Type"), &window);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    (new QHBoxLayout(frame1_))->addWidget(membershipList(frame1_, true));
    period_ = periodFrame(&window, QStringLiteral("Period"));
    // Hidden and disabled together; loadOwn has to undo both for type 2.
    period_->setEnabled(false);
    period_->setVisible(false);
    // Both dialogs run this design, so the dialog's name tells them apart: frmReportByYear passes
    // its own name to the constructor and keeps the membership list in sight.
    frame1_->setVisible(objectName() != QLatin1String("frmReportAllYear"));

    auto* grid = new QGridLayout(&window);
    grid->addWidget(frame1_, 0, 0, 1, 2);
    grid->addWidget(frame2_, 1, 0, 1, 2);
    grid->addWidget(period_, 2, 0, 1, 2);
    grid->addWidget(
        generateButton(&window, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate Report")),
        3, 0);
    grid->addWidget(closeButton(&window), 3, 1);
}

// Needs the frames that design creates. Type 2 puts the period in place of the year; every other
// type keeps the year frame and sets only the caption.
void frmReportAllYear::loadOwn() {
    if (ReportType() == 2) {
        period_->setVisible(true);
        period_->setEnabled(true);
        frame2_->setVisible(false);
        setWindowTitle(QStringLiteral("DOH Report"));
    } else {
        setWindowTitle(QStringLiteral("Aging Report ( All )"));
    }
}

int frmReportAllYear::year() const {
    return dpYear_->date().year();
}

// The picker shows only the year but holds a whole date, so the month and day go along: with 15
// March 2024 in it this gives "03/15/2024", while year() gives 2024.
QString frmReportAllYear::yearDate() const {
    return dateText(dpYear_);
}

// The lambdas capture the locals by reference, so showReport has to run them before Generate
// returns. Types 2, 3 and 8 leave from their own case; the others fall through to the aging report
// below.
void frmReportAllYear::Generate() {
    const int type = ReportType();
    const int y = year();
    switch (type) {
        case 2:
            showReport([&](printing::frmView& v) {
                v.setWhatReport(20);
                v.setStartDate(periodStart());
                v.setEndDate(periodEnd());
            });
            return;
        case 3:
            showReport([&](printing::frmView& v) {
                v.setWhatReport(82);
                v.setstrYearNumber(yearDate());
            });
            return;
        case 8:
            // The stored record is looked up by the year number, but deleted by the picker's full
            // date and the marker 2. The monthly dialog calls the same delete procedure with 1, so
            // the two markers must stay different.
            offerNewSnapshot(
                {QStringLiteral("DavreRep_DoctorAgingSnapshotOfYear"), {y}},
                QStringLiteral("A previous record for Doctors Receivable Aging by Month has "
                               "already been generated for Year '") +
                    QString::number(y) +
                    QStringLiteral("' . Do you want to generate a new record?"),
                forUser(QStringLiteral("DavreRep_DeleteDoctorAgingReport"), {yearDate(), 2}));
            // No answer from the offer is read here; the viewer is asked for once the call
            // returns.
            showReport([&](printing::frmView& v) {
                v.setWhatReport(93);
                v.setReportType(1);
                v.setYearNumber(y);
            });
            return;
        default:
            break;
    }
    // The grouped aging has a dialog type of its own (9): it is the aging's sub-kind 3.
    const int subKind = type == 9 ? 3 : type;
    const QString agency = membershipDescription();
    const QString code = membershipCode();
    // Type 3 has returned above, so a sub-kind of 3 can only come from type 9. Type 5, for
    // example, goes over unchanged as 5.
    showReport([&](printing::frmView& v) {
        v.setWhatReport(10);
        v.setReportType(subKind);
        v.setYearNumber(y);
        v.setAgency(agency);
        v.setDavreType(code);
    });
}

frmReportByYear::frmReportByYear(QWidget* parent)
    : frmReportAllYear(QStringLiteral("frmReportByYear"), 4860, 3105, parent) {}

// Does not call the base version, so the period frame stays hidden here whatever ReportType is.
void frmReportByYear::loadOwn() {
    setWindowTitle(QStringLiteral("Aging Report ( by Member Type )"));
}

void frmReportByYear::Generate() {
    const QString agency = membershipDescription();
    const QString code = membershipCode();
    const int y = year();
    // Types 21 and 74 send the year alone. Any other type goes over unchanged as the sub-kind of
    // report 11, with the membership.
    if (ReportType() == 21) {
        showReportIn(QStringLiteral("frmView3"), {},
                     {{QStringLiteral("WhatReport"), 21}, {QStringLiteral("YearNumber"), y}});
    } else if (ReportType() == 74) {
        showReport([&](printing::frmView& v) {
            v.setWhatReport(74);
            v.setYearNumber(y);
        });
    } else {
        showReport([&](printing::frmView& v) {
            v.setWhatReport(11);
            v.setReportType(ReportType());
            v.setYearNumber(y);
            v.setAgency(agency);
            v.setDavreType(code);
        });
    }
}

}  // namespace reports

DAVRELON_WINDOW(frmReportAllYear) {
    return reports::reportDialogWindow<reports::frmReportAllYear>();
}

DAVRELON_WINDOW(frmReportByYear) {
    return reports::reportDialogWindow<reports::frmReportByYear>();
}

/*
 * Turns one picked date into the arguments of a monthly report. The picker is read afresh through
 * chosenMonthDay, and computeMonthBounds derives the month's first and last day from it into two
 * text members. Generate refreshes these before it chooses the report by ReportType, and
 * offerNewAgingSnapshot relies on them being set.
 */
#include "reports/frmReportByMonth.h"

#include <QDateEdit>
#include <QLocale>
#include <QPushButton>

#include "printing/frmView.h"

namespace reports {

namespace {

// Finds the picker by the object name given in design; the two names must stay the same. If they
// differed, the current date would silently replace the chosen month.
QDate chosenMonthDay(const QObject& dialog) {
    const auto* picker = dialog.findChild<QDateEdit*>(QStringLiteral("dtpReportMonth"));
    return picker != nullptr ? picker->date() : QDate::currentDate();
}

// offerNewAgingSnapshot parses this format back into a date, so a change here must be made there
// too.
QString monthDayText(const QDate& day) {
    return day.toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace

frmReportByMonth::frmReportByMonth(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReportByMonth"),
                   {QStringLiteral("Monthly Report"), 2970, 1755, false}, parent) {}

void frmReportByMonth::design(QWidget& window) {
    // Qt emits pressed before clicked, so the bounds are already set when a clicked handler closes
    // the dialog, and can still be read after Cancel.
    QPushButton* cancel = oneDateDesign(window, QStringLiteral("Report Month"),
                                        datePicker(&window, QStringLiteral("dtpReportMonth"),
                                                   Latest::Any, QStringLiteral("MMMM yyyy")));
    // The month's bounds are worked out at either button.
    connect(cancel, &QPushButton::pressed, this, &frmReportByMonth::computeMonthBounds);
}

// The month's date is set before the description panel.
void frmReportByMonth::Form_Load() {
    setDefaultDates();
    showDescription();
    loadOwn();
}

void frmReportByMonth::loadOwn() {
    switch (ReportType()) {
        case 1:
            setWindowTitle(QStringLiteral("Details of Monthly Transmittal"));
            break;
        case 2:
            setWindowTitle(QStringLiteral("Summary of Monthly Transmittal by Month of Discharged"));
            break;
        case 6:
            setWindowTitle(QStringLiteral("Aging PF Receivable"));
            break;
        default:
            setWindowTitle(QStringLiteral("Monthly Report"));
            break;
    }
}

// Goes to the first of the next month and one day back, which handles month lengths, leap years
// and December. 15 February 2024 gives "02/01/2024", then 1 March less a day, "02/29/2024".
void frmReportByMonth::computeMonthBounds() {
    const QDate chosen = chosenMonthDay(*this);
    const QDate first(chosen.year(), chosen.month(), 1);
    strMonthFirstDay_ = monthDayText(first);
    strMonthLastDay_ = monthDayText(first.addMonths(1).addDays(-1));
}

// Call computeMonthBounds first: month and year are parsed from strMonthLastDay_, and an empty
// text would give an invalid date. The lookup takes the month's name and the year, the deletion
// the last day and 1.
void frmReportByMonth::offerNewAgingSnapshot() {
    const QDate last = QDate::fromString(strMonthLastDay_, QStringLiteral("MM/dd/yyyy"));
    // The fixed English locale keeps the name passed to the lookup the same whatever the user's
    // regional settings are.
    const QString month = QLocale(QLocale::English).monthName(last.month());
    offerNewSnapshot(
        {QStringLiteral("DavreRep_DoctorAgingSnapshotOfMonth"), {month, last.year()}},
        QStringLiteral("A previous record for Doctors Receivable Aging by Month has already been "
                       "generated for Month '") +
            month + QStringLiteral("' and Year '") + QString::number(last.year()) +
            QStringLiteral("' . Do you want to generate a new record?"),
        forUser(QStringLiteral("DavreRep_DeleteDoctorAgingReport"), {strMonthLastDay_, 1}));
}

// Types 1, 2 and 5 pass the picked day as it stands, 3 and 4 both ends of the month, and 6 its
// last day. Another type opens nothing.
void frmReportByMonth::Generate() {
    computeMonthBounds();
    const QString chosen = monthDayText(chosenMonthDay(*this));
    switch (ReportType()) {
        case 1:
        case 2:
            showReport([&](printing::frmView& v) {
                v.setStartDate(chosen);
                v.setReportType(ReportType());
                v.setWhatReport(50);
            });
            break;
        case 3:
            showReport([&](printing::frmView& v) {
                v.setStartDate(strMonthFirstDay_);
                v.setEndDate(strMonthLastDay_);
                v.setWhatReport(52);
            });
            break;
        case 4:
            showReportIn(QStringLiteral("frmView2"), {},
                         {{QStringLiteral("StartDate"), strMonthFirstDay_},
                          {QStringLiteral("EndDate"), strMonthLastDay_},
                          {QStringLiteral("WhatReport"), 14}});
            break;
        case 5:
            showReport([&](printing::frmView& v) {
                v.setReportDate(chosen);
                v.setWhatReport(81);
            });
            break;
        case 6:
            // Must come before the viewer, so that a deletion the user agrees to happens before
            // the report is asked for.
            offerNewAgingSnapshot();
            showReport([&](printing::frmView& v) {
                v.setReportDate(strMonthLastDay_);
                v.setReportType(1);
                v.setWhatReport(91);
            });
            break;
        default:
            break;
    }
}

}  // namespace reports

DAVRELON_WINDOW(frmReportByMonth) {
    return reports::reportDialogWindow<reports::frmReportByMonth>();
}

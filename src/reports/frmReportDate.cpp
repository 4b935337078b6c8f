/*
 * Turns one chosen date and a report letter into a call of the viewer. The letter and the summary
 * sub-kind arrive through the two properties and must be set before the steps that read them:
 * loadOwn takes the title from the letter, and Generate takes the report kind from it. A letter
 * that matches no branch shows nothing.
 */
#include "reports/frmReportDate.h"

#include <QDateEdit>
#include <QPushButton>

#include "printing/frmView.h"

namespace reports {

frmReportDate::frmReportDate(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReportDate"),
                   {QStringLiteral("Report Date Entry"), 3000, 1740, false}, parent) {}

void frmReportDate::design(QWidget& window) {
    oneDateDesign(window, QStringLiteral("Report Date"),
                  datePicker(&window, QStringLiteral("dtpReportDate"), Latest::Any));
}

void frmReportDate::loadOwn() {
    if (reportLetter_ == QLatin1String("A")) {
        setWindowTitle(QStringLiteral("Filed Davrelon Claims"));
    }
}

void frmReportDate::Generate() {
    const QString date = dateText(findChild<QDateEdit*>(QStringLiteral("dtpReportDate")));
    const QString letter = reportLetter_;
    // The census letters and their sub-kinds of report 67.
    int census = 0;
    // These four letters share report 67 and differ only in the number 1 to 4. F is passed over
    // because it has a branch of its own below, so G is 3; 0 marks a letter outside this group.
    if (letter == QLatin1String("D")) {
        census = 1;
    } else if (letter == QLatin1String("E")) {
        census = 2;
    } else if (letter == QLatin1String("G")) {
        census = 3;
    } else if (letter == QLatin1String("H")) {
        census = 4;
    }
    if (letter == QLatin1String("A") || letter == QLatin1String("B")) {
        // The lambda holds the local date and letter by reference, so it has to run before
        // Generate returns.
        showReport([&](printing::frmView& v) {
            v.setStartDate(date);
            v.strtype = letter == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("2");
            v.setWhatReport(42);
        });
    } else if (letter == QLatin1String("C")) {
        showReport({{QStringLiteral("Patient_Data..sp_Adm_DailyDischarges"), {date}}},
                   [&](printing::frmView& v) {
                       v.setStartDate(date);
                       v.setWhatReport(43);
                   },
                   {});
    } else if (census > 0) {
        showReport([&](printing::frmView& v) {
            v.setReportType(census);
            v.setWhatReport(67);
            // The report takes a period, so a single day is passed as both its start and its end.
            v.setStartDate(date);
            v.setEndDate(date);
        });
    } else if (letter == QLatin1String("F")) {
        showReportIn(QStringLiteral("frmView3"), {},
                     {{QStringLiteral("WhatReport"), 12}, {QStringLiteral("StartDate"), date}});
    } else if (letter == QLatin1String("I")) {
        showReport([&](printing::frmView& v) {
            v.setReportType(reportTypeNew_);
            v.setWhatReport(96);
            v.setStartDate(date);
            v.setEndDate(date);
        });
    }
}

}  // namespace reports

DAVRELON_WINDOW(frmReportDate) {
    return reports::reportDialogWindow<reports::frmReportDate>();
}

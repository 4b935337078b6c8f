/*
 * Provides the logbook dialogs, which share one layout and one path to the viewer. Generate
 * collects the heading month, the preparing statements and the starting number, then hands them to
 * showReport. The derived dialog changes only the titles, the viewer's kind and the statements,
 * through virtual methods. ReportType selects the book in both classes, so it must be set before
 * the load and before Generate.
 */
#include "reports/frmReportLog.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "printing/frmView.h"

namespace reports {

QString logbookMonthText(const QDate& day) {
    // The English locale is fixed, so the heading does not change with the language of the
    // machine.
    return QLatin1Char(' ') + QLocale(QLocale::English).monthName(day.month()) + QLatin1Char(' ') +
           day.toString(QStringLiteral("yyyy"));
}

frmReportLog::frmReportLog(QWidget* parent)
    : frmReportLog(QStringLiteral("frmReportLog"), 5385, 3390, parent) {}

frmReportLog::frmReportLog(const QString& name, int tallHeight, int shortHeight, QWidget* parent)
    : ReportDialog(name, {QStringLiteral("Davrelon Logbook"), tallHeight, shortHeight, true},
                   parent) {}

void frmReportLog::design(QWidget& window) {
    auto* start = new QGroupBox(QStringLiteral("&Starting Number"), &window);
    start->setObjectName(QStringLiteral("Frame1"));
    (new QHBoxLayout(start))->addWidget(numberBox(start));
    auto* grid = new QGridLayout(&window);
    grid->addWidget(periodFrame(&window, QStringLiteral("&Report Period")), 0, 0, 1, 2);
    grid->addWidget(start, 1, 0, 1, 2);
    grid->addWidget(
        generateButton(&window, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate Report")),
        2, 0);
    grid->addWidget(closeButton(&window), 2, 1);
}

void frmReportLog::loadOwn() {
    switch (ReportType()) {
        case 1:
            setWindowTitle(QStringLiteral("Laboratory Logbook"));
            break;
        case 2:
            setWindowTitle(QStringLiteral("X-Ray Logbook"));
            break;
        default:
            setWindowTitle(QStringLiteral("Operating Logbook"));
            break;
    }
}

QList<Statement> frmReportLog::logbookStatements() {
    const QVariantList period{periodStart(), periodEnd()};
    switch (ReportType()) {
        case 1:
            // The order matters: the user's old rows go first and those of the period are added
            // after. Reversed, the delete would take away the rows just prepared.
            return {forUser(QStringLiteral("DavreRep_DeleteLabLogBook")),
                    forUser(QStringLiteral("DavreRep_LabLogBook"), period)};
        case 2:
            return {forUser(QStringLiteral("DavreRep_DeleteXrayLogBook")),
                    forUser(QStringLiteral("DavreRep_XrayLogBook"), period)};
        case 3:
            // One statement is enough here, as no separate delete step goes before it.
            return {forUser(QStringLiteral("Davrelon.dbo.DavreRep_OrLogBook"), period)};
        default:
            return {};
    }
}

void frmReportLog::Generate() {
    // The heading follows the end date: a period from 28 February to 31 March 2024 is headed "
    // March 2024".
    const QString month = logbookMonthText(dpEnd()->date());
    const QList<Statement> prepare = logbookStatements();
    const QString number = startingNumber();
    showReport(prepare,
               [&](printing::frmView& v) {
                   // The kind comes from the virtual method, so this same code sends 7 for the
                   // base dialog and 34 for the derived one.
                   v.setWhatReport(logbookKind());
                   v.setReportType(ReportType());
                   v.setStartCount(number);
                   v.setMonth(month);
                   v.setStartDate(periodStart());
                   v.setEndDate(periodEnd());
               },
               {});
}

frmReportLogNew::frmReportLogNew(QWidget* parent)
    : frmReportLog(QStringLiteral("frmReportLogNew"), 5295, 3270, parent) {}

// Replaces the base titles without calling the base method, because the numbers 1 and 2 stand for
// other books here. With another number the title is left as it was.
void frmReportLogNew::loadOwn() {
    if (ReportType() == 1) {
        setWindowTitle(QStringLiteral("ADMISSION LOGBOOK"));
    } else if (ReportType() == 2) {
        setWindowTitle(QStringLiteral("EMERGENCY ROOM LOGBOOK"));
    }
}

}  // namespace reports

DAVRELON_WINDOW(frmReportLog) {
    return reports::reportDialogWindow<reports::frmReportLog>();
}

DAVRELON_WINDOW(frmReportLogNew) {
    return reports::reportDialogWindow<reports::frmReportLogNew>();
}

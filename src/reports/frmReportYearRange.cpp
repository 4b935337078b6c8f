/*
 * Collects a first and a last year and hands them to the report viewer under one of three report
 * kinds. ReportType steers both halves: loadOwn uses it for the title and the RT-PCR box, Generate
 * for the kind and the extra option. It must therefore be set before loadOwn runs, and loadOwn
 * needs the widgets that design creates.
 */
#include "reports/frmReportYearRange.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "printing/frmView.h"

namespace reports {

frmReportYearRange::frmReportYearRange(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReportYearRange"), {QString(), 0, 0, true}, parent) {}

void frmReportYearRange::design(QWidget& window) {
    auto* years = new QGroupBox(QStringLiteral("Period"), &window);
    years->setObjectName(QStringLiteral("Frame2"));
    // The pickers show only a year but still hold a whole date; Generate takes just the year from
    // it.
    dpfrmYear_ =
        datePicker(years, QStringLiteral("dpfrmYear"), Latest::Today, QStringLiteral("yyyy"));
    dpToYear_ =
        datePicker(years, QStringLiteral("dpToYear"), Latest::Today, QStringLiteral("yyyy"));
    auto* row = new QHBoxLayout(years);
    row->addWidget(new QLabel(QStringLiteral("From:"), years));
    row->addWidget(dpfrmYear_, 1);
    row->addWidget(new QLabel(QStringLiteral("To:"), years));
    row->addWidget(dpToYear_, 1);
    chkRtpcr_ = new QCheckBox(QStringLiteral("RT-PCR"), &window);
    chkRtpcr_->setObjectName(QStringLiteral("chkRtpcr"));
    // Stays hidden unless loadOwn finds type 2, the one type whose report reads the tick.
    chkRtpcr_->setVisible(false);

    auto* grid = new QGridLayout(&window);
    grid->addWidget(years, 0, 0, 1, 2);
    grid->addWidget(chkRtpcr_, 1, 0, 1, 2);
    grid->addWidget(
        generateButton(&window, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate Report")),
        2, 0);
    grid->addWidget(closeButton(&window), 2, 1);
}

void frmReportYearRange::loadOwn() {
    if (ReportType() == 1) {
        setWindowTitle(QStringLiteral("Philhealth Process Performance Report"));
    } else if (ReportType() == 2) {
        setWindowTitle(QStringLiteral("Philhealth Process Performance Report - New Format"));
        chkRtpcr_->setVisible(true);
    }
}

void frmReportYearRange::Generate() {
    static const int kinds[] = {83, 84, 94};
    const int type = ReportType();
    // Keeps the index into kinds within its three entries: type 2 picks 84, and any other number
    // than 1 to 3 shows no report.
    if (type < 1 || type > 3) {
        return;
    }
    const int first = dpfrmYear_->date().year();
    const int last = dpToYear_->date().year();
    const bool rtpcr = chkRtpcr_->isChecked();
    showReport([&](printing::frmView& v) {
        v.setWhatReport(kinds[type - 1]);
        v.setYearfrm(first);
        v.setYearTo(last);
        if (type == 2) {
            v.setstrOptType(rtpcr ? QStringLiteral("2") : QStringLiteral("1"));
        }
    });
}

}  // namespace reports

DAVRELON_WINDOW(frmReportYearRange) {
    return reports::reportDialogWindow<reports::frmReportYearRange>();
}

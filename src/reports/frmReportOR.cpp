/*
 * Lets the user pick a date and an operating-room section and hands both to frmView as report kind
 * 65. design creates the widgets, loadOwn then fills the section list from the database, and
 * Generate stores the two choices in the members behind ReportDate and SectionID before the
 * viewer's setters read them. Loading and generating act for report type 1 only; with another type
 * the list stays empty and Generate returns at once.
 */
#include "reports/frmReportOR.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "data/Db.h"
#include "data/Session.h"
#include "printing/frmView.h"

namespace reports {

frmReportOR::frmReportOR(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReportOR"), {QStringLiteral("Operations"), 4095, 2790, true},
                   parent) {}

void frmReportOR::design(QWidget& window) {
    auto* option = new QGroupBox(QStringLiteral("Option"), &window);
    option->setObjectName(QStringLiteral("Frame1"));
    cmbOption_ = new QComboBox(option);
    cmbOption_->setObjectName(QStringLiteral("cmbOption"));
    (new QHBoxLayout(option))->addWidget(cmbOption_);

    auto* period = new QGroupBox(QStringLiteral("&Report Period"), &window);
    period->setObjectName(QStringLiteral("Period"));
    auto* periodRow = new QHBoxLayout(period);
    auto* from = new QLabel(QStringLiteral("From"), period);
    from->setObjectName(QStringLiteral("Label1"));
    periodRow->addWidget(from);
    // Generate finds this picker again by the object name dtDate, so both places must use the same
    // name.
    periodRow->addWidget(datePicker(period, QStringLiteral("dtDate"), Latest::Any), 1);

    auto* grid = new QGridLayout(&window);
    grid->addWidget(option, 0, 0, 1, 2);
    grid->addWidget(animationFrame(&window), 0, 2, 2, 1);
    grid->addWidget(period, 1, 0, 1, 2);
    grid->addWidget(generateButton(&window, QStringLiteral("cmdGenerate(1)"),
                                   QStringLiteral("&Generate Report")),
                    2, 0);
    grid->addWidget(closeButton(&window), 2, 1);
}

void frmReportOR::loadOwn() {
    if (ReportType() == 1) {
        setWindowTitle(QStringLiteral("Operations"));
        try {
            LoadOptionCombo();
        } catch (const std::exception& e) {
            // A failed load is handed to reportFailure, so the exception does not leave loadOwn.
            reportFailure(e);
        }
    }
}

// Appends to the list without clearing it, so it expects an empty list; a second call would double
// the entries.
void frmReportOR::LoadOptionCombo() {
    data::RecordSet sections = data::connection().call(QStringLiteral("Davre_GetORSections"));
    for (sections.moveFirst(); !sections.eof(); sections.moveNext()) {
        if (sections.isNull(QStringLiteral("SectionID")) ||
            sections.isNull(QStringLiteral("SectionName"))) {
            // A row with a null ID or name still takes a blank entry; choosing it gives an empty
            // section ID.
            cmbOption_->addItem(QString());
        } else {
            cmbOption_->addItem(sections.text(QStringLiteral("SectionID")) + QStringLiteral(" - ") +
                                sections.text(QStringLiteral("SectionName")));
        }
    }
    if (cmbOption_->count() > 0) {
        cmbOption_->setCurrentIndex(0);
    }
}

void frmReportOR::Generate() {
    if (ReportType() != 1) {
        return;
    }
    reportDate_ = dateText(findChild<QDateEdit*>(QStringLiteral("dtDate")));
    // The section's ID is the text before " - ", whatever its length.
    const QString entry = cmbOption_->currentText();
    // Cuts at the first separator: "12 - Main" has it at position 2 and gives "12". Without one,
    // indexOf returns -1 and the whole text is taken.
    const qsizetype dash = entry.indexOf(QStringLiteral(" - "));
    sectionId_ = (dash < 0 ? entry : entry.left(dash)).trimmed();
    showReport([this](printing::frmView& v) {
        v.setWhatReport(65);
        v.setReportDate(reportDate_);
        v.setSectionID(sectionId_);
    });
}

}  // namespace reports

DAVRELON_WINDOW(frmReportOR) {
    return reports::reportDialogWindow<reports::frmReportOR>();
}

/*
 * Shows one of seven frmView reports for a period, narrowed by a patient type where the report
 * uses one. Form_Load fills the type list that design created, with entries that depend on the
 * report type, and Generate maps the report type to a viewer kind and hands the choice on as a
 * position, a text or a fixed option.
 */
#include "reports/frmReportPatientType.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "printing/frmView.h"

namespace reports {

frmReportPatientType::frmReportPatientType(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReportPatientType"),
                   {QStringLiteral("Davrelon Reports"), 5280, 3045, true}, parent) {}

void frmReportPatientType::design(QWidget& window) {
    fraType_ = new QGroupBox(QStringLiteral("Type"), &window);
    fraType_->setObjectName(QStringLiteral("fraType"));
    combo1_ = new QComboBox(fraType_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    (new QHBoxLayout(fraType_))->addWidget(combo1_);

    auto* grid = new QGridLayout(&window);
    grid->addWidget(periodFrame(&window, QStringLiteral("&Report Period")), 0, 0, 1, 2);
    grid->addWidget(fraType_, 1, 0, 1, 2);
    grid->addWidget(
        generateButton(&window, QStringLiteral("cmdGenerate"), QStringLiteral("Generate Report")),
        2, 0);
    grid->addWidget(closeButton(&window), 2, 1);
}

// The type list comes first, before the description panel; nothing is chosen in it.
void frmReportPatientType::Form_Load() {
    QStringList types{QStringLiteral("Inpatient"), QStringLiteral("Outpatient"),
                      QStringLiteral("Dialysis")};
    // The two extra entries come before "All", so "All" is the sixth entry for types 1 to 3 and
    // the fourth otherwise.
    if (ReportType() >= 1 && ReportType() <= 3) {
        types << QStringLiteral("Covid") << QStringLiteral("RT-PCR");
    }
    types << QStringLiteral("All");
    for (int i = 0; i < types.size(); ++i) {
        // The item data runs from 2, while Generate hands the position from 1: "Inpatient" has
        // data 2 but is handed as 1.
        combo1_->addItem(types.at(i), i + 2);
    }
    // Qt selects the first item added to an empty combo box, so the choice has to be cleared after
    // filling.
    combo1_->setCurrentIndex(-1);
    showDescription();
    setDefaultDates();
    fraType_->setEnabled(ReportType() != 6 && ReportType() != 7);
}

void frmReportPatientType::Generate() {
    const int type = ReportType();
    static const int kinds[] = {98, 97, 99, 78, 79, 92, 92};
    // Keeps the index type - 1 within the seven kinds; type 1 takes 98 and type 7 the last 92.
    if (type < 1 || type > 7) {
        return;
    }
    // With nothing chosen, the index -1 becomes 0 and the text is empty; the report is shown all
    // the same.
    const int chosen = combo1_->currentIndex() + 1;
    const QString text = combo1_->currentText();
    showReport([&](printing::frmView& v) {
        v.setStartDate(periodStart());
        v.setEndDate(periodEnd());
        v.setWhatReport(kinds[type - 1]);
        if (type <= 3) {
            v.setReportType(chosen);
        } else if (type <= 5) {
            v.setstrOptType(text);
        } else {
            // Types 6 and 7 share kind 92, so this option is what separates them. The type list is
            // disabled for both and not used.
            v.setReportOption(type == 6 ? 1 : 2);
        }
    });
}

}  // namespace reports

DAVRELON_WINDOW(frmReportPatientType) {
    return reports::reportDialogWindow<reports::frmReportPatientType>();
}

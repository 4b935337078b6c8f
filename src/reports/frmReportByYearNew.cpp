/*
 * Asks for one year's unpaid charges and passes that year on as a full date range. The patient
 * list's index and the view-all tick are folded into one option code, which travels in the
 * viewer's Title. The free functions hold the parts that do not depend on this dialog: the code,
 * the caption, the viewer's setters and the patient-type frame.
 */
#include "reports/frmReportByYearNew.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "printing/frmView.h"

namespace reports {

// One digit carries both choices. INPATIENT gives "1" for a single membership type and "5" for
// every one; OUTPATIENT gives "2" and "6". An index outside 1 to 3, including the -1 of a list
// with no selection, is treated like BOTH: "0" or "4".
QString unpaidChargesOption(int patientType, bool everyMembership) {
    switch (patientType) {
        case 1:
            return everyMembership ? QStringLiteral("5") : QStringLiteral("1");
        case 2:
            return everyMembership ? QStringLiteral("6") : QStringLiteral("2");
        case 3:
            return everyMembership ? QStringLiteral("4") : QStringLiteral("3");
        default:
            return everyMembership ? QStringLiteral("4") : QStringLiteral("0");
    }
}

QString unpaidChargesCaption(const QString& reportText) {
    if (reportText == QLatin1String("1")) {
        return QStringLiteral("UnderPaid Report");
    }
    if (reportText == QLatin1String("2")) {
        return QStringLiteral("OverPaid Report");
    }
    if (reportText == QLatin1String("3")) {
        return QStringLiteral("FullyPaid Report");
    }
    if (reportText == QLatin1String("6")) {
        return QStringLiteral("Aging Report");
    }
    return QString();
}

// Five texts follow one another in the parameters, so the compiler cannot notice swapped
// arguments; keep the order option, start, end, agency, code.
void setUnpaidCharges(printing::frmView& v, const QString& option, const QString& start,
                      const QString& end, const QString& agency, const QString& code) {
    v.setWhatReport(53);
    v.setTitle(option);
    v.setStartDate(start);
    v.setEndDate(end);
    v.setAgency(agency);
    v.setDavreType(code);
}

// The order of the entries is a contract: their index is what unpaidChargesOption takes. The frame
// owns the list through Qt's parent link, so the caller's pointer must not be deleted.
QGroupBox* patientTypeFrame(QWidget* parent, QComboBox*& list) {
    auto* patients = new QGroupBox(QStringLiteral("Patient Type"), parent);
    patients->setObjectName(QStringLiteral("Frame2"));
    list = new QComboBox(patients);
    list->setObjectName(QStringLiteral("cmbPatientType"));
    list->addItems({QStringLiteral("BOTH"), QStringLiteral("INPATIENT"),
                    QStringLiteral("OUTPATIENT"), QStringLiteral("DOS PATIENT")});
    (new QHBoxLayout(patients))->addWidget(list);
    return patients;
}

frmReportByYearNew::frmReportByYearNew(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReportByYearNew"),
                   {QStringLiteral("Unpaid Claims by Year"), 6075, 4380, true}, parent) {}

void frmReportByYearNew::design(QWidget& window) {
    auto* type = new QGroupBox(QStringLiteral("Type"), &window);
    type->setObjectName(QStringLiteral("Frame1"));
    (new QHBoxLayout(type))->addWidget(membershipList(type, true));
    QCheckBox* all = viewAllBox(&window, QStringLiteral("View All Member Type"));
    // Ticking the box disables the frame and the list inside it but does not clear the selection,
    // so Generate still sends the agency and code. Using the frame as context ends the connection
    // when the frame is destroyed.
    connect(all, &QCheckBox::toggled, type, [type](bool ticked) { type->setEnabled(!ticked); });

    auto* period = new QGroupBox(QStringLiteral("Period"), &window);
    period->setObjectName(QStringLiteral("Period"));
    dpYear_ = datePicker(period, QStringLiteral("dpStart"), Latest::Today, QStringLiteral("yyyy"));
    (new QHBoxLayout(period))->addWidget(dpYear_);

    QGroupBox* patients = patientTypeFrame(&window, cmbPatientType_);

    auto* grid = new QGridLayout(&window);
    grid->addWidget(all, 0, 0, 1, 2);
    grid->addWidget(type, 1, 0, 1, 2);
    grid->addWidget(period, 2, 0, 1, 2);
    grid->addWidget(patients, 3, 0, 1, 2);
    grid->addWidget(
        generateButton(&window, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate Report")),
        4, 0);
    grid->addWidget(closeButton(&window), 4, 1);
}

void frmReportByYearNew::loadOwn() {
    cmbPatientType_->setCurrentIndex(0);
    // Reads this class's own text, not the numeric ReportType() of the base.
    const QString caption = unpaidChargesCaption(reportText_);
    if (!caption.isEmpty()) {
        setWindowTitle(caption);
    }
}

// With 2023, INPATIENT and the view-all box ticked, the viewer gets option "5" and the period
// "01/01/2023" to "12/31/2023". Only the year of the picker's date counts.
void frmReportByYearNew::Generate() {
    const QString agency = membershipText();
    const QString code = membershipCode();
    const QString y = QString::number(dpYear_->date().year());
    const QString option =
        unpaidChargesOption(cmbPatientType_->currentIndex(), chkViewAll()->isChecked());
    showReport([&](printing::frmView& v) {
        setUnpaidCharges(v, option, QStringLiteral("01/01/") + y, QStringLiteral("12/31/") + y,
                         agency, code);
    });
}

}  // namespace reports

DAVRELON_WINDOW(frmReportByYearNew) {
    return reports::reportDialogWindow<reports::frmReportByYearNew>();
}

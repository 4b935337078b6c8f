/*
 * Gathers a period with a starting case and page, and opens one of two logbooks according to
 * ReportType. The design builds all the controls for both, with the patient type hidden; loadOwn
 * then reveals it for type 2 and lets it drive the title. Generate reads the same radio button
 * again to choose between inpatients and outpatients. ReportType therefore has to be set before
 * the load, and a value other than 1 or 2 opens no report.
 */
#include "reports/frmReportLogQTB.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "printing/frmView.h"
#include "ui/values/Twips.h"

namespace reports {

namespace {

QLineEdit* logQtbBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(10);
    return box;
}

// A starting case or page as typed when it is a number, else "0".
QString logQtbNumberOrZero(const QLineEdit* box) {
    // The conversion serves only as a test; its result is dropped and the text goes on as typed.
    // "007" stays "007" and " 12 " keeps its blanks, while an empty box or "12a" gives "0".
    bool numeric = false;
    box->text().trimmed().toDouble(&numeric);
    return numeric ? box->text() : QStringLiteral("0");
}

}  // namespace

frmReportLogQTB::frmReportLogQTB(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReportLogQTB"),
                   {QStringLiteral("Davrelon Logbook"), 0, 0, true}, parent) {}

void frmReportLogQTB::design(QWidget& window) {
    auto* starting = new QGroupBox(QStringLiteral("&Starting"), &window);
    starting->setObjectName(QStringLiteral("Frame3"));
    txtStartCase_ = logQtbBox(starting, QStringLiteral("txtStartCase"));
    txtStartPage_ = logQtbBox(starting, QStringLiteral("txtStartPage"));
    auto* startRow = new QHBoxLayout(starting);
    startRow->addWidget(new QLabel(QStringLiteral("Case #"), starting));
    startRow->addWidget(txtStartCase_);
    startRow->addWidget(new QLabel(QStringLiteral("Page #"), starting));
    startRow->addWidget(txtStartPage_);

    // Out of sight unless the laboratory logbook asks for the patient type.
    fraPatientType_ = new QGroupBox(QStringLiteral("&Patient Type"), &window);
    fraPatientType_->setObjectName(QStringLiteral("fraPatientType"));
    // Both buttons have the group box as parent, so Qt lets only one of them be checked. That is
    // why only this one is kept as a field: when it is off, the choice is outpatient.
    inpatient_ = new QRadioButton(QStringLiteral("Inpatient"), fraPatientType_);
    inpatient_->setObjectName(QStringLiteral("optPatientType(0)"));
    inpatient_->setChecked(true);
    auto* outpatient = new QRadioButton(QStringLiteral("Outpatient"), fraPatientType_);
    outpatient->setObjectName(QStringLiteral("optPatientType(1)"));
    auto* typeRow = new QHBoxLayout(fraPatientType_);
    typeRow->addWidget(inpatient_);
    typeRow->addWidget(outpatient);
    fraPatientType_->setVisible(false);
    for (QRadioButton* option : {inpatient_, outpatient}) {
        // The clicked signal comes from the user and not from setChecked, so the default set above
        // does not touch the title; loadOwn sets it for type 2.
        connect(option, &QRadioButton::clicked, this, [this] { captionByPatientType(); });
    }

    QGroupBox* still = animationFrame(&window);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(
        generateButton(&window, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate")));
    buttons->addWidget(closeButton(&window));
    buttons->addStretch(1);

    auto* grid = new QGridLayout(&window);
    grid->addWidget(periodFrame(&window, QStringLiteral("&Report Period")), 0, 0);
    grid->addWidget(fraPatientType_, 1, 0);
    grid->addWidget(starting, 2, 0);
    grid->addWidget(still, 0, 1);
    grid->addLayout(buttons, 1, 1, 2, 1);
}

void frmReportLogQTB::captionByPatientType() {
    setWindowTitle(inpatient_->isChecked() ? QStringLiteral("Lab LogBook In Patient")
                                           : QStringLiteral("Lab LogBook Out Patient"));
}

void frmReportLogQTB::loadOwn() {
    if (ReportType() == 1) {
        setWindowTitle(QStringLiteral("Davrelon LogBook"));
    } else if (ReportType() == 2) {
        fraPatientType_->setVisible(true);
        // Makes the layout take in the frame just shown before the resize, so that the new height
        // is applied to the current arrangement and not to the one without the frame.
        layout()->activate();
        // The height is given in twips, 1440 to the inch: 3780 twips are 2.625 inches, or 252
        // pixels at 96 dpi.
        resize(width(), ui::twipsToPixels(3780));
        captionByPatientType();
    }
}

void frmReportLogQTB::Generate() {
    const QString startCase = logQtbNumberOrZero(txtStartCase_);
    const QString startPage = logQtbNumberOrZero(txtStartPage_);
    if (ReportType() == 1) {
        showReport([&](printing::frmView& v) {
            // Kind 34 is also what frmReportLogNew sends, with the types 1 and 2; the type 3 set
            // below keeps this book apart from those.
            v.setWhatReport(34);
            v.setStartDate(periodStart());
            v.setEndDate(periodEnd());
            v.setStartCount(startCase);
            v.setPageCount(startPage);
            v.setReportType(3);
        });
    } else if (ReportType() == 2) {
        const bool inpatient = inpatient_->isChecked();
        showReport([&](printing::frmView& v) {
            v.setWhatReport(69);
            v.setStartDate(periodStart());
            v.setEndDate(periodEnd());
            v.setRevenueID(QStringLiteral("LB"));
            v.setStartCount(startCase);
            v.setPageCount(startPage);
            // Here the viewer's type carries the patient type, 1 for inpatient and 2 for
            // outpatient, and not the ReportType of this dialog, which is 2 in both cases.
            v.setReportType(inpatient ? 1 : 2);
        });
    }
}

}  // namespace reports

DAVRELON_WINDOW(frmReportLogQTB) {
    return reports::reportDialogWindow<reports::frmReportLogQTB>();
}

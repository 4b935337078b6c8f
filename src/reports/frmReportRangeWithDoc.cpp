/*
 * Shows a doctor's report for a period in frmView, with the doctor typed as a code or picked from
 * a list. lookUpDoctor, started by the "..." button or by Return in the code box, checks the code
 * against the doctor store and fills in code and name. Generate reads the code box alone, so a
 * typed code is handed on even if it was not looked up.
 */
#include "reports/frmReportRangeWithDoc.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/controls/DoctorPicker.h"
#include "printing/frmView.h"
#include "state/Lifetime.h"

namespace reports {

frmReportRangeWithDoc::frmReportRangeWithDoc(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReportRangeWithDoc"),
                   {QStringLiteral("Davrelon "), 4080, 2790, true}, parent) {}

void frmReportRangeWithDoc::design(QWidget& window) {
    auto* doctorLabel = new QLabel(QStringLiteral("Dr."), &window);
    doctorLabel->setObjectName(QStringLiteral("Label1(1)"));
    txtDoctorID_ = new QLineEdit(&window);
    txtDoctorID_->setObjectName(QStringLiteral("txtDoctorID"));
    auto* pick = new QPushButton(QStringLiteral("..."), &window);
    pick->setObjectName(QStringLiteral("cmdDoctor"));
    // In a Qt dialog an auto-default button can be pressed by Return; switching that off leaves
    // Return to the event filter.
    pick->setAutoDefault(false);
    connect(pick, &QPushButton::clicked, this, &frmReportRangeWithDoc::lookUpDoctor);
    txtDoctor_ = new QLineEdit(&window);
    txtDoctor_->setObjectName(QStringLiteral("txtDoctor"));
    // The name is filled by the lookup only, so the user cannot type one that does not match the
    // code.
    txtDoctor_->setReadOnly(true);
    cmdGenerate_ = generateButton(&window, QStringLiteral("cmdGenerate(1)"),
                                  QStringLiteral("Generate Report"));

    auto* grid = new QGridLayout(&window);
    grid->addWidget(doctorLabel, 0, 0);
    grid->addWidget(txtDoctorID_, 0, 1);
    grid->addWidget(pick, 0, 2);
    grid->addWidget(txtDoctor_, 0, 3);
    grid->addWidget(periodFrame(&window, QStringLiteral("&Report Period")), 1, 0, 1, 4);
    grid->addWidget(cmdGenerate_, 2, 2);
    grid->addWidget(closeButton(&window), 2, 3);
}

void frmReportRangeWithDoc::loadOwn() {
    if (ReportType() == 1) {
        setWindowTitle(QStringLiteral("Doctors Report"));
    }
}

bool frmReportRangeWithDoc::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first because the cast to QKeyEvent is valid for key events only.
    // Key_Return is the main key; the keypad's Enter has its own code and goes on to the base
    // class.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
        if (watched == txtDoctorID_) {
            lookUpDoctor();
            // Returning true consumes the key, so it goes no further after the lookup.
            return true;
        }
        if (dpStart() != nullptr &&
            (watched == dpStart() || dpStart()->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
            cmdGenerate_->setFocus();
            return true;
        }
    }
    return ReportDialog::eventFilter(watched, event);
}

void frmReportRangeWithDoc::lookUpDoctor() {
    try {
        auto& store = state::ensure(outside::components().objDoctorStore);
        QString code = txtDoctorID_->text();
        // An unknown or empty code opens the picker; a known one skips it.
        if (!store.FindDoctor(code)) {
            code = state::ensure(outside::components().objDoctorPicker).PickDoctor(QString());
            if (code.isEmpty()) {
                // The list closed without a choice: the boxes stay as they were.
                txtDoctorID_->setFocus();
                return;
            }
        }
        // Looks the final code up again so that the store stands on that doctor when its code and
        // name are read. The box then shows the store's form of the code, not the typed one.
        if (store.FindDoctor(code)) {
            txtDoctorID_->setText(store.DoctorCode());
            txtDoctor_->setText(store.DoctorName());
            dpEnd()->setFocus();
            return;
        }
    } catch (const std::exception& e) {
        reportFailure(e);
    }
    // Reached after an exception or when the picked code is not found. Both boxes are emptied
    // together, so no code is left beside another doctor's name.
    txtDoctorID_->clear();
    txtDoctor_->clear();
    txtDoctorID_->setFocus();
}

void frmReportRangeWithDoc::Generate() {
    const QString doctor = txtDoctorID_->text();
    if (ReportType() == 1) {
        // The untrimmed code: blanks pass.
        if (doctor.isEmpty()) {
            return;
        }
        showReport([&](printing::frmView& v) {
            v.setWhatReport(31);
            // Kind 31 takes the doctor's code as CompanyID, while kind 88 below takes it as
            // DoctorID.
            v.setCompanyID(doctor);
            v.setStartDate(periodStart());
            v.setEndDate(periodEnd());
        });
    } else if (ReportType() == 2) {
        // Unlike type 1, this report also opens with an empty doctor code.
        showReport([&](printing::frmView& v) {
            v.setWhatReport(88);
            v.setStartDate(periodStart());
            v.setEndDate(periodEnd());
            v.setDoctorID(doctor);
        });
    }
}

}  // namespace reports

DAVRELON_WINDOW(frmReportRangeWithDoc) {
    return reports::reportDialogWindow<reports::frmReportRangeWithDoc>();
}

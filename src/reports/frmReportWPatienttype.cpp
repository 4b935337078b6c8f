/*
 * Turns the choices of a period dialog into a stored-procedure call and the settings of a report
 * viewer. The type number, set as text from outside, decides the title in loadOwn, the procedure
 * in paymentStatusStatement and the report type given to the viewer. Generate runs these in order
 * and, for the payment types, goes on to offer a second window with the same choices. frmReportNew
 * keeps the layout but replaces loadOwn and Generate, so it never reaches paymentStatusStatement.
 */
#include "reports/frmReportWPatienttype.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "data/Session.h"
#include "outside/PaymentStatusList.h"
#include "printing/frmView.h"
#include "reports/frmReportByYearNew.h"
#include "ui/Messages.h"

namespace reports {

namespace {

// Types 1 to 4: unpaid, underpaid, fully paid, overpaid.
const char* const claimStatus[] = {"UnPaid", "UnderPaid", "FullyPaid", "OverPaid"};

}  // namespace

// The two ranges build their procedure name differently and order their values differently. The
// values are positional, so an order changed here must match the procedure's parameters.
Statement paymentStatusStatement(int type, bool updated, bool everyMembership, const QString& start,
                                 const QString& end, const QString& membershipCode,
                                 const QString& patientTypeCode, const QString& employeeCode) {
    if (type >= 1 && type <= 4) {
        const QString status = QString::fromLatin1(claimStatus[type - 1]);
        // The updated flag is tested first and wins over everyMembership: type 2 with both set
        // gives DavreRep_GetUnderPaidUpdated, not the All form.
        const QString suffix = updated           ? QStringLiteral("Updated")
                               : everyMembership ? QStringLiteral("All")
                                                 : QString();
        // All three suffixes get the same four values. The patient type code is not among them, so
        // it has no effect on types 1 to 4.
        return {QStringLiteral("DavreRep_Get") + status + suffix,
                {start, end, membershipCode, employeeCode}};
    }
    // The payment procedures are numbered from 1, hence the shift by 4: type 5 asks for "1" and
    // type 13 for "9".
    if (type >= 5 && type <= 13) {
        // The payment groups: underpaid, overpaid, fully paid; in total, by individual account,
        // by company.
        const QString procedure =
            outside::paymentByPatientProcedure(QString::number(type - 4), everyMembership);
        // Without a membership filter the membership code is dropped and the patient type comes
        // before the employee; with one, the patient type comes last.
        if (everyMembership) {
            return {procedure, {start, end, patientTypeCode, employeeCode}};
        }
        return {procedure, {start, end, membershipCode, employeeCode, patientTypeCode}};
    }
    // An empty procedure name is the sign for "nothing to prepare", which Generate tests before it
    // adds the statement.
    return {};
}

frmReportWPatienttype::frmReportWPatienttype(QWidget* parent)
    : frmReportWPatienttype(QStringLiteral("frmReportWPatienttype"),
                            QStringLiteral("Payment Status by Patient Type"), 6945, 4695, parent) {}

frmReportWPatienttype::frmReportWPatienttype(const QString& name, const QString& caption,
                                             int tallHeight, int shortHeight, QWidget* parent)
    : ReportDialog(name, {caption, tallHeight, shortHeight, true}, parent) {}

void frmReportWPatienttype::design(QWidget& window) {
    auto* type = new QGroupBox(QStringLiteral("Type"), &window);
    type->setObjectName(QStringLiteral("Frame1"));
    (new QHBoxLayout(type))->addWidget(membershipList(type, true));
    QCheckBox* all = viewAllBox(&window, QStringLiteral("View All Member Type"));
    // Disabling the group box disables the membership list inside it, so no single type can be
    // picked while all are viewed.
    connect(all, &QCheckBox::toggled, type, [type](bool ticked) { type->setEnabled(!ticked); });
    // cmbPatientType_ is null until this call, so design must run before loadOwn or
    // patientTypeIndex uses it.
    QGroupBox* patients = patientTypeFrame(&window, cmbPatientType_);

    auto* grid = new QGridLayout(&window);
    grid->addWidget(type, 0, 0, 1, 2);
    grid->addWidget(all, 1, 0, 1, 2);
    grid->addWidget(patients, 2, 0, 1, 2);
    grid->addWidget(periodFrame(&window, QStringLiteral("Period")), 3, 0, 1, 2);
    grid->addWidget(
        generateButton(&window, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate Report")),
        4, 0);
    grid->addWidget(closeButton(&window), 4, 1);
}

void frmReportWPatienttype::loadOwn() {
    cmbPatientType_->setCurrentIndex(0);
    static const char* const captions[] = {
        "UnPaid Report",    "UnderPaid Report", "FullyPaid Report", "OverPaid Report",
        "UnderPaid Report", "OverPaid Report",  "FullyPaid Report"};
    bool number = false;
    const int type = reportText_.trimmed().toInt(&number);
    // The captions cover types 1 to 7 only; types 8 to 13 keep the title given by the constructor.
    if (number && type >= 1 && type <= 7) {
        setWindowTitle(QString::fromLatin1(captions[type - 1]));
    }
}

int frmReportWPatienttype::patientTypeIndex() const {
    return cmbPatientType_->currentIndex();
}

void frmReportWPatienttype::Generate() {
    // Text that is not a number gives 0, which lies in neither range, so nothing is prepared and
    // no single payments are offered.
    const int type = reportText_.trimmed().toInt();
    const QString start = periodStart();
    const QString end = periodEnd();
    // The patient type code counts from 1 while the list counts from 0: BOTH at position 0 is sent
    // as "1", DOS PATIENT at 3 as "4".
    const Statement fill = paymentStatusStatement(
        type, isUpdated_, chkViewAll()->isChecked(), start, end, membershipCode(),
        QString::number(patientTypeIndex() + 1), data::employeeCode());
    QList<Statement> prepare;
    if (!fill.procedure.isEmpty()) {
        prepare << fill;
    }
    // The page says which member type it lists: its description, or "ALL".
    const QString membership = membershipText();
    showReport(prepare,
               [&](printing::frmView& v) {
                   v.setWhatReport(54);
                   v.setReportType(type);
                   v.setStartDate(start);
                   v.setEndDate(end);
                   // The page says which patients it lists, by the type's name as chosen.
                   v.setTitle(cmbPatientType_->currentText());
                   v.setDavreType(membership);
               },
               {});
    if (type >= 5 && type <= 13) {
        offerSinglePayments(type);
    }
}

void frmReportWPatienttype::offerSinglePayments(int type) {
    if (ui::MsgBox(QStringLiteral("Do you want to print Individual Davrelon Payment on this "
                                  "category?"),
                   ui::vbYesNo) != ui::vbYes) {
        return;
    }
    const QString payments = QStringLiteral("frmMedPaymentByPatient");
    if (!ui::Windows::has(payments)) {
        ui::MsgBox(QStringLiteral("The payment list is not available yet."), ui::vbInformation);
        return;
    }
    // PatientType is the list position from 0 here, unlike the code from 1 sent by Generate.
    // ReportType has the same shift by 4 as the payment procedures, so type 7 arrives as "3".
    ui::Windows::open(payments,
                      {{QStringLiteral("ReportType"), QString::number(type - 4)},
                       {QStringLiteral("FromReport"), true},
                       {QStringLiteral("PatientType"), QString::number(patientTypeIndex())},
                       {QStringLiteral("MedType"), cmbType()->currentIndex()},
                       {QStringLiteral("StartDate"), dpStart()->date()},
                       {QStringLiteral("EndDate"), dpEnd()->date()},
                       {QStringLiteral("ViewAll"), chkViewAll()->isChecked()}});
    // Reached only when the payment list was opened; after a No or the notice above, the dialog
    // stays open.
    close();
}

frmReportNew::frmReportNew(QWidget* parent)
    : frmReportWPatienttype(QStringLiteral("frmReportNew"), QStringLiteral("Report"), 6855, 4665,
                            parent) {}

void frmReportNew::loadOwn() {
    const QString caption = unpaidChargesCaption(reportText().trimmed());
    if (!caption.isEmpty()) {
        setWindowTitle(caption);
    }
    // The base keeps its pointer to this box private, so the box is found by object name. Another
    // name in the frame would make this a null pointer.
    findChild<QComboBox*>(QStringLiteral("cmbPatientType"))->setCurrentIndex(0);
}

void frmReportNew::Generate() {
    // This takes the raw list position, without the 1 that the payment-status reports add.
    const QString option = unpaidChargesOption(patientTypeIndex(), chkViewAll()->isChecked());
    const QString agency = membershipText();
    const QString code = membershipCode();
    showReport([&](printing::frmView& v) {
        setUnpaidCharges(v, option, periodStart(), periodEnd(), agency, code);
    });
}

}  // namespace reports

DAVRELON_WINDOW(frmReportWPatienttype) {
    return reports::reportDialogWindow<reports::frmReportWPatienttype>();
}

DAVRELON_WINDOW(frmReportNew) {
    return reports::reportDialogWindow<reports::frmReportNew>();
}

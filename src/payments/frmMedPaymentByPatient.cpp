/*
 * Has a server procedure prepare the payment status of patients, reads the prepared rows into a
 * grid and prints a report for each ticked row. A tick lives in two places that must agree: the
 * text "0" or "1" in a hidden grid column, which printing reads, and the check box drawn in the
 * first column, which the clerk sees. Searching runs the procedure and then reloads the grid,
 * while an opening from the report dialog goes straight to the reload. Both ways end in Grid_Init,
 * which lays the columns out again and clears the ticks. The properties have to be set before the
 * window loads, since Form_Load takes its filters and title from them.
 */
#include "payments/frmMedPaymentByPatient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/Session.h"
#include "outside/PaymentStatusList.h"
#include "payments/PaymentViewers.h"
#include "payments/PaymentWidgets.h"
#include "ui/DateBox.h"
#include "ui/FlexGrid.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace payments {

namespace {

// Column 0 shows the tick box, 1 to 7 the visible data, 8 the member number and 9 the tick flag.
// The widths and the order of the cells in LoadPatientList follow this numbering, so a new column
// means changing all of them together.
constexpr int kByPatientColumns = 10;
constexpr int kByPatientAdmission = 1;
constexpr int kByPatientTick = 9;

// A position of a list given as text ("0" the first); the first entry for anything that is no
// position of the list.
int byPatientPosition(const QString& text, int count) {
    bool number = false;
    // With the four patient types, " 2 " gives 2, while "4", "-1", "" and "abc" give 0.
    const int position = text.trimmed().toInt(&number);
    return number && position >= 0 && position < count ? position : 0;
}

}  // namespace

frmMedPaymentByPatient::frmMedPaymentByPatient(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmMedPaymentByPatient"));
    setWindowTitle(QStringLiteral("Payment Status by Patient"));

    chkViewAll_ = new QCheckBox(QStringLiteral("View All Member Type"), this);
    chkViewAll_->setObjectName(QStringLiteral("chkViewAll"));

    auto* patients = new QGroupBox(QStringLiteral("Patient Type"), this);
    cmbPatientType_ = new QComboBox(patients);
    cmbPatientType_->setObjectName(QStringLiteral("cmbPatientType"));
    cmbPatientType_->addItems({QStringLiteral("BOTH"), QStringLiteral("INPATIENT"),
                               QStringLiteral("OUTPATIENT"), QStringLiteral("DOS PATIENT")});
    (new QHBoxLayout(patients))->addWidget(cmbPatientType_);

    auto* period = new QGroupBox(QStringLiteral("Period"), this);
    dpStart_ = paymentDatePicker(period, "dpStart");
    dpEnd_ = paymentDatePicker(period, "dpEnd");
    auto* periodLayout = new QHBoxLayout(period);
    periodLayout->addWidget(new QLabel(QStringLiteral("From"), period));
    periodLayout->addWidget(dpStart_);
    periodLayout->addWidget(new QLabel(QStringLiteral("To"), period));
    periodLayout->addWidget(dpEnd_);

    auto* type = new QGroupBox(QStringLiteral("Type"), this);
    cmbType_ = new QComboBox(type);
    cmbType_->setObjectName(QStringLiteral("cmbType"));
    (new QHBoxLayout(type))->addWidget(cmbType_);

    cmdSearch_ = paymentButton(this, QStringLiteral("Search"), "cmdSearch");

    grdMedPayment_ = new ui::FlexGrid(this);
    grdMedPayment_->setObjectName(QStringLiteral("grdMedPayment"));
    grdMedPayment_->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    auto* hint = new QLabel(QStringLiteral("Click on the selected patient to print"), this);
    cmdPrint_ = paymentButton(this, QStringLiteral("&Print"), "cmdPrint");
    cmdClose_ = paymentButton(this, QStringLiteral("&Close"), "cmdClose");

    auto* filters = new QGridLayout;
    filters->addWidget(chkViewAll_, 0, 0);
    filters->addWidget(patients, 1, 0);
    filters->addWidget(period, 1, 1);
    filters->addWidget(type, 0, 2, 2, 1);
    filters->addWidget(cmdSearch_, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grdMedPayment_, 1);
    layout->addLayout(buttons);
    resize(ui::twipsSize(13800, 7200));

    connect(cmdSearch_, &QPushButton::clicked, this, &frmMedPaymentByPatient::cmdSearch_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmMedPaymentByPatient::cmdPrint_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdMedPayment_, &ui::FlexGrid::Click, this,
            &frmMedPaymentByPatient::grdMedPayment_Click);
    Grid_Init();
}

void frmMedPaymentByPatient::Form_Load() {
    // The list has to be filled first: the position chosen below is checked against its count.
    fillMemberTypes(cmbType_);
    if (fromReport_) {
        cmbType_->setCurrentIndex(byPatientPosition(medType_, cmbType_->count()));
        cmbPatientType_->setCurrentIndex(byPatientPosition(patientType_, cmbPatientType_->count()));
        // The limit is moved before the date. In the other order a limit left by an earlier
        // opening could hold back a later date. The clerk can still pick an earlier day, but none
        // after the report's own.
        dpStart_->setMaximumDate(startDate_);
        dpStart_->setDate(startDate_);
        dpEnd_->setMaximumDate(endDate_);
        dpEnd_->setDate(endDate_);
        chkViewAll_->setChecked(viewAll_);
        // No procedure is run here, because the report dialog has already prepared the rows;
        // running the search would prepare them again.
        LoadPatientList();
    } else {
        cmbPatientType_->setCurrentIndex(0);
        dpStart_->setDate(ui::limitToToday(*dpStart_));
        dpEnd_->setDate(ui::limitToToday(*dpEnd_));
        chkViewAll_->setChecked(false);
        // Each opening from the report list starts with an empty list.
        grdMedPayment_->Clear();
        grdMedPayment_->setRows(2);
    }
    static const char* const captions[] = {"Underpaid Claims", "Overpaid Claims",
                                           "Fullypaid Claims"};
    // Asked for here just to learn whether the report type has a procedure. If it has none the
    // general title stays, and the caption lookup is not reached: a text that is no number would
    // give the index -1.
    const QString procedure = outside::paymentByPatientProcedure(reportType_, false);
    // The report types run in groups of three with the same order of captions: "5" gives (5 - 1) %
    // 3 = 1, "Overpaid Claims", and "9" gives 8 % 3 = 2, "Fullypaid Claims".
    setWindowTitle(procedure.isEmpty()
                       ? QStringLiteral("Payment Status by Patient")
                       : QString::fromLatin1(captions[(reportType_.toInt() - 1) % 3]));
    Grid_Init();
}

void frmMedPaymentByPatient::cmdSearch_Click() {
    const QString start = dpStart_->date().toString(QStringLiteral("MM/dd/yyyy"));
    const QString end = dpEnd_->date().toString(QStringLiteral("MM/dd/yyyy"));
    // The procedure counts from 1 where the combo boxes count from 0: "BOTH", at index 0, is sent
    // as "1" and "DOS PATIENT" as "4".
    const QString memberType = QString::number(cmbType_->currentIndex() + 1);
    const QString patientType = QString::number(cmbPatientType_->currentIndex() + 1);
    const bool everyType = chkViewAll_->isChecked();
    const QString procedure = outside::paymentByPatientProcedure(reportType_, everyType);
    try {
        ui::HourGlass wait;
        if (!procedure.isEmpty()) {
            const QString user = data::employeeCode();
            // The two forms take their arguments in different orders. For every member type the
            // user comes last; for one member type that type is added and the user stands before
            // the patient type.
            data::connection().call(
                procedure, everyType ? QVariantList{start, end, patientType, user}
                                     : QVariantList{start, end, memberType, user, patientType});
        }
    } catch (const std::exception& e) {
        // The hourglass belongs to the try block and is gone by the time the message opens. The
        // return keeps the list of the previous search on the screen.
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    LoadPatientList();
}

void frmMedPaymentByPatient::LoadPatientList() {
    QList<outside::PaymentStatusPatient> patients;
    try {
        // The rows are read into a local list first, so that a failed read leaves the grid and its
        // ticks untouched.
        patients = outside::paymentStatusPatients(data::connection());
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    // A search that finds nothing leaves no earlier patient to be printed.
    grdMedPayment_->Clear();
    // One row more than the patients for the header, and never fewer than two: three patients give
    // 4 rows, none gives the header and a blank row.
    grdMedPayment_->setRows(std::max(2, static_cast<int>(patients.size()) + 1));
    grdMedPayment_->setCols(kByPatientColumns);
    grdMedPayment_->setEnabled(true);
    for (int i = 0; i < patients.size(); ++i) {
        const outside::PaymentStatusPatient& p = patients[i];
        // In the order of the grid's columns 1 to 9; the last cell is the tick flag, so a row
        // starts unticked. Column 0 gets its box from Grid_Init.
        const QString cells[] = {p.idNum,
                                 p.patientName,
                                 ui::Format(p.hospitalClaim, ui::AmountTextFormat),
                                 ui::Format(p.payments, ui::AmountTextFormat),
                                 ui::Format(p.balance, ui::AmountTextFormat),
                                 p.admitted,
                                 p.discharged,
                                 p.memberNumber,
                                 QStringLiteral("0")};
        for (int c = 0; c < 9; ++c) {
            grdMedPayment_->setTextMatrix(i + 1, c + 1, cells[c]);
        }
    }
    Grid_Init();
}

void frmMedPaymentByPatient::Grid_Init() {
    grdMedPayment_->setRedraw(false);
    // The header names eight columns: the hidden member number and tick flag are kept aside.
    QList<QPair<QString, QString>> hidden;
    for (int r = 1; r < grdMedPayment_->Rows(); ++r) {
        hidden.append({grdMedPayment_->TextMatrix(r, 8), grdMedPayment_->TextMatrix(r, 9)});
    }
    grdMedPayment_->setFixedRows(1);
    grdMedPayment_->setFixedCols(0);
    // The leading "|" leaves the first column, that of the tick box, without a caption. Counting
    // it, the text describes eight columns, so the count is set back to ten right after it and the
    // two saved columns are written again.
    grdMedPayment_->setFormatString(
        QStringLiteral("|<Adm. # |<Patient Name |> P.M.B. |>Amount Paid |>Excess/Credit Bal "
                       "|<Admitted |<Discharged"));
    grdMedPayment_->setCols(kByPatientColumns);
    for (int r = 1; r < grdMedPayment_->Rows() && r <= hidden.size(); ++r) {
        grdMedPayment_->setTextMatrix(r, 8, hidden[r - 1].first);
        grdMedPayment_->setTextMatrix(r, 9, hidden[r - 1].second);
    }
    // In twips. The two zeros at the end hide the member number and the tick flag, which stay
    // readable through TextMatrix.
    const int widths[kByPatientColumns] = {250, 1200, 4000, 1500, 1500, 1500, 1500, 1500, 0, 0};
    for (int c = 0; c < kByPatientColumns; ++c) {
        grdMedPayment_->setColWidth(c, widths[c]);
    }
    // Flag and box are reset together. A row without an admission gets neither, so the blank row
    // of an empty list shows no box.
    for (int r = 1; r < grdMedPayment_->Rows(); ++r) {
        if (!grdMedPayment_->TextMatrix(r, kByPatientAdmission).isEmpty()) {
            grdMedPayment_->setTextMatrix(r, kByPatientTick, QStringLiteral("0"));
            showTick(r, false);
        }
    }
    grdMedPayment_->setRedraw(true);
}

void frmMedPaymentByPatient::showTick(int row, bool ticked) {
    QTableWidget* table = grdMedPayment_->table();
    QTableWidgetItem* cell = table->item(row, 0);
    // A table cell has no item until one is set. The table takes ownership of the new item, so it
    // is not deleted here.
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        table->setItem(row, 0, cell);
    }
    // Without this flag Qt draws the box but does not toggle it by itself. The click handler stays
    // the one place where a tick changes, and box and flag cannot drift apart.
    cell->setFlags(cell->flags() & ~Qt::ItemIsUserCheckable);
    cell->setData(Qt::CheckStateRole, ticked ? Qt::Checked : Qt::Unchecked);
}

void frmMedPaymentByPatient::grdMedPayment_Click() {
    const int row = grdMedPayment_->Row();
    // A row without an admission has nothing to print and is never ticked.
    if (row < 1 || grdMedPayment_->TextMatrix(row, kByPatientAdmission).trimmed().isEmpty()) {
        return;
    }
    grdMedPayment_->setCol(0);
    // This is the new state, not the present one: a flag of "0" becomes ticked and "1" becomes
    // unticked.
    const bool ticked = grdMedPayment_->TextMatrix(row, kByPatientTick) == QLatin1String("0");
    showTick(row, ticked);
    grdMedPayment_->setTextMatrix(row, kByPatientTick,
                                  ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmMedPaymentByPatient::cmdPrint_Click() {
    for (int r = 1; r < grdMedPayment_->Rows(); ++r) {
        const QString admission = grdMedPayment_->TextMatrix(r, kByPatientAdmission).trimmed();
        // The flag decides, not the drawn box. Each ticked row opens its own report, in the order
        // of the list, and the ticks remain afterwards; with nothing ticked the button does
        // nothing.
        if (grdMedPayment_->TextMatrix(r, kByPatientTick) != QLatin1String("1") ||
            admission.isEmpty()) {
            continue;
        }
        showPaymentReport(
            QStringLiteral("frmView"),
            {{QStringLiteral("IdNum"), admission}, {QStringLiteral("WhatReport"), 55}},
            QStringLiteral("The payment report by patient"));
    }
}

void frmMedPaymentByPatient::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    ui::LoadedWindow::keyPressEvent(event);
}

}  // namespace payments

DAVRELON_WINDOW(frmMedPaymentByPatient) {
    return ui::loadedWindow<payments::frmMedPaymentByPatient>();
}

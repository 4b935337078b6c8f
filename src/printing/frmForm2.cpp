#include "printing/frmForm2.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>

#include "printing/Form2Driver.h"
#include "printing/Form2Support.h"
#include "printing/engine/Report.h"
#include "printing/frmViewForm2.h"
#include "state/ClaimInWork.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace printing {

namespace {

using form2::newServerDate;

}  // namespace

frmForm2::frmForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmForm2"));
    setWindowTitle(QStringLiteral("Form II Printing"));
    auto* grid = new QGridLayout(this);
    chkPrePrinted_ = new QCheckBox(QStringLiteral("Preprinted"), this);
    chkPrePrinted_->setObjectName(QStringLiteral("chkPrePrinted"));
    chkHideDoctor_ = new QCheckBox(QStringLiteral("Hide Doctor"), this);
    chkHideDoctor_->setObjectName(QStringLiteral("chkHideDoctor"));
    grid->addWidget(chkPrePrinted_, 0, 0);
    grid->addWidget(chkHideDoctor_, 0, 1);
    static const char* const captions[kParts] = {"&1st Form", "&2nd Form ", "&3rd Form",
                                                 "&4th Form", "&5th Form"};
    for (int i = 0; i < kParts; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdPart(%1)").arg(i));
        b->setAutoDefault(false);
        grid->addWidget(b, 1 + i, 0, 1, 2);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdPart_Click(i); });
        cmdPart_[static_cast<size_t>(i)] = b;
    }
    cmdClose_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdClose_->setAutoDefault(false);
    grid->addWidget(cmdClose_, 1 + kParts, 0, 1, 2);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmForm2::Show() {
    ui::Dialogs::exec(*this);
}

void frmForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        Form_Load();
    }
}

void frmForm2::Form_Load() {
    chkPrePrinted_->setChecked(preprinted_);
    chkHideDoctor_->setChecked(hideDoctor_);
    for (int i = 0; i < kParts; ++i) {
        cmdPart_[static_cast<size_t>(i)]->setEnabled(i < formCount_);
    }
}

void frmForm2::cmdPart_Click(int index) {
    try {
        printPart(index + 1);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::MsgBox(form2ErrorText(e), ui::vbOKOnly);
    }
}

void frmForm2::printPart(int part) {
    using namespace form2;
    state::Settings& settings = state::settings();
    state::ClaimInWork& inWork = state::claimInWork();
    const QString id = inWork.strCurrentIdNum;
    const QString n = QString::number(part);
    const QDate admission = admissionDate(id);
    if (refusedWithoutAdmission(admission)) {
        return;
    }
    const Era era = eraOf(admission);
    form2State().blnPrintedForm = chkPrePrinted_->isChecked();
    std::shared_ptr<engine::Report> report =
        openForm(form2PartTemplate(chkPrePrinted_->isChecked(), era, newServerDate()));
    fillFeeLines(*report, part);
    FillClaimForm2Parameters(*report, true, chkHideDoctor_->isChecked());
    if (onOrAfterForms(admission)) {
        FillClaimForm2OtherPF(*report, part, id);
        putTrackingBarcode(*report, id);
        setOptionsFormula(*report, true);
    }
    putHospitalClaim(*report, id);
    if (state::site().form2NumbersItsPages) {
        put(*report, 94, n);
    }
    if (state::site().form2OldFormsOnOwnLayout && era == Era::OldForms) {
        put(*report, 108, n);
        put(*report, 109, QStringLiteral("1"));
    }
    showClaimPage(report, id, n);
    if (settings.blnAllowSeparatePart45) {
        PrintBlankForm(5);
    }
    if (onOrAfterForms(admission) && settings.blnAllowPrintPartV &&
        state::site().form2PrintsPartV) {
        printPartV(id, false);
    }
    QApplication::restoreOverrideCursor();
    printDiagnosesList(id);
    printDischargesAndAttachment(id);
    if (!state::site().form2PrintsDiagnosisPageAndPartsApart) {
        return;
    }
    if (era == Era::OldForms &&
        form2State().intDiagnosisCount > settings.intAllowedPrintOutDiagnosis) {
        printPruvDiagnosisPage(id, false, n);
    }
    printPruvParts(id, false);
}

}  // namespace printing

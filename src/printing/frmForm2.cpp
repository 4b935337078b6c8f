/*
 * Prints one claim's Claim Form 2 as up to five copies, with a button for each. The claim, the
 * copy count and the check box defaults have to be handed over before the dialog is shown, because
 * the show event passes the last two to the controls through Form_Load. A click goes to
 * cmdPart_Click, which turns the button's index into a part number and reports failures, and on to
 * printPart, which opens a template, fills it, shows it and prints what belongs with it. The check
 * boxes are read at the click, so the user's changes count.
 */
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
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace printing {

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
        // Row 0 holds the check boxes, so button i goes to row 1 + i and Close to row 6, below the
        // fifth.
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
        // A count of 3 enables indexes 0 to 2 and leaves the 4th and 5th forms disabled; a count
        // of 0 disables them all.
        cmdPart_[static_cast<size_t>(i)]->setEnabled(i < formCount_);
    }
}

void frmForm2::cmdPart_Click(int index) {
    try {
        printPart(index + 1);
    } catch (const std::exception& e) {
        // An exception skips the restore in printPart, so it is made up for here, before the
        // message box. With no override cursor set, Qt's call does nothing.
        QApplication::restoreOverrideCursor();
        ui::MsgBox(form2ErrorText(e), ui::vbOKOnly);
    }
}

void frmForm2::printPart(int part) {
    using namespace form2;
    // Without a claim from setClaim a click prints nothing and gives no message.
    if (!form_) {
        return;
    }
    const claims::ClaimForm2& form = *form_;
    const claims::Form2Settings& settings = form.settings;
    const QString& id = form.options.idNum;
    const QString n = QString::number(part);
    if (refusedWithoutAdmission(form.admission)) {
        return;
    }
    const Era era = form.layout;
    const bool printedForm = chkPrePrinted_->isChecked();
    // Three things choose the template: the Preprinted box as it stands now, the claim's layout
    // and its newServerDate flag.
    std::shared_ptr<engine::Report> report =
        openForm(form2PartTemplate(printedForm, era, form.newServerDate));
    fillFeeLines(*report, form, part);
    FillClaimForm2Parameters(*report, form, true, chkHideDoctor_->isChecked());
    if (form.onNewerForms) {
        FillClaimForm2OtherPF(*report, form, part);
        putTrackingBarcode(*report, form);
        setOptionsFormula(*report, form, printedForm, true);
    }
    // The returned text is kept because the Part V page below is printed with it too.
    const QString hospitalClaim = putHospitalClaim(*report, form);
    if (form.site.form2NumbersItsPages) {
        put(*report, 94, n);
    }
    if (form.site.form2OldFormsOnOwnLayout && era == Era::OldForms) {
        put(*report, 108, n);
        put(*report, 109, QStringLiteral("1"));
    }
    showClaimPage(report, id, n);
    if (settings.allowSeparatePart45) {
        PrintBlankForm(5);
    }
    if (form.onNewerForms && settings.allowPrintPartV && form.site.form2PrintsPartV) {
        printPartV(form, printedForm, hospitalClaim, insurerFeeParts(form, part).total, false);
    }
    QApplication::restoreOverrideCursor();
    printDiagnosesList(form);
    printDischargesAndAttachment(form, servicesSeeAttached(form, part, form.onNewerForms));
    if (!form.site.form2PrintsDiagnosisPageAndPartsApart) {
        return;
    }
    // The extra page is for diagnoses beyond the allowance: with 10 allowed, 11 print it and 10 do
    // not.
    if (era == Era::OldForms &&
        static_cast<int>(form.diagnoses.size()) > settings.allowedPrintOutDiagnosis) {
        printPruvDiagnosisPage(form, false, n, id, n);
    }
    printPruvParts(form, false);
}

}  // namespace printing

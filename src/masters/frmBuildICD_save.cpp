// The save of the case-rate code editor: a new code in add mode, the shown code in edit mode,
// each in one transaction with its audit row; the messages follow the commit.
#include <QLineEdit>
#include <QRadioButton>

#include "data/CaseRateCodes.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/SaveFailure.h"
#include "masters/frmBuildICD.h"
#include "ui/Messages.h"

namespace masters {

namespace {

void buildIcdMessage(const QString& text) {
    ui::MsgBox(text, ui::vbOKOnly + ui::vbExclamation, QStringLiteral("MESSAGE"));
}

}  // namespace

void frmBuildICD::save() {
    if (!ui::amountBoxesAccept(this)) {
        return;
    }
    using data::caserates::CodeKind;
    data::caserates::CodeEntry e;
    e.active = optActive_[0]->isChecked();
    e.allowSecondCR = optAllowSecondCR_[0]->isChecked();
    e.canMultiple = optCanMultiple_[0]->isChecked();
    e.kind = isIcd() ? CodeKind::ICD : CodeKind::RVS;
    e.code = txtCode_->text().trimmed();
    if (e.code.isEmpty()) {
        buildIcdMessage(QStringLiteral("Code Should be filled out..."));
        return;
    }
    if (strMode_ != QLatin1String("A") && strMode_ != QLatin1String("E")) {
        return;
    }
    e.description = txtDescription_->text();
    e.caseType = txtCaseType_->text();
    e.packageId = currentPackageId_;
    e.amount = txtCR_->text();
    e.hci = txtHCI_->text();
    e.pf = txtPF_->text();
    e.caseRatePercentage = txtCRPercentage_->text();
    e.hciPercentage = txtHCIPercentage_->text();
    e.pfPercentage = txtPFPercentage_->text();
    const bool adding = strMode_ == QLatin1String("A");
    // Only the code and package loaded in edit mode are checked against their versions; an add
    // writes a package only when none was chosen.
    e.codeVersion = adding ? 0 : codeVersion_;
    e.packageVersion = adding ? 0 : packageVersion_;
    const QString named = data::caserates::codeWord(e.kind) + QStringLiteral(" :") + e.code;
    try {
        data::Db& db = data::connection();
        const bool exists = data::caserates::codeExists(db, e.kind, e.code);
        if (adding && exists) {
            buildIcdMessage(data::caserates::alreadyThereMessage(e.kind, e.code));
            return;
        }
        if (!adding && !exists) {
            buildIcdMessage(data::caserates::notThereMessage(e.kind, e.code));
            return;
        }
    } catch (const std::exception& ex) {
        ui::showFailure(ex, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
        return;
    }
    try {
        data::Db& db = data::connection();
        if (adding) {
            data::caserates::addCode(db, e, data::employeeCode());
        } else {
            data::caserates::updateCode(db, e, data::employeeCode());
        }
    } catch (const std::exception& ex) {
        // A refusal (a value the save does not take, another workstation's change) keeps the
        // entries on screen.
        ui::showSaveFailure(ex, QStringLiteral("MESSAGE"));
        return;
    }
    buildIcdMessage(named + (adding ? QStringLiteral(" has been successfully inserted...")
                                    : QStringLiteral(" has been successfully updated...")));
    clearFields();
    if (adding) {
        // The next code is not attached to this one's package unless it is chosen again.
        currentPackageId_.clear();
    }
}

}  // namespace masters

/*
 * Opens the availment window on one patient: HospNum has to be set before Form_Load, which makes
 * it the current key, puts it in the search box and searches for it at once.
 */
#include "members/frmPatientAccount.h"

#include <QLineEdit>

#include "ui/SearchBoxTyping.h"
#include "ui/Windows.h"

namespace members {

frmPatientAccount::frmPatientAccount(QWidget* parent)
    : AvailmentWindow(claims::availments::Whose::Patient, parent) {
    setObjectName(QStringLiteral("frmPatientAccount"));
    setWindowTitle(QStringLiteral("Patient Account"));
}

void frmPatientAccount::Form_Load() {
    AvailmentWindow::Form_Load();
    currentKey_ = hospNum_;
    ui::SearchBoxTyping::setText(*txtSearch, hospNum_);
    searchAvailments(hospNum_);
}

DAVRELON_WINDOW(frmPatientAccount) {
    return ui::loadedWindow<frmPatientAccount>();
}

}  // namespace members

#include "adjustments/SlashingDialog.h"

#include <QCloseEvent>

namespace adjustments {

void SlashingDialog::handBackOnce() {
    if (handedBack_) {
        return;
    }
    handedBack_ = true;
    computation::handBackSlashing(closing());
}

void SlashingDialog::closeWithHandBack() {
    handBackOnce();
    QDialog::reject();
}

void SlashingDialog::closeEvent(QCloseEvent* event) {
    handBackOnce();
    QDialog::closeEvent(event);
}

void SlashingDialog::reject() {
    handBackOnce();
    QDialog::reject();
}

}  // namespace adjustments

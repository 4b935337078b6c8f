/*
 * Asks for a supervisor's approval when the hospital settings require it, and builds plain named
 * buttons for the master windows.
 */
#include "masters/MastersKit.h"

#include <QPushButton>

#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"

namespace masters {

bool supervisorAllows(const QString& remarks) {
    if (state::hospital().blnAllowUserVerification) {
        // The prompt's outcome is not taken from exec; it is read from the shared hospital state
        // below.
        auto& prompt = ui::Instances::fresh<rights::frmTransaction_UserValidation>();
        prompt.setRemarks(remarks);
        prompt.setIdNum(QString());
        ui::Dialogs::exec(prompt);
    }
    return state::hospital().blnUserValidated;
}

QPushButton* masterButton(QWidget* parent, const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace masters

/*
 * Decides whether a supervisor must approve an action and, if so, runs the prompt and returns its
 * outcome. The answer travels through the shared hospital state, so the flag is cleared before the
 * prompt and read after it.
 */
#include "rights/SupervisorAllows.h"

#include <QGroupBox>
#include <QPushButton>

#include "data/modTemp_Settings.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"

namespace rights {

bool supervisorAllows(const QString& remarks, const QString& idNum, const QString& validationId,
                      const QString& reasonCaption) {
    state::Hospital& g = state::hospital();
    const bool due = g.blnAllowUserVerification ||
                     (!validationId.isEmpty() && modTemp::IsValidValidationID(validationId));
    if (!due) {
        return true;
    }
    // Without this, an approval left from an earlier prompt would still count after Esc.
    g.blnUserValidated = false;
    auto& prompt = ui::Instances::fresh<frmTransaction_UserValidation>();
    if (!reasonCaption.isEmpty()) {
        prompt.fraRemarks()->setTitle(reasonCaption);
        prompt.Command1()->setVisible(false);
    }
    prompt.setRemarks(remarks);
    if (!idNum.isEmpty()) {
        prompt.setIdNum(idNum);
    }
    ui::Dialogs::exec(prompt);
    return g.blnUserValidated;
}

}  // namespace rights

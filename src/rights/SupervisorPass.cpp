/*
 * Opens the supervisor prompt when the hospital asks for verification and answers with the shared
 * flag the prompt leaves behind.
 */
#include "rights/SupervisorPass.h"

#include <QGroupBox>

#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"

namespace rights {

bool supervisorPasses(const QString& action, const QString& remark, const QString& idNum) {
    state::Hospital& g = state::hospital();
    if (g.blnAllowUserVerification) {
        auto& prompt = ui::Instances::fresh<frmTransaction_UserValidation>();
        // The caption and texts are set anew for each call because the prompt clears them when it
        // closes.
        prompt.fraRemarks()->setTitle(QStringLiteral("Reason to ") + action);
        prompt.setRemarks(remark);
        if (!idNum.isEmpty()) {
            prompt.setIdNum(idNum);
        }
        ui::Dialogs::exec(prompt);
    }
    return g.blnUserValidated;
}

}  // namespace rights

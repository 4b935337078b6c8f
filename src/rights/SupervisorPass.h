#pragma once

#include <QString>

namespace rights {

// The supervisor's pass before a guarded action, asked once the action's own checks have
// passed. While the hospital verifies users the supervisor prompt opens, its reason frame
// naming the action ("Reason to " + action, such as "Reason to save Claim Form 2"), its audit
// row the remark and, when given, the admission. True when the action may go on: the shared
// flag blnUserValidated after the prompt (left as it is when no prompt is asked).
bool supervisorPasses(const QString& action, const QString& remark, const QString& idNum = {});

}  // namespace rights

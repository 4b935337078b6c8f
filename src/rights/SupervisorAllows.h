#pragma once

#include <QString>

namespace rights {

// The supervisor's word before a guarded action. A prompt is due while the hospital verifies
// users, or when the action's validation ID ("v2", "v3", ...) is active: then the supervisor
// prompt opens with the remark (and the admission, when given), and only a validation by it
// lets the action go on (Esc, a refusal or a failure stop it). With no prompt due the action
// goes on: a refusal left by an earlier prompt does not count. `reasonCaption`, when given,
// is the caption of the prompt's reason frame for this showing (what is being approved), and
// the prompt's search button is hidden with it.
bool supervisorAllows(const QString& remarks, const QString& idNum = {},
                      const QString& validationId = {}, const QString& reasonCaption = {});

}  // namespace rights

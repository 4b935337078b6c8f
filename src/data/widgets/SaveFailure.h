#pragma once

#include <QString>
#include <exception>

namespace ui {

// Tells the clerk why a save wrote nothing. A refusal that is a sentence for the clerk (another
// workstation changed or added the record meanwhile, an entry the store refuses) is shown as it
// stands, with the exclamation icon; any other failure after `prefix` ("Unable to save. Please
// check "), with the critical icon.
void showSaveFailure(const std::exception& e, const QString& prefix,
                     const QString& title = QString());

// True for the failures whose description is a sentence for the clerk.
bool isClerkMessage(const std::exception& e);

}  // namespace ui

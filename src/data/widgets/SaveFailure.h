#pragma once

#include <QString>
#include <exception>

namespace ui {

// Tells the clerk why a save wrote nothing. A failure whose description is a sentence for the
// clerk (another workstation changed or added the record meanwhile, a value the store refuses,
// the connection lost) is shown as it stands, with the exclamation icon; any other failure
// after "Unable to save. Please check ", with the critical icon.
void showSaveFailure(const std::exception& e, const QString& title = QString());

// The text showSaveFailure shows for the failure.
QString saveFailureText(const std::exception& e);

// True for the failures whose description is a sentence for the clerk.
bool isClerkMessage(const std::exception& e);

}  // namespace ui

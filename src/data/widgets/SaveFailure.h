#pragma once

#include <QString>
#include <exception>

namespace ui {

// Tells the clerk why a save wrote nothing. A failure whose description is a sentence for the
// clerk (another workstation changed or added the record meanwhile, a value the store refuses,
// a full, read-only or failing disk, the connection lost) is shown as it stands, with the
// exclamation icon; any other failure after "Unable to save. Please check ", with the critical
// icon.
void showSaveFailure(const std::exception& e, const QString& title = QString());

// The same for any failure a window caught (a save's, a list's, a look-up's): a sentence for
// the clerk as it stands with the exclamation icon; any other after the window's own prefix
// (empty for none), with the window's style.
void showFailure(const std::exception& e, const QString& prefix, int style,
                 const QString& title = QString());

// The text showSaveFailure shows for the failure.
QString saveFailureText(const std::exception& e);

// True for the failures whose description is a sentence for the clerk, also when a member that
// trapped one raised it again (data::isPlainSentence).
bool isClerkMessage(const std::exception& e);

}  // namespace ui

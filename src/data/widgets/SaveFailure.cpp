/*
 * Turns a caught exception into the message box a clerk sees. One test, isClerkMessage, decides
 * both the wording and the icon, so the two agree.
 */
#include "data/widgets/SaveFailure.h"

#include "data/RaisedError.h"
#include "ui/Messages.h"

namespace ui {

namespace {

const QString& saveFailurePrefix() {
    static const QString prefix = QStringLiteral("Unable to save. Please check ");
    return prefix;
}

QString failureText(const std::exception& e, const QString& prefix) {
    if (isClerkMessage(e)) {
        return data::errorDescription(e);
    }
    return prefix + data::errorDescription(e);
}

}  // namespace

bool isClerkMessage(const std::exception& e) {
    return data::isPlainSentence(e);
}

QString saveFailureText(const std::exception& e) {
    return failureText(e, saveFailurePrefix());
}

void showFailure(const std::exception& e, const QString& prefix, int style, const QString& title) {
    // The icon bits of the style (vbCritical ... vbInformation) give way to the exclamation.
    constexpr int kIcons = 0x70;
    // Bits outside the mask, such as the buttons, survive. IsClaimFiled's two icons, 0x10 + 0x40 =
    // 0x50, are both cleared before the exclamation goes in.
    MsgBox(failureText(e, prefix), isClerkMessage(e) ? (style & ~kIcons) | vbExclamation : style,
           title);
}

void showSaveFailure(const std::exception& e, const QString& title) {
    showFailure(e, saveFailurePrefix(), vbCritical, title);
}

}  // namespace ui

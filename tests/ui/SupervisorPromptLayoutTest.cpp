#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ScreenFitCheck.h"
#include "rights/frmTransaction_UserValidation.h"

namespace {

// Where a control of the prompt lies, in the prompt's own coordinates.
QRect placeInPrompt(const QWidget& control, const QWidget& prompt) {
    return {control.mapTo(&prompt, QPoint(0, 0)), control.size()};
}

// The supervisor's prompt as a guarded save opens it: the reason box shows three lines of
// the reason at least, and every control lies whole inside the prompt, none over another.
TEST(SupervisorPromptLayout, TheReasonShowsThreeLinesAndEveryControlFits) {
    rights::frmTransaction_UserValidation prompt;
    prompt.fraRemarks()->setTitle(QStringLiteral("Reason to save the computation"));
    prompt.show();
    testing_support::expectFitsSmallScreen(prompt, {QStringLiteral("cmdOK")});

    QPlainTextEdit* reason = prompt.txtRemarks();
    EXPECT_GE(reason->viewport()->height(), 3 * QFontMetrics(reason->font()).lineSpacing())
        << reason->viewport()->height();

    const QList<QWidget*> controls = {
        prompt.lblHeading(0), prompt.lblHeading(1),   prompt.lblHeading(2), prompt.txtUserID(),
        prompt.lblHeading(3), prompt.txtAccessCode(), prompt.fraRemarks(),  prompt.cmdOK()};
    for (int i = 0; i < controls.size(); ++i) {
        const QRect at = placeInPrompt(*controls[i], prompt);
        EXPECT_TRUE(prompt.rect().contains(at)) << controls[i]->objectName().toStdString();
        EXPECT_GE(controls[i]->height(), controls[i]->minimumSizeHint().height())
            << controls[i]->objectName().toStdString();
        for (int j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(at.intersects(placeInPrompt(*controls[j], prompt)))
                << controls[i]->objectName().toStdString() << " over "
                << controls[j]->objectName().toStdString();
        }
    }
    prompt.hide();
}

}  // namespace

/*
 * Finds a calculator on the search path and starts it detached, so it outlives this program.
 */
#include "ui/Calculator.h"

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include "ui/Messages.h"

namespace ui {

QString calculatorProgram() {
    const QString chosen =
        QSettings().value(QStringLiteral("Tools/Calculator")).toString().trimmed();
    if (!chosen.isEmpty()) {
        // A chosen program that cannot be found gives an empty answer; the list below is not
        // tried.
        return QStandardPaths::findExecutable(chosen);
    }
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "xcalc"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) {
            return found;
        }
    }
    return {};
}

void startCalculator() {
    const QString program = calculatorProgram();
    // A program that is found but fails to start gets the same message.
    if (program.isEmpty() || !QProcess::startDetached(program, {})) {
        MsgBox(QStringLiteral("No calculator program is installed."), vbInformation);
    }
}

}  // namespace ui

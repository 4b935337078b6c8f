/*
 * Supplies services that show nothing, record a test failure for each call and return an answer at
 * once. The failure does not stop the test, so the code under test carries on with the refusal it
 * gets; a message with only an OK button gets OK.
 */
#include "StrictServices.h"

#include <gtest/gtest.h>
#include <QDialog>

#include "ui/Dialogs.h"
#include "ui/Messages.h"

namespace testing_support {

namespace {

class StrictMessages : public ui::MessageService {
  public:
    int show(const ui::Message& m) override {
        ADD_FAILURE() << "unscripted message: " << m.text.toStdString();
        // Any other button set gets Cancel, also a yes/no message, which ScriptedMessages would
        // answer No.
        return (m.style & 0x7) == ui::vbOKOnly ? ui::vbOK : ui::vbCancel;
    }
    QString input(const QString& prompt, const QString&, const QString&, bool* ok) override {
        ADD_FAILURE() << "unscripted prompt: " << prompt.toStdString();
        if (ok != nullptr) {
            *ok = false;
        }
        return QStringLiteral("");
    }
};

class StrictDialogs : public ui::DialogService {
  public:
    int exec(QDialog& dialog) override {
        ADD_FAILURE() << "unscripted modal window " << dialog.objectName().toStdString();
        return QDialog::Rejected;
    }
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        ADD_FAILURE() << "unscripted file dialog";
        return QStringLiteral("");
    }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        ADD_FAILURE() << "unscripted file dialog";
        return QStringLiteral("");
    }
    bool printerSetup(QPrinter&, QWidget*) override {
        ADD_FAILURE() << "unscripted printer dialog";
        return false;
    }
};

}  // namespace

void installStrictServices() {
    // Static, because install is given bare pointers that must outlive this call; calling again
    // installs the same two objects.
    static StrictMessages messages;
    static StrictDialogs dialogs;
    ui::Messages::install(&messages);
    ui::Dialogs::install(&dialogs);
}

}  // namespace testing_support

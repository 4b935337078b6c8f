/*
 * Sends message boxes and text prompts through one replaceable service: the installed one, or Qt
 * dialogs when none is. The Qt service unpacks the style number into icon, buttons and default
 * button, then translates the clicked button back into a result code. The installed pointer is
 * shared by the whole program and not owned, so a service must outlive its installation.
 */
#include "ui/Messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "ui/Dialogs.h"

namespace ui {

namespace {

class RealMessages : public MessageService {
  public:
    int show(const Message& m) override {
        QMessageBox box(Dialogs::owner());
        box.setWindowTitle(m.title.isEmpty() ? Messages::programTitle() : m.title);
        box.setText(m.text);
        // The style packs separate bit fields. For vbYesNo + vbQuestion + vbDefaultButton2 = 292,
        // the mask 0x70 gives 32 (question icon), 0x7 gives 4 (Yes and No), and 0x300 shifted by 8
        // gives 1, the second button, No.
        switch (m.style & 0x70) {
            case vbCritical:
                box.setIcon(QMessageBox::Critical);
                break;
            case vbQuestion:
                box.setIcon(QMessageBox::Question);
                break;
            case vbExclamation:
                box.setIcon(QMessageBox::Warning);
                break;
            case vbInformation:
                box.setIcon(QMessageBox::Information);
                break;
            default:
                break;
        }
        struct Choice {
            QMessageBox::StandardButton button;
            int result;
        };
        // The order of each list matters: the default button is picked by its position here, not
        // by where Qt places it on screen.
        QList<Choice> choices;
        switch (m.style & 0x7) {
            case vbOKCancel:
                choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
                break;
            case vbAbortRetryIgnore:
                choices = {{QMessageBox::Abort, vbAbort},
                           {QMessageBox::Retry, vbRetry},
                           {QMessageBox::Ignore, vbIgnore}};
                break;
            case vbYesNoCancel:
                choices = {{QMessageBox::Yes, vbYes},
                           {QMessageBox::No, vbNo},
                           {QMessageBox::Cancel, vbCancel}};
                break;
            case vbYesNo:
                choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
                break;
            case vbRetryCancel:
                choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
                break;
            default:
                choices = {{QMessageBox::Ok, vbOK}};
                break;
        }
        QMessageBox::StandardButtons buttons;
        for (const Choice& c : choices) {
            buttons |= c.button;
        }
        box.setStandardButtons(buttons);
        const int defaultIndex = (m.style & 0x300) >> 8;
        // A default beyond the last button, such as vbDefaultButton3 with vbYesNo (index 2 of 2
        // buttons), is ignored and Qt picks its own.
        if (defaultIndex < choices.size()) {
            box.setDefaultButton(choices[defaultIndex].button);
        }
        // exec() blocks until the box closes and returns Qt's button value, which callers do not
        // know, so it is mapped back through the same list.
        const int clicked = box.exec();
        for (const Choice& c : choices) {
            if (c.button == clicked) {
                return c.result;
            }
        }
        // Closing the box counts as Cancel where there is one, else as the only button.
        return (m.style & 0x7) == vbOKOnly ? vbOK : vbCancel;
    }

    QString input(const QString& prompt, const QString& title, const QString& value,
                  bool* ok) override {
        bool accepted = false;
        const QString text = QInputDialog::getText(
            QApplication::activeWindow(), title.isEmpty() ? Messages::programTitle() : title,
            prompt, QLineEdit::Normal, value, &accepted);
        if (ok != nullptr) {
            *ok = accepted;
        }
        // The cancelled result is empty but not null, so isNull() does not reveal a cancel; an
        // accepted empty text looks the same unless `ok` is read.
        return accepted ? text : QStringLiteral("");
    }
};

// Built on first use, so a program that always has a service installed never creates it.
RealMessages& realMessages() {
    static RealMessages r;
    return r;
}

MessageService* installedMessages = nullptr;

}  // namespace

// Looked up afresh for each message, so installing or removing a service takes effect from the
// next call.
MessageService& Messages::current() {
    return installedMessages != nullptr ? *installedMessages : realMessages();
}

void Messages::install(MessageService* service) {
    installedMessages = service;
}

MessageService* Messages::installed() {
    return installedMessages;
}

QString Messages::programTitle() {
    return QStringLiteral("Davrelon");
}

int MsgBox(const QString& text, int style, const QString& title) {
    return Messages::current().show(Message{text, title, style});
}

QString InputBox(const QString& prompt, const QString& title, const QString& value, bool* ok) {
    return Messages::current().input(prompt, title, value, ok);
}

}  // namespace ui

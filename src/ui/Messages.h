#pragma once

#include <QString>
#include <functional>

namespace ui {

// Button and icon choices of a message box, numbered as the program's messages name them
// ("vbYesNo + vbQuestion").
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The button the user chose.
enum MsgResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct Message {
    QString text;
    QString title;  // empty: the program's title
    int style = vbOKOnly;
};

// Where every message box of the program goes. The program shows real dialogs; tests install
// a scripted double that records each message and gives the queued answer.
class MessageService {
  public:
    virtual ~MessageService() = default;
    virtual int show(const Message& message) = 0;
    // A one-line text prompt. Returns the text typed, or an empty text when cancelled
    // (ok tells which).
    virtual QString input(const QString& prompt, const QString& title, const QString& value,
                          bool* ok) = 0;
};

class Messages {
  public:
    static MessageService& current();
    // Installs a service (not owned); nullptr restores the real dialogs.
    static void install(MessageService* service);
    // The installed service, or nullptr when the real one is in use.
    static MessageService* installed();
    static QString programTitle();
};

// Shows a message box and returns the chosen button.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());
// A text prompt; returns "" when the user cancels.
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& value = QString(), bool* ok = nullptr);

}  // namespace ui

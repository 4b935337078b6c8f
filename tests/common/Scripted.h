#pragma once

#include <gtest/gtest.h>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "ui/Dialogs.h"
#include "ui/Messages.h"

namespace testing_support {

// Records every message box and answers with the queued choices. Installed for its lifetime.
// A message with only an OK button needs no queued answer; any other message without one
// fails the test and answers Cancel (or No).
class ScriptedMessages : public ui::MessageService {
  public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    // The answer to the next message (ui::vbYes, ui::vbNo, ...).
    ScriptedMessages& answer(int result);
    // The answer to the next message, given after whileOpen has run: what the user does while
    // the message box is still on the screen.
    ScriptedMessages& answer(int result, std::function<void()> whileOpen);
    // The answer to the next text prompt.
    ScriptedMessages& answerInput(const QString& text, bool ok = true);

    int show(const ui::Message& message) override;
    QString input(const QString& prompt, const QString& title, const QString& value,
                  bool* ok) override;

    const QList<ui::Message>& shown() const { return shown_; }
    QStringList texts() const;
    const ui::Message& last() const;
    int count() const { return static_cast<int>(shown_.size()); }
    bool pendingAnswers() const { return !answers_.empty() || !inputs_.empty(); }
    void clear() { shown_.clear(); }
    // Forgets the answers no message took.
    void dropAnswers() {
        answers_.clear();
        inputs_.clear();
    }

  private:
    QList<ui::Message> shown_;
    std::deque<std::pair<int, std::function<void()>>> answers_;
    std::deque<std::pair<QString, bool>> inputs_;
    ui::MessageService* previous_ = nullptr;
};

// Runs modal windows without an event loop of their own: each exec() shows the window, hands
// it to the handler queued for it (which drives it by object names, as a user would) and
// returns the handler's result. An exec() with no handler queued fails the test and returns
// Rejected.
class ScriptedDialogs : public ui::DialogService {
  public:
    using Handler = std::function<int(QDialog&)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // The handler of the next modal window; with objectName, the window must have that name.
    ScriptedDialogs& expect(Handler handler);
    ScriptedDialogs& expect(const QString& objectName, Handler handler);
    // The next file-name answers and the printer set-up answer.
    ScriptedDialogs& answerFileName(const QString& fileName);
    void setPrinterSetupResult(bool accepted) { printerSetupResult_ = accepted; }

    int exec(QDialog& dialog) override;
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                            const QString& filter) override;
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                            const QString& filter) override;
    bool printerSetup(QPrinter& printer, QWidget* parent) override;

    // Object names of the windows run, in order.
    const QStringList& executed() const { return executed_; }
    int printerSetupCount() const { return printerSetupCount_; }
    bool pending() const { return !handlers_.empty(); }
    // Forgets the handlers no window took; answers how many there were.
    int dropPending();

  private:
    std::deque<std::pair<QString, Handler>> handlers_;
    std::deque<QString> fileNames_;
    QStringList executed_;
    bool printerSetupResult_ = false;
    int printerSetupCount_ = 0;
    ui::DialogService* previous_ = nullptr;
};

// Finds a child of a window by object name; fails the test when it is missing.
template <class T>
T* child(QObject& parent, const QString& objectName) {
    T* found = parent.findChild<T*>(objectName);
    if (found == nullptr) {
        ADD_FAILURE() << "no " << objectName.toStdString() << " in "
                      << parent.objectName().toStdString();
    }
    return found;
}

}  // namespace testing_support

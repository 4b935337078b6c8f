/*
 * Stands in for the user in tests: each object installs itself as the program's message or dialog
 * service and answers calls from queues filled beforehand. Answers are taken first in, first out,
 * so a test queues them in the order the windows will open. A message with a choice, a prompt or a
 * modal window that finds its queue empty fails the test yet still gets a refusal, so the code
 * under test runs on.
 */
#include "Scripted.h"

#include <gtest/gtest.h>
#include <QApplication>

namespace testing_support {

ScriptedMessages::ScriptedMessages() {
    ui::Messages::install(this);
}

ScriptedMessages::~ScriptedMessages() {
    ui::Messages::install(nullptr);
    // A leftover answer means an expected message did not come; dropAnswers empties the queue
    // first where that is intended.
    EXPECT_TRUE(answers_.empty()) << "queued message answers were not used";
}

ScriptedMessages& ScriptedMessages::answer(int result) {
    answers_.emplace_back(result, nullptr);
    return *this;
}

ScriptedMessages& ScriptedMessages::answer(int result, std::function<void()> whileOpen) {
    answers_.emplace_back(result, std::move(whileOpen));
    return *this;
}

ScriptedMessages& ScriptedMessages::answerInput(const QString& text, bool ok) {
    inputs_.emplace_back(text, ok);
    return *this;
}

int ScriptedMessages::show(const ui::Message& message) {
    shown_.append(message);
    if (!answers_.empty()) {
        // The answer leaves the queue before whileOpen runs, so a message raised from inside it
        // takes the next answer and not this one again.
        auto [a, whileOpen] = std::move(answers_.front());
        answers_.pop_front();
        if (whileOpen) {
            whileOpen();
        }
        return a;
    }
    // The low three bits of the style hold the button set: a style of 36 masks to 4, whatever
    // flags sit above.
    const int buttons = message.style & 0x7;
    if (buttons == ui::vbOKOnly) {
        return ui::vbOK;
    }
    ADD_FAILURE() << "no answer queued for the message: " << message.text.toStdString();
    return buttons == ui::vbYesNo ? ui::vbNo : ui::vbCancel;
}

QString ScriptedMessages::input(const QString& prompt, const QString& title, const QString&,
                                bool* ok) {
    // Prompts join the same record as messages, so texts(), last() and count() include them.
    shown_.append(ui::Message{prompt, title, ui::vbOKCancel});
    if (inputs_.empty()) {
        ADD_FAILURE() << "no input queued for the prompt: " << prompt.toStdString();
        if (ok != nullptr) {
            *ok = false;
        }
        return QStringLiteral("");
    }
    auto [text, accepted] = inputs_.front();
    inputs_.pop_front();
    if (ok != nullptr) {
        *ok = accepted;
    }
    return accepted ? text : QStringLiteral("");
}

QStringList ScriptedMessages::texts() const {
    QStringList t;
    for (const ui::Message& m : shown_) {
        t.append(m.text);
    }
    return t;
}

const ui::Message& ScriptedMessages::last() const {
    // A static empty message gives the returned reference something to refer to when nothing was
    // shown.
    static const ui::Message none;
    return shown_.isEmpty() ? none : shown_.last();
}

ScriptedDialogs::ScriptedDialogs() {
    ui::Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    ui::Dialogs::install(nullptr);
    EXPECT_TRUE(handlers_.empty()) << "queued dialog handlers were not used";
}

int ScriptedDialogs::dropPending() {
    const int dropped = static_cast<int>(handlers_.size());
    handlers_.clear();
    return dropped;
}

ScriptedDialogs& ScriptedDialogs::expect(Handler handler) {
    handlers_.emplace_back(QString(), std::move(handler));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expect(const QString& objectName, Handler handler) {
    handlers_.emplace_back(objectName, std::move(handler));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFileName(const QString& fileName) {
    fileNames_.push_back(fileName);
    return *this;
}

int ScriptedDialogs::exec(QDialog& dialog) {
    executed_.append(dialog.objectName());
    if (handlers_.empty()) {
        ADD_FAILURE() << "unexpected modal window " << dialog.objectName().toStdString();
        return QDialog::Rejected;
    }
    auto [name, handler] = std::move(handlers_.front());
    // Popped even when the name turns out wrong, so the next window meets the next handler.
    handlers_.pop_front();
    if (!name.isEmpty() && dialog.objectName() != name) {
        // A handler is written for its own window: one left from a window that never opened
        // (a sign-in queued before a refusal) is not run on the next one, which it cannot drive.
        ADD_FAILURE() << "the window " << dialog.objectName().toStdString() << " opened where "
                      << name.toStdString() << " was expected; it is closed unanswered";
        return QDialog::Rejected;
    }
    // Clears a result left from an earlier run, so a handler returning dialog.result() does not
    // report an old acceptance.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // Lets the show events be handled before the handler drives the window.
    QApplication::processEvents();
    const int result = handler(dialog);
    dialog.hide();
    QApplication::processEvents();
    return result;
}

QString ScriptedDialogs::getSaveFileName(QWidget*, const QString&, const QString&, const QString&) {
    if (fileNames_.empty()) {
        return QStringLiteral("");
    }
    QString f = fileNames_.front();
    fileNames_.pop_front();
    return f;
}

QString ScriptedDialogs::getOpenFileName(QWidget* parent, const QString& caption,
                                         const QString& directory, const QString& filter) {
    // Open and save dialogs draw on one queue, so their names are queued in the order of the
    // calls.
    return getSaveFileName(parent, caption, directory, filter);
}

bool ScriptedDialogs::printerSetup(QPrinter&, QWidget*) {
    ++printerSetupCount_;
    return printerSetupResult_;
}

}  // namespace testing_support

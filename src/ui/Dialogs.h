#pragma once

#include <QString>

class QDialog;
class QWidget;
class QPrinter;

namespace ui {

// Where every modal window of the program is run. The program runs the dialog's own event
// loop; tests install a scripted double that shows the dialog, lets the test drive it and
// returns its result.
class DialogService {
  public:
    virtual ~DialogService() = default;
    // Runs the dialog modally; returns QDialog::Accepted or QDialog::Rejected (or the code the
    // dialog finished with).
    virtual int exec(QDialog& dialog) = 0;
    // The platform's file and printer dialogs; an empty text or false means cancelled.
    virtual QString getSaveFileName(QWidget* parent, const QString& caption,
                                    const QString& directory, const QString& filter) = 0;
    virtual QString getOpenFileName(QWidget* parent, const QString& caption,
                                    const QString& directory, const QString& filter) = 0;
    virtual bool printerSetup(QPrinter& printer, QWidget* parent) = 0;
};

class Dialogs {
  public:
    static DialogService& current();
    // Installs a service (not owned); nullptr restores the real one.
    static void install(DialogService* service);
    // The installed service, or nullptr when the real one is in use.
    static DialogService* installed();
    // Shorthand for current().exec(dialog).
    static int exec(QDialog& dialog);
    // The window a new dialog or message stands on: the modal window in front, else the
    // active window (none at start-up).
    static QWidget* owner();
};

}  // namespace ui

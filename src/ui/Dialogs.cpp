#include "ui/Dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {

class RealDialogs : public DialogService {
  public:
    int exec(QDialog& dialog) override { return dialog.exec(); }

    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                            const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, caption, directory, filter);
    }

    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                            const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, directory, filter);
    }

    bool printerSetup(QPrinter& printer, QWidget* parent) override {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

RealDialogs& real() {
    static RealDialogs r;
    return r;
}

DialogService* installedService = nullptr;

}  // namespace

DialogService& Dialogs::current() {
    return installedService != nullptr ? *installedService : real();
}

void Dialogs::install(DialogService* service) {
    installedService = service;
}

DialogService* Dialogs::installed() {
    return installedService;
}

int Dialogs::exec(QDialog& dialog) {
    return current().exec(dialog);
}

}  // namespace ui

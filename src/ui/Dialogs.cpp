#include "ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QWindow>

namespace ui {

namespace {

class RealDialogs : public DialogService {
  public:
    int exec(QDialog& dialog) override {
        // A window made without a parent stands on the window the clerk works in; without it
        // the window system would keep it behind that window's modality, unpainted and deaf.
        if (dialog.parentWidget() == nullptr) {
            if (QWidget* owner = Dialogs::owner(); owner != nullptr && owner != &dialog) {
                dialog.winId();
                dialog.windowHandle()->setTransientParent(owner->window()->windowHandle());
            }
        }
        return dialog.exec();
    }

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

QWidget* Dialogs::owner() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

int Dialogs::exec(QDialog& dialog) {
    return current().exec(dialog);
}

}  // namespace ui

#include "ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {

class RealDialogs : public DialogService {
  public:
    int exec(QDialog& dialog) override {
        // A window made without a parent is opened as a child of the window the clerk works
        // in, for as long as it is open: opened over a modal window by itself, the window system
        // could leave it unpainted there.
        QWidget* owner = dialog.parentWidget() == nullptr ? Dialogs::owner() : nullptr;
        if (owner != nullptr) {
            owner = owner->window();
        }
        if (owner == nullptr || owner == &dialog || dialog.isAncestorOf(owner)) {
            return dialog.exec();
        }
        const Qt::WindowFlags flags = dialog.windowFlags();
        dialog.setParent(owner, flags);
        const QPointer<QDialog> open(&dialog);
        const int result = dialog.exec();
        if (open) {
            open->setParent(nullptr, flags);
        }
        return result;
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

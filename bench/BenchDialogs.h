// The dialog service of a bench that runs windows without anyone at the screen: the file and
// printer dialogs answer "cancelled"; each bench says what a modal window does (exec).
#pragma once

#include <QString>

#include "ui/Dialogs.h"

namespace bench_dialogs {

class NoFileDialogs : public ui::DialogService {
  public:
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    bool printerSetup(QPrinter&, QWidget*) override { return false; }
};

}  // namespace bench_dialogs

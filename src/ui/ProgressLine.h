#pragma once

#include <QObject>
#include <QString>

namespace ui {

// The program's progress line: a window that works a while says what it is doing ("Gathering
// Data...", "" when done) without knowing who shows it; the main window shows it in panel 1 of
// its status bar (every ui::MainSelection is connected to it while it lives).
class ProgressLine : public QObject {
    Q_OBJECT

  public:
    static ProgressLine& instance();
    // Says `text` to whoever shows the progress line.
    static void show(const QString& text);

  signals:
    void shown(const QString& text);
};

}  // namespace ui

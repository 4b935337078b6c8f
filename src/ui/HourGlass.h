#pragma once

#include <QApplication>

namespace ui {

// The hourglass pointer for as long as the object lives (the program waits for the server).
class HourGlass {
  public:
    HourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourGlass() { QApplication::restoreOverrideCursor(); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

}  // namespace ui

#pragma once

#include <QIcon>
#include <QStyle>

namespace ui {

// One of the style's standard icons, made once for the program and shared by every window that
// shows it. An icon made anew at each opening of a window would leave what the style derives from
// its pictures (their sizes, their greyed and highlighted forms) in the program's picture cache,
// which keys them by the pictures: at each opening a little more held until the program ends.
QIcon standardIcon(QStyle::StandardPixmap which);

}  // namespace ui

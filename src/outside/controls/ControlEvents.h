#pragma once

#include <QtGlobal>

// The shift state and mouse buttons as the controls' events give them to the windows.
namespace outside::events {

// 1 Shift, 2 Ctrl, 4 Alt.
inline int shiftOf(Qt::KeyboardModifiers modifiers) {
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0) |
           ((modifiers & Qt::AltModifier) ? 4 : 0);
}

// 1 left, 2 right, 4 middle; several held buttons add up.
inline int buttonsOf(Qt::MouseButtons buttons) {
    return ((buttons & Qt::LeftButton) ? 1 : 0) | ((buttons & Qt::RightButton) ? 2 : 0) |
           ((buttons & Qt::MiddleButton) ? 4 : 0);
}

}  // namespace outside::events

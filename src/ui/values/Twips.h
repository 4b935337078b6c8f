#pragma once

#include <QRect>
#include <QSize>

namespace ui {

// Layouts, column widths and positions are given in twips. Every screen maps 15 twips to one
// pixel here (a 96-dpi screen), so layouts and tests do not depend on the display.
inline constexpr int TwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
constexpr int twipsToPixels(int twips) {
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

// Pixels to twips, exact.
constexpr int pixelsToTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

// A control's Left, Top, Width and Height in twips, as a rectangle in pixels.
inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

inline QSize twipsSize(int width, int height) {
    return QSize(twipsToPixels(width), twipsToPixels(height));
}

}  // namespace ui

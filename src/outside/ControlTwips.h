#pragma once

#include <QtGlobal>

namespace outside::twips {

// The controls take and give sizes and positions in twips, as the windows that lay them out
// do: 15 twips to a pixel.
constexpr int kPerPixel = 15;

inline int toPixels(int twips) {
    return qRound(static_cast<double>(twips) / kPerPixel);
}
inline int fromPixels(int pixels) {
    return pixels * kPerPixel;
}
inline double fromPixels(double pixels) {
    return pixels * kPerPixel;
}

}  // namespace outside::twips

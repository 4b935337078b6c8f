#pragma once

#include <QScrollArea>
#include <QSize>

class QVBoxLayout;
class QWidget;

namespace ui {

// The client area a window takes at most by default: what a 1366 x 768 screen leaves below a
// window's title bar, so that a tall window still shows its commands on the office's smallest
// screens.
inline constexpr QSize SmallScreenArea{1366, 740};

// A scroll area that asks for the whole size of the controls it holds: a window laid out with
// one opens as large as its controls need, up to the screen, and scrolls below that.
class ScrolledBody : public QScrollArea {
  public:
    explicit ScrolledBody(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

// A window laid out as a scrolled body ("scrBody") above a row of commands that always stays
// in view: `body` takes the window's controls, `footer` its command buttons and the boxes that
// must not scroll away.
struct ScrolledLayout {
    QVBoxLayout* body;
    QVBoxLayout* footer;
};
ScrolledLayout scrolledLayout(QWidget& window);

// Gives a window its default size: what its layout asks for, no larger than SmallScreenArea
// nor the working area of the screen it opens on (less its title bar).
void fitToScreen(QWidget& window);
// Gives a window the size it asks for, no larger than SmallScreenArea nor the working area of
// the screen it opens on (less its title bar).
void fitToScreen(QWidget& window, QSize wanted);

// Gives a window the working area of its screen (less its title bar) as its restored size and
// place: asked to open maximised, it covers the screen even where the window manager leaves
// the request unanswered.
void fillScreen(QWidget& window);

}  // namespace ui

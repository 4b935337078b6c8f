#include "outside/controls/FlatButton.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>

#include "outside/controls/ControlEvents.h"
#include "ui/values/Twips.h"

namespace outside {

namespace {

// The palette role of each system colour, by its number (&H800000nn).
struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

SystemColor systemColor(int index) {
    constexpr auto active = QPalette::Active;
    switch (index) {
        case 0:   // scroll bars
        case 22:  // 3D light
            return {active, QPalette::Midlight};
        case 1:   // desktop
        case 21:  // 3D dark shadow
            return {active, QPalette::Shadow};
        case 2:   // active title bar
        case 13:  // highlight
            return {active, QPalette::Highlight};
        case 3:  // inactive title bar
            return {QPalette::Inactive, QPalette::Highlight};
        case 4:  // menu bar
            return {active, QPalette::Window};
        case 5:  // window background
            return {active, QPalette::Base};
        case 6:  // window frame
        case 7:  // menu text
            return {active, QPalette::WindowText};
        case 8:  // window text
            return {active, QPalette::Text};
        case 9:   // title bar text
        case 14:  // highlight text
            return {active, QPalette::HighlightedText};
        case 12:  // application workspace
        case 16:  // button shadow
            return {active, QPalette::Dark};
        case 17:  // grey text
            return {QPalette::Disabled, QPalette::Text};
        case 18:  // button text
            return {active, QPalette::ButtonText};
        case 19:  // inactive title bar text
            return {QPalette::Inactive, QPalette::PlaceholderText};
        case 20:  // 3D highlight
            return {active, QPalette::Light};
        case 23:  // tool tip text
            return {active, QPalette::ToolTipText};
        case 24:  // tool tip background
            return {active, QPalette::ToolTipBase};
        default:  // 10, 11 borders, 15 button face, unknown numbers
            return {active, QPalette::Button};
    }
}

}  // namespace

FlatButton::FlatButton(QWidget* parent) : FlatButton(QString(), parent) {}

FlatButton::FlatButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setFlat(true);
    setAutoFillBackground(true);
    setMouseTracking(true);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
    applyColors();
}

QColor FlatButton::colorOf(quint32 color, const QPalette& palette) {
    if (color & 0x80000000u) {
        const SystemColor system = systemColor(static_cast<int>(color & 0xFFu));
        return palette.color(system.group, system.role);
    }
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

void FlatButton::setBackColor(quint32 color) {
    backColor_ = color;
    applyColors();
}

void FlatButton::setForeColor(quint32 color) {
    foreColor_ = color;
    applyColors();
}

void FlatButton::applyColors() {
    const QPalette desktop = QGuiApplication::palette();
    QPalette own = palette();
    const QColor back = colorOf(backColor_, desktop);
    const QColor fore = colorOf(foreColor_, desktop);
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Window}) {
        own.setColor(role, back);
    }
    // A disabled button keeps the desktop's grey text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        own.setColor(group, QPalette::ButtonText, fore);
    }
    setPalette(own);
    update();
}

void FlatButton::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(events::buttonsOf(event->buttons()), events::shiftOf(event->modifiers()),
                   ui::TwipsPerPixel * event->position().x(),
                   ui::TwipsPerPixel * event->position().y());
    QPushButton::mouseMoveEvent(event);
}

}  // namespace outside

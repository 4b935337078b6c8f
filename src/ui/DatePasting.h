#pragma once

#include <QAbstractSpinBox>
#include <QPointer>
#include <QString>
#include <functional>

class QContextMenuEvent;
class QEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

// What the program's date boxes (ui::DateBox, ui::DateTimeBox) share around a pasted date:
// where the text pasted comes from and where a refusal is shown.

// The text a mouse pastes into a box's line edit by `event`: a middle-button release pastes the
// text selected elsewhere, a drop its text. False for any other event.
bool mousePastedText(const QEvent& event, QString* text);

// The box's menu: its line edit's, its Paste handing the clipboard's text to `paste`, with the
// spin box's steps (`steps` enabled), opened where `event` asks.
void execDateBoxMenu(QAbstractSpinBox& box, QLineEdit& edit, const QContextMenuEvent& event,
                     QAbstractSpinBox::StepEnabled steps,
                     const std::function<void(const QString&)>& paste);

// The note that shows a box's refusal just below it, in its window (named after the box,
// "<name>Refusal"), made in `note` when there is none; not shown while the box is hidden.
void showDateRefusal(QWidget& box, QPointer<QLabel>& note, const QString& refusal);

}  // namespace ui

#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace masters {

// A guarded action: while the hospital asks for user verification, shows the supervisor prompt
// with the remark naming the action; true when the action may go on (blnUserValidated).
bool supervisorAllows(const QString& remarks);

// A button with its caption and object name, not taking Enter.
QPushButton* masterButton(QWidget* parent, const QString& caption, const QString& name);

}  // namespace masters

/*
 * Builds named text boxes, buttons, option pairs and captioned frames, and sets, clears or reports
 * on them for the case-rate windows. Controls are made first with the window as parent, then moved
 * into a frame that lays them out.
 */
#include "masters/CaseRateWidgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/RaisedError.h"
#include "data/widgets/SaveFailure.h"
#include "ui/Messages.h"

namespace masters::caserate {

QLineEdit* textBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

// The caller's array must have room for two pointers; index 0 gets the first caption, index 1 the
// second.
void optionPair(QWidget* parent, QRadioButton** pair, const char* name, const char* first,
                const char* second) {
    pair[0] = option(parent, QStringLiteral("%1(0)").arg(QLatin1String(name)),
                     QString::fromLatin1(first));
    pair[1] = option(parent, QStringLiteral("%1(1)").arg(QLatin1String(name)),
                     QString::fromLatin1(second));
}

QGroupBox* framed(QWidget* parent, const QString& caption, QWidget* control) {
    auto* frame = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 2, 6, 4);
    control->setParent(frame);
    layout->addWidget(control);
    return frame;
}

// Radio buttons exclude each other within one parent. Giving each pair its own frame keeps a
// choice in one pair from clearing another.
QGroupBox* framedPair(QWidget* parent, const QString& caption, QRadioButton* first,
                      QRadioButton* second) {
    auto* frame = new QGroupBox(caption, parent);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(6, 2, 6, 4);
    first->setParent(frame);
    second->setParent(frame);
    layout->addWidget(first);
    layout->addWidget(second);
    return frame;
}

// An exclusive radio button that is checked cannot simply be unchecked, so exclusivity is lifted
// for the change and then restored.
void clearPair(QRadioButton* first, QRadioButton* second) {
    for (QRadioButton* o : {first, second}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Checking one option unchecks the other through their exclusivity, so they must share a parent.
void choosePair(QRadioButton* first, QRadioButton* second, bool first_) {
    (first_ ? first : second)->setChecked(true);
}

void showError(const std::exception& e) {
    ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
}

}  // namespace masters::caserate

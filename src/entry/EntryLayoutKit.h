/*
 * Builds the widgets, option groups and form rows that the claim entry windows are laid out from.
 * The builders run their new widget through named, so that a window can later reach it with
 * findChild. Widgets are made without a parent; adding them to a layout installed on a widget
 * hands over their ownership, so a caller must place whatever it gets back.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <array>

#include "ui/DateBox.h"
#include "ui/TimeBox.h"
#include "ui/values/Formats.h"

// Small builders of the claim entry windows' layouts: named controls, option frames and rows.
namespace entry::layoutkit {

// With "lblMember" and 4 this gives "lblMember(4)", the form of name the save code passes to
// findChild.
inline QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// Hands back the same pointer in its own type, so a builder can create, name and return a control
// in one expression.
template <class W>
inline W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

inline QLineEdit* edit(const QString& name) {
    return named(new QLineEdit, name);
}

// A hidden, editable companion box of a package list.
inline QComboBox* hiddenCombo(const QString& name) {
    auto* box = named(new QComboBox, name);
    box->setEditable(true);
    // An explicit hide lasts: showing the parent window later does not bring the box up.
    box->hide();
    return box;
}

inline QRadioButton* option(const QString& name, const QString& caption) {
    return named(new QRadioButton(caption), name);
}

inline QCheckBox* check(const QString& name, const QString& caption) {
    return named(new QCheckBox(caption), name);
}

inline QDateEdit* datePicker(const QString& name) {
    auto* picker = named(new ui::DateBox, name);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    // Starts the picker on the value the claim input uses for a missing discharge date.
    picker->setDate(ui::NullDate);
    picker->setCalendarPopup(true);
    return picker;
}

inline QTimeEdit* timePicker(const QString& name) {
    auto* picker = named(new ui::TimeBox, name);
    // AP makes it a twelve-hour clock: 14:05:00 shows as 02:05:00 PM.
    picker->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return picker;
}

inline QGroupBox* frame(const QString& name, const QString& caption) {
    return named(new QGroupBox(caption), name);
}

// A frame holding its options side by side.
template <std::size_t N>
inline QGroupBox* optionFrame(const QString& name, const QString& caption,
                              std::array<QRadioButton*, N>& options, const char* optionName,
                              const QStringList& captions) {
    auto* box = frame(name, caption);
    auto* row = new QHBoxLayout(box);
    // Captions go by position, so the list must hold at least N of them. Adding each button to the
    // row makes the frame its parent, and radio buttons exclude one another within one parent.
    for (std::size_t i = 0; i < N; ++i) {
        options[i] =
            option(indexed(optionName, static_cast<int>(i)), captions.at(static_cast<int>(i)));
        row->addWidget(options[i]);
    }
    return box;
}

inline void addRow(QFormLayout* form, const QString& caption, QWidget* field,
                   QLabel** label = nullptr) {
    auto* l = new QLabel(caption);
    // An ampersand in the caption becomes a shortcut that moves the focus to the field.
    l->setBuddy(field);
    form->addRow(l, field);
    if (label)
        *label = l;
}

// A row whose label the window recolours: the label carries its own name.
inline QLabel* namedRow(QFormLayout* form, const QString& caption, QWidget* field,
                        const QString& name) {
    QLabel* label = nullptr;
    addRow(form, caption, field, &label);
    label->setObjectName(name);
    return label;
}

// Options side by side without a frame of their own.
template <std::size_t N>
inline QWidget* optionRow(std::array<QRadioButton*, N>& options, const char* optionName,
                          const QStringList& captions) {
    // The plain widget is there to be the buttons' own parent, which keeps their choice apart from
    // other options in the window.
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < N; ++i) {
        options[i] =
            option(indexed(optionName, static_cast<int>(i)), captions.at(static_cast<int>(i)));
        row->addWidget(options[i]);
    }
    return box;
}

// A box with its "..." look-up button beside it.
inline QWidget* withButton(QWidget* field, QPushButton*& button, const QString& buttonName) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // The caller's pointer is set here, so it can be connected only after this call.
    button = named(new QPushButton(QStringLiteral("...")), buttonName);
    button->setMaximumWidth(32);
    row->addWidget(field);
    row->addWidget(button);
    return box;
}

}  // namespace entry::layoutkit

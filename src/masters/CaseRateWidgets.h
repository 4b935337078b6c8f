#pragma once

#include <QString>
#include <exception>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Small builders and helpers shared by the case-rate master windows.
namespace masters::caserate {

QLineEdit* textBox(QWidget* parent, const QString& name);
QPushButton* button(QWidget* parent, const QString& name, const QString& caption);
QRadioButton* option(QWidget* parent, const QString& name, const QString& caption);
// The option pair `name`(0) and `name`(1) with their captions.
void optionPair(QWidget* parent, QRadioButton** pair, const char* name, const char* first,
                const char* second);
// A captioned frame holding one control.
QGroupBox* framed(QWidget* parent, const QString& caption, QWidget* control);
// A captioned frame holding an option pair side by side.
QGroupBox* framedPair(QWidget* parent, const QString& caption, QRadioButton* first,
                      QRadioButton* second);
// Leaves both options of a pair unchosen.
void clearPair(QRadioButton* first, QRadioButton* second);
// Chooses the first option when `first`, else the second.
void choosePair(QRadioButton* first, QRadioButton* second, bool first_);
// A failing read or statement: "ERROR : " and its description.
void showError(const std::exception& e);

}  // namespace masters::caserate

#pragma once

#include <QString>

namespace ui {

// Starts the calculator program of the workstation, left to itself: the program the setting
// Tools/Calculator names, else the first of gnome-calculator, kcalc, galculator and xcalc that
// is installed. With none, "No calculator program is installed.". Nothing typed by a user
// reaches the command.
void startCalculator();

// The program startCalculator() starts ("" when none is installed).
QString calculatorProgram();

}  // namespace ui

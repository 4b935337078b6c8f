#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace engine {

class EvalScope;

// What a formula text gives: its value and the variables it declares.
struct FormulaResult {
    QVariant value;
    QHash<QString, QVariant> variables;  // by upper-cased name
};

// Reads the text of a formula field. The texts the windows write are understood:
//   BooleanVar ShowTrackingNumber:= True as boolean
//   BooleanVar ShowTrackingNumber:=true
// and, in general, statements separated by ";" or line breaks, each one of
//   [Global|Shared] BooleanVar|NumberVar|StringVar|DateVar Name := value [as type]
//   Name := value
//   value
// where a value is true, false, a number, a quoted text, a parameter {?Name} or a variable
// declared before. The formula's value is the value of its last statement; an empty text has
// no value. `known` holds the variables of formulas read before (they may be assigned again).
// Throws ReportError naming the formula when a statement cannot be read.
FormulaResult evaluateFormula(const QString& formulaName, const QString& text,
                              const EvalScope& scope, const QHash<QString, QVariant>& known);

}  // namespace engine

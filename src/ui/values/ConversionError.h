/*
 * Carries a failure as a code, from which the exception's what() text and description() are both
 * derived by the same private function.
 */
#pragma once

#include <QString>
#include <stdexcept>

namespace ui {

// A failed conversion or arithmetic step, numbered and described ("Type mismatch",
// "Overflow", ...); windows show description().
class ConversionError : public std::runtime_error {
  public:
    enum Code {
        InvalidProcedureCall = 5,
        Overflow = 6,
        DivisionByZero = 11,
        TypeMismatch = 13,
        InvalidUseOfNull = 94,
    };

    // The base class is constructed before code_, which works because text is static and takes the
    // code as its parameter.
    explicit ConversionError(Code code)
        : std::runtime_error(text(code).toStdString()), code_(code) {}
    Code code() const { return code_; }
    QString description() const { return text(code_); }

  private:
    static QString text(Code code) {
        switch (code) {
            case Overflow:
                return QStringLiteral("Overflow");
            case DivisionByZero:
                return QStringLiteral("Division by zero");
            case InvalidProcedureCall:
                return QStringLiteral("Invalid procedure call or argument");
            case InvalidUseOfNull:
                return QStringLiteral("Invalid use of Null");
            // Leaves the switch for the final return, so a value outside the enumeration also
            // reads "Type mismatch".
            case TypeMismatch:
                break;
        }
        return QStringLiteral("Type mismatch");
    }
    Code code_;
};

}  // namespace ui

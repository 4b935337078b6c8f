#pragma once

#include <QDate>
#include <QString>
#include <stdexcept>

// The checks a store runs on the values of a record before it writes them, each giving the
// clerk's message naming the field ("" when the value may be stored). A window may run the same
// check earlier, for the same words.
namespace ui::checks {

// A box of one line takes no control character; a box of several lines takes tabs and line
// breaks, and no other control character.
enum class Lines { One, Several };

// Not empty once its blanks are trimmed.
QString requiredRefusal(const QString& label, const QString& text);
// No control character the box does not take, and no longer than maxLength characters (a
// longer text is refused, never cut).
QString textRefusal(const QString& label, const QString& text, int maxLength,
                    Lines lines = Lines::One);
// A real date between earliest and latest, both included.
QString dateRefusal(const QString& label, const QDate& date, const QDate& earliest,
                    const QDate& latest);
// A number of at least 0.00 with no more than two decimals (trailing zeros beyond them count
// for nothing: "100.0000" is 100.00).
QString amountRefusal(const QString& label, const QString& text);

// A value a store refused before writing anything; the text is the clerk's message.
class FieldRefused : public std::runtime_error {
  public:
    explicit FieldRefused(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

// Throws FieldRefused with the message unless it is empty.
void refuseIf(const QString& refusal);

}  // namespace ui::checks

/*
 * Holds a line edit to amounts with two helpers that share amountBoxText as the rule. The
 * validator refuses or cleans each edit, and a key filter acts before it, selecting a written zero
 * so that a key can replace it.
 */
#include "ui/AmountBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace ui {

// Signs and letters are refused, and so are digits other than 0 to 9. Blanks around the amount are
// checked past but stay in the answer.
std::optional<QString> amountBoxText(const QString& text, int decimals) {
    QString plain = text;
    plain.remove(QLatin1Char(','));
    const QString bare = plain.trimmed();
    int points = 0;
    int afterPoint = 0;
    for (const QChar c : bare) {
        if (c == QLatin1Char('.')) {
            ++points;
        } else if (c.unicode() >= '0' && c.unicode() <= '9') {
            afterPoint += points > 0 ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (points > 1 || afterPoint > decimals) {
        return std::nullopt;
    }
    return plain;
}

namespace {

// Keeps the box's text an amount, however it is changed by the clerk.
class AmountBoxValidator : public QValidator {
  public:
    AmountBoxValidator(int decimals, QObject* parent) : QValidator(parent), decimals_(decimals) {}

    State validate(QString& input, int& pos) const override {
        // There is no intermediate state: an unfinished "." or an empty box counts as acceptable,
        // so callers must handle both.
        const std::optional<QString> kept = amountBoxText(input, decimals_);
        if (!kept) {
            return Invalid;
        }
        // The separators dropped before the caret move it back.
        pos -= static_cast<int>(input.left(pos).count(QLatin1Char(',')));
        input = *kept;
        return Acceptable;
    }

  private:
    int decimals_;
};

// A zero the program wrote: blanks, zeros and one point, at least one zero after the point.
bool isWrittenZero(const QString& text) {
    // "0.00" and ".0" pass; "0" and "0." do not.
    const QString bare = text.trimmed();
    const qsizetype point = bare.indexOf(QLatin1Char('.'));
    if (point < 0 || point == bare.size() - 1) {
        return false;
    }
    for (const QChar c : bare) {
        if (c != QLatin1Char('0') && c != QLatin1Char('.')) {
            return false;
        }
    }
    return bare.count(QLatin1Char('.')) == 1;
}

// Sees each key press before the box does and never consumes it for its own purpose.
class AmountBoxKeys : public QObject {
  public:
    AmountBoxKeys(int decimals, QLineEdit* box) : QObject(box), decimals_(decimals) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        auto* box = static_cast<QLineEdit*>(watched);
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && !box->isReadOnly() && !box->hasSelectedText() &&
            isWrittenZero(box->text())) {
            // With the caret at the end of "0.00", "5" would give "0.005", which has three
            // decimals and is refused, so the zero is selected and the key leaves "5". At the
            // start, "50.00" is valid and the key is inserted normally.
            const QString after = QString(box->text()).insert(box->cursorPosition(), typed);
            if (!amountBoxText(after, decimals_) && amountBoxText(typed, decimals_)) {
                // The key takes the zero's place instead of being refused after it.
                box->selectAll();
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    int decimals_;
};

}  // namespace

void makeAmountBox(QLineEdit* box, int decimals) {
    box->setValidator(new AmountBoxValidator(decimals, box));
    // Both helpers are children of the box and are deleted with it.
    box->installEventFilter(new AmountBoxKeys(decimals, box));
}

}  // namespace ui

#include "data/widgets/AmountBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "data/widgets/PasteRule.h"
#include "ui/EditEnd.h"

namespace ui {

namespace {

// The object name of the rule a box keeps.
const char* const kFieldProperty = "amountBoxRule";

// A zero as the program writes it: blanks, zeros and at most one point, a zero after the point
// ("0.00", ".00", "0").
bool isWrittenZero(const QString& text) {
    const QString bare = text.trimmed();
    if (bare.isEmpty() || bare.endsWith(QLatin1Char('.')) || bare.count(QLatin1Char('.')) > 1) {
        return false;
    }
    for (const QChar c : bare) {
        if (c != QLatin1Char('0') && c != QLatin1Char('.')) {
            return false;
        }
    }
    return true;
}

class AmountBoxRule : public QObject {
  public:
    AmountBoxRule(const QString& field, const data::AmountRule& rule, QLineEdit* box)
        : QObject(box), field_(field), rule_(rule), box_(box) {
        // Who wrote the text: an edit of the clerk's is said (textEdited) before the change.
        connect(box, &QLineEdit::textEdited, this, [this] { editing_ = true; });
        connect(box, &QLineEdit::textChanged, this, [this] {
            said_.clear();
            clerkWrote_ = editing_;
            editing_ = false;
        });
        // One copied spreadsheet cell pasted (or dropped) into the box is its figure; any other
        // tab or line break stays, and the text is refused whole when the edit ends.
        setPasted(*box, Pasted::Figure);
    }

    const data::AmountRule& rule() const { return rule_; }
    void setRule(const QString& field, const data::AmountRule& rule) {
        field_ = field;
        rule_ = rule;
        said_.clear();
    }

    bool check() {
        // A text the program wrote (setText clears the mark of a clerk's edit) is shown as it is.
        if (checking_ || box_ == nullptr || !box_->isModified()) {
            return true;
        }
        const QString typed = box_->text();
        const QString refusal = amountBoxRefusal(field_, typed, rule_);
        if (refusal.isEmpty()) {
            const QString plain = data::plainAmountText(typed).trimmed();
            if (plain != typed) {
                box_->setText(plain);
                clerkWrote_ = true;  // still the clerk's text, shown plain
            }
            box_->setModified(false);
            return true;
        }
        checking_ = true;
        sayRefusalOnce(box_, refusal, said_);
        checking_ = false;
        return false;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // A refused text keeps the Enter from the window.
                return !check() || QObject::eventFilter(watched, event);
            }
            const QString typed = key->text();
            if (typed.size() == 1 && !box_->isReadOnly() && !box_->hasSelectedText() &&
                !clerkWrote_ && isWrittenZero(box_->text()) &&
                (typed.at(0).isDigit() || typed.at(0) == QLatin1Char('.'))) {
                // The key takes the zero's place instead of following it.
                box_->selectAll();
            }
        } else if (focusOutEndsEdit(event) && !box_->isReadOnly()) {
            check();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QString field_;
    data::AmountRule rule_;
    QPointer<QLineEdit> box_;
    bool checking_ = false;
    // The text whose refusal was said last; cleared when the text changes.
    QString said_;
    // Whether the clerk wrote the text (typed, pasted or dropped it), not the program: a zero
    // the clerk typed ("0.0", ".0" on the way to "0.05") is never a zero the program wrote.
    bool clerkWrote_ = false;
    bool editing_ = false;
};

AmountBoxRule* amountBoxRuleOf(const QLineEdit* box) {
    return dynamic_cast<AmountBoxRule*>(
        box->findChild<QObject*>(QString::fromLatin1(kFieldProperty), Qt::FindDirectChildrenOnly));
}

}  // namespace

QString amountBoxRefusal(const QString& field, const QString& text, const data::AmountRule& rule) {
    return data::amountRefusal(field, data::plainAmountText(text), rule);
}

void makeAmountBox(QLineEdit* box, const QString& field, const data::AmountRule& rule) {
    box->setValidator(nullptr);
    box->setMaxLength(32767);
    auto* keeper = new AmountBoxRule(field, rule, box);
    keeper->setObjectName(QString::fromLatin1(kFieldProperty));
    box->installEventFilter(keeper);
}

void setAmountBoxRule(QLineEdit* box, const QString& field, const data::AmountRule& rule) {
    if (AmountBoxRule* keeper = amountBoxRuleOf(box)) {
        keeper->setRule(field, rule);
    } else {
        makeAmountBox(box, field, rule);
    }
}

bool amountBoxesAccept(QWidget* window) {
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly() && !amountBoxAccepts(box)) {
            return false;
        }
    }
    return true;
}

bool amountBoxAccepts(QLineEdit* box) {
    auto* keeper = amountBoxRuleOf(box);
    return keeper == nullptr || keeper->check();
}

std::optional<ui::Money> amountBoxValue(const QLineEdit* box) {
    const AmountBoxRule* keeper = amountBoxRuleOf(box);
    return data::acceptedAmount(box->text(),
                                keeper != nullptr ? keeper->rule() : data::claimAmountRule());
}

}  // namespace ui

/*
 * Attaches two helpers to a line edit: a validator that rewrites added text and an event filter
 * that selects everything on focus. apply creates both as children of the box, so they are
 * destroyed with it. setText later finds the filter object among those children and goes through
 * its validator_ to let a program text pass unchanged.
 */
#include "ui/SearchBoxTyping.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

#include "ui/AddedText.h"

namespace ui {

// Changes what the user adds to the box before the box takes it; the text that was there
// already stays as it is.
class TypingValidator : public QValidator {
  public:
    TypingValidator(QString dropped, QLineEdit& box)
        : QValidator(&box), dropped_(std::move(dropped)), before_(box.text()) {
        // Keeps before_ equal to the box's current text, program texts included, so the next
        // validate call can tell what was added.
        connect(&box, &QLineEdit::textChanged, this, [this](const QString& t) { before_ = t; });
    }

    State validate(QString& input, int& pos) const override {
        if (programText_) {
            return Acceptable;
        }
        input = changeAdded(before_, input, pos,
                            [this](const QString& added, const QString&) { return typed(added); });
        return Acceptable;
    }

    void setProgramText(QLineEdit& box, const QString& text) {
        // QLineEdit runs its validator inside setText, so the flag has to be up for the whole
        // call; otherwise the program's text would be rewritten like typed text.
        programText_ = true;
        box.setText(text);
        programText_ = false;
    }

  private:
    QString typed(const QString& text) const {
        QString kept;
        for (const QChar c : text) {
            // Compared before the upper-casing, so case counts: with "-" dropped, "ab-1" becomes
            // "AB1", while a dropped "a" lets "A" through.
            if (!dropped_.contains(c)) {
                kept.append(c);
            }
        }
        return kept.toUpper();
    }

    QString dropped_;
    QString before_;
    bool programText_ = false;
};

SearchBoxTyping::SearchBoxTyping(QLineEdit& box, TypingValidator* validator)
    : QObject(&box), validator_(validator) {}

void SearchBoxTyping::apply(QLineEdit& box, const QString& dropped) {
    auto* validator = new TypingValidator(dropped, box);
    box.setValidator(validator);
    box.installEventFilter(new SearchBoxTyping(box, validator));
}

void SearchBoxTyping::setText(QLineEdit& box, const QString& text) {
    if (auto* typing = box.findChild<SearchBoxTyping*>(QString(), Qt::FindDirectChildrenOnly)) {
        typing->validator_->setProgramText(box, text);
    } else {
        box.setText(text);
    }
}

bool SearchBoxTyping::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // After the box has placed its cursor for the click or key that brought the focus.
        auto* box = static_cast<QLineEdit*>(watched);
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ui

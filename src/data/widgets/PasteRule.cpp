#include "data/widgets/PasteRule.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

#include "data/FieldChecks.h"
#include "ui/AddedText.h"

namespace ui {

namespace {

// The property that marks a box holding a figure.
const char* const kPasteRuleFigure = "pastedFigure";

// The rule as the box's validator, which the box asks before it takes an edit: what the edit
// added is changed by the rule. A text the program sets leaves the box unmodified and passes as
// it is; the box's own validator, if it had one, judges what is left.
class PasteRuleValidator : public QValidator {
  public:
    explicit PasteRuleValidator(QLineEdit& box)
        : QValidator(&box), box_(box), before_(box.text()), own_(box.validator()) {
        connect(&box, &QLineEdit::textChanged, this, [this] { before_ = box_.text(); });
        // The box takes a changed edit as a text of its own, which leaves it unmodified.
        connect(&box, &QLineEdit::textEdited, this, [this] {
            if (changed_) {
                changed_ = false;
                box_.setModified(true);
            }
        });
    }

    State validate(QString& input, int& pos) const override {
        if (box_.isModified() && input != before_) {
            const bool figure = box_.property(kPasteRuleFigure).toBool();
            const QString ruled = changeAdded(
                before_, input, pos, [figure](const QString& added, const QString& following) {
                    return figure ? data::pastedFigure(added)
                                  : data::pastedLine(
                                        added, following.isEmpty() ? QChar() : following.front());
                });
            if (ruled != input) {
                input = ruled;
                changed_ = true;
            }
        }
        const State state = own_ ? own_->validate(input, pos) : Acceptable;
        if (state == Invalid) {
            changed_ = false;
        }
        return state;
    }

    void fixup(QString& input) const override {
        if (own_) {
            own_->fixup(input);
        }
    }

  private:
    QLineEdit& box_;
    QString before_;
    QPointer<const QValidator> own_;
    mutable bool changed_ = false;
};

void pasteRuleAttach(QLineEdit& box) {
    if (dynamic_cast<const PasteRuleValidator*>(box.validator()) != nullptr ||
        qobject_cast<QAbstractSpinBox*>(box.parentWidget()) != nullptr) {
        return;
    }
    // A rule the window replaced goes; the new one keeps the window's validator.
    for (QObject* child : box.children()) {
        if (dynamic_cast<PasteRuleValidator*>(child) != nullptr) {
            child->deleteLater();
        }
    }
    box.setValidator(new PasteRuleValidator(box));
}

// Gives each box the rule as it is polished or takes the focus.
class PasteRuleHook : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish || event->type() == QEvent::FocusIn) {
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                pasteRuleAttach(*box);
            }
        }
        return false;
    }
};

void installPasteRuleHook() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new PasteRuleHook(application));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installPasteRuleHook)

void setPasted(QLineEdit& box, Pasted kind) {
    box.setProperty(kPasteRuleFigure, kind == Pasted::Figure);
    pasteRuleAttach(box);
}

bool takesPasteRule(const QLineEdit& box) {
    return dynamic_cast<const PasteRuleValidator*>(box.validator()) != nullptr;
}

}  // namespace ui

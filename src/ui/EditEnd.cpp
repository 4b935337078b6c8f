#include "ui/EditEnd.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <utility>

#include "ui/CancelButton.h"
#include "ui/Messages.h"

namespace ui {

namespace {

// The object name of the commit a cell editor keeps.
const char* const kCommitName = "cellEditCommit";

// Whether the box went out of sight with a widget holding it (a tab page the clerk left), not by
// its own hide() nor with its window.
bool hiddenWithItsPage(const QWidget& box) {
    return !box.isHidden() && !box.isVisible() && box.window()->isVisible();
}

class CellEditCommit : public QObject {
  public:
    CellEditCommit(QLineEdit& editor, std::function<bool()> commit)
        : QObject(&editor), editor_(editor), commit_(std::move(commit)) {
        setObjectName(QString::fromLatin1(kCommitName));
        editor.installEventFilter(this);
    }

    bool commit() const { return commit_(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !commit_()) {
                return true;  // a refused text stays, the focus in the editor
            }
        } else if (event->type() == QEvent::FocusOut && hiddenWithItsPage(editor_)) {
            // The clerk went to another tab page (wherever the focus went with it): taken once
            // the page has changed, so that a refusal brings the editor's page back.
            const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                QMetaObject::invokeMethod(this, &CellEditCommit::commitLeftPage,
                                          Qt::QueuedConnection);
            }
        } else if (focusOutEndsEdit(event)) {
            commit_();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void commitLeftPage() {
        if (editor_.isHidden() || !editor_.window()->isVisible()) {
            return;  // closed since, by its owner or with its window
        }
        if (!commit_() && !editor_.hasFocus()) {
            showItsPages(editor_);
            editor_.setFocus(Qt::OtherFocusReason);
        }
    }

    QLineEdit& editor_;
    std::function<bool()> commit_;
};

const CellEditCommit* commitOf(const QLineEdit& box) {
    return dynamic_cast<const CellEditCommit*>(
        box.findChild<QObject*>(QString::fromLatin1(kCommitName), Qt::FindDirectChildrenOnly));
}

}  // namespace

void showItsPages(QWidget& widget) {
    for (QWidget* w = &widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (stack == nullptr || stack->indexOf(w) < 0) {
            continue;
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
            tabs != nullptr && tabs->indexOf(w) >= 0) {
            tabs->setCurrentWidget(w);
        } else {
            stack->setCurrentWidget(w);
        }
    }
}

bool focusOutEndsEdit(const QEvent* event) {
    if (event->type() != QEvent::FocusOut) {
        return false;
    }
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           !isCancelButton(QApplication::focusWidget());
}

void sayRefusalOnce(QLineEdit* box, const QString& refusal, QString& said, int style) {
    const QString typed = box->text();
    if (said == typed && box->hasFocus()) {
        return;  // just said, the focus back in the box: once is enough
    }
    said = typed;
    const QPointer<QLineEdit> kept(box);
    showItsPages(*box);
    MsgBox(refusal, style);
    if (kept != nullptr) {
        kept->setFocus(Qt::OtherFocusReason);
        kept->selectAll();
    }
}

void commitsWhenEditEnds(QLineEdit& editor, std::function<bool()> commit) {
    new CellEditCommit(editor, std::move(commit));
}

bool takesEditEndRule(const QLineEdit& box) {
    return commitOf(box) != nullptr;
}

bool cellEditsCommitted(QWidget* window) {
    for (QLineEdit* editor : window->findChildren<QLineEdit*>()) {
        const CellEditCommit* kept = commitOf(*editor);
        // Open, also when its tab page is not shown.
        if (kept != nullptr && !editor->isHidden() && !kept->commit()) {
            return false;
        }
    }
    return true;
}

}  // namespace ui

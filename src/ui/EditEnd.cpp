#include "ui/EditEnd.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <utility>

#include "ui/CancelButton.h"
#include "ui/Messages.h"

namespace ui {

namespace {

// The object name of the commit a cell editor keeps.
const char* const kCommitName = "cellEditCommit";

class CellEditCommit : public QObject {
  public:
    CellEditCommit(QLineEdit& editor, std::function<bool()> commit)
        : QObject(&editor), commit_(std::move(commit)) {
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
        } else if (focusOutEndsEdit(event)) {
            commit_();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool()> commit_;
};

}  // namespace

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
    MsgBox(refusal, style);
    if (kept != nullptr) {
        kept->setFocus(Qt::OtherFocusReason);
        kept->selectAll();
    }
}

void commitsWhenEditEnds(QLineEdit& editor, std::function<bool()> commit) {
    new CellEditCommit(editor, std::move(commit));
}

bool cellEditsCommitted(QWidget* window) {
    for (QLineEdit* editor : window->findChildren<QLineEdit*>()) {
        const auto* kept = dynamic_cast<const CellEditCommit*>(editor->findChild<QObject*>(
            QString::fromLatin1(kCommitName), Qt::FindDirectChildrenOnly));
        if (kept != nullptr && editor->isVisible() && !kept->commit()) {
            return false;
        }
    }
    return true;
}

}  // namespace ui

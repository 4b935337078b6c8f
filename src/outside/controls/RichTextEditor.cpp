/*
 * Gives its document out as HTML and takes in HTML or plain text, whichever Qt guesses from the
 * look of the value.
 */
#include "outside/controls/RichTextEditor.h"

#include <QTextDocument>

namespace outside {

RichTextEditor::RichTextEditor(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
}

QString RichTextEditor::Text() const {
    return toHtml();
}

void RichTextEditor::setText(const QString& text) {
    if (Qt::mightBeRichText(text)) {
        setHtml(text);
    } else {
        setPlainText(text);
    }
}

}  // namespace outside

#pragma once

#include <QString>
#include <QTextEdit>

namespace outside {

// The letter editor: one text property holding the whole document as rich text.
class RichTextEditor : public QTextEdit {
    Q_OBJECT

  public:
    explicit RichTextEditor(QWidget* parent = nullptr);

    // The document as rich text (HTML), as formats and letters store it.
    QString Text() const;
    // Takes rich text, or plain text when the value does not look like rich text (a letter
    // typed elsewhere, an empty format).
    void setText(const QString& text);
};

}  // namespace outside

// The letter editor's one text property: what a format or letter stores comes back unchanged.

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>

#include "outside/controls/RichTextEditor.h"

namespace {

TEST(RichTextEditor, PlainTextIsTakenAsItIsAndComesBackAsRichText) {
    const QString letter =
        "Dear Sir,\n\nThe claim was paid 1,000.00 < 5,000.00 & we ask for the rest.\n  Thank you.";
    // The letter holds "<", "&", an empty line and leading spaces, which HTML would misread or
    // collapse if the text were not escaped on its way in and out.
    outside::RichTextEditor editor;
    editor.setText(letter);
    EXPECT_EQ(editor.toPlainText(), letter);
    const QString stored = editor.Text();
    EXPECT_TRUE(Qt::mightBeRichText(stored));

    outside::RichTextEditor reopened;
    reopened.setText(stored);
    EXPECT_EQ(reopened.toPlainText(), letter);
}

TEST(RichTextEditor, FormattingSurvivesStoringAndLoading) {
    outside::RichTextEditor editor;
    editor.setText("<p>Underpaid by <b>2,500.00</b> pesos.</p>");
    ASSERT_EQ(editor.toPlainText(), "Underpaid by 2,500.00 pesos.");

    outside::RichTextEditor reopened;
    reopened.setText(editor.Text());
    EXPECT_EQ(reopened.toPlainText(), "Underpaid by 2,500.00 pesos.");
    QTextCursor cursor(reopened.document());
    // "Underpaid by " is 13 characters long, so position 15 lies within "2,500.00" and position 5
    // within "Underpaid". The cursor reports the format of the character before it.
    cursor.setPosition(15);  // inside the amount
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    cursor.setPosition(5);
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
}

}  // namespace

/*
 * Gives modal claim dialogs their shared opening sequence and the small helpers they are built
 * from. An opener sets the properties, then showModal runs the dialog's own load and enters the
 * modal loop only if that load succeeded. The free functions work on controls handed to them and
 * keep no state.
 */
#include "entry/ClaimDialog.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "data/RaisedError.h"
#include "ui/FlexGrid.h"
#include "ui/MainSelection.h"
#include "ui/Messages.h"

namespace entry {

ClaimDialog::ClaimDialog(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setModal(true);
}

int ClaimDialog::showModal() {
    try {
        Form_Load();
    } catch (const std::exception& e) {
        // The opener would only show the error: it is shown here and the window stays shut.
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
        // A failed load gives the same result as a cancelled dialog, so the opener can't tell the
        // two apart by this value.
        return QDialog::Rejected;
    }
    return ui::Dialogs::exec(*this);
}

QPlainTextEdit* ClaimDialog::framedText(QBoxLayout& layout, const QString& caption,
                                        const QString& name, bool readOnly) {
    auto* frame = new QGroupBox(caption, this);
    auto* box = new QPlainTextEdit(frame);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(box);
    layout.addWidget(frame, 1);
    return box;
}

QPushButton* ClaimDialog::button(const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // In a QDialog an auto-default button can be pressed by Enter in a text box; this prevents it.
    b->setAutoDefault(false);
    return b;
}

void typedUpper(QLineEdit& box, bool apostropheToBlank) {
    QObject::connect(&box, &QLineEdit::textEdited, &box, [&box, apostropheToBlank](QString text) {
        QString typed = text.toUpper();
        if (apostropheToBlank) {
            typed.replace(QLatin1Char('\''), QLatin1Char(' '));
        }
        // setText moves the cursor to the end, so its place is put back for typing in mid-text. It
        // emits no textEdited, so the handler doesn't call itself. With apostropheToBlank, "o'b"
        // becomes "O B".
        if (typed != text) {
            const int cursor = box.cursorPosition();
            box.setText(typed);
            box.setCursorPosition(cursor);
        }
    });
}

void blankCells(ui::FlexGrid& grid) {
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) {
            grid.setTextMatrix(r, c, QString());
        }
    }
}

QString mainListCell(QWidget& host, int tab, int column) {
    ui::MainSelection* selection = ui::MainSelection::of(host);
    if (selection == nullptr || selection->selectedTab() != tab) {
        return {};
    }
    using List = ui::MainSelection::ListOf;
    return selection->cellAt(tab, tab == 2 ? List::Confinements : List::Tab, column,
                             ui::MainSelection::Trim::AsShown);
}

}  // namespace entry

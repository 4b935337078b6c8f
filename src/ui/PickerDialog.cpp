/*
 * Supplies the common workings of modal pickers: helpers build the search box, list and buttons
 * and wire them to virtual hooks that the derived window fills in. The choose button calls
 * choose() directly, while the list first asks listChooses(). Cancelling clears the choice before
 * the dialog closes.
 */
#include "ui/PickerDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/SearchBoxTyping.h"

namespace ui {

namespace {

constexpr int kAsciiEnter = 13;

}  // namespace

PickerDialog::PickerDialog(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setModal(true);
}

// Form_Unload() runs after a choice as well as after a cancel, and before the caller reads
// choice(), so an override must leave the choice intact.
void PickerDialog::showModal() {
    Form_Load();
    Dialogs::exec(*this);
    Form_Unload();
}

void PickerDialog::reject() {
    clearChoice();
    QDialog::reject();
}

// Without a button row there is no choose button, and the list then chooses nothing by default.
bool PickerDialog::listChooses() const {
    return chooseButton_ != nullptr && chooseButton_->isEnabled();
}

bool PickerDialog::searchBoxKeyDown(int) {
    return false;
}

QLineEdit* PickerDialog::makeSearchBox(QWidget* parent, const QString& name,
                                       const QString& dropped) {
    searchBox_ = new QLineEdit(parent);
    searchBox_->setObjectName(name);
    SearchBoxTyping::apply(*searchBox_, dropped);
    // The filter lets searchBoxKeyDown() see a key before the line edit does; eventFilter()
    // recognises the box by the pointer kept above.
    searchBox_->installEventFilter(this);
    return searchBox_;
}

FlexGrid* PickerDialog::makeList(const QString& frameCaption, const QString& name) {
    auto* frame = new QGroupBox(frameCaption, this);
    frame->setObjectName(QStringLiteral("fraList"));
    auto* grid = new FlexGrid(frame);
    grid->setObjectName(name);
    grid->setSelectionMode(FlexGrid::flexSelectionByRow);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(grid);
    connect(grid, &FlexGrid::DblClick, this, &PickerDialog::listDoubleClick);
    connect(grid, &FlexGrid::KeyPress, this, &PickerDialog::listKeyPress);
    return grid;
}

QHBoxLayout* PickerDialog::makeButtonRow(QPushButton* chooseButton, QPushButton* cancelButton) {
    chooseButton_ = chooseButton;
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in the search box
    // would click one of them.
    for (QPushButton* button : {chooseButton, cancelButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(chooseButton, &QPushButton::clicked, this, [this] { choose(); });
    connect(cancelButton, &QPushButton::clicked, this, &PickerDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(chooseButton);
    row->addWidget(cancelButton);
    return row;
}

void PickerDialog::listKeyPress(int keyAscii) {
    // Enter arrives from the grid as character code 13 and obeys the same condition as a
    // double-click.
    if (keyAscii == kAsciiEnter && listChooses()) {
        choose();
    }
}

void PickerDialog::listDoubleClick() {
    if (listChooses()) {
        choose();
    }
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchBox_ && event->type() == QEvent::KeyPress &&
        searchBoxKeyDown(static_cast<QKeyEvent*>(event)->key())) {
        // Returning true ends the key press here, so the search box never receives it; unhandled
        // keys and other events go on as usual.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ui

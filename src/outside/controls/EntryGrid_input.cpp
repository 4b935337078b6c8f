// Editing, keys, mouse and focus of the entry grid: the order in which its events are raised.

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <limits>

#include "data/FieldChecks.h"
#include "data/widgets/PasteRule.h"
#include "outside/controls/ControlEvents.h"
#include "outside/controls/EntryGrid.h"
#include "ui/CancelButton.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace outside {

namespace {

// The key codes the windows compare with (13 Enter, 27 Esc, 112 F1, ...).
int keyCodeOf(const QKeyEvent* event) {
    const int key = event->key();
    if (event->modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            return 96 + (key - Qt::Key_0);
        }
        switch (key) {
            case Qt::Key_Asterisk:
                return 106;
            case Qt::Key_Plus:
                return 107;
            case Qt::Key_Minus:
                return 109;
            case Qt::Key_Period:
                return 110;
            case Qt::Key_Slash:
                return 111;
            default:
                break;
        }
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return key;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return 112 + (key - Qt::Key_F1);
    }
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_CapsLock:
            return 20;
        case Qt::Key_ParenRight:
            return 48;
        case Qt::Key_Exclam:
            return 49;
        case Qt::Key_At:
            return 50;
        case Qt::Key_NumberSign:
            return 51;
        case Qt::Key_Dollar:
            return 52;
        case Qt::Key_Percent:
            return 53;
        case Qt::Key_AsciiCircum:
            return 54;
        case Qt::Key_Ampersand:
            return 55;
        case Qt::Key_Asterisk:
            return 56;
        case Qt::Key_ParenLeft:
            return 57;
        case Qt::Key_Semicolon:
        case Qt::Key_Colon:
            return 186;
        case Qt::Key_Equal:
        case Qt::Key_Plus:
            return 187;
        case Qt::Key_Comma:
        case Qt::Key_Less:
            return 188;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return 189;
        case Qt::Key_Period:
        case Qt::Key_Greater:
            return 190;
        case Qt::Key_Slash:
        case Qt::Key_Question:
            return 191;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde:
            return 192;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft:
            return 219;
        case Qt::Key_Backslash:
        case Qt::Key_Bar:
            return 220;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight:
            return 221;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl:
            return 222;
        default:
            return 0;
    }
}

void reportFailure(const QString& text) {
    ui::MsgBox(text.isEmpty() ? QStringLiteral("An unexpected error occurred.") : text,
               ui::vbCritical);
}

}  // namespace

// Raises one event. A handler's failure is shown to the user; false then (or when a handler
// destroyed the grid) tells the caller to stop the sequence.
template <typename Emit>
bool EntryGrid::raise(Emit&& emitter) {
    QPointer<EntryGrid> self(this);
    try {
        emitter();
    } catch (const std::exception& error) {
        reportFailure(QString::fromStdString(error.what()));
        return false;
    } catch (...) {
        reportFailure(QString());
        return false;
    }
    return !self.isNull();
}

// ---------------------------------------------------------------- dispatch

bool EntryGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ || watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (watched == editor_ && !editing_) {
                return false;
            }
            return keyPressed(key);
        }
        return false;
    }
    if (watched == view_->viewport()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                mousePressed(static_cast<QMouseEvent*>(event));
                return true;
            case QEvent::MouseButtonDblClick:
                mouseDoubleClicked(static_cast<QMouseEvent*>(event));
                return true;
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
                return true;
            default:
                return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true when the key was used here; false lets the cell editor have it.
bool EntryGrid::keyPressed(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int shift = events::shiftOf(modifiers);
    const int code = keyCodeOf(event);
    if (code != 0) {
        int keyCode = code;
        if (!raise([&] { emit KeyDown(keyCode, shift); }) || keyCode == 0) {
            return true;
        }
    }
    if (!validCell(row_, col_)) {
        event->ignore();
        return true;
    }
    const bool control = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int firstRow = fixedRows_;
    const int firstCol = fixedCols_;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            enterPressed();
            return true;
        case Qt::Key_Escape:
            if (!editing_) {
                event->ignore();  // the window's own Esc handling
                return true;
            }
            escapePressed();
            return true;
        case Qt::Key_Backspace:
            if (editing_) {
                int keyAscii = 8;
                if (!raise([&] { emit KeyPress(keyAscii); }) || keyAscii == 0) {
                    return true;
                }
                return !editing_;
            }
            backspacePressed();
            return true;
        case Qt::Key_F2:
            if (!editing_ && CellEditable(row_, col_)) {
                beginEdit(cells_[row_][col_], false);
            }
            return true;
        case Qt::Key_F4:
            if (colLookup_[col_] == 1 && row_ >= firstRow && col_ >= firstCol) {
                requestLookup();
            }
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (!tabMove(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier))) {
                if (!editing_ || leaveEdit()) {
                    focusNextPrevChild(key == Qt::Key_Tab);
                }
            }
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            const int page =
                std::max(1, view_->viewport()->height() /
                                std::max(1, view_->verticalHeader()->defaultSectionSize()));
            const int steps = (key == Qt::Key_Up || key == Qt::Key_Down) ? 1 : page;
            const int direction = (key == Qt::Key_Up || key == Qt::Key_PageUp) ? -1 : 1;
            int row = std::max(row_, firstRow);
            int col = std::max(col_, firstCol);
            for (int i = 0; i < steps; ++i) {
                if (!stepCell(row, col, direction, 0, false)) {
                    break;
                }
            }
            userMove(row, col);
            return true;
        }
        case Qt::Key_Left:
        case Qt::Key_Right: {
            if (editing_ && !typingEdit_) {
                return false;
            }
            int row = std::max(row_, firstRow);
            int col = std::max(col_, firstCol);
            stepCell(row, col, 0, key == Qt::Key_Left ? -1 : 1, false);
            userMove(row, col);
            return true;
        }
        case Qt::Key_Home:
        case Qt::Key_End: {
            if (editing_) {
                return false;
            }
            const bool home = key == Qt::Key_Home;
            int row = (modifiers & Qt::ControlModifier) ? (home ? firstRow : rows_ - 1) : row_;
            int col = home ? firstCol : cols_ - 1;
            while (row >= firstRow && row < rows_ && !visibleRow(row)) {
                row += home ? 1 : -1;
            }
            while (col >= firstCol && col < cols_ && !visibleCol(col)) {
                col += home ? 1 : -1;
            }
            if (validCell(row, col) && row >= firstRow && col >= firstCol) {
                userMove(row, col);
            }
            return true;
        }
        case Qt::Key_Delete:
            return !editing_;
        default:
            break;
    }
    if (editing_ && event->matches(QKeySequence::Paste)) {
        insertPasted(QApplication::clipboard()->text());
        return true;
    }
    const QString text = event->text();
    if (!control && !text.isEmpty() && text.at(0).isPrint()) {
        for (const QChar typed : text) {
            characterTyped(typed);
        }
        return true;
    }
    if (editing_) {
        return false;  // selection, undo and the like in the editor
    }
    event->ignore();
    return true;
}

// ---------------------------------------------------------------- key sequences

// Store the typed text, KeyPress(13), CellChanged when the text changed, then, unless a
// handler moved the current cell or swallowed the key, on to the next cell the user may type
// into (RowChanged).
void EntryGrid::enterPressed() {
    bool refused = false;
    const bool changed = commitEdit(&refused);
    if (refused) {
        return;
    }
    moveDroppedByCode_ = false;
    int keyAscii = 13;
    if (!raise([&] { emit KeyPress(keyAscii); })) {
        return;
    }
    if (changed && !raise([&] { emit CellChanged(); })) {
        return;
    }
    if (keyAscii == 0 || moveDroppedByCode_) {
        return;
    }
    int row = row_;
    int col = col_;
    if (nextEditableCell(row, col)) {
        row_ = row;
        col_ = col;
        syncCurrent(true);
        raise([&] { emit RowChanged(); });
    }
}

void EntryGrid::escapePressed() {
    int keyAscii = 27;
    if (!raise([&] { emit KeyPress(keyAscii); }) || keyAscii == 0) {
        return;
    }
    endEdit();
}

void EntryGrid::backspacePressed() {
    int keyAscii = 8;
    if (!raise([&] { emit KeyPress(keyAscii); }) || keyAscii == 0) {
        return;
    }
    if (!editing_ && CellEditable(row_, col_)) {
        beginEdit(QString(), true);
    }
}

// KeyPress, then the column's rules: a character they refuse is dropped. Outside an edit the
// character starts one.
void EntryGrid::characterTyped(QChar typed) {
    int keyAscii = typed.unicode();
    if (!raise([&] { emit KeyPress(keyAscii); }) || keyAscii <= 0 || keyAscii > 0xFFFF) {
        return;
    }
    const QChar character(static_cast<char16_t>(keyAscii));
    if (!character.isPrint()) {
        return;
    }
    if (editing_) {
        insertTyped(QString(character));
    } else if (CellEditable(row_, col_) && admits(col_, QString(), 0, 0, QString(character))) {
        beginEdit(QString(character), true);
    }
}

void EntryGrid::insertTyped(const QString& text) {
    for (const QChar character : text) {
        const int position =
            editor_->hasSelectedText() ? editor_->selectionStart() : editor_->cursorPosition();
        const int selected = static_cast<int>(editor_->selectedText().size());
        if (admits(editCol_, editor_->text(), position, selected, QString(character))) {
            editor_->insert(QString(character));
        }
    }
}

// A paste into the cell being edited, by the program's one rule of pastes (ui::setPasted, the
// editor marked for its column as the edit begins). One copied spreadsheet cell arrives with the
// line break that closes it: a figure is taken without it (data::pastedFigure). An amount takes
// the whole text as it stands then, every other tab, line break and character kept: what is no
// amount is refused whole when the edit ends, never joined into another figure. A count takes
// the whole text (its blanks around left out), or none of it when it holds anything but digits
// or passes the column's longest text, the refusal said in a box. A text or a code takes what
// typing its characters would, each tab, line or page break a blank (data::pastedLine): no two
// words joined.
void EntryGrid::insertPasted(const QString& text) {
    if (colKind_[editCol_] == Amount) {
        editor_->insert(data::pastedFigure(text));
        return;
    }
    const int position =
        editor_->hasSelectedText() ? editor_->selectionStart() : editor_->cursorPosition();
    const int selected = static_cast<int>(editor_->selectedText().size());
    if (colKind_[editCol_] != Count) {
        const QString held = editor_->text();
        const int next = position + selected;
        insertTyped(data::pastedLine(text, next < held.size() ? held.at(next) : QChar()));
        return;
    }
    const QString figure = data::pastedFigure(text);
    const QString digits = figure.trimmed();
    if (!data::hasControlCharacter(figure) &&
        admits(editCol_, editor_->text(), position, selected, digits)) {
        editor_->insert(digits);
        return;
    }
    const QString field = cellField(editRow_, editCol_);
    QString refusal = data::countRefusal(field, figure, std::numeric_limits<int>::max());
    if (refusal.isEmpty()) {
        refusal = data::tooLongMessage(field, colMaxLength_[editCol_]);
    }
    ui::MsgBox(refusal, ui::vbOKOnly + ui::vbExclamation);
}

// Whether a column takes the characters typed at position (replacing a selection): its kind
// (3 count: digits; otherwise any printable character) and its longest text. An amount takes
// every key: what is no amount is refused whole when the edit ends, never dropped key by key.
bool EntryGrid::admits(int col, const QString& current, int position, int selectionLength,
                       const QString& inserted) const {
    QString rest = current;
    rest.remove(position, selectionLength);
    const int limit = colKind_[col] == Amount ? 0 : colMaxLength_[col];
    if (limit > 0 && rest.size() + inserted.size() > limit &&
        rest.size() + inserted.size() > current.size()) {
        return false;
    }
    for (const QChar character : inserted) {
        if (!character.isPrint() || (colKind_[col] == Count && !character.isDigit())) {
            return false;
        }
    }
    return true;
}

// A look-up asked for (F4 or the cell's button): an edit in progress is stored, CodeEntered,
// then CellChanged when the stored text differs.
void EntryGrid::requestLookup() {
    bool refused = false;
    const bool changed = commitEdit(&refused);
    if (refused || !raise([&] { emit CodeEntered(); })) {
        return;
    }
    if (changed) {
        raise([&] { emit CellChanged(); });
    }
}

// The user moves the current cell: an edit ends (EditEnded, CellChanged), then the move and
// RowChanged. Returns true when the current cell is then the one asked for.
bool EntryGrid::userMove(int row, int col) {
    if (row == row_ && col == col_) {
        return true;
    }
    if (editing_) {
        moveDroppedByCode_ = false;
        if (!leaveEdit() || moveDroppedByCode_ || !validCell(row, col)) {
            return false;
        }
    }
    row_ = row;
    col_ = col;
    syncCurrent(true);
    return raise([&] { emit RowChanged(); }) && row_ == row && col_ == col;
}

bool EntryGrid::tabMove(bool forward) {
    int row = std::max(row_, fixedRows_);
    int col = std::max(col_, fixedCols_);
    if (!stepCell(row, col, 0, forward ? 1 : -1, true)) {
        return false;
    }
    userMove(row, col);
    return true;
}

// Store, EditEnded, CellChanged when the text changed. False when a handler failed or the
// column's check refused the text typed.
bool EntryGrid::leaveEdit(bool keepRefused) {
    bool refused = false;
    const bool changed = commitEdit(&refused, keepRefused);
    if (refused || !raise([&] { emit EditEnded(0); })) {
        return false;
    }
    return !changed || raise([&] { emit CellChanged(); });
}

// ---------------------------------------------------------------- the cell editor

void EntryGrid::beginEdit(const QString& text, bool typing) {
    editing_ = true;
    typingEdit_ = typing;
    editRow_ = row_;
    editCol_ = col_;
    view_->scrollTo(viewIndex(row_, col_));
    ui::setPasted(*editor_, colKind_[col_] == Amount || colKind_[col_] == Count ? ui::Pasted::Figure
                                                                                : ui::Pasted::Text);
    editor_->setText(text);
    editor_->setAlignment(alignmentOf(col_) | Qt::AlignVCenter);
    editor_->setFont(font());
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->end(false);
    if (!typing && colKind_[col_] == Amount) {
        // F2 or a double click on an amount selects it: digits typed then replace it; Home, End
        // and the arrows edit it in place.
        editor_->selectAll();
    }
}

// Stores an edit in progress; true when that changed the cell's text. A text the column's
// check (an amount column: its amount rule) refuses is not stored: the edit ends (with
// `keepRefused` the text stays in the editor, the focus back in it), the refusal is shown and
// `refused` is set.
bool EntryGrid::commitEdit(bool* refused, bool keepRefused) {
    if (!editing_) {
        return false;
    }
    const QString before = cells_[editRow_][editCol_];
    const CellCheck& check = colCheck_[editCol_];
    const bool amount = colKind_[editCol_] == Amount;
    const QString typed = amount ? data::plainAmountText(editor_->text()) : editor_->text();
    if ((check || amount) && typed != before) {
        QString refusal;
        if (!raise([&] {
                refusal =
                    check ? check(editRow_, typed) : amountCellRefusal(editRow_, editCol_, typed);
            })) {
            refusal = QStringLiteral(" ");  // the failure is shown already
        }
        if (!refusal.isEmpty()) {
            if (keepRefused) {
                refusalSaid_ = editor_->text();
            } else {
                endEdit();
            }
            if (!refusal.trimmed().isEmpty()) {
                ui::MsgBox(refusal, ui::vbOKOnly + ui::vbExclamation);
            }
            if (keepRefused && editing_) {
                editor_->setFocus(Qt::OtherFocusReason);
                editor_->selectAll();
            }
            if (refused != nullptr) {
                *refused = true;
            }
            return false;
        }
    }
    return storeEdit(typed) != before;
}

QString EntryGrid::cellField(int row, int col) const {
    QString caption = formatString_.section(QLatin1Char('|'), col, col).trimmed();
    if (caption.startsWith(u'<') || caption.startsWith(u'>') || caption.startsWith(u'^')) {
        caption = caption.mid(1).trimmed();
    }
    const QString label = fixedCols_ > 0 ? cells_[row][0].trimmed() : QString();
    if (caption.isEmpty()) {
        caption = QStringLiteral("The figure");
    }
    return caption + QStringLiteral(" (") +
           (label.isEmpty() ? QStringLiteral("row %1").arg(row) : label) + QLatin1Char(')');
}

QString EntryGrid::amountCellRefusal(int row, int col, const QString& text) const {
    return data::amountRefusal(cellField(row, col), text, colAmountRule_[col]);
}

bool EntryGrid::EditAccepted() {
    if (!editing_) {
        return true;
    }
    if (!refusalSaid_.isEmpty() && editor_->text() == refusalSaid_ && editor_->hasFocus()) {
        return false;  // just said, the focus back in the editor: once is enough
    }
    moveDroppedByCode_ = false;
    return leaveEdit(true);
}

QString EntryGrid::storeEdit() {
    return storeEdit(editor_->text());
}

QString EntryGrid::storeEdit(const QString& text) {
    cells_[editRow_][editCol_] = text;
    notifyCell(editRow_, editCol_);
    endEdit();
    return text;
}

void EntryGrid::endEdit() {
    if (!editing_) {
        return;
    }
    editing_ = false;
    if (editor_->hasFocus()) {
        view_->setFocus(Qt::OtherFocusReason);
    }
    editor_->hide();
    editor_->clear();
}

void EntryGrid::placeEditor() {
    if (!editing_) {
        return;
    }
    QRect area = cellRect(editRow_, editCol_);
    if (drawsLookupButton(editRow_, editCol_)) {
        area.setRight(lookupButtonRect(editRow_, editCol_).left() - 1);
    }
    editor_->setGeometry(area.adjusted(1, 1, -1, -1));
}

// ---------------------------------------------------------------- moves

bool EntryGrid::stepCell(int& row, int& col, int dRow, int dCol, bool wrap) const {
    int r = row;
    int c = col;
    while (true) {
        r += dRow;
        c += dCol;
        if (c >= cols_ || c < fixedCols_) {
            if (!wrap) {
                return false;
            }
            r += dCol > 0 ? 1 : -1;
            c = dCol > 0 ? fixedCols_ : cols_ - 1;
        }
        if (r < fixedRows_ || r >= rows_ || c < fixedCols_ || c >= cols_) {
            return false;
        }
        if (visibleRow(r) && visibleCol(c)) {
            row = r;
            col = c;
            return true;
        }
    }
}

bool EntryGrid::nextEditableCell(int& row, int& col) const {
    int r = row;
    int c = col;
    while (stepCell(r, c, 0, 1, true)) {
        if (CellEditable(r, c)) {
            row = r;
            col = c;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- mouse

void EntryGrid::mousePressed(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    const QModelIndex index = view_->indexAt(position);
    if (!index.isValid()) {
        return;
    }
    const int row = index.row() + headerRows();
    const int col = index.column() + headerCols();
    if (row < fixedRows_ || col < fixedCols_) {
        return;
    }
    const bool onButton = event->button() == Qt::LeftButton && drawsLookupButton(row, col) &&
                          lookupButtonRect(row, col).contains(position);
    if (!userMove(row, col)) {
        return;
    }
    int button = events::buttonsOf(event->button());
    const QPointF at = view_->viewport()->mapTo(this, event->position());
    if (!raise([&] {
            emit MouseButton(button, events::shiftOf(event->modifiers()),
                             ui::TwipsPerPixel * at.x(), ui::TwipsPerPixel * at.y());
        })) {
        return;
    }
    if (onButton && row_ == row && col_ == col) {
        requestLookup();
    }
}

void EntryGrid::mouseDoubleClicked(QMouseEvent* event) {
    const QModelIndex index = view_->indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton) {
        return;
    }
    const int row = index.row() + headerRows();
    const int col = index.column() + headerCols();
    if (row == row_ && col == col_ && !editing_ && CellEditable(row, col) &&
        !lookupButtonRect(row, col).contains(event->position().toPoint())) {
        beginEdit(cells_[row][col], false);
    }
}

// ---------------------------------------------------------------- focus

bool EntryGrid::hasFocusInside(const QWidget* widget) const {
    return widget == this || isAncestorOf(widget);
}

// The focus left the grid for another control of the same window: an edit ends (EditEnded,
// CellChanged), then Validate, which may keep the focus, then LostFocus. A pick list or menu
// opened over the window does not count. A text refused stays in the editor, the focus back in
// it; a Close or Cancel button ends the edit storing nothing, and the window closes.
void EntryGrid::focusMoved(QWidget* old, QWidget* now) {
    if (!old || !now || !hasFocusInside(old) || hasFocusInside(now) || now->window() != window()) {
        return;
    }
    if (editing_ && ui::isCancelButton(now)) {
        endEdit();
        return;
    }
    if (editing_ && !leaveEdit(true)) {
        return;
    }
    bool cancel = false;
    if (!raise([&] { emit Validate(cancel); })) {
        return;
    }
    if (cancel) {
        view_->setFocus(Qt::OtherFocusReason);
        return;
    }
    raise([&] { emit LostFocus(); });
}

bool gridEditsAccepted(QWidget* window) {
    for (EntryGrid* grid : window->findChildren<EntryGrid*>()) {
        if (!grid->EditAccepted()) {
            return false;
        }
    }
    return true;
}

}  // namespace outside

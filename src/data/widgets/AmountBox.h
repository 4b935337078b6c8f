#pragma once

#include <QString>
#include <optional>

#include "data/FieldChecks.h"

class QLineEdit;

namespace ui {

// Why the text typed into an amount box is not kept, in the clerk's words naming the box ("" when
// it is): the one amount rule of every amount cell and box (data::plainAmountText read by
// data::amountRefusal): no amount, more than two decimals, below 0 where the rule refuses it,
// or beyond its limit. An empty box is no amount typed, kept.
QString amountBoxRefusal(const QString& field, const QString& text,
                         const data::AmountRule& rule = data::claimAmountRule());

// Makes the box an amount box of that name and rule. Every key is taken (no key dropped, no
// length cut); when the edit ends (Enter, or the focus leaving for another control of the
// window) a text that is no amount is refused in a message naming the box, the focus goes back
// to it and the text stays as typed; an amount is shown and kept in its plain form (blanks
// and thousands separators out: "1,234.5" is "1234.5"); a text the program wrote and the clerk
// did not edit is left as it is. A box showing a zero the program wrote
// ("0.00", ".00", "0") takes the first digit or point typed in its place; a zero the clerk typed
// ("0.0" on the way to "0.05") is kept, whether or not its edit has ended. What the clerk pastes
// is taken as a figure (ui::setPasted). Texts the program puts in with setText are shown as they
// are.
void makeAmountBox(QLineEdit* box, const QString& field,
                   const data::AmountRule& rule = data::claimAmountRule());

// Gives an amount box (made one if it is not) another name and rule: the editor laid over the
// cells of a grid whose columns hold different amounts takes the cell's as it moves to it.
void setAmountBoxRule(QLineEdit* box, const QString& field, const data::AmountRule& rule);

// The box's text checked now, as its edit's end checks it: true when it is kept (shown in its
// plain form), false when refused (said, the focus back in the box). A save reads its boxes
// through this first, so that a text not yet checked is never stored as another amount.
bool amountBoxAccepts(QLineEdit* box);
// The same for every amount box of the window that is shown and editable, in the order they
// were made; false at the first refused (said, the focus in it).
bool amountBoxesAccept(QWidget* window);
// The amount the box holds as its own rule takes it (a box not made an amount box: the claim
// amounts' rule), as the box's text stands now; nothing while the text is one the box refuses
// (data::acceptedAmount). A total, share or balance computed while the clerk types reads its
// boxes through this and shows nothing while one of them holds no amount.
std::optional<ui::Money> amountBoxValue(const QLineEdit* box);

}  // namespace ui

/*
 * Holds the helpers the transmittal windows share: laying out and searching a claims grid,
 * handling keys in the admission-number box, saving in a transaction and asking before closing.
 * The grid functions agree that row 0 is the header, column 0 the row number and column 1 the
 * admission number. A window should run activateLayouts before clearClaimsGrid, whose column
 * widths come from the grid's current width.
 */
#include "transmittal/TransmittalGrid.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>

#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/widgets/SaveFailure.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace transmittal {

void clearClaimsGrid(ui::FlexGrid& g, const QString& format, int cols) {
    g.Clear();
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    applyFormat(g, format, cols);
    // At 15 twips to the pixel, a grid 600 pixels wide gives 9000 twips: 900 for column 0, 1800
    // for column 1 and 6300 each for columns 2 and 3. Columns 0 to 2 thus fill the width.
    g.setColWidth(0, qRound(ui::pixelsToTwips(g.width()) / 10.0));
    g.setColWidth(1, 2 * g.ColWidth(0));
    g.setColWidth(2, 7 * g.ColWidth(0));
    g.setColWidth(3, g.ColWidth(2));
    // A width of 0 hides a column but its cells still hold text, so code can keep values there.
    for (int c = 4; c < cols; ++c) {
        g.setColWidth(c, 0);
    }
    numberRows(g);
}

void activateLayouts(QWidget& window) {
    window.ensurePolished();
    if (window.layout() != nullptr) {
        window.layout()->activate();
    }
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->layout() != nullptr) {
            child->layout()->activate();
        }
    }
}

// Setting the format cuts the grid to the columns it names, so the texts beyond are copied first.
// With a format of 4 names, a grid of 6 columns and cols 6, columns 4 and 5 are saved, dropped and
// written back; with cols 5 only column 4 returns.
void applyFormat(ui::FlexGrid& g, const QString& format, int cols) {
    const int named = static_cast<int>(format.split(QLatin1Char('|')).size());
    QList<QStringList> kept;
    for (int c = named; c < g.Cols(); ++c) {
        QStringList texts;
        for (int r = 1; r < g.Rows(); ++r) {
            texts << g.TextMatrix(r, c);
        }
        kept << texts;
    }
    g.setFormatString(format);
    g.setCols(cols);
    for (int i = 0; i < kept.size() && named + i < cols; ++i) {
        for (int r = 1; r < g.Rows(); ++r) {
            g.setTextMatrix(r, named + i, kept[i].value(r - 1));
        }
    }
}

// An empty number matches the first row whose admission number is blank, so callers should rule it
// out first.
int searchFromList(const ui::FlexGrid& g, const QString& admNum) {
    const QString n = admNum.trimmed();
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 1).trimmed() == n) {
            return r;
        }
    }
    return 0;
}

bool thereAreEntries(const ui::FlexGrid& g) {
    for (int r = 1; r < g.Rows(); ++r) {
        if (!g.TextMatrix(r, 1).isEmpty()) {
            return true;
        }
    }
    return false;
}

void numberRows(ui::FlexGrid& g, const QString& prefix) {
    for (int r = 1; r < g.Rows(); ++r) {
        g.setTextMatrix(r, 0, prefix + QString::number(r));
    }
}

bool admissionBoxKey(QLineEdit* box, QEvent* event, bool& enter) {
    enter = false;
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        enter = true;
        return true;
    }
    const QString text = key->text();
    // Digits and control characters equal their own upper case and go on to the box as usual.
    // insert replaces selected text, as typing would.
    if (!text.isEmpty() && text.toUpper() != text) {
        box->insert(text.toUpper());
        return true;
    }
    return false;
}

QString describe(const std::exception& e) {
    if (const auto* db = dynamic_cast<const data::DbError*>(&e)) {
        return db->description();
    }
    return QString::fromUtf8(e.what());
}

// Work reports failure only by throwing: that skips the commit, and tx is undone as it goes out of
// scope. The connection is fetched inside the try, so its failure is shown the same way.
bool saveInTransaction(const std::function<void(data::Db&)>& work) {
    try {
        data::Db& db = data::connection();
        data::Transaction tx(db);
        work(db);
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        ui::showSaveFailure(e, QStringLiteral("Unable to save. Please check "));
        return false;
    }
}

bool closingConfirmed() {
    return ui::MsgBox(QStringLiteral("Are sure to close Transmittal Report windows?"),
                      ui::vbYesNo + ui::vbQuestion, QStringLiteral("MESSAGE")) != ui::vbNo;
}

void closeAfterQuestion(QDialog& window, QCloseEvent* event, bool ask) {
    if (ask && !closingConfirmed()) {
        event->ignore();
        return;
    }
    event->accept();
    window.done(QDialog::Rejected);
}

bool admissionBoxEvent(QLineEdit* box, QObject* watched, QEvent* event,
                       const std::function<void()>& add) {
    bool enter = false;
    // Events of other widgets are left to them. A handled Enter is consumed, so it does not also
    // press the dialog's default button.
    if (watched != box || !admissionBoxKey(box, event, enter)) {
        return false;
    }
    if (enter) {
        add();
    }
    return true;
}

}  // namespace transmittal

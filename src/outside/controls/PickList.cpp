/*
 * Builds and runs a modal search list over any loader, and supplies a loader that turns a
 * PickQuery into SQL. Text from the search box goes through the loader into items_, whose first
 * rows fill the table; the chosen row is then copied from items_ by its table index, so the two
 * must stay in step. Typing is held back by a single-shot timer when searches are slow, and keys
 * that act on the list run a waiting search first. The loader picks one of three reads: a digit
 * range on the codes, a merged name search through indexes, or a general LIKE search.
 */
#include "outside/controls/PickList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "data/Db.h"
#include "data/Session.h"
#include "outside/Lookup.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/values/Formats.h"

namespace outside {

PickList::PickList(const QString& objectName, const QString& caption, const QStringList& headings,
                   Loader loader, QWidget* parent)
    : QDialog(parent), loader_(std::move(loader)), columnCount_(int(headings.size())) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);

    auto* lblSearch = new QLabel(tr("&Search:"), this);
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    lblSearch->setBuddy(txtSearch_);

    lstItems_ = new QTableWidget(0, columnCount_, this);
    lstItems_->setObjectName(QStringLiteral("lstItems"));
    lstItems_->setHorizontalHeaderLabels(headings);
    lstItems_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstItems_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstItems_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstItems_->verticalHeader()->hide();
    lstItems_->horizontalHeader()->setStretchLastSection(true);

    // Both widgets send their keys through eventFilter first, which handles Enter and Down and
    // notes typing before the text changes.
    txtSearch_->installEventFilter(this);
    lstItems_->installEventFilter(this);

    lblCount_ = new QLabel(this);
    lblCount_->setObjectName(QStringLiteral("lblCount"));

    cmdOK_ = new QPushButton(tr("&OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(tr("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // Enter is handled by the search box and the list themselves (see eventFilter).
    cmdOK_->setAutoDefault(false);
    cmdCancel_->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(lblSearch);
    top->addWidget(txtSearch_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCount_, 1);
    bottom->addWidget(cmdOK_);
    bottom->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lstItems_, 1);
    layout->addLayout(bottom);
    resize(640, 420);

    tmrSearch_ = new QTimer(this);
    tmrSearch_->setObjectName(QStringLiteral("tmrSearch"));
    tmrSearch_->setSingleShot(true);
    tmrSearch_->setInterval(kTypingPause);
    connect(tmrSearch_, &QTimer::timeout, this, &PickList::searchNow);

    connect(txtSearch_, &QLineEdit::textChanged, this, &PickList::txtSearch_Change);
    connect(lstItems_, &QTableWidget::cellDoubleClicked, this, &PickList::cmdOK_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &PickList::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &PickList::cmdCancel_Click);
}

namespace {

// Times count from the first call, so just the differences between two readings mean something.
qint64 pickListNow() {
    if (PickList::clock) {
        return PickList::clock();
    }
    static QElapsedTimer steady;
    if (!steady.isValid()) {
        steady.start();
    }
    return steady.elapsed();
}

// The rows of a pick list as shown: each value right-trimmed, a date as mm/dd/yyyy.
data::RecordSet pickListShown(const data::RecordSet& found) {
    // Values turn into text here, so the row a caller gets back holds trimmed text and formatted
    // dates. The merged name search sorts before this step, on the values as read.
    data::RecordSet rows(found.columns());
    for (const QVariantList& row : found.rows()) {
        QVariantList shown;
        shown.reserve(row.size());
        for (const QVariant& value : row) {
            shown.append(value.metaType().id() == QMetaType::QDate
                             ? ui::Format(value.toDate(), ui::ClaimDateFormat)
                             : rtrimmed(data::variantText(value)));
        }
        rows.addRow(shown);
    }
    return rows;
}

data::RecordSet pickListRead(const QString& sql, const QVariantList& values) {
    data::RecordSet found = data::connection().open(sql, values);
    // Counts rows as the statement returned them, before a merged search drops duplicates or cuts
    // to the limit.
    PickList::rowsRead += found.recordCount();
    return found;
}

// The rows of one name key whose text starts with the typed text, at most `limit`, in the
// key's index order.
data::RecordSet pickListNameKeyRows(const PickQuery& query, const PickQuery::NameKey& name,
                                    const QString& text, int limit) {
    // The first comma alone splits the text. Values are appended in the order their placeholders
    // enter the statement, which every branch below must keep.
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    QString sql = query.select + QStringLiteral(" WHERE ");
    QVariantList values;
    if (comma >= 0 && !name.second.isEmpty()) {
        // "Santos, An": the key as typed before the comma, the second column from the first
        // word after it.
        const QString word = text.mid(comma + 1).trimmed().section(QLatin1Char(' '), 0, 0);
        sql += name.key + QStringLiteral(" = ?");
        values.append(text.left(comma).trimmed().toUpper());
        // With nothing typed after the comma ("Santos,"), equality on the key is the whole index
        // condition.
        if (!word.isEmpty()) {
            const IndexedPrefix next = upperPrefix(name.second, word);
            sql += QStringLiteral(" AND ") + next.condition;
            values.append(next.params);
        }
    } else {
        // Without a comma the whole text is the prefix. When the key has no second column, the
        // part before the comma is.
        const IndexedPrefix start =
            upperPrefix(name.key, text.left(comma < 0 ? text.size() : comma));
        sql += start.condition;
        values.append(start.params);
    }
    // The index conditions cover just parts of the text: for "Santos, An M" they use "Santos" and
    // "An". This test holds the row to the whole typed text.
    sql += QStringLiteral(" AND %1 LIKE ? ESCAPE '\\'").arg(name.shown);
    values.append(likeStartsWith(text));
    if (!query.condition.isEmpty()) {
        sql += QStringLiteral(" AND ") + query.condition;
        values.append(query.values);
    }
    // The index's order; a key equal to the typed one is left out of it (SQLite would sort
    // the rows again for it).
    sql += QStringLiteral(" ORDER BY ") +
           (comma >= 0 && !name.second.isEmpty() ? name.rest
                                                 : name.key + QStringLiteral(", ") + name.rest) +
           QStringLiteral(" LIMIT ?");
    values.append(limit);
    return pickListRead(sql, values);
}

// The rows of every name key merged in the list's order, each row once, at most `limit`.
data::RecordSet pickListNameRows(const PickQuery& query, const QString& text, int limit) {
    QStringList columns;
    QList<QVariantList> rows;
    for (const PickQuery::NameKey& name : query.nameKeys) {
        const data::RecordSet found = pickListNameKeyRows(query, name, text, limit);
        columns = found.columns();
        rows.append(found.rows());
    }
    const auto before = [&query](const QVariantList& a, const QVariantList& b) {
        // The first column that differs decides. Values that cannot be ordered against each other
        // count as equal here and pass to the next column.
        for (const int column : query.sortColumns) {
            const QPartialOrdering order = QVariant::compare(a.value(column), b.value(column));
            if (order == QPartialOrdering::Less) {
                return true;
            }
            if (order == QPartialOrdering::Greater) {
                return false;
            }
        }
        return false;
    };
    // unique() drops adjacent equals only, so sortColumns must bring the copies of a row found by
    // two keys together. A unique column at the end, such as the member number, does that.
    std::stable_sort(rows.begin(), rows.end(), before);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Each key may bring up to `limit` rows, so two keys with a limit of 1001 can leave 2002
    // before this cut.
    if (rows.size() > limit) {
        rows.resize(limit);
    }
    return data::RecordSet(columns, rows);
}

}  // namespace

PickList::Loader PickList::fromQuery(PickQuery query) {
    // The loader owns its copy of the query, so it can outlive the caller's.
    return [query = std::move(query)](const QString& text, int limit) {
        QStringList search;
        QVariantList values;
        const QString codeText =
            query.codeIgnoresDashes ? QString(text).remove(QLatin1Char('-')) : text;
        // Dashes are already gone where the query ignores them, so "12-34" counts as the digits
        // "1234". A lone "-" leaves nothing and is not a digit search.
        const bool digits = query.digitsSearchCodesOnly && !codeText.isEmpty() &&
                            std::all_of(codeText.begin(), codeText.end(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
        // Name keys replace the nameColumns search for typed text; an empty text falls through to
        // the plain statement below.
        if (!digits && !text.isEmpty() && !query.nameKeys.isEmpty()) {
            return pickListShown(pickListNameRows(query, text, limit));
        }
        if (digits) {
            // The codes from the typed digits up to the next number of as many digits:
            // "129" reads "129..." through "130" (exclusive), an index range.
            QString next = codeText;
            // Trailing nines are dropped and the digit before them is raised: "128" gives "129",
            // and "129" gives "13", which as text sorts after every code starting with "129". "99"
            // has no digit to raise, so next stays empty and the range has no upper end.
            int at = int(next.size()) - 1;
            while (at >= 0 && next[at] == u'9') {
                --at;
            }
            next = at < 0 ? QString() : next.left(at) + QChar(next[at].unicode() + 1);
            for (const QString& column : query.codeColumns) {
                search.append(
                    next.isEmpty()
                        ? QStringLiteral("(%1 >= ? AND %1 LIKE ?)").arg(column)
                        : QStringLiteral("(%1 >= ? AND %1 < ? AND %1 LIKE ?)").arg(column));
                // One value per placeholder, in the order >=, <, LIKE. The text is all digits
                // here, so it holds no LIKE wildcards to escape.
                values.append(codeText);
                if (!next.isEmpty()) {
                    values.append(next);
                }
                values.append(codeText + QLatin1Char('%'));
            }
        } else if (!text.isEmpty() || query.nameKeys.isEmpty()) {
            for (const QString& column : query.codeColumns) {
                search.append(upperLike(column));
                values.append(likeStartsWith(codeText));
            }
            for (const QString& expression : query.nameColumns) {
                search.append(upperLike(expression));
                values.append(likeContains(text));
            }
        }
        QString sql = query.select;
        QStringList where;
        // The brackets keep the condition applied to every OR branch. With name keys and an empty
        // text there is no search part, and the list shows the first rows in orderBy.
        if (!search.isEmpty()) {
            where << QStringLiteral("(") + search.join(QStringLiteral(" OR ")) +
                         QStringLiteral(")");
        }
        if (!query.condition.isEmpty()) {
            where << query.condition;
            // The condition stands after the search part, so its values must follow the search
            // values.
            values.append(query.values);
        }
        if (!where.isEmpty()) {
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        }
        // Digits list the codes in their own order: the read walks the code's index from the
        // typed digits and stops at the limit.
        sql += QStringLiteral(" ORDER BY ") +
               (digits && query.codeColumns.size() == 1
                    ? query.codeColumns.first() + QStringLiteral(", ") + query.orderBy
                    : query.orderBy) +
               QStringLiteral(" LIMIT ?");
        values.append(limit);
        return pickListShown(pickListRead(sql, values));
    };
}

QVariantList PickList::choose(const QString& objectName, const QString& caption,
                              const QStringList& headings, Loader loader,
                              const QString& startText) {
    PickList list(objectName, caption, headings, std::move(loader), QApplication::activeWindow());
    // The first search runs before the window is shown, so its error reaches the caller without a
    // dialog having opened.
    list.search(startText);
    if (ui::Dialogs::exec(list) != QDialog::Accepted) {
        return {};
    }
    return list.chosen();
}

QString PickList::chooseCode(const QString& objectName, const QString& caption,
                             const QStringList& headings, Loader loader, const QString& startText,
                             QString* code) {
    const QVariantList row = choose(objectName, caption, headings, std::move(loader), startText);
    // Closing without a choice gives "", which also overwrites what *code held.
    const QString chosen = row.isEmpty() ? QStringLiteral("") : data::variantText(row.value(0));
    if (code != nullptr) {
        *code = chosen;
    }
    return chosen;
}

void PickList::search(const QString& text) {
    // Setting the text raises txtSearch_Change; the flag silences it, so the list is read once, by
    // fill() below, whose errors reach the caller instead of a message box.
    filling_ = true;
    txtSearch_->setText(text);
    filling_ = false;
    fill(text);
}

void PickList::fill(const QString& text) {
    // This search replaces one still waiting for a pause.
    tmrSearch_->stop();
    const qint64 started = pickListNow();
    // One row beyond the maximum tells a full list from a longer one: 1000 rows show as 1000
    // items, 1001 as "First 1000 items". If the loader throws, items_ and the timings stay as they
    // were.
    items_ = loader_(text, kMaxRows + 1);
    searchedAt_ = pickListNow();
    searchTook_ = searchedAt_ - started;
    const int shown = std::min(items_.recordCount(), kMaxRows);
    // Going through zero rows drops the old cells and the old current row before the new ones are
    // set.
    lstItems_->setRowCount(0);
    lstItems_->setRowCount(shown);
    for (int row = 0; row < shown; ++row) {
        for (int column = 0; column < columnCount_; ++column) {
            auto* cell = new QTableWidgetItem(data::variantText(items_.at(row, column)));
            lstItems_->setItem(row, column, cell);
        }
    }
    lstItems_->resizeColumnsToContents();
    if (shown > 0) {
        // The first row becomes current, so Enter takes it without a selection by the user.
        lstItems_->setCurrentCell(0, 0);
    }
    if (items_.recordCount() > kMaxRows) {
        lblCount_->setText(tr("First %1 items: type to narrow the list").arg(kMaxRows));
    } else {
        lblCount_->setText(tr("%n item(s)", nullptr, shown));
    }
}

void PickList::txtSearch_Change() {
    if (filling_) {
        return;
    }
    // Typing quickly over a slow search: wait for a pause.
    const bool typed = typedByUser_;
    // The flag is used up by one change, so a later change made without a key press is searched at
    // once.
    typedByUser_ = false;
    // After a search of 40 ms that ended 100 ms ago, a typed key waits; after one of 10 ms it
    // searches at once. While the timer runs, each further typed key restarts the 150 ms.
    if (typed && (tmrSearch_->isActive() || (searchTook_ >= kQuickSearch && searchedAt_ >= 0 &&
                                             pickListNow() - searchedAt_ < kTypingPause))) {
        tmrSearch_->start();
        return;
    }
    searchNow();
}

void PickList::searchNow() {
    tmrSearch_->stop();
    // A failure while the user types is reported here; the list empties and the window stays.
    try {
        fill(txtSearch_->text());
    } catch (const std::exception& e) {
        // items_ is emptied along with the table, so OK cannot take a row of the earlier search.
        items_ = data::RecordSet();
        lstItems_->setRowCount(0);
        lblCount_->clear();
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
}

void PickList::cmdOK_Click() {
    // The list still shows the result of an older text while a search waits; searching first makes
    // the row taken match what was typed.
    if (tmrSearch_->isActive()) {
        searchNow();
    }
    const int row = lstItems_->currentRow();
    // An empty list has no current row (-1), and the window then stays open.
    if (row < 0 || row >= items_.recordCount()) {
        return;
    }
    // Table row and items_ row share the same index. The copy includes the columns that are not
    // shown.
    chosen_ = items_.rows().at(row);
    accept();
}

void PickList::cmdCancel_Click() {
    // Leaves chosen() empty, which callers read as no choice.
    chosen_.clear();
    reject();
}

bool PickList::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == txtSearch_ || watched == lstItems_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The filter runs before the edit handles the key, so the flag is set by the time
        // txtSearch_Change reads it.
        if (watched == txtSearch_) {
            typedByUser_ = event->spontaneous() || pausesForSimulatedKeys;
        }
        // Enter takes the current row, from the search box as from the list.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is consumed even when no row could be taken, so it goes no further.
            cmdOK_Click();
            return true;
        }
        // Down arrow in the search box moves into the list.
        if (watched == txtSearch_ && key == Qt::Key_Down && tmrSearch_->isActive()) {
            // The waiting search runs first, so the row count tested next and the row moved to
            // belong to the typed text.
            searchNow();
        }
        // With an empty list the focus stays in the search box and the key is handled as usual.
        if (watched == txtSearch_ && key == Qt::Key_Down && lstItems_->rowCount() > 0) {
            lstItems_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace outside

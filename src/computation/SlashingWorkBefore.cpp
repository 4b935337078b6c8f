#include "computation/SlashingWorkBefore.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "computation/ComputationStore.h"
#include "computation/LineVersions.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/SqlName.h"

namespace computation {

namespace {

// One table of a claim's slashing work: its name, every column it has, and which of the claim's
// rows are slashing work.
struct SlashingWorkTable {
    data::SqlName table;
    data::SqlName columns;
    data::SqlName workRows;
    int columnCount;
};

// The version's stamps come last in each table's list: never part of what a line is.
const SlashingWorkTable kSlashingRows{
    "Davrelon.Davre_DumpCompensable",
    "IDNum, UserID, Code, Description, RevenueID, RefNum, LocationID, Position, Quantity, Amount, "
    "isCompensable, QtyAllowed, AmountAllowed, isHMO, SlashedDate, CaseType, MedType, ItemType, "
    "PharmacyUser, LineNo, RowVersion, RowVersionUser, RowVersionAt, RowVersionChange",
    "IDNum = ? AND isCompensable IS NOT NULL", 24};
const SlashingWorkTable kCompensableLines{
    "Davrelon.Davre_Compensable",
    "IDNum, Code, RevenueID, Description, Quantity, Amount, isCompensable, Position, "
    "isDistribute, PHICAmount, LineNo, RowVersion, RowVersionUser, RowVersionAt, "
    "RowVersionChange",
    "IDNum = ?", 15};
const SlashingWorkTable kComputedRows{
    "Davrelon.Davre_DumpCharges",
    "code, Description, RevenueID, Position, IDNum, UserID, Category, Quantity, counter, Amount, "
    "ActualDrug, ActualOthers, PatDrug, PatOthers, MedDrug, MedOthers, TotalActualDed, "
    "ClaimMedDrug, ClaimMedOthers, TotalAmount, PHICAmount, PHICAmount2, LineNo",
    "IDNum = ?", 23};

QList<QVariantList> readSlashingWork(data::Db& db, const SlashingWorkTable& t,
                                     const QString& idNum) {
    return db
        .open(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                  .arg(t.columns.text(), t.table.text(), t.workRows.text()),
              {idNum})
        .rows();
}

void putSlashingWorkBack(data::Db& db, const SlashingWorkTable& t, const QString& idNum,
                         const QList<QVariantList>& rows) {
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.table.text(), t.workRows.text()),
               {idNum});
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                               .arg(t.table.text(), t.columns.text(),
                                    QStringLiteral(", ?").repeated(t.columnCount - 1));
    for (const QVariantList& row : rows) {
        db.execute(insert, row);
    }
}

// The position of `column` in the table's list of columns (-1 when it has none).
int columnOf(const SlashingWorkTable& t, const QString& column) {
    return static_cast<int>(QString(t.columns.text()).split(QStringLiteral(", ")).indexOf(column));
}

bool distributed(const QList<QVariantList>& lines) {
    const int claimed = columnOf(kCompensableLines, QStringLiteral("isCompensable"));
    const int mark = columnOf(kCompensableLines, QStringLiteral("isDistribute"));
    return std::any_of(lines.begin(), lines.end(), [&](const QVariantList& line) {
        return line.value(claimed).toInt() == 0 && line.value(mark).toInt() != 0;
    });
}

// The compensable lines as the slashing makes them, in one order: what each line is (its bill
// line, item, quantities, amounts and marks), numbers to the cent; not the distribution's
// columns, which the slashing leaves empty, nor the version's stamps.
QStringList slashedLines(const QList<QVariantList>& lines) {
    const int mark = columnOf(kCompensableLines, QStringLiteral("isDistribute"));
    const int share = columnOf(kCompensableLines, QStringLiteral("PHICAmount"));
    const int stamps = columnOf(kCompensableLines, QStringLiteral("RowVersion"));
    QStringList out;
    for (const QVariantList& line : lines) {
        QStringList cells;
        for (int c = 0; c < static_cast<int>(line.size()) && c < stamps; ++c) {
            if (c == mark || c == share) {
                continue;
            }
            const QVariant& v = line.at(c);
            bool number = false;
            const double amount = v.toDouble(&number);
            cells << (v.typeId() != QMetaType::QString && number
                          ? QString::number(std::llround(amount * 100))
                          : v.toString().trimmed());
        }
        out << cells.join(QLatin1Char('\x1f'));
    }
    out.sort();
    return out;
}

bool sameCents(const std::array<double, 4>& a, const std::array<double, 4>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](double x, double y) {
        return std::llround(x * 100) == std::llround(y * 100);
    });
}

}  // namespace

bool SlashingWorkBefore::keepDistribution(data::Db& db, const QString& user) const {
    if (!storedShares_ || !distributed(compensableLines_)) {
        return false;
    }
    const std::optional<std::array<double, 4>> shares = savedCategoryAmounts(db, idNum_);
    if (!shares || !sameCents(*shares, *storedShares_) ||
        slashedLines(readSlashingWork(db, kCompensableLines, idNum_)) !=
            slashedLines(compensableLines_)) {
        return false;
    }
    lineVersions::Rewrite lines(db, lineVersions::Lines::Compensable, idNum_);
    putSlashingWorkBack(db, kCompensableLines, idNum_, compensableLines_);
    lines.done(user, lineVersions::Change::Computation);
    return true;
}

SlashingWorkBefore SlashingWorkBefore::read(data::Db& db, const QString& idNum) {
    SlashingWorkBefore before;
    before.idNum_ = idNum.trimmed();
    before.slashingRows_ = readSlashingWork(db, kSlashingRows, before.idNum_);
    before.compensableLines_ = readSlashingWork(db, kCompensableLines, before.idNum_);
    before.computedRows_ = readSlashingWork(db, kComputedRows, before.idNum_);
    before.storedShares_ = savedCategoryAmounts(db, before.idNum_);
    return before;
}

bool SlashingWorkBefore::restore(data::Db& db, const data::rowVersions::Opened& opened) const {
    data::Transaction t(db);
    try {
        data::rowVersions::check(db, data::rowVersions::Table::Computation, opened);
    } catch (const data::RowChanged&) {
        return false;  // another workstation's save rewrote the work since
    }
    // Put back as the slashing's own undoing: their versions move on, in its user's name.
    lineVersions::Rewrite work(db, lineVersions::Lines::Work, idNum_);
    lineVersions::Rewrite lines(db, lineVersions::Lines::Compensable, idNum_);
    putSlashingWorkBack(db, kSlashingRows, idNum_, slashingRows_);
    putSlashingWorkBack(db, kCompensableLines, idNum_, compensableLines_);
    putSlashingWorkBack(db, kComputedRows, idNum_, computedRows_);
    work.doneAsLast(lineVersions::Change::Slashing);
    lines.doneAsLast(lineVersions::Change::Slashing);
    t.commit();
    return true;
}

}  // namespace computation

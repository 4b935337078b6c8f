#include "computation/SlashingWorkBefore.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "computation/BillReading.h"
#include "computation/CategoryRespread.h"
#include "computation/ComputationStore.h"
#include "computation/LineVersions.h"
#include "computation/SlashingOpen.h"
#include "data/Db.h"
#include "data/LookupSupport.h"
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

// The rows of lines the bill no longer holds go again (a line billing deleted while the snapshot
// was kept is never put back).
void dropLinesNotBilled(data::Db& db, const SlashingWorkTable& t, const QString& idNum) {
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 AND LineNo IS NOT NULL AND LineNo NOT IN "
                              "(SELECT LineNo FROM %3 WHERE IDNum = ? AND LineNo IS NOT NULL)")
                   .arg(t.table.text(), t.workRows.text(), data::lookup::billTable(idNum)),
               {idNum, idNum});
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

// A compensable line as the distribution reads it.
struct SharedLine {
    int lineNo = 0;
    QString code;
    QString description;
    QString position;
    bool claimed = false;
    bool marked = false;
    double amount = 0.0;
    double share = 0.0;
};

SharedLine sharedLineOf(const QVariantList& row) {
    const auto at = [&row](const char* column) {
        return row.value(columnOf(kCompensableLines, QString::fromLatin1(column)));
    };
    return {at("LineNo").toInt(),
            at("Code").toString().trimmed(),
            at("Description").toString().trimmed(),
            at("Position").toString().trimmed(),
            at("isCompensable").toInt() == 0,
            at("isDistribute").toInt() != 0,
            at("Amount").toDouble(),
            at("PHICAmount").toDouble()};
}

std::vector<SharedLine> sharedLinesOf(const QList<QVariantList>& rows) {
    std::vector<SharedLine> lines;
    for (const QVariantList& row : rows) {
        lines.push_back(sharedLineOf(row));
    }
    std::sort(lines.begin(), lines.end(),
              [](const SharedLine& a, const SharedLine& b) { return a.lineNo < b.lineNo; });
    return lines;
}

// The rebuilt lines of the claim take their stored distribution back by bill line: a line
// claimed before and now its mark and share (within its amount now), a line claimed only now
// the mark of a distributed category and no share; a line slashed now has none.
void keepSharesByLine(data::Db& db, const QList<QVariantList>& before, const QString& idNum) {
    std::map<int, SharedLine> earlier;
    for (const SharedLine& l : sharedLinesOf(before)) {
        earlier[l.lineNo] = l;
    }
    for (const SharedLine& now : sharedLinesOf(readSlashingWork(db, kCompensableLines, idNum))) {
        if (!now.claimed) {
            continue;
        }
        const auto was = earlier.find(now.lineNo);
        const bool kept = was != earlier.end() && was->second.claimed;
        const bool mark = kept ? was->second.marked : distributedPosition(now.position);
        const double share = kept ? std::min(was->second.share, now.amount) : 0.0;
        db.execute(QStringLiteral("UPDATE Davrelon.Davre_Compensable SET isDistribute = ?, "
                                  "PHICAmount = ? WHERE IDNum = ? AND LineNo = ?"),
                   {mark ? 1 : 0, share, idNum, now.lineNo});
    }
}

}  // namespace

void SlashingWorkBefore::keepDistribution(data::Db& db, const QString& user) const {
    if (!storedShares_ || !distributed(compensableLines_) || !savedCategoryAmounts(db, idNum_)) {
        return;
    }
    linesVersion_.check(
        db, QStringLiteral("the computation is not saved, as keeping the distributed shares the "
                           "lines had before the slashing would undo that change. Close the "
                           "computation and open it again to compute from the lines as they "
                           "stand now."));
    lineVersions::Rewrite lines(db, lineVersions::Lines::Compensable, idNum_);
    if (slashedLines(readSlashingWork(db, kCompensableLines, idNum_)) ==
        slashedLines(compensableLines_)) {
        putSlashingWorkBack(db, kCompensableLines, idNum_, compensableLines_);
    } else {
        keepSharesByLine(db, compensableLines_, idNum_);
    }
    lines.done(user, lineVersions::Change::Computation);
}

CategoryDistribution SlashingWorkBefore::distributionBefore() const {
    std::vector<DistributedLine> lines;
    for (const SharedLine& l : sharedLinesOf(compensableLines_)) {
        lines.push_back({l.position, l.claimed, l.marked, l.share});
    }
    return categoryDistributionOf(storedShares_, lines);
}

SlashingWorkBefore SlashingWorkBefore::read(data::Db& db, const QString& idNum) {
    SlashingWorkBefore before;
    before.idNum_ = idNum.trimmed();
    before.workVersion_ = lineVersions::Followed(db, lineVersions::Lines::Work, before.idNum_);
    before.linesVersion_ =
        lineVersions::Followed(db, lineVersions::Lines::Compensable, before.idNum_);
    before.slashingRows_ = readSlashingWork(db, kSlashingRows, before.idNum_);
    before.compensableLines_ = readSlashingWork(db, kCompensableLines, before.idNum_);
    before.computedRows_ = readSlashingWork(db, kComputedRows, before.idNum_);
    before.storedShares_ = savedCategoryAmounts(db, before.idNum_);
    return before;
}

QString SlashingWorkBefore::restore(data::Db& db, const data::rowVersions::Opened& opened,
                                    const QString& user) const {
    data::Transaction t(db);
    const QString told = putBack(db, opened);
    slashingOpen::releaseSlashing(db, idNum_, user);  // the slashing ends with the window
    t.commit();
    return told;
}

QString SlashingWorkBefore::putBack(data::Db& db, const data::rowVersions::Opened& opened) const {
    try {
        data::rowVersions::check(db, data::rowVersions::Table::Computation, opened);
    } catch (const data::RowChanged&) {
        return {};  // another workstation's save rewrote the work since
    }
    const QString leftAsItStands =
        QStringLiteral("the slashing done here is kept as it stands rather than undone.");
    try {
        workVersion_.check(db, leftAsItStands);
        linesVersion_.check(db, leftAsItStands);
    } catch (const data::RowChanged& e) {
        return e.description();
    }
    // Put back as the slashing's own undoing: their versions move on, in its user's name.
    lineVersions::Rewrite work(db, lineVersions::Lines::Work, idNum_);
    lineVersions::Rewrite lines(db, lineVersions::Lines::Compensable, idNum_);
    for (const auto& [table, rows] : {std::pair{&kSlashingRows, &slashingRows_},
                                      std::pair{&kCompensableLines, &compensableLines_},
                                      std::pair{&kComputedRows, &computedRows_}}) {
        putSlashingWorkBack(db, *table, idNum_, *rows);
        dropLinesNotBilled(db, *table, idNum_);
    }
    work.doneAsLast(lineVersions::Change::Slashing);
    lines.doneAsLast(lineVersions::Change::Slashing);
    return {};
}

}  // namespace computation

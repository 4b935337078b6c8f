/*
 * Reads and changes a claim's manually allocated amounts, kept as rows of Davre_DumpCompensable.
 * The readers are single queries that change nothing. The writers hand their own statements as a
 * callback to allocationWrite, which runs the refusals, brings the rows in line with the bill,
 * runs the callback while moving the rows' version on, and spreads the categories again, all in
 * one transaction. A caller that keeps passing the same version pointer can store several times in
 * a row, because the pointer is brought up to date after each commit.
 */
#include "computation/ManualAllocationStore.h"

#include <functional>

#include "computation/BillReading.h"
#include "computation/CategoryRespread.h"
#include "computation/LineVersions.h"
#include "computation/SlashingOpen.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "ui/values/Conversions.h"

namespace computation {

// The two branches read different tables: charge lines with a case rate, allocation rows without
// one. A charge line counts when its amount is not zero and its position is 1 to 4, or N with no
// exam listing of type 4 for the same item and centre. Without a case rate, a centre missing from
// tbcoRevenueCode is still listed, with a null name, because of the LEFT JOIN.
data::RecordSet allocatableRevenueCenters(data::Db& db, const QString& idNum, bool withCaseRate) {
    return withCaseRate
               ? db.open(QStringLiteral(
                             "SELECT A.RevenueID, B.ItemName FROM Davrelon.davre_dumptable A LEFT "
                             "JOIN Build_File.tbcoRevenueCode B ON A.RevenueID = B.RevenueID WHERE "
                             "A.idnum = ? AND A.Amount <> 0 AND (A.Position IN ('1', '2', '3', "
                             "'4') OR (A.Position = 'N' AND NOT EXISTS (SELECT H.ItemID FROM "
                             "Billing.tbBillExamListing H WHERE H.ItemID = A.Code AND H.RevenueID "
                             "= A.RevenueID AND H.NM_DavrelonType = '4'))) AND A.RevenueID IN "
                             "(SELECT R.RevenueID FROM Build_File.tbcoRevenueCode R WHERE R.LGRP "
                             "NOT IN ('D', 'S', 'L', 'F')) AND A.RevenueID NOT IN ('AA', 'BB', "
                             "'TB', 'RA') GROUP BY B.ItemName, A.RevenueID ORDER BY B.ItemName, "
                             "A.RevenueID LIMIT 500"),
                         {idNum.trimmed()})
               : db.open(QStringLiteral(
                             "SELECT A.RevenueID, B.ItemName FROM Davrelon.Davre_DumpCompensable A "
                             "LEFT JOIN Build_File.tbcoRevenueCode B ON A.RevenueID = B.RevenueID "
                             "WHERE A.IDNum = ? AND A.RevenueID <> 'RA' GROUP BY B.ItemName, "
                             "A.RevenueID ORDER BY B.ItemName, A.RevenueID LIMIT 500"),
                         {idNum.trimmed()});
}

// A claim with no row in tbMedActual gives nullopt, which differs from a saved row without a
// package. The join uses the stored PackageID before COALESCE, so a null one matches no package
// and comes back as number 1 with an empty name.
std::optional<SavedPackage> savedPackage(data::Db& db, const QString& idNum) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT COALESCE(A.PackageID, 1) AS PackageID, COALESCE(B.Package, '') AS "
                       "Package FROM Davrelon.tbMedActual A LEFT JOIN Davrelon.tbMedPackage B ON "
                       "A.PackageID = B.PackageID WHERE A.IDNum = ?"),
        {idNum.trimmed()});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return SavedPackage{rs.text(QStringLiteral("PackageID")), rs.text(QStringLiteral("Package"))};
}

// SUM over no rows is null in SQL, so COALESCE makes a claim without allocations come out as 0.
ui::Money allocatedAmount(data::Db& db, const QString& idNum) {
    return ui::CCur(db.scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM "
                                             "Davrelon.Davre_DumpCompensable WHERE IDNum = ?"),
                              {idNum.trimmed()}));
}

// The item is matched by code alone, so its rows at every location and in every centre are left
// out. With 100 on item X and 50 on item Y, the answer for X is 50.
ui::Money allocatedExceptItem(data::Db& db, const QString& idNum, const QString& code) {
    return ui::CCur(
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM "
                                 "Davrelon.Davre_DumpCompensable WHERE IDNum = ? AND Code <> ?"),
                  {idNum.trimmed(), code}));
}

ui::Money allocatedExceptCentre(data::Db& db, const QString& idNum, const QString& revenueId) {
    return ui::CCur(db.scalar(
        QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM Davrelon.Davre_DumpCompensable "
                       "WHERE IDNum = ? AND RevenueID <> ?"),
        {idNum.trimmed(), revenueId}));
}

// A missing row and a row with a null Amount both give zero, so the answer does not tell whether
// the item has a row.
ui::Money allocatedToItem(data::Db& db, const QString& idNum, const QString& revenueId,
                          const QString& code) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT COALESCE(Amount, 0) AS Amount FROM Davrelon.Davre_DumpCompensable "
                       "WHERE IDNum = ? AND RevenueID = ? AND Code = ? LIMIT 1"),
        {idNum.trimmed(), revenueId, code});
    return rs.recordCount() > 0 ? ui::CCur(rs.value(QStringLiteral("Amount"))) : ui::Money();
}

namespace {

// `write` as the allocation's change of the claim's work rows, on the lines as the bill holds
// them now: a line billing deleted or zeroed is dropped, a changed one rewritten, before any
// figure is stored. With the bill the window read as it opened (`bill`), refused when billing
// changed it since; with the version the window read (`seen`), refused when another save moved
// it since; `seen` then takes the version the write leaves. Answers the categories spread again.
QString allocationWrite(data::Db& db, const QString& idNum, const QString& user,
                        const BillSeen* bill, qint64* seen, const std::function<void()>& write) {
    // Opened before the first check, so that the refusals, the bill reading, the write and the
    // respread share one transaction. An exception from any of them skips the commit.
    data::Transaction t(db);
    refuseChangedBill(db, bill);
    // This must come before rewrite() below, which itself moves the version on. With 7 seen and 7
    // stored the check passes and the rewrite then stores 8; checked after that, the window would
    // be refused over its own write.
    if (seen != nullptr) {
        lineVersions::check(db, lineVersions::Lines::Work, idNum, *seen,
                            QStringLiteral("the manual allocation"));
    }
    slashingOpen::refuseOtherSlashing(db, idNum, user);
    // Taken before the bill reading and the write change the rows, since the respread needs the
    // distribution as it stood before them.
    const CategoryDistribution before = readCategoryDistribution(db, idNum);
    applyBillReading(db, idNum, user);
    lineVersions::rewrite(db, lineVersions::Lines::Work, idNum, user,
                          lineVersions::Change::Allocation, write);
    // A share billing's changes took from a line: its category follows its insurer amount.
    const QString told =
        spreadCategoriesAgain(db, idNum, before, user, lineVersions::Change::Allocation);
    // Read back inside the transaction instead of being counted as *seen + 1, so it holds whatever
    // number the steps above left, however many moves they made.
    const qint64 left = lineVersions::opened(db, lineVersions::Lines::Work, idNum);
    t.commit();
    // Set only once the commit has succeeded. If anything throws earlier, the caller keeps the
    // version it had, which still matches the rows as stored.
    if (seen != nullptr) {
        *seen = left;
    }
    return told;
}

}  // namespace

QString removeItemAllocation(data::Db& db, const QString& idNum, const QString& code,
                             const QString& location, const QString& user, const BillSeen* bill,
                             qint64* seen) {
    // The centre is not part of the match, so the item's rows at this location go whatever their
    // RevenueID. The version moves on even when no row matched.
    return allocationWrite(db, idNum, user, bill, seen, [&] {
        db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ? AND "
                                  "Code = ? AND LocationID = ?"),
                   {idNum, code, location});
    });
}

void refuseItemAllocation(const ItemAllocation& item) {
    data::FieldCheck()
        .amount(QStringLiteral("The allocated amount of %1").arg(item.code.trimmed()), item.amount)
        .throwFirst();
}

// The amount is checked before the transaction opens, so a refused amount touches neither the rows
// nor their version. Note the two guards passed on: item.seen is the bill, while seen is the
// version of the work rows.
QString storeItemAllocation(data::Db& db, const ItemAllocation& item, qint64* seen) {
    refuseItemAllocation(item);
    return allocationWrite(db, item.idNum, item.userId, item.seen, seen, [&] {
        // Looked up inside the callback, after the bill reading and with the version locked. An
        // earlier lookup could find a row that the bill reading then drops, and the UPDATE would
        // store nothing.
        const bool exists =
            db.open(
                  QStringLiteral("SELECT Code FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ? "
                                 "AND Code = ? AND LocationID = ? LIMIT 1"),
                  {item.idNum, item.code, item.location})
                .recordCount() > 0;
        if (exists) {
            // Only the amount changes: the row keeps its centre, quantity, position and user, even
            // when the item names another centre.
            db.execute(QStringLiteral("UPDATE Davrelon.Davre_DumpCompensable SET Amount = ? WHERE "
                                      "IDNum = ? AND Code = ? AND LocationID = ?"),
                       {item.amount, item.idNum, item.code, item.location});
        } else {
            db.execute(
                QStringLiteral("INSERT INTO Davrelon.Davre_DumpCompensable (RevenueID, Amount, "
                               "IDNum, Code, LocationID, Quantity, UserID) VALUES (?, ?, ?, "
                               "?, ?, 0, ?)"),
                {item.revenueId, item.amount, item.idNum, item.code, item.location, item.userId});
        }
    });
}

// Unlike storeItemAllocation, this matches the centre too, so the same code and location in
// another centre keeps its row. Deleting and inserting also renews the quantity, user and
// position, which an update of the amount would leave.
QString replaceItemAllocation(data::Db& db, const ItemAllocation& item, bool keep, qint64* seen) {
    refuseItemAllocation(item);
    return allocationWrite(db, item.idNum, item.userId, item.seen, seen, [&] {
        db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ? AND "
                                  "RevenueID = ? AND Code = ? AND LocationID = ?"),
                   {item.idNum, item.revenueId, item.code, item.location});
        // The caller's flag alone decides whether a row is left; the amount is not looked at here.
        // With keep false, the call is a plain removal.
        if (keep) {
            db.execute(
                QStringLiteral("INSERT INTO Davrelon.Davre_DumpCompensable (RevenueID, Amount, "
                               "IDNum, Code, LocationID, Quantity, UserID, Position) VALUES "
                               "(?, ?, ?, ?, ?, 0, ?, ?)"),
                {item.revenueId, item.amount, item.idNum, item.code, item.location, item.userId,
                 item.position});
        }
    });
}

}  // namespace computation

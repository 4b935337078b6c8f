#pragma once

#include <QString>
#include <QStringList>

namespace data {
class Db;
}

namespace server {

// Whether the column is a bill line's own number (Billing.tbBillDailyBill.LineNo,
// Billing.tbBillOPDailyOut.LineNo).
bool billLineKey(const QString& database, const QString& table, const QString& column);

// The upgrade's numbering of the lines a claim stored before its bill lines had numbers of
// their own: once the bill tables `billTables` ("Billing.tbBillDailyBill", ...) were given them,
// every stored line of a claim billed there takes its bill line's number, in the upgrade's
// transaction (no read ever numbers a line). The earlier versions numbered a line by its place
// in the bill (its charge date, revenue centre, item, charge slip, amount, quantity, description
// and location), or not at all. Each table's rows are matched level by level, every row trying a
// level before any row tries a looser one, so that a row's own line is never taken first by a
// looser match of another row of its item:
// - a work row (Davrelon.Davre_DumpCompensable; of each user apart) takes the bill line at its
//   place when that line is its charge (item, charge slip and location, billed amount and
//   quantity), else the first line not taken that is its charge, else the line at its place
//   when it is of its item and charge slip, else the first of its item and charge slip, else of
//   its item;
// - a compensable line (Davre_Compensable), which keeps no charge slip, takes first a line whose
//   work rows (numbered as above, by slip and place) make it: of its item, slashed or claimed as
//   it is, at its quantity and amount (a claimed line's allowed ones or its billed ones), the
//   number its place's work rows took before the first such line not taken; so two lines alike
//   on two slips, or at two times on one, keep the mark and share their work rows say. Else
//   (a line without work rows) it takes the number its place's work rows took when that line is
//   of its item, amount and quantity, else the line at its place so, else the first line not
//   taken so, then the same by item alone (the first line not taken of its item with its amount
//   before any other of its item); one kept so on a line whose work rows make another is named;
// - a statement line (tbMedSOA, the plain and the package lines apart) and a computed row
//   (Davre_DumpCharges) take the first line not taken of their item among the claim's claimed
//   lines, then its bill lines: with their amount and description (a statement line: and
//   share; a computed row: and quantity), else their amount, else of their item.
// A line whose item the bill no longer holds keeps a number no bill line has (below zero). Rows
// stored twice alike under one number (every column but the version's stamps) are one row; a
// statement line or a computed row beyond its item's lines (a double) is left out. Answers the
// number of claims whose lines were read, and a sentence naming each row no bill line matched
// (and where it went) for the upgrade to print.
struct LineNumbering {
    int claims = 0;
    QStringList unplaced;
};
LineNumbering numberLinesOfUpgradedBills(data::Db& db, const QStringList& billTables);

}  // namespace server

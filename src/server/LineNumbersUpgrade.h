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
// and location), or not at all:
// - a work row (Davrelon.Davre_DumpCompensable; of each user apart) takes the bill line at its
//   place when that line is of its item, else the first line not taken of its item, charge slip
//   and location with its billed amount and quantity, else of its item and charge slip, else of
//   its item;
// - a compensable line (Davre_Compensable) takes the number its place's work rows took, else
//   the line at its place when it is of its item, else the first line not taken of its item with
//   its amount, else of its item;
// - a statement line (tbMedSOA, the plain and the package lines apart) and a computed row
//   (Davre_DumpCharges) take the first line not taken of their item among the claim's claimed
//   lines, then its bill lines: with their amount and description (and share), else their amount,
//   else of their item.
// A line whose item the bill no longer holds keeps a number no bill line has (below zero). Rows
// stored twice alike under one number (every column but the version's stamps) are one row; a
// statement line or a computed row beyond its item's lines (a double) is left out. Answers the
// number of claims whose lines were read.
int numberLinesOfUpgradedBills(data::Db& db, const QStringList& billTables);

}  // namespace server

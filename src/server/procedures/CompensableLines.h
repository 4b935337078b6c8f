#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace data {
class Db;
}

// The compensable lines of a claim (Davrelon.Davre_Compensable), each the row of one line of
// the claim's bill. A line's number (LineNo) is the bill line's place in the claim's bill
// (Billing.tbBillDailyBill, of a visit tbBillOPDailyOut): every line of the admission counted
// from 1 in the order of its charge date, revenue centre, item, charge slip, amount, quantity,
// description and location (server::compensable::billLineOrder). An item billed on two lines
// has two compensable lines, each with its own number and its own insurer share; the statement
// lines the distribution writes (Davrelon.tbMedSOA.LineNo) carry the same number.
namespace server::compensable {

// The bill's order of the lines of an admission, over the bill's columns as "B.<column>".
QString billLineOrder(const data::Db& db);

// A work row (Davrelon.Davre_DumpCompensable) or a compensable line stored without a number:
// what finds its bill line (its item, revenue centre and, when known, charge slip and
// location; its billed amount and quantity), then what the compensable line stores.
struct Line {
    QString code;
    QString revenueId;
    QString refNum;      // "" unknown
    QString locationId;  // "" unknown
    double billedQuantity = 0.0;
    double billedAmount = 0.0;
    // The compensable line's columns.
    QString description;
    double quantity = 0.0;
    double amount = 0.0;
    bool slashed = false;
    QString position;
    bool distributed = false;
    QVariant share;
};

// The bill line number of each line, the lines taken in their order: the first bill line not
// taken yet of the same item, revenue centre, charge slip and location with the same amount
// and quantity, else of the same item, revenue centre, charge slip and location, else of the
// same item and revenue centre. A line the bill does not hold is numbered after the bill's
// lines. `taken`: bill line numbers that other lines hold already.
std::vector<int> billLineNumbers(data::Db& db, const QString& idNum, const std::vector<Line>& lines,
                                 const std::vector<int>& taken = {});

// Inserts the line as the claim's compensable line number `lineNo`.
void insert(data::Db& db, const QString& idNum, const Line& line, int lineNo);

// The bill line a new work row of a user takes (`line`: its item, revenue centre, charge slip,
// location, billed amount and quantity; `taken`: the numbers the user's rows hold): the first
// bill line of its charge slip not taken, the same amount and quantity first (`onBill`); 0 when
// the bill holds such lines and every one is taken (the user's rows hold the line already); a
// number after the bill's lines and `taken` when the bill holds none (not `onBill`).
struct NewRowLine {
    int lineNo = 0;
    bool onBill = false;
};
NewRowLine newWorkRowLine(data::Db& db, const QString& idNum, const Line& line,
                          const std::vector<int>& taken);

// A claim's work rows (Davrelon.Davre_DumpCompensable) each carry their bill line's number
// (LineNo), the same number the compensable lines use: a work row is one bill line of one
// user, two users' rows of one bill line have one number. Rows stored without a number (a
// database made before the rows had one) are numbered here: each user's rows among that user's
// rows (billLineNumbers, by user, item, revenue centre, charge slip, location, amount and
// quantity), after the numbers they hold, and stored again with their number; nothing when
// every slashing row has one (manual-allocation rows have no slashing mark and no number).
void numberStoredWorkRows(data::Db& db, const QString& idNum);

// The claim's work rows of one user (every user's when `user` is invalid) that have a slashing
// mark, each with its bill line number (rows without one numbered first).
struct NumberedRow {
    Line line;
    QString user;
    int lineNo = 0;
};
std::vector<NumberedRow> numberedWorkRows(data::Db& db, const QString& idNum, const QVariant& user);

// The claim's compensable lines stored without a number (a database made before the lines had
// one) numbered by their bill lines and stored again with their number; nothing when every
// line has one.
void numberStoredLines(data::Db& db, const QString& idNum);

}  // namespace server::compensable

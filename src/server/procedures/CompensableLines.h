#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace data {
class Db;
}

// The compensable lines of a claim (Davrelon.Davre_Compensable), each the row of one line of
// the claim's bill. A line's number (LineNo) is the bill line's own (Billing.tbBillDailyBill
// .LineNo, of a visit tbBillOPDailyOut.LineNo), given by the database as the line was billed:
// the work rows of the line (Davre_DumpCompensable), its statement lines (tbMedSOA) and its
// computed row (Davre_DumpCharges) carry the same number, and every read and write of a line
// goes by it. An item billed on two lines has two compensable lines, each with its own number
// and its own insurer share.
namespace server::compensable {

// A compensable line: its bill line's number and what the line stores.
struct Line {
    int lineNo = 0;
    QString code;
    QString revenueId;
    QString description;
    double quantity = 0.0;
    double amount = 0.0;
    bool slashed = false;
    QString position;
    bool distributed = false;
    QVariant share;
};

// Inserts the line as one of the claim's compensable lines.
void insert(data::Db& db, const QString& idNum, const Line& line);

// What a compensable line made from a work row claims: a slashed row's billed quantity and
// amount, a claimed one's allowed ones (Allowed), or every row's billed ones (Billed).
enum class Amounts { Allowed, Billed };

// A quantity and an amount: a work row's as billed or as allowed, a compensable line's own.
struct Figures {
    double quantity = 0.0;
    double amount = 0.0;
};
// The quantity and amount of the compensable line a work row makes (see Amounts).
Figures claimedFigures(bool slashed, const Figures& billed, const Figures& allowed,
                       Amounts amounts);

// The claim's work rows (the slashing rows of Davrelon.Davre_DumpCompensable; a manual
// allocation row is none) of one user (every user's when `user` is invalid), each as the
// compensable line it makes: one per bill line, two users' rows of one line once, slashed when
// either row is.
std::vector<Line> workLines(data::Db& db, const QString& idNum, const QVariant& user,
                            Amounts amounts);

// The claim's compensable lines again from its work rows (workLines), after the caller deleted
// them.
void rebuild(data::Db& db, const QString& idNum, const QVariant& user, Amounts amounts);

}  // namespace server::compensable

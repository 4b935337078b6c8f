/*
 * Turns the choices of the transmittal windows into the letters, numbers, messages and procedure
 * calls that make up a transmittal. Claims are first locked and re-read by one shared routine,
 * which sorts them into taken and left out, and the caller goes on with the taken ones. A number
 * is worked out from the counter table and checked against the numbers claims already hold, so the
 * draw belongs in the same transaction as the writes that use it. Nothing here opens or commits a
 * transaction; that is left to the caller.
 */
#include "claims/TransmittalCore.h"

#include <functional>
#include <optional>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>

#include "claims/Era.h"
#include "data/Db.h"
#include "data/Numbering.h"
#include "data/RecordSet.h"
#include "data/TransmittalCounter.h"
#include "data/TransmittalStore.h"

namespace transmittal {

namespace {

// The names are compared as they stand, untrimmed. OWWA has an employment letter everywhere but in
// the picker, where it ends up with no letter at all.
bool employmentType(const QString& name, LetterUse use) {
    if (name == QLatin1String("SSS") || name == QLatin1String("GSIS")) {
        return true;
    }
    return name == QLatin1String("OWWA") && use != LetterUse::Picker;
}

// The third employment option: "I" for GSIS members, by the rule of each place.
QString thirdOption(const MemberChoice& c, LetterUse use) {
    bool gsis = false;
    switch (use) {
        case LetterUse::List:
            gsis =
                c.membershipCode == QLatin1String("2") || c.membershipCode == QLatin1String("GSIS");
            break;
        case LetterUse::BatchLetter:
            // The batch letter looks at gsisTestName and not at typeName: type "SSS" with the test
            // name "GSIS" gives "I".
            gsis = c.gsisTestName.trimmed() == QLatin1String("GSIS");
            break;
        default:
            gsis = c.typeName.trimmed() == QLatin1String("GSIS");
            break;
    }
    return gsis ? QStringLiteral("I") : QStringLiteral("S");
}

using Counters = data::transmittalCounter::Column;
using data::transmittalCounter::ClaimNumber;

// The counter of the site and choice; none when no number is drawn.
std::optional<Counters> counterColumn(const NumberRequest& r) {
    if (r.numbering == state::TransmittalNumbering::ByTransmittalType) {
        if (r.transType == 1) {
            return r.refiled ? Counters::RefiledNumFFS : Counters::TransNumFFS;
        }
        if (r.transType == 2) {
            return r.refiled ? Counters::RefiledNumCaseRate : Counters::TransNumCaseRate;
        }
        // "Transmitted" (5) has no series of its own, so drawTransmittalNumber stops here with an
        // empty number.
        return std::nullopt;
    }
    return r.refiled ? Counters::RefiledNum : Counters::TransNum;
}

// At a site numbering by transmittal type the case-rate series is stored with "CR" before its
// number: the two series count apart, and a case-rate transmittal never shares its stored
// number (nor its claims' lists and eClaims file) with a fee-for-service one.
QString seriesPrefix(const NumberRequest& r) {
    return r.numbering == state::TransmittalNumbering::ByTransmittalType && r.transType == 2
               ? QStringLiteral("CR")
               : QString();
}

// Reads a counter cell through its text: " 12 " and "12.0" both give 12, and a fraction is cut
// off. A null, empty or non-numeric cell counts as 0.
qint64 whole(const QVariant& v) {
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<qint64>(d) : 0;
}

}  // namespace

QString categoryLetter(const MemberChoice& c, LetterUse use) {
    const QString& name = c.typeName;
    // The employment types are settled first, because their letter depends on the option chosen
    // and not on the type's name.
    if (employmentType(name, use)) {
        switch (c.employment) {
            case 0:
                return QStringLiteral("E");
            case 1:
                return QStringLiteral("P");
            case 2:
                return thirdOption(c, use);
            default:
                // With no option chosen (-1) the member counts as employed, except in the picker,
                // which shows no letter until one is chosen.
                return use == LetterUse::Picker ? QString() : QStringLiteral("E");
        }
    }
    if (use == LetterUse::Picker) {
        return QString();
    }
    if (name == QLatin1String("Indigent")) {
        static const char* const letters[] = {"N", "M", "T", "L"};
        // The range check guards the array: 2 gives "T", while -1 (none chosen) gives an empty
        // letter.
        return c.indigent >= 0 && c.indigent < 4 ? QString::fromLatin1(letters[c.indigent])
                                                 : QString();
    }
    if (name == QLatin1String("Senior Citizen")) {
        return QStringLiteral("C");
    }
    if (name == QLatin1String("Others")) {
        return QStringLiteral("X");
    }
    // An unknown type gets "Y" in the two uses that produce a letter; List and Count leave it
    // empty.
    return use == LetterUse::Generate || use == LetterUse::BatchLetter ? QStringLiteral("Y")
                                                                       : QString();
}

QString patientKindLetter(int cancer, bool direct, int listKind, bool generating) {
    // This test must stay ahead of the one for direct claims: when generating from the Case Rate
    // list (4) a direct claim gets "O", but from the I.P. list (2) it gets "D".
    if (generating && (listKind < 1 || listKind > 3)) {
        return QStringLiteral("O");
    }
    if (direct) {
        return QStringLiteral("D");
    }
    static const char* const letters[] = {"H", "C", "R", "O", "T"};
    // Option 1 gives "C" and 4 gives "T"; none chosen (-1) falls back to "O", the same letter as
    // option 3.
    return cancer >= 0 && cancer < 5 ? QString::fromLatin1(letters[cancer]) : QStringLiteral("O");
}

// Both branches describe their counter to data::drawNumber in the same terms, the number last
// given and the number to give next, although the table keeps the last one for the yearly
// numbering and the next one for the others. Mixing up the two conventions would skip a number or
// give one twice.
QString drawTransmittalNumber(data::Db& db, const NumberRequest& r) {
    namespace counters = data::transmittalCounter;
    if (r.numbering == state::TransmittalNumbering::YearAndRunningNumber) {
        const auto sequence = [](data::Db& d) {
            return whole(counters::value(d, Counters::Sequence));
        };
        // With 41 in the table, the counter reports 41 as last given and the hand-set check below
        // starts from 42.
        const data::Counter counter{QStringLiteral("TransmittalSequence"), QString(),
                                    data::Counter::Stored::AlsoElsewhere, sequence};
        // The table holds the running number last given; ordinary and refiled share it.
        const data::SetByHand byHand{
            [sequence](data::Db& d) { return sequence(d) + 1; },
            [year = r.serverYear](data::Db& d, qint64 running) {
                // Claims hold the whole text, such as "2024-42", so that is what is looked up,
                // among ordinary and refiled numbers alike.
                const QString number =
                    QString::number(year) + QLatin1Char('-') + QString::number(running);
                return counters::claimHolds(d, ClaimNumber::Transmittal, number) ||
                       counters::claimHolds(d, ClaimNumber::Refiled, number);
            }};
        const qint64 running = data::drawNumber(db, counter, byHand);
        // The number carries the server's year, however far the stored year lags.
        counters::setSequence(db, QString::number(running), QString::number(r.serverYear));
        return QString::number(r.serverYear) + QLatin1Char('-') + QString::number(running);
    }
    const std::optional<Counters> column = counterColumn(r);
    // The caller gets an empty text, and no counter has been read or changed.
    if (!column) {
        return QString();
    }
    // The column is copied into the lambda, so the callbacks don't depend on the optional. With 58
    // in the table, this gives 58 and the counter below reports 57 as last given.
    const auto next = [column = *column](data::Db& d) { return whole(counters::value(d, column)); };
    // The table holds the next number to give: the numbers below it are given.
    const data::Counter counter{QStringLiteral("Transmittal") + counters::name(*column), QString(),
                                data::Counter::Stored::AlsoElsewhere,
                                [next](data::Db& d) { return next(d) - 1; }};
    const QString prefix = seriesPrefix(r);
    // Ordinary and refiled numbers have separate columns here, so only the matching kind is
    // searched, with the prefix: 12 in the case-rate series is looked up as "CR12".
    const data::SetByHand byHand{next, [refiled = r.refiled, prefix](data::Db& d, qint64 n) {
                                     return counters::claimHolds(
                                         d,
                                         refiled ? ClaimNumber::Refiled : ClaimNumber::Transmittal,
                                         prefix + QString::number(n));
                                 }};
    const qint64 number = data::drawNumber(db, counter, byHand);
    // Stores the number to give next: after 58 is drawn the table holds 59. The prefix stays out
    // of the table, since whole() would read "CR59" as 0.
    counters::set(db, *column, QString::number(number + 1));
    return prefix + QString::number(number);
}

bool pbefChoiceShown(bool keptApartByPbefCode, const QDate& transDate,
                     const claims::TransmittalDates& dates) {
    // Uses the same date test as the XML button, so the choice can't appear on a date that has no
    // button.
    return keptApartByPbefCode && eClaimsButtonShown(transDate, dates);
}

bool eClaimsButtonShown(const QDate& transDate, const claims::TransmittalDates& dates) {
    return claims::transmittalDaysOf(transDate, dates).pbefPeriod;
}

QString groupRefusal(const QString& claimGroup, const QString& groupCaption) {
    QString text = QStringLiteral(
        "Record does not belong in this group or you have not entered data for member.");
    // A group of spaces only counts as no member data.
    if (claimGroup.trimmed().isEmpty()) {
        return text + QStringLiteral(
                          "\n\nThe claim has no member data yet: enter the member in "
                          "Claim Form 1 first.");
    }
    // Both texts go into one arg() call, so a "%2" inside the group's name isn't taken for a
    // placeholder.
    return text + QStringLiteral(
                      "\n\nThe claim belongs to \"%1\": choose it in \"%2\" and add "
                      "the claim again.")
                      .arg(claimGroup.trimmed(), groupCaption);
}

QString eClaimsButtonTip(bool enabled) {
    if (enabled) {
        return QStringLiteral("Writes the eClaims XML file of the transmittals of this date.");
    }
    return QStringLiteral(
        "Choose \"Transmitted\" to list the transmittals of this date; then "
        "Generate XML writes their eClaims file.");
}

QString workListRefusal(const QString& idNum, const WorkListClaim& claim, int listKind,
                        bool eClaims) {
    // The claim's kind is checked before its tracking number, so a claim that fails both is told
    // about its kind first. List kind 0 passes both kind checks, but the tracking checks still
    // apply to it.
    if (listKind == 1 && claim.caseRate) {
        return idNum + QStringLiteral(
                           " is a case-rate claim; the \"Fee For Service\" list does "
                           "not take it. Choose \"Case Rate\" to add it.");
    }
    if (listKind == 2 && !claim.caseRate) {
        return idNum + QStringLiteral(
                           " is a fee-for-service claim; the \"Case Rate\" list does "
                           "not take it. Choose \"Fee For Service\" to add it.");
    }
    if (claim.tracked && !eClaims) {
        return idNum + QStringLiteral(
                           " has an eClaims tracking number. Tick \"E-Claims\" to "
                           "add it.");
    }
    if (!claim.tracked && eClaims) {
        return idNum + QStringLiteral(
                           " has no eClaims tracking number. Untick \"E-Claims\" to "
                           "add it.");
    }
    return {};
}

namespace {

// " (last by <user>)" of a left-out claim, "" when nobody is recorded.
QString lastByOf(const QString& user) {
    return user.isEmpty() ? QString() : QStringLiteral(" (last by ") + user + QLatin1Char(')');
}

// Why a claim re-read under its lock is left out ("" when it is taken).
using LockedClaimRefusal =
    std::function<QString(const QString& idNum, const data::transmittals::WaitingClaim& stored)>;

// Locks the claims in the order of their admission numbers (two workstations never wait for each
// other) and sorts them into taken, in the list's order, and left out, each named once.
Taking takeLockedClaims(data::Db& db, const QStringList& ids, bool refiled,
                        const LockedClaimRefusal& refusal) {
    // The order is that of text, so "10" comes before "9". That does no harm as long as everyone
    // who locks claims sorts them the same way; locking in list order could make two workstations
    // wait for each other.
    QStringList order = ids;
    order.sort();
    order.removeDuplicates();
    QSet<QString> gone;
    QHash<QString, QString> told;
    for (const QString& id : order) {
        // The claim is judged on the row read under its lock, so the answer can't go stale before
        // the transaction ends. Refused claims are locked too.
        const QString why = refusal(id, data::transmittals::lockWaitingClaim(db, id, refiled));
        if (!why.isEmpty()) {
            gone.insert(id);
            told.insert(id, why);
        }
    }
    Taking t;
    // A second pass over the caller's list restores its order, which the sorting lost. Taking the
    // message out of the hash names a refused claim once, even if it was listed twice.
    for (const QString& id : ids) {
        if (!gone.contains(id)) {
            t.taken << id;
        } else if (told.contains(id)) {
            t.leftOut << told.take(id);
        }
    }
    return t;
}

}  // namespace

Taking takeWaitingClaims(data::Db& db, const QStringList& ids, bool refiled) {
    return takeLockedClaims(db, ids, refiled,
                            [](const QString& id, const data::transmittals::WaitingClaim& c) {
                                // The waiting flag alone decides; the number and user only word
                                // the message.
                                return c.waiting ? QString() : leftOutMessage(id, c.number, c.user);
                            });
}

Taking takeListedClaims(data::Db& db, const QList<ListedClaim>& claims, bool refiled) {
    QStringList ids;
    QHash<QString, QString> shown;
    for (const ListedClaim& c : claims) {
        // The admission number is trimmed here, so the taken list carries trimmed ones and the
        // lookup in the refusal finds its entry.
        const QString id = c.idNum.trimmed();
        ids << id;
        shown.insert(id, c.number.trimmed());
    }
    return takeLockedClaims(db, ids, refiled,
                            [&shown](const QString& id, const data::transmittals::WaitingClaim& c) {
                                const QString was = shown.value(id);
                                // An unchanged number means nobody moved the claim. This includes
                                // a claim that showed no number and still has none.
                                if (c.number == was) {
                                    return QString();
                                }
                                if (c.number.isEmpty()) {
                                    return id + QStringLiteral(" was taken out of transmittal ") +
                                           was + QStringLiteral(" meanwhile") + lastByOf(c.user) +
                                           QStringLiteral("; it is left out of this one.");
                                }
                                // The stored number isn't empty here, so the message names the
                                // transmittal that now holds the claim. It covers a claim that
                                // went from "12" to "15" as well as one that had no number before.
                                return leftOutMessage(id, c.number, c.user);
                            });
}

QString leftOutMessage(const QString& idNum, const QString& number, const QString& user) {
    if (number.isEmpty()) {
        return idNum + QStringLiteral(" was taken off the list of claims waiting meanwhile") +
               lastByOf(user) + QStringLiteral("; it is left out of this one.");
    }
    return idNum + QStringLiteral(" was put in transmittal ") + number + QStringLiteral(" by ") +
           (user.isEmpty() ? QStringLiteral("another user") : user) +
           QStringLiteral(" meanwhile; it is left out of this one.");
}

QString callDate(const QDate& d) {
    // Capital MM is the month; lower-case mm would print minutes. An invalid date gives an empty
    // text.
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

void updateTransmittal(data::Db& db, const ClaimWrite& c) {
    QVariantList args{c.idNum,    c.userCode,  callDate(c.transDate), c.refiled ? "True" : "False",
                      c.listKind, c.kindLetter};
    // The admission-date box wins over the PBEF period: with both set, the code isn't passed on
    // here, whereas insertTransmittal has a form that takes both.
    if (c.byAdmDate) {
        db.call(QStringLiteral("Davre_UpdateTransmittalByAdmDate"), args);
    } else if (c.pbefPeriod) {
        args << QString::number(c.pbef);
        db.call(QStringLiteral("Davre_UpdateTransmittal_PBEF"), args);
    } else {
        db.call(QStringLiteral("Davre_UpdateTransmittal"), args);
    }
}

void insertTransmittal(data::Db& db, const ClaimWrite& c) {
    // The patient-kind letter isn't among these values and the category is; updateTransmittal has
    // it the other way round, so a full record needs both calls. The values carry no names, so
    // their order must match the procedure's.
    QVariantList args{c.idNum, c.userCode, callDate(c.transDate), c.refiled ? "True" : "False",
                      c.listKind};
    if (c.byAdmDate) {
        args << callDate(c.admDate) << c.category;
        if (c.pbefPeriod) {
            args << c.pbef;
            db.call(QStringLiteral("Davre_InsertTransmittalbyAdmDate_PBEF"), args);
        } else {
            db.call(QStringLiteral("Davre_InsertTransmittalbyAdmDate"), args);
        }
    } else if (c.pbefPeriod) {
        args << c.category << c.pbef;
        db.call(QStringLiteral("Davre_InsertTransmittal_PBEF"), args);
    } else {
        args << c.category;
        db.call(QStringLiteral("Davre_InsertTransmittal"), args);
    }
}

void writeNumber(data::Db& db, const QString& idNum, bool refiled, const QString& number) {
    data::transmittals::writeNumber(db, idNum, refiled, number);
}

void writeIndexNumber(data::Db& db, const QString& idNum, const QString& indexNumber) {
    data::transmittals::writeIndexNumber(db, idNum, indexNumber);
}

bool isNumericAdmission(const QString& idNum) {
    // Spaces around the number, a sign and a decimal part are accepted: " 123 ", "+5" and "12."
    // match, while "A123" and an empty text don't.
    static const QRegularExpression numeric(QStringLiteral("^\\s*[+-]?\\d+(\\.\\d*)?\\s*$"));
    return numeric.match(idNum).hasMatch();
}

}  // namespace transmittal

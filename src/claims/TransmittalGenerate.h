#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "claims/TransmittalCore.h"
#include "data/TransmittalStore.h"

namespace data {
class Db;
}

// Generating a transmittal from the claims of the transmittal window's list, without a widget:
// the window asks its questions first and passes the answers here as values.
namespace transmittal {

// What a generation starts from.
struct GenerateRequest {
    // The list is a new batch of waiting claims (else the date's transmitted claims, which are
    // regenerated and pass their number on to claims added to them).
    bool isNew = false;
    // A claim of the list shows a transmittal number.
    bool listHasNumbers = false;
    // The clerk agreed to create a transmittal number for a list without one.
    bool numberAgreed = false;
    // The date and choices hold more than one transmittal number, and the site sends the clerk
    // to the batch window for them: only the claims' records are rewritten here.
    bool toBatchWindow = false;
    // The claims of the list in order, with the number (or refiled number) each showed.
    QList<ListedClaim> listed;
    // What every claim is written with; its admission number is set claim by claim.
    ClaimWrite each;
    // How a transmittal number is drawn; the server's year is read inside the transaction.
    NumberRequest number;
    // The site keeps index numbers, and the one the window holds ("" for none yet).
    bool indexNumbers = false;
    QString indexNumber;
};

// What a generation did.
struct GenerateOutcome {
    // The claims written, in the list's order.
    QStringList taken;
    // What the clerk is told of each claim another transmittal took meanwhile.
    QStringList leftOut;
    // No claim of the list was left: nothing was written and no number drawn.
    bool nothingLeft = false;
    // The number the letter prints (the last claim's).
    QString letterNumber;
    // The index number the window holds from now on.
    QString indexNumber;
};

// Writes the transmittal in one transaction on db: each claim re-read under its lock (one that
// another workstation moved meanwhile is left out and named), the number drawn where the list
// is new or the clerk agreed, the index number, and each claim's records. A failure throws and
// writes nothing; with no claim left nothing is written either.
GenerateOutcome generateTransmittal(data::Db& db, const GenerateRequest& request);

// The rows of a trial letter of the claims: their marks are written in a transaction that is
// rolled back, so that nobody else ever sees them, and the letter's rows copied before.
std::shared_ptr<data::Db> trialLetterRows(data::Db& db, const QStringList& ids,
                                          const ClaimWrite& each);

// What is known of a claim the clerk types into the transmittal window to add it.
struct ClaimAddFacts {
    bool form2Printed = true;
    // The hospital refuses a claim whose Claim Form 4 is not verified, and whether it is.
    bool cf4Checked = false;
    bool cf4Verified = true;
    // The line of the list that already holds the claim, 0 for none.
    int line = 0;
    // When the claim was transmitted ("" never), and the date PhilHealth received it where the
    // site tells it.
    QString transmittedOn;
    std::optional<QString> receivedOn;
    // The list is of refiled claims, and the claim is tagged as returned to the hospital.
    bool refiled = false;
    bool taggedReturned = false;
};

// Why the claim is not added: the messages in the order the clerk reads them.
struct ClaimAddRefusal {
    QStringList messages;
    // Shown as information ("MESSAGE"), else in a plain box.
    bool information = true;
    // The list is shown again after the messages.
    bool refreshList = false;
};
// The refusal of a claim typed to be added, in the order the clerk meets them; none where the
// claim may go on to be loaded.
std::optional<ClaimAddRefusal> claimAddRefusal(const QString& idNum, const ClaimAddFacts& facts);

// A claim the clerk adds to the list of waiting claims.
struct WorkListAdd {
    data::transmittals::WorkListRow row;
    // The clerk agreed to reset the claim's earlier transmittal number, or its refiled number:
    // the number is cleared and the reset logged in the same transaction.
    bool resetNumber = false;
    bool resetRefiledNumber = false;
};
// Adds the claim to the list of waiting claims in one transaction on db.
void addClaimToWorkList(data::Db& db, const WorkListAdd& add);

// Gives the number to the marked claims of a batch in one transaction on db, each re-read under
// its lock; returns what the clerk is told of each claim another workstation moved meanwhile.
QStringList numberBatchClaims(data::Db& db, const QList<ListedClaim>& marked, bool refiled,
                              const QString& number);

// Takes a claim out of its transmittal (its refiled one for a refiled batch) in one transaction.
void excludeFromTransmittal(data::Db& db, const QString& idNum, bool refiled);

// Records the claims of a batch's letter in one transaction on db.
void recordBatchClaims(data::Db& db, const QStringList& ids, const ClaimWrite& each);

}  // namespace transmittal

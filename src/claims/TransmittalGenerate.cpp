/*
 * Carries out the steps that change transmittals, each in one transaction: generating, adding a
 * claim, numbering, excluding and recording a batch. A generation locks the claims first, then
 * settles the transmittal and index numbers, then writes claim by claim and commits at the very
 * end, so leaving early drops everything. The trial letter uses the same writes but never commits.
 * Changes are announced claim by claim before the commit.
 */
#include "claims/TransmittalGenerate.h"

#include "data/Changes.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/TransmittalStore.h"
#include "data/modTemp_Log.h"

namespace transmittal {

namespace {

// The number the claims of an existing transmittal pass on: the first taken claim's that has
// one, read under its lock.
QString generatedNumberPassedOn(data::Db& db, const QStringList& ids) {
    for (const QString& id : ids) {
        const QString number = data::transmittals::numberOf(db, id, false);
        // A number of spaces only counts as none; the first real one is returned untrimmed.
        if (!number.trimmed().isEmpty()) {
            return number;
        }
    }
    return {};
}

QString generatedIndexNumber(data::Db& db, const QString& held, const QString& firstId,
                             const QString& transDate) {
    // The window's number comes first, then the one stored with the first claim; a new one is
    // asked for only when both are empty, so regenerating keeps the index number.
    if (!held.isEmpty()) {
        return held;
    }
    const QString stored = data::transmittals::indexNumberOf(db, firstId);
    if (!stored.isEmpty()) {
        return stored;
    }
    const data::RecordSet next = db.call(QStringLiteral("Davre_GetIndexNumber"), {transDate});
    return next.eof() ? QString() : next.text(QStringLiteral("IndexNumber"));
}

}  // namespace

GenerateOutcome generateTransmittal(data::Db& db, const GenerateRequest& r) {
    GenerateOutcome out;
    // Set before any return, so the window keeps its index number when no claim is left or the
    // site keeps none.
    out.indexNumber = r.indexNumber;
    data::Transaction tx(db);
    QStringList ids;
    for (const ListedClaim& c : r.listed) {
        ids << c.idNum;
    }
    // A new list takes claims that are still waiting; an existing one takes claims whose number is
    // still the one shown.
    const Taking taking = r.isNew ? takeWaitingClaims(db, ids, r.each.refiled)
                                  : takeListedClaims(db, r.listed, r.each.refiled);
    out.leftOut = taking.leftOut;
    out.taken = taking.taken;
    // This return also protects the call to first() further down, which needs at least one claim.
    if (out.taken.isEmpty()) {
        // Nothing is generated and no number drawn; the transaction is rolled back.
        out.nothingLeft = true;
        return out;
    }
    QString passedOn;
    if (!r.isNew && r.listHasNumbers) {
        // Gives a number to claims that stand ahead of the first numbered one in the list.
        passedOn = generatedNumberPassedOn(db, out.taken);
    }
    QString n;
    if (r.isNew || r.numberAgreed) {
        NumberRequest number = r.number;
        // The year comes from the server, so a wrong clock on the workstation can't reach the
        // number.
        number.serverYear = db.serverNow().date().year();
        n = drawTransmittalNumber(db, number).trimmed();
    }
    if (r.indexNumbers) {
        out.indexNumber =
            generatedIndexNumber(db, r.indexNumber, out.taken.first(), callDate(r.each.transDate));
    }
    for (const QString& id : out.taken) {
        ClaimWrite claim = r.each;
        claim.idNum = id;
        updateTransmittal(db, claim);
        data::Changes::announce(db, data::Change::Transmittal, id);
        // Skips the numbers and the insert; letterNumber stays empty on this path.
        if (!r.isNew && r.toBatchWindow) {
            continue;
        }
        if (r.isNew || (!r.listHasNumbers && r.numberAgreed)) {
            writeNumber(db, id, claim.refiled, n);
        } else if (r.listHasNumbers) {
            // Each claim without a number takes the last one met. For the numbers none, 15, none,
            // 18, none, the claims end up with 15, 15, 15, 18, 18, and the letter prints 18.
            const QString own = data::transmittals::numberOf(db, id, false);
            if (!own.trimmed().isEmpty()) {
                n = own;
                passedOn = own;
            } else {
                n = passedOn;
                writeNumber(db, id, claim.refiled, n);
            }
        }
        if (r.indexNumbers) {
            writeIndexNumber(db, id, out.indexNumber.trimmed());
        }
        out.letterNumber = n;
        insertTransmittal(db, claim);
    }
    tx.commit();
    return out;
}

std::shared_ptr<data::Db> trialLetterRows(data::Db& db, const QStringList& ids,
                                          const ClaimWrite& each) {
    // Never committed. The rows are fetched while building the return value, before tx is
    // destroyed and the marks vanish, so the order matters.
    data::Transaction tx(db);
    for (const QString& id : ids) {
        ClaimWrite claim = each;
        claim.idNum = id;
        updateTransmittal(db, claim);
        insertTransmittal(db, claim);
    }
    return data::transmittals::letterRows(db, ids);
}

std::optional<ClaimAddRefusal> claimAddRefusal(const QString& idNum, const ClaimAddFacts& facts) {
    // The first rule that applies decides, and later ones aren't looked at. These refusals use the
    // plain box and don't refresh the list.
    const auto plain = [](const QString& text) { return ClaimAddRefusal{{text}, false, false}; };
    if (!facts.form2Printed) {
        return plain(QStringLiteral("You can't add patient with Unprinted CF2(Claim Form 2)"));
    }
    if (facts.cf4Checked && !facts.cf4Verified) {
        return plain(QStringLiteral("You can't add patient with Unverified CF4(Claim Form 4)"));
    }
    if (facts.line > 0) {
        return ClaimAddRefusal{{idNum + QStringLiteral(" is already in line number ") +
                                QString::number(facts.line) + QStringLiteral(".")},
                               true,
                               true};
    }
    // A refiled list passes over this, since its claims have been transmitted before; they need
    // the returned tag checked below instead.
    if (!facts.transmittedOn.isEmpty() && !facts.refiled) {
        ClaimAddRefusal r{
            {QStringLiteral("Patients already transmitted.! ") + facts.transmittedOn}};
        if (facts.receivedOn) {
            r.messages << QStringLiteral("Claims Received from PHILHealth.! ") + *facts.receivedOn;
        }
        return r;
    }
    if (facts.refiled && !facts.taggedReturned) {
        return ClaimAddRefusal{
            {QStringLiteral("Patient is not tag as RTH, You cannot Refiled this patient.! ")}};
    }
    return std::nullopt;
}

void addClaimToWorkList(data::Db& db, const WorkListAdd& add) {
    data::Transaction tx(db);
    const QString& id = add.row.idNum;
    // The two resets are independent; the last argument of clearNumber picks the ordinary (false)
    // or refiled (true) number.
    if (add.resetNumber) {
        data::transmittals::clearNumber(db, id, false);
        modTemp::WriteLog(add.row.userId, QStringLiteral("Reset TransmittalNum."), id);
    }
    if (add.resetRefiledNumber) {
        data::transmittals::clearNumber(db, id, true);
        modTemp::WriteLog(add.row.userId, QStringLiteral("Reset RefiledTransmittalNum."), id);
    }
    data::transmittals::addToWorkList(db, add.row);
    data::Changes::announce(db, data::Change::Transmittal, id);
    tx.commit();
}

QStringList numberBatchClaims(data::Db& db, const QList<ListedClaim>& marked, bool refiled,
                              const QString& number) {
    data::Transaction tx(db);
    const Taking taking = takeListedClaims(db, marked, refiled);
    // Only claims whose number is still the one shown are written; an empty result means that none
    // was left out.
    for (const QString& id : taking.taken) {
        writeNumber(db, id, refiled, number);
        data::Changes::announce(db, data::Change::Transmittal, id);
    }
    tx.commit();
    return taking.leftOut;
}

void excludeFromTransmittal(data::Db& db, const QString& idNum, bool refiled) {
    data::Transaction tx(db);
    // The refiled flag goes as 1 or 0 here, not as the "True" or "False" of the update and insert
    // procedures.
    db.call(QStringLiteral("Davre_DeleteTransmittal"), {idNum, refiled ? 1 : 0});
    data::Changes::announce(db, data::Change::Transmittal, idNum);
    tx.commit();
}

void recordBatchClaims(data::Db& db, const QStringList& ids, const ClaimWrite& each) {
    data::Transaction tx(db);
    for (const QString& id : ids) {
        ClaimWrite claim = each;
        // Trimmed once, so that the insert and the announcement name the same claim. Only the
        // insert runs here; numbers are left alone.
        claim.idNum = id.trimmed();
        insertTransmittal(db, claim);
        data::Changes::announce(db, data::Change::Transmittal, claim.idNum);
    }
    tx.commit();
}

}  // namespace transmittal

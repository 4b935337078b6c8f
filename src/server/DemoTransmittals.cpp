#include "server/DemoLoader.h"

namespace server::demodata {

// When the claim was transmitted and the insurer received it, its transmittal number (one a
// month, patient kind and rule), its tracking number and its benefit-eligibility mark.
ClaimOutcome Loader::transmitClaim(const Visit& v, const ClaimFacts& c) {
    ClaimOutcome o;
    const bool showcase = v.stage != Stage::Random;
    if (c.ptb == QLatin1String("N")) {
        // the member files the claim himself: the hospital transmits nothing of it
    } else if (showcase) {
        if (v.stage >= Stage::Transmitted && v.stage <= Stage::Denied) {
            o.transDate = std::min(v.printDate.addDays(rng_.between(5, 30)), opt_.today);
        }
    } else if (v.printed) {
        o.transDate =
            v.printDate.addDays(rng_.percent(3) ? rng_.between(61, 90) : rng_.between(5, 45));
        if (o.transDate > opt_.today || !rng_.percent(95)) {
            o.transDate = QDate();
        }
    }
    if (o.transDate.isValid()) {
        // a transmittal holds the claims of one rule: case rates or fee for service (the
        // insurer's eClaims file takes the case-rate claims alone)
        const QString key = o.transDate.toString(QStringLiteral("yyyyMM")) + c.kindLetter +
                            (c.caseRate ? QStringLiteral("C") : QStringLiteral("F"));
        auto it = transmittals_.find(key);
        if (it == transmittals_.end()) {
            it = transmittals_.emplace(key, static_cast<int>(transmittals_.size()) + 1).first;
        }
        o.transNum = QString::number(it->second);
        o.received = o.transDate.addDays(rng_.between(3, 20));
        if (o.received > opt_.today || v.stage == Stage::Transmitted ||
            (!showcase && !rng_.percent(95))) {
            o.received = QDate();
        }
    }
    o.tracking = c.caseRate && o.transDate.isValid() && o.transDate >= kEClaimsDate
                     ? QStringLiteral("%1%2")
                           .arg(o.transDate.toString(QStringLiteral("yyMMdd")))
                           .arg(v.idNum.left(v.idNum.size() - (v.kind == Kind::InPatient ? 0 : 1))
                                    .right(6)
                                    .rightJustified(6, QLatin1Char('0')))
                     : QString();
    o.pbef = !o.transDate.isValid() ? 2 : (o.transDate >= kPbefDate ? 1 : 2);
    return o;
}

// The transmittal rows of the claim: the first filing and the refiling.
void Loader::writeTransmittalRows(const Visit& v, const ClaimFacts& c, const ClaimOutcome& o) {
    if (o.transDate.isValid()) {
        transmittal_.add({v.idNum, c.encoder, v.category, v.adm.date(), o.transDate, 0, 1, o.pbef,
                          stamp(o.transDate, 10, 0)});
    }
    if (o.refiledDate.isValid()) {
        transmittal_.add({v.idNum, c.encoder, v.category, v.adm.date(), o.refiledDate, 1, 1, o.pbef,
                          stamp(o.refiledDate, 10, 0)});
    }
}

}  // namespace server::demodata

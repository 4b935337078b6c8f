#include "server/DemoLoader.h"

#include <QLocale>
#include <algorithm>

#include "computation/DoctorPaymentFigures.h"
#include "computation/WithheldTax.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "state/DemoSite.h"
#include "state/SiteProfile.h"

namespace server::demodata {

namespace {

// The account the insurer pays a claim through: the hospital's own account for a direct filer,
// else the insurer's accounts of the membership, named differently before case rates.
QString demoPaymentAccount(bool directFiler, bool caseRate, int memberType) {
    if (directFiler) {
        return s(kAccountNum);
    }
    const char* const current[] = {"PHIC", "PHGS", "PHOW"};
    const char* const older[] = {"PHIC-SSS", "PHIC-GSI", "PHIC-OWW"};
    const int i = memberType >= 1 && memberType <= 3 ? memberType - 1 : 0;
    return s(caseRate || memberType > 3 ? current[i] : older[i]);
}

// The most claims one receipt of the insurer pays: its payments come in batches.
constexpr int kDemoReceiptClaims = 25;

// The days after its receipt accounting posts a payment with its voucher.
constexpr int kPostedAfterDays = 30;

// A number drawn from the seed and a receipt's serial alone (the day of the receipt), so that
// the receipts take nothing from the sequence of the other random choices.
quint32 demoReceiptDraw(quint32 seed, int serial) {
    quint64 z = (quint64(seed) << 32) + static_cast<quint32>(serial) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<quint32>((z ^ (z >> 31)) >> 32);
}

// The cashier's note of a receipt of the data's day with money left: the claims it pays, each
// with the part it pays (net of the tax the insurer withholds).
QString demoReceiptNote(const DemoOpenReceipt& r) {
    QStringList parts;
    for (const DemoReceiptClaim& claim : r.claims) {
        parts << claim.idNum + QLatin1Char(' ') +
                     QLocale(QLocale::English).toString(double(claim.part) / 100.0, 'f', 2);
    }
    return QStringLiteral("PhilHealth payment: ") + parts.join(QStringLiteral("; "));
}

// A transmitted, computed claim the insurer has not paid, denied or returned yet: its shares
// (in centavos).
struct DemoUnpaidClaim {
    QString idNum;
    QString patient;
    int era = 3;
    Cents shares = 0;
    QString account;
    bool operated = false;  // the claim form names a surgeon beside the physician
};

// What the insurer's check pays of shares: less the tax the payment window's Auto-Allocate
// takes off at the demo's site (2 % of the shares, whatever the claim's era), so that a receipt
// said to pay a claim whole is used up by the claim's payment.
Cents demoNetOf(Cents shares) {
    const state::PaymentTax rule = state::siteProfileFor(state::demoSiteCode()).paymentTax;
    const bool taxed = rule == state::PaymentTax::TwoPercentOfShares ||
                       rule == state::PaymentTax::TwoPercentWhileTyping;
    return shares -
           (taxed ? computation::twoPercentTax(ui::Money::fromRaw(shares * 100)).raw() / 100 : 0);
}

// The transmitted, computed claims without a payment, denial or return, by era then number; the
// direct filers' left out: the insurer pays those through the hospital's own account, whose
// receipts the cashier's receipt list does not show.
std::vector<DemoUnpaidClaim> demoUnpaidClaims(data::Db& db) {
    data::RecordSet rows = db.open(
        QStringLiteral(
            "SELECT P.IDNum, P.AdmDate, P.MemberType, P.LastName, P.FirstName, A.MedRoomBoard, "
            "A.MedDrug, A.MedOthers, A.MedOR, (SELECT COUNT(*) FROM Davrelon.tbMedDoctors D WHERE "
            "D.IDNum = P.IDNum AND D.DocType = 'S') AS Surgeons FROM Davrelon.tbMedPatient P JOIN "
            "Davrelon.tbMedActual A ON A.IDNum = P.IDNum "
            "WHERE P.TransDate IS NOT NULL AND COALESCE(P.IsDenied, 0) = 0 AND "
            "COALESCE(P.isTagRTH, 0) = 0 AND COALESCE(P.IsRefunded, 0) = 0 AND NOT EXISTS "
            "(SELECT 1 FROM Davrelon.tbMedPayment Y WHERE Y.IDNum = P.IDNum) AND P.IDNum NOT "
            "LIKE ? ORDER BY P.IDNum"),
        {QStringLiteral("%D")});
    std::vector<DemoUnpaidClaim> claims;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        DemoUnpaidClaim c;
        c.idNum = rows.text(QStringLiteral("IDNum")).trimmed();
        c.patient = rows.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                    rows.text(QStringLiteral("FirstName")).trimmed();
        const QDate adm = rows.toDateTime(QStringLiteral("AdmDate")).date();
        c.era = adm < kFormsDate ? 1 : (adm < kCaseRateDate ? 2 : 3);
        c.operated = rows.value(QStringLiteral("Surgeons")).toInt() > 0;
        for (const char* column : {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"}) {
            c.shares += qRound64(rows.toDouble(QString::fromLatin1(column)) * 100.0);
        }
        // The receipts of the data's day are written under the insurer's accounts of today,
        // whatever the era of the claim they pay: the cashier's receipt list shows those.
        c.account =
            demoPaymentAccount(false, true, rows.text(QStringLiteral("MemberType")).toInt());
        if (c.shares > 0) {
            claims.push_back(c);
        }
    }
    std::stable_sort(
        claims.begin(), claims.end(),
        [](const DemoUnpaidClaim& a, const DemoUnpaidClaim& b) { return a.era < b.era; });
    return claims;
}

// The insurer's receipts of the data's day with money left, none of it posted yet: for each era,
// OR59000e1 pays the era's first unpaid claim with an operation (else its first) whole and
// OR59000e2 half (to the peso) of its first other one; OR5900040 pays the rest of every claim
// paid half, several claims under one receipt.
std::vector<DemoOpenReceipt> demoOpenReceipts(data::Db& db) {
    std::vector<DemoOpenReceipt> receipts;
    DemoOpenReceipt rests{QStringLiteral("OR5900040"), QStringLiteral("PHIC"), 0, {}};
    const std::vector<DemoUnpaidClaim> claims = demoUnpaidClaims(db);
    const auto pay = [](DemoOpenReceipt& r, const DemoUnpaidClaim& c, Cents part) {
        r.claims.push_back({c.idNum, c.patient, demoNetOf(part), demoNetOf(c.shares)});
        r.amount += r.claims.back().part;
    };
    for (int era = 1; era <= 3; ++era) {
        std::vector<const DemoUnpaidClaim*> ofEra;
        for (const DemoUnpaidClaim& c : claims) {
            if (c.era == era) {
                ofEra.push_back(&c);
            }
        }
        // the receipt of a whole claim pays one with an operation where the era has one: its
        // physician's and surgeon's fees are paid after it
        const auto operated = std::find_if(ofEra.begin(), ofEra.end(),
                                           [](const DemoUnpaidClaim* c) { return c->operated; });
        if (operated != ofEra.end()) {
            std::rotate(ofEra.begin(), operated, operated + 1);
        }
        int taken = 0;
        for (const DemoUnpaidClaim* c : ofEra) {
            if (taken == 2) {
                break;
            }
            ++taken;
            DemoOpenReceipt r{QStringLiteral("OR59000%1%2").arg(era).arg(taken), c->account, 0, {}};
            if (taken == 1) {
                pay(r, *c, c->shares);
            } else {
                const Cents half = c->shares / 2 / 100 * 100;
                pay(r, *c, half);
                pay(rests, *c, c->shares - half);
            }
            receipts.push_back(r);
        }
    }
    if (!rests.claims.empty()) {
        receipts.push_back(rests);
    }
    return receipts;
}

}  // namespace

// The insurer's answer to a received claim: paid (in full, less or more), denied, or returned
// to the hospital and refiled; a paid claim joins a receipt of the insurer (the direct filers'
// claims are paid to the hospital's own account) and is paid on the day of that receipt.
void Loader::answerClaim(const Visit& v, const ClaimFacts& c, ClaimOutcome& o) {
    const bool showcase = v.stage != Stage::Random;
    if (showcase && o.received.isValid()) {
        // the insurer's answer, well before the data's day
        if (v.stage == Stage::Denied) {
            o.denied = std::min(o.received.addDays(rng_.between(20, 45)), opt_.today);
        } else {
            o.paidDate = std::min(o.received.addDays(rng_.between(30, 60)), opt_.today);
            o.paid = Paid::Fully;
        }
    } else if (!showcase && o.received.isValid() && o.received.daysTo(opt_.today) > 45) {
        const int r = rng_.between(0, 99);
        if (r < 5) {
            o.denied = o.received.addDays(rng_.between(20, 45));
        } else if (r < 9) {
            o.rthDate = o.received.addDays(rng_.between(10, 40));
            if (rng_.percent(50)) {
                o.refiledDate = o.rthDate.addDays(rng_.between(7, 30));
                if (o.refiledDate <= opt_.today) {
                    o.refiledNum = QString::number(++refiled_);
                } else {
                    o.refiledDate = QDate();
                }
            }
        } else if (r < 96) {
            o.paidDate = o.received.addDays(rng_.between(30, 120));
            if (o.paidDate > opt_.today) {
                o.paidDate = QDate();
            } else {
                o.paid = r < 79 ? Paid::Fully : (r < 91 ? Paid::Under : Paid::Over);
            }
        }
    }
    if (o.paid != Paid::No) {
        o.receipt = &receiptFor(o.paidDate, demoPaymentAccount(v.kind == Kind::DirectFiler,
                                                               c.caseRate, c.m->memberType));
        o.paidDate = o.receipt->date;
    }
    // an over-paid claim's excess is refunded three weeks after the payment
    o.refunded =
        o.paid == Paid::Over && o.paidDate.isValid() && o.paidDate.addDays(21) <= opt_.today;
}

// What the insurer paid of the hospital's part, the tax it withheld and the voucher it is
// posted with; the receipt of the batch counts the payment.
ClaimPayment Loader::claimPayment(const ClaimFacts& c, const ClaimOutcome& o) {
    ClaimPayment pay;
    if (o.paid != Paid::No) {
        pay.amount = o.paid == Paid::Fully
                         ? c.hci
                         : (o.paid == Paid::Under ? c.hci * 8 / 10 : c.hci * 11 / 10);
        // the insurer withholds tax from case-rate payments
        pay.tax = c.caseRate ? pay.amount * 2 / 100 : 0;
        o.receipt->amount += pay.amount - pay.tax;
    }
    // payments older than a month are posted in accounting with a voucher (but see
    // leaveLatestDoctorsReceiptUnposted)
    pay.posted = o.paid != Paid::No && o.paidDate.daysTo(opt_.today) > kPostedAfterDays;
    pay.voucher = pay.posted ? QStringLiteral("CV%1-%2")
                                   .arg(o.paidDate.year())
                                   .arg(++voucher_, 6, 10, QLatin1Char('0'))
                             : QString();
    return pay;
}

QVariantList doctorFeeTaxColumns(int doctor, int patientAge, Cents amount) {
    const DoctorTax tax = doctorTax(doctor);
    const computation::DoctorPaymentFigures figures =
        computation::doctorPaymentFigures(moneyOf(amount), tax.vat, patientAge, tax.rate);
    const auto stored = [](ui::Money m) { return money(m.raw() / (ui::Money::Scale / 100)); };
    return {double(tax.rate), stored(figures.wTax), stored(figures.net), stored(figures.vat),
            stored(figures.taxablePF)};
}

// A doctor's fee the insurer paid with the claim (`amount`, 0 when none): the receipt counts
// it; from the cut-off date the fee payments have a table of their own. True when the fee is
// paid on the claim's doctor row instead.
bool Loader::payDoctorFee(const Visit& v, const ClaimFacts& c, const ClaimOutcome& o,
                          const ClaimPayment& pay, int doctor, const QString& role, Cents amount) {
    if (amount <= 0) {
        return false;
    }
    o.receipt->amount += amount;
    if (o.paidDate < kPfCutOffDate) {
        return true;
    }
    const QString pfVoucher = pay.posted ? o.receipt->paymentVoucher() : QString();
    if (v.kind == Kind::InPatient &&
        (latestDoctorsReceipt_ == nullptr ||
         std::pair(latestDoctorsReceipt_->date, latestDoctorsReceipt_->number) <
             std::pair(o.receipt->date, o.receipt->number))) {
        latestDoctorsReceipt_ = o.receipt;
    }
    doctorPayment_.add(
        QVariantList{v.idNum, o.receipt->number, money(amount), stamp(o.paidDate, 14, 0),
                     s(doctors()[static_cast<size_t>(doctor)].id), s(kEncoders[1]),
                     o.receipt->apvNumber(), pfVoucher, o.paidDate} +
        doctorFeeTaxColumns(doctor, c.age, amount) + QVariantList{money(amount), 1, role});
    return false;
}

// The insurer's payment of the hospital's part, split over the categories as computed.
void Loader::writeClaimPayment(const Visit& v, const ClaimOutcome& o, const ClaimPayment& pay) {
    if (o.paid == Paid::No) {
        return;
    }
    const Cents hci = v.medRoom + v.medDrugs + v.medOthers + v.medOr;
    const Cents room = hci > 0 ? pay.amount * v.medRoom / hci : 0;
    const Cents drugs = hci > 0 ? pay.amount * v.medDrugs / hci : 0;
    const Cents others = hci > 0 ? pay.amount * v.medOthers / hci : 0;
    payment_.add({v.idNum, o.receipt->number, QStringLiteral("1"), money(pay.amount - pay.tax),
                  money(pay.tax), money(room), money(drugs), money(others),
                  money(pay.amount - room - drugs - others), o.receipt->apvNumber(), o.paidDate,
                  s(kEncoders[1]), stamp(o.paidDate, 14, 0), pay.voucher, 0});
}

// The receipt of the batch a claim paid in the month of `paid` through `account` joins: the
// batch still open, else a new receipt with the next number, dated on a day of the month drawn
// from the seed and the number (never after the data's day). A hospital of 250 admissions a
// year gets one receipt an account a month, one of 25,000 several.
Receipt& Loader::receiptFor(const QDate& paid, const QString& account) {
    const QString key = paid.toString(QStringLiteral("yyyyMM")) + account;
    const auto open = openReceipts_.find(key);
    if (open != openReceipts_.end() && receipts_[open->second].claims < kDemoReceiptClaims) {
        Receipt& r = receipts_[open->second];
        ++r.claims;
        return r;
    }
    Receipt r;
    const int serial = static_cast<int>(receipts_.size());
    r.digits = QString::number(5000001 + serial);
    r.number = QStringLiteral("OR") + r.digits;
    r.account = account;
    const QDate first(paid.year(), paid.month(), 1);
    const bool thisMonth = first.year() == opt_.today.year() && first.month() == opt_.today.month();
    const int days = thisMonth ? opt_.today.day() : first.daysInMonth();
    r.date = first.addDays(demoReceiptDraw(opt_.seed, serial) % static_cast<quint32>(days));
    r.claims = 1;
    openReceipts_[key] = receipts_.size();
    receipts_.push_back(r);
    return receipts_.back();
}

// The insurer's latest receipt of in-patients' doctors' fees waits for its voucher whatever its
// age (accounting posts it once the next one has come): the claims' doctors always hold a
// payment a supervisor may still change under its receipt.
void Loader::leaveLatestDoctorsReceiptUnposted() {
    const Receipt* r = latestDoctorsReceipt_;
    if (r != nullptr && r->date.daysTo(opt_.today) > kPostedAfterDays) {
        clearReceiptVouchers(r->number);
    }
}

void Loader::writeLedgers() {
    // the insurer's receipts of the data's day with money left, beside the receipts used up
    sum_.openReceipts = demoOpenReceipts(db_);
    const std::vector<DemoOpenReceipt>& open = sum_.openReceipts;
    QList<QVariantList> receipts;
    for (const Receipt& r : receipts_) {
        receipts.append(
            {r.number, r.account, QStringLiteral("MU"), money(r.amount), money(r.amount)});
    }
    for (const DemoOpenReceipt& r : open) {
        receipts.append(
            {r.number, r.account, QStringLiteral("MU"), money(r.amount), money(r.amount)});
    }
    receipts.append(patientReceipts_);
    insertAll("Billing.tbCashORMaster", "RefNum IDNum RevenueID Amount CheckAmount", receipts);
    // the cashier's lines of the receipts, as the receipt search lists them (a receipt with money
    // left notes the claims it pays); and receipts of the other ways hospitals take the
    // insurer's payments (cash, check of the insurer's account)
    QList<QVariantList> receiptLines;
    for (const Receipt& r : receipts_) {
        receiptLines.append({r.account, QStringLiteral("PH"), money(r.amount), r.number,
                             stamp(r.date, 10, 0), QVariant()});
    }
    for (const DemoOpenReceipt& r : open) {
        receiptLines.append({r.account, QStringLiteral("PH"), money(r.amount), r.number,
                             stamp(opt_.today, 9, 0), demoReceiptNote(r)});
    }
    const QDate yesterday = opt_.today.addDays(-1);
    receiptLines.append({QStringLiteral("CASH"), QStringLiteral("MU"), money(4500000),
                         QStringLiteral("OR6000001"), stamp(yesterday, 9, 30), QVariant()});
    receiptLines.append({QStringLiteral("CASH"), QStringLiteral("PM"), money(1250000),
                         QStringLiteral("OR6000001"), stamp(yesterday, 9, 45), QVariant()});
    receiptLines.append({QStringLiteral("P12"), QStringLiteral("CP"), money(9875050),
                         QStringLiteral("OR6000002"), stamp(yesterday, 14, 0), QVariant()});
    insertAll("Billing.tbBillOPDailyOut", "IDNum RevenueID Amount RefNum TransDate Description",
              receiptLines);
    insertAll("Billing.tbCashLumpSum", "RefNum Amount",
              {{"OR9000001", money(125000000)}, {"OR9000002", money(87550000)}});
    db_.execute(QStringLiteral("UPDATE Davrelon.tbMedIndexNumber SET TransNum = ?, RefiledNum = ?"),
                {QString::number(static_cast<int>(transmittals_.size()) + 1),
                 QString::number(refiled_ + 1)});
}

}  // namespace server::demodata

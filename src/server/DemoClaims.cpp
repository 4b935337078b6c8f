#include "server/DemoLoader.h"

#include <algorithm>
#include <tuple>

#include "computation/PhicDistribution.h"
#include "computation/StatementParts.h"
#include "server/HospitalBalance.h"
#include "ui/values/Cents.h"

namespace server::demodata {

namespace {

// A paid-by code as the claim's three boxes give it: the member or patient paid (M, else A), the
// HMO (H, else B), others (O, else C).
QString demoPaidBy(bool member, bool hmo) {
    return QString(QLatin1Char(member ? 'M' : 'A')) + QLatin1Char(hmo ? 'H' : 'B') +
           QLatin1Char('C');
}

// The insurer's code of a Z-benefit package (the demo's one: breast cancer).
const char* zBenefitCode(const Package& package) {
    return package.zBenefit ? "Z0021" : "";
}

}  // namespace

void Loader::noteMemberSave(int patient, const QDate& day) {
    const int member = persons_[static_cast<size_t>(patient)].member;
    if (member < 0) {
        return;
    }
    auto [at, added] = memberSaved_.try_emplace(member, day, patient);
    if (!added && at->second.first <= day) {
        at->second = {day, patient};
    }
}

void Loader::writeForm1(const Visit& v, const QString& memberNumber, const QString& encoder,
                        const QDate& day) {
    noteMemberSave(v.person, day);
    form1_.add({v.idNum, memberNumber, s(doctors()[static_cast<size_t>(v.attending)].id),
                QStringLiteral("0"), encoder, day});
}

// Other confinements of the member in other hospitals, as Claim Form 1 lists them: one or two
// of the months before the admission.
void Loader::writeOtherHospitals(const QString& memberNumber, const QDate& before) {
    otherHospitalMembers_.insert(memberNumber);
    const int count = rng_.between(1, 2);
    QDate end = before.addDays(-rng_.between(15, 60));
    for (int order = 1; order <= count; ++order) {
        const QDate start = end.addDays(-rng_.between(2, 7));
        const QString period = start.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('-') +
                               end.toString(QStringLiteral("MM/dd/yyyy"));
        const bool operated = rng_.percent(20);
        otherHospital_.add(
            {memberNumber, order, period,
             s(kOtherHospitals[rng_.between(0, static_cast<int>(std::size(kOtherHospitals)) - 1)]),
             money(Cents(rng_.between(15, 60)) * 10000), money(Cents(rng_.between(20, 90)) * 10000),
             money(Cents(rng_.between(10, 50)) * 10000),
             money(operated ? Cents(rng_.between(40, 120)) * 10000 : 0),
             money(Cents(rng_.between(5, 30)) * 10000),
             operated ? money(Cents(rng_.between(50, 150)) * 10000) : QVariant(),
             operated ? money(Cents(rng_.between(20, 60)) * 10000) : QVariant()});
        end = start.addDays(-rng_.between(30, 120));
    }
}

// The slashing work a saved computation leaves behind: for some claims the encoder slashed
// items before computing (and distributed the insurer's share over the rest or not), for others
// the encoder allocated the insurer share by hand. Decided before the claim is computed: what is
// slashed is not claimed. Drugs and the other charges can be slashed; the room and board and
// the operating room are only shown.
void Loader::planWork(Visit& v) {
    if (!v.computed || v.kind == Kind::DirectFiler) {
        return;
    }
    // the first computations of the data left work rows, later ones now and then: slashing in
    // any era; an insurer share allocated by hand only in a case-rate window, since before case
    // rates the windows have no allocation by hand and save only after the slashing
    // (carriesSlashing)
    const int roll = rng_.between(0, 99);
    const bool slashing = slashed_ < 2 || roll < 2;
    if (!slashing) {
        if (v.era == 3 && (allocated_ < 2 || roll == 2)) {
            ++allocated_;
            v.work = Visit::Work::Allocation;
        }
        return;
    }
    ++slashed_;
    v.work = Visit::Work::Slashing;
    v.slashed.assign(v.lines.size(), false);
    bool any = false;
    for (size_t i = 0; i < v.lines.size(); ++i) {
        const int category = v.lines[i].category.toInt();
        const bool picked = category >= 2 && rng_.percent(20);
        v.slashed[i] = picked && category != 4;
        any = any || v.slashed[i];
    }
    // the first slashing of the data slashed an item and distributed the rest
    const bool first = slashed_ == 1;
    for (size_t i = 0; first && !any && i < v.lines.size(); ++i) {
        const int category = v.lines[i].category.toInt();
        v.slashed[i] = category == 2 || category == 3;
        any = v.slashed[i];
    }
    v.distributed = first || rng_.percent(60);
}

namespace {

// The category of a bill line (1 to 4) as every reader of the bill has it
// (server::proc::billingCategory), under which the slashing lists it and the statement spreads
// the insurer's share; 0 for a line that is no charge of the hospital.
int slashingCategory(const BillLine& l) {
    const int c = l.category.toInt();
    return c >= 1 && c <= 4 ? c : 0;
}

bool lineSlashed(const Visit& v, size_t line) {
    return line < v.slashed.size() && v.slashed[line];
}

// A bill amount as a grid cell shows it.
QString demoAmountCell(Cents c) {
    return QString::number(double(c) / 100.0, 'f', 2);
}

}  // namespace

// Whether the saved computation of the visit carries slashing rows: the clerk slashed items,
// or went through the slashing only because the window saves after it.
bool carriesSlashing(const Visit& v) {
    return v.kind != Kind::DirectFiler &&
           (v.work == Visit::Work::Slashing ||
            (v.work == Visit::Work::None && v.computed && slashedBeforeSaving(v)));
}

// The insurer's share of each bill line as the distribution of a slashed claim saves it (0 for
// a line it leaves out): the claimed items in the distribution window's order (category,
// description, item, revenue centre, line), each category's share given item by item while it
// lasts.
std::vector<Cents> distributedShares(const Visit& v) {
    std::vector<Cents> shares(v.lines.size(), 0);
    if (v.work != Visit::Work::Slashing || !v.distributed) {
        return shares;
    }
    std::vector<size_t> order;
    for (size_t i = 0; i < v.lines.size(); ++i) {
        if (slashingCategory(v.lines[i]) != 0 && !lineSlashed(v, i)) {
            order.push_back(i);
        }
    }
    std::stable_sort(order.begin(), order.end(), [&v](size_t a, size_t b) {
        const BillLine& x = v.lines[a];
        const BillLine& y = v.lines[b];
        return std::tie(x.category, x.text, x.item, x.revenue, x.lineNo) <
               std::tie(y.category, y.text, y.item, y.revenue, y.lineNo);
    });
    std::vector<computation::PhicItem> items;
    for (const size_t i : order) {
        items.push_back({v.lines[i].category, demoAmountCell(v.lines[i].amount), QString()});
    }
    computation::PhicAmounts remaining{moneyOf(v.medDrugs), moneyOf(v.medOthers), moneyOf(v.medOr)};
    computation::distributePhic(items, remaining);
    for (size_t k = 0; k < order.size(); ++k) {
        shares[order[k]] = ui::centsOf(computation::phicSavedShare(items[k].share));
    }
    return shares;
}

// The work rows of the claim. A slashing (this hospital's first slashing window): every charge
// item into the encoder's work rows as activation puts it there (claimed, the quantity and amount
// allowed), the slashed ones tagged, and the claimed lines the recomputation builds with the
// slashed ones the save adds again; a distribution of the insurer share marks the claimed items
// with their shares. An allocation by hand: the prepared charge lines and the allocation rows,
// the last one saved on its own without its category.
void Loader::writeWork(const Visit& v, const ClaimFacts& c) {
    if (v.work == Visit::Work::None && !carriesSlashing(v)) {
        return;
    }
    // the slashing that only opened the save is gone through just before it
    const QDateTime when = v.work == Visit::Work::None
                               ? stamp(v.claimDate, 10, 0)
                               : stamp(v.claimDate, 10, rng_.between(0, 59));
    const QString caseType(QLatin1Char(v.cond->caseType));
    const QString& encoder = c.encoder;
    const Cents insurer[] = {0, v.medRoom, v.medDrugs, v.medOthers, v.medOr};
    if (v.work != Visit::Work::Allocation) {
        const QString memberType = QString::number(c.m->memberType);
        const std::vector<Cents> shares = distributedShares(v);
        for (size_t i = 0; i < v.lines.size(); ++i) {
            const BillLine& l = v.lines[i];
            if (slashingCategory(l) == 0) {
                continue;
            }
            const bool slashed = lineSlashed(v, i);
            dumpCompensable_.add({v.idNum,
                                  encoder,
                                  l.item,
                                  l.text,
                                  l.revenue,
                                  l.refNum,
                                  l.location,
                                  l.category,
                                  l.quantity,
                                  money(l.amount),
                                  flag(slashed),
                                  l.quantity,
                                  money(l.amount),
                                  0,
                                  when,
                                  caseType,
                                  memberType,
                                  QStringLiteral(""),
                                  encoder,
                                  l.lineNo});
            compensable_.add({v.idNum, l.item, l.revenue, l.text, l.quantity, money(l.amount),
                              flag(slashed), l.category, flag(v.distributed && !slashed),
                              money(slashed ? 0 : shares[i]), l.lineNo});
        }
        return;
    }
    std::vector<const BillLine*> allocated;
    Cents total[5] = {};
    for (const BillLine& l : v.lines) {
        const int category = slashingCategory(l);
        if (category == 0) {
            continue;
        }
        dumpTable_.add(
            {v.idNum, l.revenue, l.item, l.category, encoder, money(l.amount), l.quantity});
        if (category >= 2) {
            allocated.push_back(&l);
            total[category] += l.amount;
        }
    }
    for (size_t i = 0; i < allocated.size(); ++i) {
        const BillLine& l = *allocated[i];
        const int category = slashingCategory(l);
        const Cents share =
            total[category] == 0 ? 0 : insurer[category] * l.amount / total[category];
        const bool alone = i + 1 == allocated.size();
        dumpCompensable_.add(
            {v.idNum,    encoder,      l.item,     l.text,
             l.revenue,  l.refNum,     l.location, alone ? QVariant() : QVariant(l.category),
             0,          money(share), QVariant(), QVariant(),
             QVariant(), QVariant(),   when,       caseType,
             QVariant(), QVariant(),   QVariant(), QVariant()});
    }
}

// The insurer's statement of account a computation's save writes: a visit's always, a
// confinement's when the hospital claims a share. Each category's share is spread over its
// claimed lines in proportion to their charges, the last line of a category taking what the
// rounding left: the lines the slashing left claimed where the clerk slashed (before case rates
// the slashing comes before every save), else the bill's charge lines. Where the insurer's
// share was distributed over the items, each line has its item's share. A case-rate
// computation also writes the first case rate's split of each category.
void Loader::writeStatement(const Visit& v, const ClaimFacts& c) {
    const bool visit = v.kind == Kind::OutPatient;
    const Cents insurer = v.medRoom + v.medDrugs + v.medOthers + v.medOr;
    if (v.kind == Kind::DirectFiler || !(visit || (insurer != 0 && c.ptb == QLatin1String("Y")))) {
        return;
    }
    struct Line {
        const BillLine* bill;
        int position;
    };
    std::vector<Line> lines;
    const bool compensable = carriesSlashing(v);
    for (size_t i = 0; i < v.lines.size(); ++i) {
        // the hospital's charges, each in its category; of a slashed claim the lines left
        // claimed
        const int category = slashingCategory(v.lines[i]);
        if (category != 0 && !(compensable && lineSlashed(v, i))) {
            lines.push_back({&v.lines[i], category});
        }
    }
    // the items' own shares where the distribution saved them (0 elsewhere)
    const bool distributed = v.work == Visit::Work::Slashing && v.distributed;
    const std::vector<Cents> itemShares =
        distributed ? distributedShares(v) : std::vector<Cents>(v.lines.size(), 0);
    const auto shareOf = [&](const Line& l) {
        return itemShares[static_cast<size_t>(l.bill - v.lines.data())];
    };
    // the save's order: the lines by their bill line's number (within a category, the last one
    // takes what the spread's rounding leaves); each statement line keeps that number
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.bill->lineNo < b.bill->lineNo; });
    if (distributed) {
        for (const Line& l : lines) {
            const Cents share = shareOf(l);
            soa_.add({v.idNum, c.encoder, money(share), l.bill->item, l.bill->text, l.bill->revenue,
                      QString::number(l.position), l.bill->lineNo, money(l.bill->amount),
                      money(l.bill->amount - share), 0});
        }
        return;
    }
    // each category's share over its lines as the save's statement spreads it
    const auto spread = [&](const std::array<Cents, 4>& shares, int package) {
        for (int category = 1; category <= 4; ++category) {
            std::vector<const Line*> items;
            std::vector<double> charges;
            for (const Line& l : lines) {
                if (l.position == category) {
                    items.push_back(&l);
                    charges.push_back(double(l.bill->amount) / 100.0);
                }
            }
            const std::vector<double> parts = computation::statementParts(
                double(shares[static_cast<size_t>(category - 1)]) / 100.0, charges);
            for (size_t i = 0; i < items.size(); ++i) {
                const Cents amount = items[i]->bill->amount;
                const Cents part = qRound64(parts[i] * 100.0);
                soa_.add({v.idNum, c.encoder, money(part), items[i]->bill->item,
                          items[i]->bill->text, items[i]->bill->revenue, QString::number(category),
                          items[i]->bill->lineNo, money(amount), money(amount - part), package});
            }
        }
    };
    spread({v.medRoom, v.medDrugs, v.medOthers, v.medOr}, 0);
    if (c.caseRate) {
        spread(v.firstShares, 1);
    }
}

// The cashier's receipt of a bill the patient paid in full before filing the claim himself:
// nothing of the hospital's balance is left open (the doctors' fees and their discounts are the
// doctors').
void Loader::writePatientReceipt(const Visit& v) {
    Cents open = 0;
    for (const BillLine& l : v.lines) {
        if (server::isHospitalBalanceLine(l.revenue)) {
            open += l.amount;
        }
    }
    if (open > 0) {
        patientReceipts_.append(
            {QStringLiteral("OR8%1").arg(++patientReceipt_, 6, 10, QLatin1Char('0')), v.idNum,
             QStringLiteral("HB"), money(open), QVariant()});
    }
}

// What the rows of a claim share: its patient and member, its encoder and the answers of its
// computation.
ClaimFacts Loader::claimFacts(const Visit& v) {
    ClaimFacts c;
    c.p = &persons_[static_cast<size_t>(v.person)];
    const int memberPerson = c.p->member >= 0 ? c.p->member : v.person;
    c.m = &persons_[static_cast<size_t>(memberPerson)];
    c.memberNumber = pin(memberPerson, false);
    c.form1Number = pin(memberPerson, c.m->dashed);
    c.encoder = s(kEncoders[rng_.between(0, 1)]);
    c.dcrDay = v.dcr.isValid() ? v.dcr.date() : QDate();
    c.age = ageAt(v.person, v.adm.date());
    c.cashMeds = rng_.percent(6);
    // drugs the patient had to buy outside the hospital, which the insurer does not pay
    c.outside =
        rng_.percent(8) ? priced(rng_.between(300, 2500), v.adm.date().year(), todayYear_) : 0;
    // Hosp Claim: the hospital files its claims; now and then a member files his own claim
    // ("No"), having paid the bill in full at the cashier, as the computation's save asks of
    // a claim the hospital does not file; each era has one billing opened again
    const bool filesHimself =
        v.stage == Stage::Random && v.computed && v.kind != Kind::DirectFiler && rng_.percent(4);
    c.ptb = filesHimself || v.selfFiledReopened ? QStringLiteral("N") : QStringLiteral("Y");
    // one old claim, entered but never computed, waits to be purged
    c.purge = !purgeMarked_ && v.era == 1 && v.kind == Kind::InPatient && !v.computed;
    purgeMarked_ = purgeMarked_ || c.purge;
    c.secondCode = v.secondPackage != 1 ? QStringLiteral("I10") : QString();
    c.caseRate = v.era == 3;
    c.firstCode = c.caseRate ? s(v.cond->rvs[0] != '\0' ? v.cond->rvs : v.cond->icd) : QString();
    c.kindLetter = v.kind == Kind::InPatient
                       ? QStringLiteral("H")
                       : (v.kind == Kind::OutPatient ? QStringLiteral("O") : QStringLiteral("D"));
    c.hci = v.medRoom + v.medDrugs + v.medOthers + v.medOr;
    c.opDay = operationDay(v.kind == Kind::InPatient, v.adm, v.dcr, opt_.today);
    return c;
}

void Loader::writeClaim(Visit& v) {
    ++sum_.claims;
    const ClaimFacts c = claimFacts(v);
    noteMemberSave(v.person, v.claimDate);
    if (v.printed) {
        noteMemberSave(v.person, v.printDate);  // the claim is saved before its form is printed
    }
    ClaimOutcome o = transmitClaim(v, c);
    answerClaim(v, c, o);
    writeClaimHeader(v, c, o);
    writeClaimDiagnoses(v, c);
    const ClaimPayment pay = claimPayment(c, o);
    writeClaimDoctors(v, c, o, pay);
    writeClaimForms(v, c);
    if (v.computed) {
        writeComputation(v, c);
        writeStatement(v, c);
    }
    if (c.ptb == QLatin1String("N")) {
        writePatientReceipt(v);
    }
    writeTransmittalRows(v, c, o);
    writeClaimPayment(v, o, pay);
    writeConfinementInfo(v, c, o);
    if (c.m->dashed && otherHospitalMembers_.count(c.form1Number) == 0 && rng_.percent(40)) {
        writeOtherHospitals(c.form1Number, v.adm.date());
    }
    if (v.computed) {
        writeWork(v, c);
    }
}

// The claim's row: the patient, the member and every step the claim went through.
void Loader::writeClaimHeader(const Visit& v, const ClaimFacts& c, const ClaimOutcome& o) {
    const Person& p = *c.p;
    // a visit's day (the oldest claim form keeps none)
    const int days =
        v.kind == Kind::InPatient ? v.days : (v.era == 1 && v.kind == Kind::OutPatient ? 0 : 1);
    // the late-submission mark is the computation's: not late for a bill already closed
    const QVariant late = v.computed ? QVariant(0) : QVariant();
    claim_.add({v.idNum,
                hospNum(v.person),
                v.adm,
                orNull(v.dcr),
                QString::number(c.m->memberType),
                c.age,
                days,
                c.caseRate ? QString() : s(v.cond->icd),
                c.caseRate ? QString() : s(v.cond->rvs),
                c.firstCode,
                flag(c.cashMeds),
                flag(v.printed),
                flag(v.printed),
                v.printed ? QStringLiteral("12") : QString(),
                o.tracking,
                v.category.isEmpty() ? QVariant() : QVariant(v.category),
                s(v.cond->admitting),
                v.printed ? QVariant(c.encoder) : QVariant(),
                v.printed ? QVariant(stamp(v.printDate, 15, 0)) : QVariant(),
                lastNameOf(p),
                firstNameOf(p),
                middleNameOf(p),
                QString(QLatin1Char(p.sex)),
                p.relation == 0 ? QString() : QString(QLatin1Char(p.relation)),
                v.expired ? QStringLiteral("E") : QStringLiteral("D"),
                QString(QLatin1Char(v.cond->caseType)),
                streetOf(p),
                s(barangays()[static_cast<size_t>(p.barangay)]),
                s(places()[static_cast<size_t>(p.place)].zipCode),
                c.memberNumber,
                QString::number(c.age),
                c.encoder,
                flag(c.ptb == QLatin1String("Y")),
                v.claimDate,
                o.transNum.isEmpty() ? QVariant() : QVariant(o.transNum),
                o.refiledNum.isEmpty() ? QVariant() : QVariant(o.refiledNum),
                o.transDate.isValid() ? QVariant(stamp(o.transDate, 10, 0)) : QVariant(),
                o.refiledDate.isValid() ? QVariant(stamp(o.refiledDate, 10, 0)) : QVariant(),
                flag(o.transDate.isValid()),
                flag(o.refiledDate.isValid()),
                o.transDate.isValid() ? QVariant(1) : QVariant(),
                o.refiledDate.isValid() ? QVariant(1) : QVariant(),
                c.kindLetter,
                o.pbef,
                o.received.isValid() ? QVariant(stamp(o.received, 9, 30)) : QVariant(),
                QVariant(),
                flag(o.rthDate.isValid()),
                orNull(o.rthDate),
                o.rthDate.isValid() ? QVariant(QStringLiteral("Lacking documents: operative record "
                                                              "and certified true copy of the "
                                                              "member's data record"))
                                    : QVariant(),
                flag(o.paid == Paid::Under),
                flag(o.denied.isValid()),
                orNull(o.denied),
                o.denied.isValid() ? QVariant(QStringLiteral("Confinement not medically necessary"))
                                   : QVariant(),
                late,
                c.purge ? QStringLiteral("1") : QStringLiteral("0"),
                o.transDate.isValid() ? QVariant(c.encoder) : QVariant(),
                c.secondCode,
                c.purge ? QVariant(s(kEncoders[1])) : QVariant(),
                flag(o.refunded),
                orNull(o.refunded ? o.paidDate.addDays(21) : QDate()),
                o.refunded ? money(c.hci * 11 / 10 - c.hci) : QVariant(),
                o.refunded ? QVariant(QStringLiteral("V-%1").arg(v.idNum)) : QVariant()});
}

// The claim's diagnoses, the first with its operation.
void Loader::writeClaimDiagnoses(const Visit& v, const ClaimFacts& c) {
    const bool surgical = v.cond->rvs[0] != '\0';
    diagnosis_.add({v.idNum, QStringLiteral("1"),
                    qstrcmp(v.cond->icd, "H25.9") == 0 ? QStringLiteral("L") : QStringLiteral("N"),
                    surgical ? QVariant(s(v.cond->rvs)) : QVariant(),
                    surgical ? QVariant(s(v.cond->procedure)) : QVariant(),
                    surgical ? QVariant(c.opDay) : QVariant(), s(v.cond->diagnosis),
                    s(v.cond->icd)});
    for (size_t i = 0; i < v.diagnoses.size(); ++i) {
        diagnosis_.add({v.idNum, QString::number(i + 2), QStringLiteral("N"), QVariant(),
                        QVariant(), QVariant(), v.diagnoses[i].second, v.diagnoses[i].first});
    }
}

// The claim form's doctors, their fees and what the insurer paid of them.
void Loader::writeClaimDoctors(const Visit& v, const ClaimFacts& c, const ClaimOutcome& o,
                               const ClaimPayment& pay) {
    struct Slot {
        const char* type;
        int doctor;
        Cents actual;
        Cents insurer;
        const char* service;
    };
    const Slot doctorSlots[] = {
        {"P", v.attending, v.pfAttending, v.phAttending, "Attending physician"},
        {"S", v.surgeon, v.pfSurgeon, v.phSurgeon, v.cond->procedure},
        {"A", v.anesthesiologist, v.pfAnes, v.phAnes, "Anesthesia"}};
    for (const Slot& d : doctorSlots) {
        if (d.doctor < 0) {
            continue;
        }
        const QString doctorCode = s(doctors()[static_cast<size_t>(d.doctor)].id);
        const bool feePaid = o.paid == Paid::Fully && d.insurer > 0;
        const bool pfPaid =
            payDoctorFee(v, c, o, pay, d.doctor, s(d.type), feePaid ? d.insurer : 0);
        const QString pfVoucher = pay.posted ? o.receipt->paymentVoucher() : QString();
        doctors_.add(QVariantList{v.idNum, s(d.type), doctorCode, doctorName(d.doctor),
                                  s(d.service), doctorTin(d.doctor), doctorAccreditation(d.doctor),
                                  qstrcmp(d.type, "P") == 0 ? QVariant() : QVariant(c.opDay),
                                  money(d.actual), money(d.insurer), money(d.actual - d.insurer),
                                  pfPaid ? QVariant(o.receipt->number) : QVariant(),
                                  pfPaid ? money(d.insurer) : QVariant(),
                                  pfPaid ? QVariant(o.paidDate) : QVariant()} +
                     (pfPaid ? doctorFeeTaxColumns(d.doctor, c.age, d.insurer) : QVariantList(5)) +
                     QVariantList{pfPaid ? QVariant(1) : QVariant(),
                                  pfPaid ? QVariant(stamp(o.paidDate, 14, 0)) : QVariant(),
                                  pfPaid ? QVariant(pfVoucher) : QVariant()});
        if (v.computed) {
            actualDoctor_.add({v.idNum, doctorCode, s(d.type), money(d.actual), money(d.insurer),
                               money(d.insurer), money(0),
                               qstrcmp(d.type, "P") == 0 ? 1 : (qstrcmp(d.type, "S") == 0 ? 2 : 3),
                               c.encoder});
        }
    }
    noteDoctorsPaid(v, o);
}

// Whether the insurer paid an in-patient's doctor's fees of two roles in full in the fee
// payments' own table, or the claim could have had that (loadDemoData).
void Loader::noteDoctorsPaid(const Visit& v, const ClaimOutcome& o) {
    if (v.kind != Kind::InPatient || o.paid != Paid::Fully || o.paidDate < kPfCutOffDate) {
        return;
    }
    const std::pair<int, Cents> paid[] = {
        {v.attending, v.phAttending}, {v.surgeon, v.phSurgeon}, {v.anesthesiologist, v.phAnes}};
    std::set<int> doctors;
    for (const auto& [d, fee] : paid) {
        if (d >= 0 && fee > 0 && !doctors.insert(d).second) {
            doctorPaidInTwoRoles_ = true;
        }
    }
    if (twoRolesClaim_.isEmpty() && v.surgeon >= 0 && v.surgeon != v.attending &&
        v.phAttending > 0 && v.phSurgeon > 0 &&
        qstrcmp(v.cond->specialty, v.cond->surgeonSpecialty) == 0) {
        twoRolesClaim_ = v.idNum;
    }
}

// The charges as entered on the claim form, Claim Form 1, the member and who processed it.
void Loader::writeClaimForms(const Visit& v, const ClaimFacts& c) {
    entered_.add({v.idNum, money(v.room), money(v.drugs), money(v.others), money(v.orFee),
                  money(c.outside), money(v.medRoom), money(v.medDrugs), money(v.medOthers),
                  money(v.medOr), money(0), money(v.room - v.medRoom), money(v.drugs - v.medDrugs),
                  money(v.others - v.medOthers), money(v.orFee - v.medOr), money(c.outside)});
    if (v.form1) {
        writeForm1(v, c.form1Number, c.encoder, v.claimDate);
    }
    relationship_.add({v.idNum, c.memberNumber,
                       c.p->relation == 0 ? QString() : QString(QLatin1Char(c.p->relation))});
    const QString encoderName = [&] {
        for (const DemoAccount& a : demoAccounts()) {
            if (a.employeeId == c.encoder) {
                return a.firstName + QStringLiteral(" ") + a.lastName;
            }
        }
        return QString();
    }();
    // the checker of Claim Form 2: a case-rate claim is saved only with one, the others have
    // theirs once the form is printed
    const bool checked = v.printed || c.caseRate;
    processor_.add({v.idNum, c.encoder, encoderName, v.claimDate,
                    checked ? QVariant(c.encoder) : QVariant(),
                    checked ? QVariant(encoderName) : QVariant(),
                    v.printed ? QVariant(v.printDate) : orNull(checked ? v.claimDate : QDate())});
}

// The saved computation of the claim.
void Loader::writeComputation(const Visit& v, const ClaimFacts& c) {
    ++sum_.computed;
    const bool visit = v.kind == Kind::OutPatient;
    const bool hospitalClaims = c.ptb == QLatin1String("Y");
    // the filing mode of a visit's computation: 2 when the member files it; the in-patient's
    // submission code: not late
    const int submission = visit && !hospitalClaims ? 2 : 1;
    const QVariant noRefund = v.era == 1 && !visit ? money(0) : QVariant();
    // who paid what the insurer left, and what was bought outside: the case-rate claim's entry
    // saves them once the claim is computed (the HMO takes half of the charges and fees)
    const bool paidBoxes = c.caseRate && v.kind != Kind::DirectFiler;
    const bool hmo = v.company >= kFirstHmo;
    const Cents hospitalLeft = v.room + v.drugs + v.others + v.orFee - c.hci;
    const Cents feesLeft =
        v.pfAttending + v.pfSurgeon + v.pfAnes - v.phAttending - v.phSurgeon - v.phAnes;
    actual_.add({v.idNum, hospNum(v.person), c.encoder, QString(QLatin1Char(v.cond->caseType)),
                 c.ptb, 0, flag(v.cataract), v.packageId, v.secondPackage, v.multiplier, 1,
                 c.firstCode, c.caseRate ? money(v.firstCase) : money(0),
                 // no operation size where the hospital's window does not ask for it
                 v.era > 1 && !visit ? QVariant(QString()) : QVariant(), QStringLiteral("1.0.0"),
                 flag(v.printed), s(v.cond->rvs), ruvOf(*v.cond), money(v.medRoom),
                 money(v.medDrugs), money(v.medOthers), money(v.medOr), money(v.room),
                 money(v.drugs), money(v.others), money(v.orFee), money(v.room - v.medRoom),
                 money(v.drugs - v.medDrugs), money(v.others - v.medOthers),
                 money(v.orFee - v.medOr), submission, visit ? 2 : 1,
                 stamp(v.claimDate, 11, rng_.between(0, 59)), c.secondCode,
                 c.caseRate ? money(v.secondCase) : QVariant(), noRefund, noRefund, noRefund,
                 noRefund, paidBoxes ? QVariant(demoPaidBy(hospitalLeft > 0, hmo)) : QVariant(),
                 paidBoxes ? QVariant(demoPaidBy(feesLeft > 0, hmo)) : QVariant(),
                 paidBoxes ? money(c.outside) : QVariant(), paidBoxes ? money(0) : QVariant()});
    if (!c.caseRate || v.kind == Kind::DirectFiler) {
        return;
    }
    // The package copy of a case-rate computation: each category's share split between the
    // case rates; the out-patient save also keeps the case rates themselves.
    const std::array<Cents, 4> billed{v.room, v.drugs, v.others, v.orFee};
    QVariantList row{v.idNum};
    if (visit) {
        row << v.packageId << v.secondPackage << v.multiplier << 1 << c.firstCode << c.secondCode;
    } else {
        row << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant();
    }
    row << money(v.firstCase) << money(v.secondCase);
    for (const Cents b : billed) {
        row << money(b);
    }
    for (const Cents f : v.firstShares) {
        row << money(f);
    }
    for (const Cents f : v.secondShares) {
        row << money(f);
    }
    for (size_t i = 0; i < billed.size(); ++i) {
        row << money(billed[i] - v.firstShares[i] - v.secondShares[i]);
    }
    row << c.encoder << submission;
    actualPackage_.add(row);
}

// Claim Form 4, the confinement information of a case-rate claim and the service dates of an
// out-patient's series of sessions.
void Loader::writeConfinementInfo(const Visit& v, const ClaimFacts& c, const ClaimOutcome& o) {
    if (v.era == 3 && c.dcrDay.isValid() && c.dcrDay >= kCf4Date) {
        // Claim Form 4 is verified (state 1 or 2) before the claim is transmitted
        const int cf4 =
            o.transDate.isValid() ? (rng_.percent(40) ? 2 : 1) : (rng_.percent(30) ? 1 : 0);
        cf4_.add({v.idNum, QStringLiteral("NS-3A"), QString(), s(kEncoders[0]), cf4,
                  stamp(c.dcrDay, 16, 0)});
    }
    const bool hemo = qstrcmp(v.cond->icd, "N18.5") == 0;
    const bool chemo = qstrcmp(v.cond->rvs, "96408") == 0;
    if (c.caseRate) {
        // the confinement information of a case-rate claim, with the dialysis and chemotherapy
        // sessions
        QStringList sessions;
        for (int i = 0; i < std::max(1, v.sessions); ++i) {
            sessions << v.adm.date().addDays(2 * i).toString(QStringLiteral("MM/dd/yyyy"));
        }
        const QString disposition =
            !v.dcr.isValid()
                ? QString()
                : (v.expired ? QStringLiteral("E")
                             : (rng_.percent(70) ? QStringLiteral("I") : QStringLiteral("R")));
        // a Z-benefit claim names its package by the insurer's code, which its eClaims file
        // must carry
        const Package& package = packageById(v.packageId);
        confinement_.add({v.idNum, 0, disposition,
                          v.kind == Kind::InPatient && v.roomClass == 2 ? QStringLiteral("P")
                                                                        : QStringLiteral("N"),
                          flag(hemo), flag(chemo),
                          hemo ? QVariant(sessions.join(QStringLiteral(", "))) : QVariant(),
                          chemo ? QVariant(sessions.join(QStringLiteral(", "))) : QVariant(),
                          package.zBenefit ? QVariant(s(zBenefitCode(package))) : QVariant()});
    }
    if (v.kind == Kind::OutPatient && (hemo || chemo) && rng_.percent(30)) {
        // the doctor's service dates of the series the visit belongs to, the visit last
        const int count = rng_.between(2, 4);
        for (int k = 1; k <= count; ++k) {
            outDischarges_.add({v.idNum, s(doctors()[static_cast<size_t>(v.attending)].id), k,
                                v.adm.date().addDays(-(count - k) * (hemo ? 3 : 21)),
                                hemo ? 1 : 2});
        }
    }
}

}  // namespace server::demodata

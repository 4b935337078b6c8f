#include "server/DemoLoader.h"

#include <algorithm>

namespace server::demodata {

namespace {

// The insurer's code of a Z-benefit package (the demo's one: breast cancer).
const char* zBenefitCode(const Package& package) {
    return package.zBenefit ? "Z0021" : "";
}

}  // namespace

void Loader::writeForm1(const Visit& v, const QString& memberNumber, const QString& encoder,
                        const QDate& day) {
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

// The work rows a saved computation leaves behind: for some claims the encoder slashed items
// (the slashing rows, the claimed lines with the insurer share distributed over them or not,
// and the insurer's statement), for others the encoder allocated the insurer share by hand
// (the prepared charge lines and the allocation rows, the last one saved on its own without
// its category).
void Loader::writeWork(const Visit& v, const QString& encoder) {
    // the first computations of the data left work rows, later ones now and then
    const int roll = rng_.between(0, 99);
    const bool slashing = worked_ < 4 ? worked_ % 2 == 0 : roll < 2;
    if (!slashing && worked_ >= 4 && roll != 2) {
        return;
    }
    ++worked_;
    const QDateTime when = stamp(v.claimDate, 10, rng_.between(0, 59));
    const QString caseType(QLatin1Char(v.cond->caseType));
    const Cents insurer[] = {0, v.medRoom, v.medDrugs, v.medOthers, v.medOr};
    const auto categoryOf = [](const BillLine& l) {
        const int c = l.category.toInt();
        return c >= 1 && c <= 4 ? c : 0;
    };
    if (slashing) {
        std::vector<std::pair<const BillLine*, bool>> items;  // line, slashed
        Cents claimed[5] = {};
        for (const BillLine& l : v.lines) {
            const int c = categoryOf(l);
            if (c >= 2) {  // the room is not slashed
                const bool slashed = rng_.percent(20);
                items.emplace_back(&l, slashed);
                claimed[c] += slashed ? 0 : l.amount;
            }
        }
        const bool distributed = rng_.percent(60);
        int lineNo = 0;
        for (const auto& [line, slashed] : items) {
            const BillLine& l = *line;
            const int c = categoryOf(l);
            const Cents share = slashed || claimed[c] == 0
                                    ? 0
                                    : std::min(l.amount, insurer[c] * l.amount / claimed[c]);
            dumpCompensable_.add({v.idNum, encoder, l.item, l.text, l.revenue, l.refNum, l.location,
                                  l.category, l.quantity, money(l.amount), flag(slashed),
                                  slashed ? 0 : l.quantity, money(slashed ? 0 : l.amount), 0, when,
                                  caseType});
            compensable_.add({v.idNum, l.item, l.revenue, l.text, l.quantity, money(l.amount),
                              flag(slashed), l.category, flag(distributed && !slashed),
                              money(distributed ? share : 0)});
            if (!slashed) {
                soa_.add({v.idNum, encoder, money(share), l.item, l.text, l.revenue, l.category,
                          ++lineNo, money(l.amount), money(l.amount - share), 0});
            }
        }
        return;
    }
    std::vector<const BillLine*> allocated;
    Cents total[5] = {};
    for (const BillLine& l : v.lines) {
        const int c = categoryOf(l);
        if (c == 0) {
            continue;
        }
        dumpTable_.add(
            {v.idNum, l.revenue, l.item, l.category, encoder, money(l.amount), l.quantity});
        if (c >= 2) {
            allocated.push_back(&l);
            total[c] += l.amount;
        }
    }
    for (size_t i = 0; i < allocated.size(); ++i) {
        const BillLine& l = *allocated[i];
        const int c = categoryOf(l);
        const Cents share = total[c] == 0 ? 0 : insurer[c] * l.amount / total[c];
        const bool alone = i + 1 == allocated.size();
        dumpCompensable_.add({v.idNum, encoder, l.item, l.text, l.revenue, l.refNum, l.location,
                              alone ? QVariant() : QVariant(l.category), 0, money(share),
                              QVariant(), QVariant(), QVariant(), QVariant(), when, caseType});
    }
}

// What the rows of a claim share: its patient and member, its encoder and the answers of its
// computation.
ClaimFacts Loader::claimFacts(const Visit& v) {
    ClaimFacts c;
    c.p = &persons_[static_cast<size_t>(v.person)];
    const int memberPerson = c.p->member >= 0 ? c.p->member : v.person;
    c.m = &persons_[static_cast<size_t>(memberPerson)];
    c.memberNumber = pin(memberPerson, c.m->dashed);
    c.encoder = s(kEncoders[rng_.between(0, 1)]);
    c.dcrDay = v.dcr.isValid() ? v.dcr.date() : QDate();
    c.age = ageAt(v.person, v.adm.date());
    c.cashMeds = rng_.percent(6);
    // drugs the patient had to buy outside the hospital, which the insurer does not pay
    c.outside =
        rng_.percent(8) ? priced(rng_.between(300, 2500), v.adm.date().year(), todayYear_) : 0;
    // the computation's PTB answer: mostly no, some yes, a few not answered
    const int ptbRoll = rng_.between(0, 99);
    c.ptb = ptbRoll < 80 ? QStringLiteral("N") : (ptbRoll < 95 ? QStringLiteral("Y") : QString());
    if (v.kind == Kind::InPatient && v.stage == Stage::Computed) {
        // The computed showcase billing opened again: this week's is claimed by the hospital, so
        // that the clerk can compute it again; an older era's is not, and its open bill shows
        // the unpaid-bill refusal.
        c.ptb = v.era == 3 ? QStringLiteral("Y") : QStringLiteral("N");
    }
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
    c.opDay = v.adm.date().addDays(v.kind == Kind::InPatient ? 1 : 0);
    return c;
}

void Loader::writeClaim(Visit& v) {
    ++sum_.claims;
    const ClaimFacts c = claimFacts(v);
    ClaimOutcome o = transmitClaim(v, c);
    answerClaim(v, c, o);
    writeClaimHeader(v, c, o);
    writeClaimDiagnoses(v, c);
    const ClaimPayment pay = claimPayment(c, o);
    writeClaimDoctors(v, c, o, pay);
    writeClaimForms(v, c);
    if (v.computed) {
        writeComputation(v, c);
    }
    writeTransmittalRows(v, c, o);
    writeClaimPayment(v, o, pay);
    writeConfinementInfo(v, c, o);
    if (c.m->dashed && otherHospitalMembers_.count(c.memberNumber) == 0 && rng_.percent(40)) {
        writeOtherHospitals(c.memberNumber, v.adm.date());
    }
    if (v.computed) {
        writeWork(v, c.encoder);
    }
}

// The claim's row: the patient, the member and every step the claim went through.
void Loader::writeClaimHeader(const Visit& v, const ClaimFacts& c, const ClaimOutcome& o) {
    const Person& p = *c.p;
    claim_.add(
        {v.idNum,
         hospNum(v.person),
         v.adm,
         orNull(v.dcr),
         QString::number(c.m->memberType),
         c.age,
         v.kind == Kind::InPatient ? v.days : 1,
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
         flag(o.transDate.isValid() && c.dcrDay.isValid() && c.dcrDay.daysTo(o.transDate) > 60),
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
        const bool pfPaid = payDoctorFee(v, o, pay, doctorCode, s(d.type), feePaid ? d.insurer : 0);
        const Cents tax = feePaid ? d.insurer / 10 : 0;
        const QString pfVoucher =
            pay.posted ? QStringLiteral("PV%1").arg(o.receipt->number) : QString();
        doctors_.add({v.idNum,
                      s(d.type),
                      doctorCode,
                      doctorName(d.doctor),
                      s(d.service),
                      doctorTin(d.doctor),
                      doctorAccreditation(d.doctor),
                      qstrcmp(d.type, "P") == 0 ? QVariant() : QVariant(c.opDay),
                      money(d.actual),
                      money(d.insurer),
                      money(d.actual - d.insurer),
                      pfPaid ? QVariant(o.receipt->number) : QVariant(),
                      pfPaid ? money(d.insurer) : QVariant(),
                      pfPaid ? QVariant(o.paidDate) : QVariant(),
                      pfPaid ? money(1000) : QVariant(),
                      pfPaid ? money(tax) : QVariant(),
                      pfPaid ? money(d.insurer - tax) : QVariant(),
                      pfPaid ? money(0) : QVariant(),
                      pfPaid ? money(d.insurer) : QVariant(),
                      pfPaid ? QVariant(1) : QVariant(),
                      pfPaid ? QVariant(stamp(o.paidDate, 14, 0)) : QVariant(),
                      pfPaid ? QVariant(pfVoucher) : QVariant()});
        if (v.computed) {
            actualDoctor_.add({v.idNum, doctorCode, s(d.type), money(d.actual), money(d.insurer),
                               money(d.insurer), money(0),
                               qstrcmp(d.type, "P") == 0 ? 1 : (qstrcmp(d.type, "S") == 0 ? 2 : 3),
                               c.encoder});
        }
    }
}

// The charges as entered on the claim form, Claim Form 1, the member and who processed it.
void Loader::writeClaimForms(const Visit& v, const ClaimFacts& c) {
    entered_.add({v.idNum, money(v.room), money(v.drugs), money(v.others), money(v.orFee),
                  money(c.outside), money(v.medRoom), money(v.medDrugs), money(v.medOthers),
                  money(v.medOr), money(0), money(v.room - v.medRoom), money(v.drugs - v.medDrugs),
                  money(v.others - v.medOthers), money(v.orFee - v.medOr), money(c.outside)});
    if (v.form1) {
        writeForm1(v, c.memberNumber, c.encoder, v.claimDate);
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
    processor_.add({v.idNum, c.encoder, encoderName, v.claimDate,
                    v.printed ? QVariant(c.encoder) : QVariant(),
                    v.printed ? QVariant(encoderName) : QVariant(), orNull(v.printDate)});
}

// The saved computation of the claim.
void Loader::writeComputation(const Visit& v, const ClaimFacts& c) {
    ++sum_.computed;
    const Package& pkg = packageById(v.packageId);
    actual_.add({v.idNum,
                 hospNum(v.person),
                 c.encoder,
                 QString(QLatin1Char(v.cond->caseType)),
                 c.ptb,
                 0,
                 flag(qstrcmp(v.cond->icd, "H25.9") == 0),
                 v.packageId,
                 v.secondPackage,
                 v.multiplier,
                 1,
                 c.firstCode,
                 c.caseRate ? money(Cents(pkg.amount) * 100 * v.multiplier) : money(0),
                 v.surgeon >= 0 ? QStringLiteral("3") : QString(),
                 QStringLiteral("1.0.0"),
                 flag(v.printed),
                 s(v.cond->rvs),
                 ruvOf(*v.cond),
                 money(v.medRoom),
                 money(v.medDrugs),
                 money(v.medOthers),
                 money(v.medOr),
                 money(v.room),
                 money(v.drugs),
                 money(v.others),
                 money(v.orFee),
                 money(v.room - v.medRoom),
                 money(v.drugs - v.medDrugs),
                 money(v.others - v.medOthers),
                 money(v.orFee - v.medOr),
                 1,
                 v.kind == Kind::OutPatient ? 2 : 1,
                 stamp(v.claimDate, 11, rng_.between(0, 59)),
                 c.secondCode,
                 v.secondPackage != 1 ? money(Cents(packageById(v.secondPackage).amount) * 50)
                                      : QVariant()});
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

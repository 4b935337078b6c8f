#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <map>

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/DoctorMoney.h"
#include "data/Procedures.h"
#include "data/eClaimsNumber.h"
#include "ui/values/ConversionError.h"
#include "ui/values/Conversions.h"
#include "ui/values/Money.h"

// The rows of the eClaims document of a transmittal. Every value is text in the one form the
// insurer's layout takes: dates "MM-dd-yyyy", times "hh:mmAP" (03:05PM), amounts plain decimal
// (1500.5), an absent value the empty text (NULL for the amounts that are subtracted, so that
// their difference comes out empty).

namespace {

QString dateText(const QVariant& v) {
    const QDateTime at = v.toDateTime();
    return v.isNull() || !at.isValid() ? QString() : at.toString(QStringLiteral("MM-dd-yyyy"));
}

QString timeText(const QVariant& v) {
    const QDateTime at = v.toDateTime();
    return v.isNull() || !at.isValid() ? QString() : at.toString(QStringLiteral("hh:mmAP"));
}

QString amountText(ui::Money m) {
    return ui::CStr(m);
}

// A stored amount of the claim idNum. One that is no number (an embedded database keeps what
// it is given) stops the file with a message naming the claim, the column and the value.
ui::Money money(const data::RecordSet& rs, const QString& column, const QString& idNum) {
    const QVariant v = rs.value(column);
    try {
        return v.isNull() ? ui::Money() : ui::Money::fromVariant(v);
    } catch (const ui::ConversionError&) {
        throw data::DbError(data::eClaimsAmountRefusal(idNum, column, v.toString()));
    }
}

QString trimmedText(const data::RecordSet& rs, const char* column) {
    return rs.text(QString::fromLatin1(column)).trimmed();
}

QString yesNo(bool yes) {
    return yes ? QStringLiteral("Y") : QStringLiteral("N");
}

// A stored mark ("1", "Y", "True") as the layout's Y or N; N when nothing is stored.
QString markText(const data::RecordSet& rs, const char* column) {
    const QString v = trimmedText(rs, column).toUpper();
    return yesNo(v == QLatin1String("1") || v == QLatin1String("Y") || v == QLatin1String("TRUE"));
}

// The letter at a position of a positional code ("MHO": M at 0, H at 1, O at 2).
bool letterAt(const QString& code, qsizetype position, char letter) {
    return code.size() > position && code.at(position).toUpper() == QLatin1Char(letter);
}

// A stored code, or the layout's default when nothing is stored.
QString orDefault(const data::RecordSet& rs, const char* column, const char* fallback) {
    const QString v = trimmedText(rs, column);
    return v.isEmpty() ? QString::fromLatin1(fallback) : v;
}

// The doctors' fees of one claim as the eClaims file gives them: their sums over the claim's
// doctor lines (data/DoctorMoney.h), the discount as it takes effect and the co-pays after it,
// as the statement of account gives them, so that the co-pays add up to the fees less the
// discount and the benefit.
struct ClaimDoctorFees {
    ui::Money actual;
    ui::Money insurer;
    ui::Money discount;
    ui::Money coPay;
};

// The doctors' lines (data/DoctorMoney.h) of the claims the SELECT gives, or of the one claim
// given. A stored amount that is no number stops the file, naming it.
std::vector<data::doctorMoney::Line> doctorLinesOf(data::Db& db, const QString& claims,
                                                   const QVariantList& values) {
    try {
        return data::doctorMoney::linesOfClaims(db, claims, values);
    } catch (const data::doctorMoney::StoredAmountRefused& e) {
        throw data::DbError(data::eClaimsAmountRefusal(e.idNum(), e.column(), e.value()));
    }
}

std::vector<data::doctorMoney::Line> doctorLinesOf(data::Db& db, const QString& idNum) {
    return doctorLinesOf(db, QStringLiteral("?"), {idNum});
}

// The doctors' fees of the transmittal's claims, by admission number; a claim without a doctor
// row has none.
std::map<QString, ClaimDoctorFees> doctorFeesOf(data::Db& db, const QString& transmittalNum) {
    std::map<QString, ClaimDoctorFees> fees;
    for (const data::doctorMoney::Line& l : doctorLinesOf(
             db,
             QStringLiteral(
                 "SELECT X.IDNum FROM Davrelon.tbMedPatient X WHERE X.TransmittalNum = ?"),
             {transmittalNum})) {
        ClaimDoctorFees& f = fees[l.idNum];
        f.actual += l.actual;
        f.insurer += l.insurer;
        f.discount += l.discount;
        f.coPay += l.coPay();
    }
    return fees;
}

}  // namespace

// Argument: the transmittal number. One row a claim of the transmittal, by admission number.
DAVRELON_PROCEDURE(DavreRep_PatientXML) {
    const QString transmittalNum = data::args::text(args, 0);
    data::RecordSet hospital = db.open(
        QStringLiteral("SELECT HospitalCode, EClaimsUserName, EClaimsPassword, HospitalEmail, "
                       "ACRFormsImplementationDate FROM Davrelon.tbMedHospital LIMIT 1"));
    hospital.moveFirst();
    const bool haveHospital = hospital.recordCount() > 0;
    const auto head = [&](const char* column) {
        return haveHospital ? hospital.text(QString::fromLatin1(column)) : QString();
    };
    // Claims of admissions before this date are fee-for-service claims.
    const QDate caseRatesFrom =
        haveHospital ? hospital.value(QStringLiteral("ACRFormsImplementationDate")).toDate()
                     : QDate();

    data::RecordSet claims = db.open(
        QStringLiteral(
            "SELECT p.IDNum, p.TrackingNumber, p.AdmDate, p.DcrDate, p.Relationship, "
            "COALESCE(ri.DcrDate, ro.DcrDate) AS RegisteredDcrDate, "
            "p.AdmittingDiagnosis, p.IllnessCode, p.MemberNumber, "
            // The final diagnosis as the claim windows read it: the claim's own text, else
            // the one medical records wrote for the admission or the visit.
            "COALESCE(NULLIF(p.FinalDx, ''), "
            "(SELECT h.FinalDiagnosis FROM Patient_Data.tbPatientHistory h "
            "WHERE h.IDNum = p.IDNum LIMIT 1), "
            "(SELECT o.Findings FROM Patient_Data.tbOutPatientHistory o "
            "WHERE o.IDNum = p.IDNum LIMIT 1)) AS FinalDx, "
            "m.LastName AS MLast, m.FirstName AS MFirst, m.MiddleName AS MMiddle, "
            "m.BirthDate AS MBirth, m.Sex AS MSex, "
            "COALESCE(NULLIF(p.MemberType, ''), m.MemberType) AS MType, y.EClaimsType, "
            "m.HouseStreet AS MStreet, m.Barangay AS MBarangay, m.ZipCode AS MZip, "
            "e.EmployerNum, e.EmployerName, "
            "t.LastName AS PLast, t.FirstName AS PFirst, t.MiddleName AS PMiddle, "
            "t.BirthDate AS PBirth, t.Sex AS PSex, t.Own_PHICMemberNumber AS PPin, "
            "c.isPatientReferred, c.pReferredIHCPAccreCode, c.PatientDisposition, "
            "c.ReferralReason, c.AccomodationType, c.NewbornCarePackge, "
            "c.NewbornHearingScreeningTestRightEar, c.LaboratoryNumber, c.NCPFilterCardNo, "
            "c.ENewbornCareIDON, c.ENewbornCareEStSC, c.ENewbornCareTCC, c.ENewbornCareEP, "
            "c.ENewbornCareWotN, c.ENewbornCareVkA, c.ENewbornCareBCGV, "
            "c.ENewbornCareNsoMBfEBFI, c.ENewbornCareHepaB, c.CataractPreAuth, c.ZBPCode, "
            "c.LeftEyeIOLStickerNumber, c.LeftEyeIOLExpiryDate, c.RightEyeIOLStickerNumber, "
            "c.RightEyeIOLExpiryDate, a.PaidBy, a.DocPaidBy, k.isZBenefit, "
            "a.IDNum AS Computed, "
            "COALESCE(a.ActualRoomBoard, 0) + COALESCE(a.ActualDrug, 0) + "
            "COALESCE(a.ActualOthers, 0) + COALESCE(a.ActualOR, 0) AS HCIActual, "
            // The hospital's claim as every list and window counts it (data::claimMoney).
            "%1 AS HCIBenefit, "
            "COALESCE(a.PatRoomBoard, 0) + COALESCE(a.PatDrug, 0) + COALESCE(a.PatOthers, 0) + "
            "COALESCE(a.PatOR, 0) AS HCIPatient, "
            "COALESCE(a.DrugsOutside, 0) AS DrugsOutside, COALESCE(a.LabOutside, 0) AS "
            "LabOutside "
            "FROM Davrelon.tbMedPatient p "
            // The claim keeps its PIN without dashes; an older member row may still have
            // them: the member is found by the PIN's digits, one row however it was typed.
            "LEFT JOIN Davrelon.tbMedMember m ON m.MemberNumber = "
            "(SELECT x.MemberNumber FROM Davrelon.tbMedMember x "
            "WHERE REPLACE(x.MemberNumber, '-', '') = REPLACE(p.MemberNumber, '-', '') "
            "ORDER BY x.MemberNumber LIMIT 1) "
            "LEFT JOIN Davrelon.tbMedEmployer e ON e.EmployerNum = m.EmployerNum "
            "LEFT JOIN Patient_Data.tbMaster t ON t.HospNum = p.HospNum "
            "LEFT JOIN Patient_Data.tbPatient ri ON ri.IDNum = p.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient ro ON ro.IDNum = p.IDNum "
            "LEFT JOIN Davrelon.tbMedConfinementInfo c ON c.IDNum = p.IDNum "
            "LEFT JOIN Davrelon.tbMedActual a ON a.IDNum = p.IDNum "
            "LEFT JOIN Davrelon.tbMedPackage k ON k.PackageID = a.PackageID "
            "LEFT JOIN Davrelon.tbMedTypeEClaims y "
            "ON y.MemberType = COALESCE(NULLIF(p.MemberType, ''), m.MemberType) "
            "WHERE p.TransmittalNum = ? ORDER BY p.IDNum")
            .arg(data::claimMoney::hospitalClaimSql("p.IDNum")),
        {transmittalNum});

    const QStringList columns = QStringLiteral(
                                    "UserName UserPassword HospitalCode HospitalEmail XMLNum "
                                    "TotalClaims PxID ClaimNumber TrackingNumber "
                                    "PhilhealthClaimType PatientType IsEmergency MemberNumber "
                                    "MemberLastName MemberFirstName MemberMiddleName "
                                    "MemberBirthDate MembershipType MailingAddress ZipCode "
                                    "MemberSex LandlineNo MobileNo EmailAddress PatientIs "
                                    "PatientPIN PatientLastName PatientFirstName "
                                    "PatientMiddleName PatientBirthDate PatientSex PEN "
                                    "EmployerName PatientReferred ReferredIHCPAccreCode "
                                    "AdmissionDate AdmissionTime DischargeDate DischargeTime "
                                    "Disposition ExpiredDate ExpiredTime ReferralIHCPAccreCode "
                                    "ReferralReasons AccommodationType AdmissionDiagnosis "
                                    "FirstDischargeDiagnosis SecondDischargeDiagnosis "
                                    "EssentialNewbornCare NewbornHearingScreeningTest "
                                    "NewbornScreeningTest FilterCardNo Drying SkinToSkin "
                                    "CordClamping Prophylaxis Weighing VitaminK BCG "
                                    "NonSeparation HepatitisB EnoughBenefitsHCI "
                                    "EnoughBenefitsPF TotalHCIFees TotalProfFees GrandTotal "
                                    "HCITotalActualCharges HCIDiscount HCIPhilhealthBenefit "
                                    "HCIMemberPatient HCIHMO HCIOthers PFTotalActualCharges "
                                    "PFDiscount PFPhilhealthBenefit PFMemberPatient PFHMO "
                                    "PFOthers DrugsMedicinesSupplies DMSTotalAmount "
                                    "Examinations ExamTotalAmount CataractPreAuth "
                                    "ZBenefitCode ZBenefitPreAuthDate "
                                    "LeftEyeIOLStickerNumber LeftEyeIOLExpiryDate "
                                    "RightEyeIOLStickerNumber RightEyeIOLExpiryDate")
                                    .split(QLatin1Char(' '));
    data::RecordSet result(columns);
    if (claims.recordCount() == 0) {
        return result;
    }
    const std::map<QString, ClaimDoctorFees> doctorFees = doctorFeesOf(db, transmittalNum);
    const QString xmlNum = data::eClaimsNumberOf(db, transmittalNum);
    const QString total = QString::number(claims.recordCount());
    for (claims.moveFirst(); !claims.eof(); claims.moveNext()) {
        const QString idNum = trimmedText(claims, "IDNum");
        const QString relationship = trimmedText(claims, "Relationship").toUpper();
        const bool member = relationship.isEmpty() || relationship.startsWith(QLatin1Char('M'));
        const bool inPatient = !idNum.isEmpty() && idNum.back().isDigit();
        const QString address =
            (trimmedText(claims, "MStreet") + QLatin1Char(' ') + trimmedText(claims, "MBarangay"))
                .trimmed();
        // Without a confinement-information row: the entry window's defaults.
        const QString disposition = orDefault(claims, "PatientDisposition", "I");
        const bool expired = disposition == QLatin1String("E");
        // The claim keeps the discharge day; a discharge at midnight of the day the admission
        // or visit was closed on takes the time registered then.
        QVariant dcr = claims.value(QStringLiteral("DcrDate"));
        const QDateTime registeredDcr =
            claims.value(QStringLiteral("RegisteredDcrDate")).toDateTime();
        if (dcr.toDateTime().isValid() && dcr.toDateTime().time() == QTime(0, 0) &&
            registeredDcr.isValid() && registeredDcr.date() == dcr.toDateTime().date()) {
            dcr = registeredDcr;
        }
        const QDate admitted = claims.value(QStringLiteral("AdmDate")).toDate();
        const QString claimType =
            caseRatesFrom.isValid() && admitted.isValid() && admitted < caseRatesFrom
                ? QStringLiteral("FEE-FOR-SERVICE")
            : claims.toInt(QStringLiteral("isZBenefit")) != 0 ? QStringLiteral("Z-BENEFIT")
                                                              : QStringLiteral("ALL-CASE-RATE");
        // The insurer's membership letter of the hospital's membership type; the code itself
        // when the hospital has not given it one, so that the refusal names it.
        QString membership = trimmedText(claims, "EClaimsType");
        if (membership.isEmpty()) {
            membership = trimmedText(claims, "MType");
        }
        // Who paid what the insurer did not: positions M(ember/patient), H(MO), O(thers); with
        // nothing stored, the member or patient when a share is left to them.
        const QString hciPaidBy = trimmedText(claims, "PaidBy");
        const QString pfPaidBy = trimmedText(claims, "DocPaidBy");
        const bool computed = !claims.isNull(QStringLiteral("Computed"));
        const auto fees = doctorFees.find(idNum);
        const bool haveDoctors = fees != doctorFees.end();
        const ClaimDoctorFees pf = haveDoctors ? fees->second : ClaimDoctorFees();

        const ui::Money hciActual = money(claims, QStringLiteral("HCIActual"), idNum);
        const ui::Money hciBenefit = money(claims, QStringLiteral("HCIBenefit"), idNum);
        const ui::Money hciPatient = money(claims, QStringLiteral("HCIPatient"), idNum);
        const ui::Money pfActual = pf.actual;
        const ui::Money pfBenefit = pf.insurer;
        const ui::Money pfCoPay = pf.coPay;
        const ui::Money drugs = money(claims, QStringLiteral("DrugsOutside"), idNum);
        const ui::Money labs = money(claims, QStringLiteral("LabOutside"), idNum);
        // The benefits cover the whole bill when they leave nothing of it on either side (a
        // discount is no part of the benefits: the file then gives it with the fees).
        const QString enough =
            computed && hciPatient == ui::Money() && pfCoPay + pf.discount == ui::Money()
                ? QStringLiteral("ABC")
                : QString();
        // An amount that is subtracted: NULL when the claim has no computation.
        const auto subtracted = [&](bool have, ui::Money m) {
            return have ? QVariant(amountText(m)) : QVariant();
        };
        // The newborn care package: E essential care, N screening, H hearing test.
        const QString newborn = trimmedText(claims, "NewbornCarePackge");
        const QString hearing = trimmedText(claims, "NewbornHearingScreeningTestRightEar");
        result.addRow({
            head("EClaimsUserName"),
            head("EClaimsPassword"),
            head("HospitalCode"),
            head("HospitalEmail"),
            xmlNum,
            total,
            idNum,
            idNum,
            claims.text(QStringLiteral("TrackingNumber")),
            claimType,
            inPatient ? QStringLiteral("I") : QStringLiteral("O"),
            QStringLiteral("N"),
            claims.text(QStringLiteral("MemberNumber")),
            claims.text(QStringLiteral("MLast")),
            claims.text(QStringLiteral("MFirst")),
            claims.text(QStringLiteral("MMiddle")),
            dateText(claims.value(QStringLiteral("MBirth"))),
            membership,
            address,
            claims.text(QStringLiteral("MZip")),
            claims.text(QStringLiteral("MSex")),
            QString(),
            QString(),
            QString(),
            member ? QStringLiteral("M") : relationship.left(1),
            member ? claims.text(QStringLiteral("MemberNumber"))
                   : claims.text(QStringLiteral("PPin")),
            member ? claims.text(QStringLiteral("MLast")) : claims.text(QStringLiteral("PLast")),
            member ? claims.text(QStringLiteral("MFirst")) : claims.text(QStringLiteral("PFirst")),
            member ? claims.text(QStringLiteral("MMiddle"))
                   : claims.text(QStringLiteral("PMiddle")),
            dateText(member ? claims.value(QStringLiteral("MBirth"))
                            : claims.value(QStringLiteral("PBirth"))),
            member ? claims.text(QStringLiteral("MSex")) : claims.text(QStringLiteral("PSex")),
            claims.text(QStringLiteral("EmployerNum")),
            claims.text(QStringLiteral("EmployerName")),
            claims.toInt(QStringLiteral("isPatientReferred")) == 1 ? QStringLiteral("Y")
                                                                   : QStringLiteral("N"),
            claims.text(QStringLiteral("pReferredIHCPAccreCode")),
            dateText(claims.value(QStringLiteral("AdmDate"))),
            timeText(claims.value(QStringLiteral("AdmDate"))),
            dateText(dcr),
            timeText(dcr),
            disposition,
            expired ? dateText(dcr) : QString(),
            expired ? timeText(dcr) : QString(),
            QString(),
            claims.text(QStringLiteral("ReferralReason")),
            orDefault(claims, "AccomodationType", "N"),
            claims.text(QStringLiteral("AdmittingDiagnosis")),
            claims.text(QStringLiteral("FinalDx")),
            QString(),
            yesNo(letterAt(newborn, 0, 'E')),
            yesNo(letterAt(newborn, 2, 'H') || hearing == QLatin1String("P") ||
                  hearing == QLatin1String("R")),
            yesNo(letterAt(newborn, 1, 'N') || !trimmedText(claims, "LaboratoryNumber").isEmpty()),
            claims.text(QStringLiteral("NCPFilterCardNo")),
            markText(claims, "ENewbornCareIDON"),
            markText(claims, "ENewbornCareEStSC"),
            markText(claims, "ENewbornCareTCC"),
            markText(claims, "ENewbornCareEP"),
            markText(claims, "ENewbornCareWotN"),
            markText(claims, "ENewbornCareVkA"),
            markText(claims, "ENewbornCareBCGV"),
            markText(claims, "ENewbornCareNsoMBfEBFI"),
            markText(claims, "ENewbornCareHepaB"),
            enough,
            enough,
            amountText(hciBenefit),
            amountText(pfBenefit),
            amountText(hciBenefit + pfBenefit),
            subtracted(computed, hciActual),
            subtracted(computed, ui::Money()),
            subtracted(computed, hciBenefit),
            yesNo(letterAt(hciPaidBy, 0, 'M') ||
                  (hciPaidBy.isEmpty() && hciPatient != ui::Money())),
            yesNo(letterAt(hciPaidBy, 1, 'H')),
            yesNo(letterAt(hciPaidBy, 2, 'O')),
            subtracted(haveDoctors, pfActual),
            subtracted(haveDoctors, pf.discount),
            subtracted(haveDoctors, pfBenefit),
            yesNo(letterAt(pfPaidBy, 0, 'M') || (pfPaidBy.isEmpty() && pfCoPay != ui::Money())),
            yesNo(letterAt(pfPaidBy, 1, 'H')),
            yesNo(letterAt(pfPaidBy, 2, 'O')),
            yesNo(drugs != ui::Money()),
            amountText(drugs),
            yesNo(labs != ui::Money()),
            amountText(labs),
            claims.text(QStringLiteral("CataractPreAuth")),
            claims.text(QStringLiteral("ZBPCode")),
            // No pre-authorisation date of a Z benefit is kept.
            QString(),
            claims.text(QStringLiteral("LeftEyeIOLStickerNumber")),
            dateText(claims.value(QStringLiteral("LeftEyeIOLExpiryDate"))),
            claims.text(QStringLiteral("RightEyeIOLStickerNumber")),
            dateText(claims.value(QStringLiteral("RightEyeIOLExpiryDate"))),
        });
    }
    return result;
}

// Arguments: the claim's PxID (its admission number) and the kind: 1 ICD codes, 2 procedures,
// 3 professionals, 4 case rates (one row), 6 drugs and medicines. Any other kind gives no row.
DAVRELON_PROCEDURE(DavreRep_PatientXML_Multiple) {
    const QString idNum = data::args::trimmed(args, 0);
    const int kind = data::args::trimmed(args, 1).toInt();
    switch (kind) {
        case 1:
            return db.open(QStringLiteral("SELECT ICDCode FROM Davrelon.tbMedDiagnosis "
                                          "WHERE IDNum = ? ORDER BY DiagID"),
                           {idNum});
        case 2: {
            data::RecordSet rows = db.open(
                QStringLiteral("SELECT RelatedOperation, RVSCode, DateOfOperation, Laterality "
                               "FROM Davrelon.tbMedDiagnosis WHERE IDNum = ? ORDER BY DiagID"),
                {idNum});
            data::RecordSet result({QStringLiteral("RelatedProcedure"), QStringLiteral("RVSCode"),
                                    QStringLiteral("ProcedureDate"), QStringLiteral("Laterality")});
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                result.addRow({rows.text(QStringLiteral("RelatedOperation")),
                               rows.text(QStringLiteral("RVSCode")),
                               dateText(rows.value(QStringLiteral("DateOfOperation"))),
                               orDefault(rows, "Laterality", "N")});
            }
            return result;
        }
        case 3: {
            data::RecordSet rows = db.open(
                QStringLiteral("SELECT d.DocType, d.PHICNumber, d.DoctorName, d.DatePerformed, "
                               "o.PhilHealthNum, o.LastName, o.FirstName, o.MiddleName "
                               "FROM Davrelon.tbMedDoctors d "
                               "LEFT JOIN Build_File.tbcoDoctor o ON o.DoctorID = d.DocCode "
                               "WHERE d.IDNum = ? ORDER BY d.DocType"),
                {idNum});
            // Each role's co-pay as the claim's fees give it (data/DoctorMoney.h).
            QHash<QString, ui::Money> coPays;
            for (const data::doctorMoney::Line& l : doctorLinesOf(db, idNum)) {
                coPays.insert(l.role, l.coPay());
            }
            data::RecordSet result(
                {QStringLiteral("DoctorAccreCode"), QStringLiteral("Doctorlastname"),
                 QStringLiteral("DoctorFirstName"), QStringLiteral("DoctorMiddleName"),
                 QStringLiteral("WithCoPay"), QStringLiteral("DoctorCoPay"),
                 QStringLiteral("DoctorSignDate")});
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                const bool master = !rows.isNull(QStringLiteral("LastName"));
                const ui::Money coPay = coPays.value(trimmedText(rows, "DocType").toUpper());
                QString accre = rows.text(QStringLiteral("PhilHealthNum"));
                if (accre.isEmpty()) {
                    accre = rows.text(QStringLiteral("PHICNumber"));
                }
                result.addRow({accre,
                               master ? rows.text(QStringLiteral("LastName"))
                                      : rows.text(QStringLiteral("DoctorName")),
                               rows.text(QStringLiteral("FirstName")),
                               rows.text(QStringLiteral("MiddleName")),
                               coPay == ui::Money() ? QStringLiteral("N") : QStringLiteral("Y"),
                               amountText(coPay),
                               dateText(rows.value(QStringLiteral("DatePerformed")))});
            }
            return result;
        }
        case 4: {
            data::RecordSet rows =
                db.open(QStringLiteral("SELECT a.FirstICDRVS, a.SecondICDRVS, a.FirstICDRVSAmount, "
                                       "a.SecondICDRVSAmount, a.PackageID, a.PackageIDSecondary, "
                                       "p.IllnessCode, p.RVS, p.FirstICDRVS AS PFirst, "
                                       "p.SecondICDRVS AS PSecond "
                                       "FROM Davrelon.tbMedActual a "
                                       "JOIN Davrelon.tbMedPatient p ON p.IDNum = a.IDNum "
                                       "WHERE a.IDNum = ?"),
                        {idNum});
            data::RecordSet result(QStringLiteral("ACRICDCode1 ACRRVSCode1 ACRCaseRateCode1 "
                                                  "ACRCaseRateAmount1 ACRICDCode2 ACRRVSCode2 "
                                                  "ACRCaseRateCode2 ACRCaseRateAmount2")
                                       .split(QLatin1Char(' ')));
            if (rows.recordCount() == 0) {
                return result;
            }
            rows.moveFirst();
            // A code of digits only is a procedure (RVS), any other an illness (ICD-10).
            const auto split = [](const QString& code) {
                const QString c = code.trimmed();
                bool digits = !c.isEmpty();
                for (const QChar ch : c) {
                    digits = digits && ch.isDigit();
                }
                return digits ? QStringList{QString(), c} : QStringList{c, QString()};
            };
            const QStringList first = split(rows.text(QStringLiteral("FirstICDRVS")));
            const QStringList second = split(rows.text(QStringLiteral("SecondICDRVS")));
            result.addRow({first[0], first[1], rows.text(QStringLiteral("PackageID")),
                           amountText(money(rows, QStringLiteral("FirstICDRVSAmount"), idNum)),
                           second[0], second[1], rows.text(QStringLiteral("PackageIDSecondary")),
                           amountText(money(rows, QStringLiteral("SecondICDRVSAmount"), idNum))});
            return result;
        }
        case 6: {
            data::RecordSet rows = db.open(
                QStringLiteral("SELECT TransDate, ItemID, Description, Quantity "
                               "FROM Billing.tbBillDailyBill WHERE IDNum = ? AND RevenueID = ? "
                               "ORDER BY TransDate, ItemID"),
                {idNum, QStringLiteral("PH")});
            data::RecordSet result({QStringLiteral("PurchaseDate"), QStringLiteral("DrugCode"),
                                    QStringLiteral("PNDFCode"), QStringLiteral("GenericName"),
                                    QStringLiteral("BrandName"), QStringLiteral("Preparation"),
                                    QStringLiteral("DRGQuantity")});
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                result.addRow({dateText(rows.value(QStringLiteral("TransDate"))),
                               rows.text(QStringLiteral("ItemID")),
                               rows.text(QStringLiteral("ItemID")),
                               rows.text(QStringLiteral("Description")), QString(), QString(),
                               ui::CStr(money(rows, QStringLiteral("Quantity"), idNum))});
            }
            return result;
        }
        default:
            return data::RecordSet({QStringLiteral("ICDCode")});
    }
}

#include "transmittal/eClaimsWriter.h"

#include <QBuffer>
#include <QIODevice>
#include <QVariant>
#include <QXmlStreamWriter>
#include <optional>

#include "data/Db.h"
#include "data/modUtils.h"
#include "ui/values/ConversionError.h"
#include "ui/values/Conversions.h"
#include "ui/values/Money.h"

namespace transmittal {

void eClaimsProcedures::claims(const QString& transmittalNum, const ClaimVisitor& each) {
    data::RecordSet rows = db_.call(QStringLiteral("DavreRep_PatientXML"), {transmittalNum});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        each(rows);
    }
}

data::RecordSet eClaimsProcedures::details(const QString& pxId, int kind) {
    return db_.call(QStringLiteral("DavreRep_PatientXML_Multiple"), {pxId, QString::number(kind)});
}

QString eClaimsSuffix(const QString& firstName, const QString& lastName) {
    // The search works on copies: the names themselves are written whole.
    QString first = firstName;
    const QString suffix = modUtils::SplitNameSuffix(first);
    if (!suffix.isEmpty()) {
        return suffix;
    }
    QString last = lastName;
    return modUtils::SplitNameSuffix(last);
}

namespace {

// XML 1.0 carries tab, line feed, carriage return and the characters from the blank on,
// except the surrogate halves that do not pair and U+FFFE, U+FFFF.
bool xmlCanCarry(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == 0x9 || c == 0xA || c == 0xD) {
            continue;
        }
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) {
            return false;
        }
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                return false;
            }
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

bool present(const QVariant& v) {
    return v.isValid() && !v.isNull() && !data::variantText(v).isEmpty();
}

// One attribute: its name and the column of the row it is read from.
struct Attr {
    const char* name;
    const char* column;
};

class Document {
  public:
    Document(QIODevice& out, const QString& documentUrl) : out_(out), documentUrl_(documentUrl) {
        // Each claim is written into memory, then handed to the file whole: one write a claim
        // instead of one per piece of markup, and never more than a claim held.
        chunk_.open(QIODevice::WriteOnly);
        xml_.setDevice(&chunk_);
        // One element a line, no indentation.
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(0);
    }

    void write(eClaimsSource& source, const QString& transmittalNum) {
        bool started = false;
        source.claims(transmittalNum, [&](const data::RecordSet& claim) {
            // The document's head comes from the first claim's row.
            if (!started) {
                xml_.writeStartDocument();
                start("eCLAIMS", claim,
                      {{"pUserName", "UserName"},
                       {"pUserPassword", "UserPassword"},
                       {"pHospitalCode", "HospitalCode"},
                       {"pHospitalEmail", "HospitalEmail"}});
                start("eTRANSMITTAL", claim,
                      {{"pHospitalTransmittalNo", "XMLNum"}, {"pTotalClaims", "TotalClaims"}});
                started = true;
            }
            writeClaim(source, claim);
        });
        if (!started) {
            throw eClaimsError(QStringLiteral("Transmittal %1 has no claims.").arg(transmittalNum));
        }
        xml_.writeEndElement();  // eTRANSMITTAL
        xml_.writeEndElement();  // eCLAIMS
        xml_.writeEndDocument();
        check();
    }

  private:
    void writeClaim(eClaimsSource& source, const data::RecordSet& claim) {
        pxId_ = claim.text(QStringLiteral("PxID"));
        const QString memberSuffix = eClaimsSuffix(claim.text(QStringLiteral("MemberFirstName")),
                                                   claim.text(QStringLiteral("MemberLastName")));
        const QString patientSuffix = eClaimsSuffix(claim.text(QStringLiteral("PatientFirstName")),
                                                    claim.text(QStringLiteral("PatientLastName")));

        start("CLAIM", claim,
              {{"pClaimNumber", "ClaimNumber"},
               {"pTrackingNumber", "TrackingNumber"},
               {"pPhilhealthClaimType", "PhilhealthClaimType"},
               {"pPatientType", "PatientType"},
               {"pIsEmergency", "IsEmergency"}});
        xml_.writeEmptyElement(QStringLiteral("CF1"));
        attributes(claim, {{"pMemberPIN", "MemberNumber"},
                           {"pMemberLastName", "MemberLastName"},
                           {"pMemberFirstName", "MemberFirstName"}});
        attribute("pMemberSuffix", memberSuffix);
        attributes(claim, {{"pMemberMiddleName", "MemberMiddleName"},
                           {"pMemberBirthDate", "MemberBirthDate"},
                           {"pMemberShipType", "MembershipType"},
                           {"pMailingAddress", "MailingAddress"},
                           {"pZipCode", "ZipCode"},
                           {"pMemberSex", "MemberSex"},
                           {"pLandlineNo", "LandlineNo"},
                           {"pMobileNo", "MobileNo"},
                           {"pEmailAddress", "EmailAddress"},
                           {"pPatientIs", "PatientIs"},
                           {"pPatientPIN", "PatientPIN"},
                           {"pPatientLastName", "PatientLastName"},
                           {"pPatientFirstName", "PatientFirstName"}});
        attribute("pPatientSuffix", patientSuffix);
        attributes(claim, {{"pPatientMiddleName", "PatientMiddleName"},
                           {"pPatientBirthDate", "PatientBirthDate"},
                           {"pPatientSex", "PatientSex"},
                           {"pPEN", "PEN"},
                           {"pEmployerName", "EmployerName"}});

        start("CF2", claim,
              {{"pPatientReferred", "PatientReferred"},
               {"pReferredIHCPAccreCode", "ReferredIHCPAccreCode"},
               {"pAdmissionDate", "AdmissionDate"},
               {"pAdmissionTime", "AdmissionTime"},
               {"pDischargeDate", "DischargeDate"},
               {"pDischargeTime", "DischargeTime"},
               {"pDisposition", "Disposition"},
               {"pExpiredDate", "ExpiredDate"},
               {"pExpiredTime", "ExpiredTime"},
               {"pReferralIHCPAccreCode", "ReferralIHCPAccreCode"},
               {"pReferralReasons", "ReferralReasons"},
               {"pAccommodationType", "AccommodationType"}});
        start("DIAGNOSIS", claim, {{"pAdmissionDiagnosis", "AdmissionDiagnosis"}});
        start("DISCHARGE", claim, {{"pDischargeDiagnosis", "FirstDischargeDiagnosis"}});
        data::RecordSet codes = source.details(pxId_, 1);
        for (codes.moveFirst(); !codes.eof(); codes.moveNext()) {
            if (present(codes.value(QStringLiteral("ICDCode")))) {
                empty("ICDCODE", codes, {{"pICDCode", "ICDCode"}});
            }
        }
        data::RecordSet procedures = source.details(pxId_, 2);
        for (procedures.moveFirst(); !procedures.eof(); procedures.moveNext()) {
            if (present(procedures.value(QStringLiteral("RVSCode")))) {
                empty("RVSCODES", procedures,
                      {{"pRelatedProcedure", "RelatedProcedure"},
                       {"pRVSCode", "RVSCode"},
                       {"pProcedureDate", "ProcedureDate"},
                       {"pLaterality", "Laterality"}});
            }
        }
        xml_.writeEndElement();  // DISCHARGE
        if (present(claim.value(QStringLiteral("SecondDischargeDiagnosis")))) {
            start("DISCHARGE", claim, {{"pDischargeDiagnosis", "SecondDischargeDiagnosis"}});
            xml_.writeEndElement();
        }
        xml_.writeEndElement();  // DIAGNOSIS

        xml_.writeStartElement(QStringLiteral("SPECIAL"));
        start("NCP", claim,
              {{"pEssentialNewbornCare", "EssentialNewbornCare"},
               {"pNewbornHearingScreeningTest", "NewbornHearingScreeningTest"},
               {"pNewbornScreeningTest", "NewbornScreeningTest"},
               {"pFilterCardNo", "FilterCardNo"}});
        empty("ESSENTIAL", claim,
              {{"pDrying", "Drying"},
               {"pSkinToSkin", "SkinToSkin"},
               {"pCordClamping", "CordClamping"},
               {"pProphylaxis", "Prophylaxis"},
               {"pWeighing", "Weighing"},
               {"pVitaminK", "VitaminK"},
               {"pBCG", "BCG"},
               {"pNonSeparation", "NonSeparation"},
               {"pHepatitisB", "HepatitisB"}});
        xml_.writeEndElement();  // NCP
        xml_.writeEndElement();  // SPECIAL

        data::RecordSet doctors = source.details(pxId_, 3);
        for (doctors.moveFirst(); !doctors.eof(); doctors.moveNext()) {
            xml_.writeEmptyElement(QStringLiteral("PROFESSIONALS"));
            attributes(doctors, {{"pDoctorAccreCode", "DoctorAccreCode"},
                                 {"pDoctorLastName", "Doctorlastname"},
                                 {"pDoctorFirstName", "DoctorFirstName"},
                                 {"pDoctorMiddleName", "DoctorMiddleName"}});
            attribute("pDoctorSuffix",
                      eClaimsSuffix(doctors.text(QStringLiteral("DoctorFirstName")),
                                    doctors.text(QStringLiteral("Doctorlastname"))));
            attributes(doctors, {{"pWithCoPay", "WithCoPay"},
                                 {"pDoctorCoPay", "DoctorCoPay"},
                                 {"pDoctorSignDate", "DoctorSignDate"}});
        }

        writeConsumption(claim);
        xml_.writeEndElement();  // CF2

        xml_.writeStartElement(QStringLiteral("ALLCASERATE"));
        data::RecordSet rates = source.details(pxId_, 4);
        if (rates.recordCount() > 0) {
            rates.moveFirst();
            const bool first = present(rates.value(QStringLiteral("ACRICDCode1"))) ||
                               present(rates.value(QStringLiteral("ACRRVSCode1")));
            const bool second = present(rates.value(QStringLiteral("ACRICDCode2"))) ||
                                present(rates.value(QStringLiteral("ACRRVSCode2")));
            caseRate(rates, '1');
            if (first && second) {
                caseRate(rates, '2');
            }
        }
        if (present(claim.value(QStringLiteral("CataractPreAuth")))) {
            empty("CATARACT", claim, {{"pCataractPreAuth", "CataractPreAuth"}});
        }
        xml_.writeEndElement();  // ALLCASERATE

        xml_.writeEmptyElement(QStringLiteral("CF3"));

        xml_.writeStartElement(QStringLiteral("PARTICULARS"));
        data::RecordSet drugs = source.details(pxId_, 6);
        for (drugs.moveFirst(); !drugs.eof(); drugs.moveNext()) {
            empty("DRGMED", drugs,
                  {{"pPurchaseDate", "PurchaseDate"},
                   {"pDrugCode", "DrugCode"},
                   {"pPNDFCode", "PNDFCode"},
                   {"pGenericName", "GenericName"},
                   {"pBrandName", "BrandName"},
                   {"pPreparation", "Preparation"},
                   {"pQuantity", "DRGQuantity"}});
        }
        xml_.writeEndElement();  // PARTICULARS

        xml_.writeStartElement(QStringLiteral("DOCUMENTS"));
        xml_.writeEmptyElement(QStringLiteral("DOCUMENT"));
        attribute("pDocumentType", QStringLiteral("SOA"));
        attribute("pDocumentURL", documentUrl_);
        xml_.writeEndElement();  // DOCUMENTS

        xml_.writeEndElement();  // CLAIM
        check();
    }

    void writeConsumption(const data::RecordSet& claim) {
        const QString abc = QStringLiteral("ABC");
        const bool enough = claim.text(QStringLiteral("EnoughBenefitsHCI")) == abc ||
                            claim.text(QStringLiteral("EnoughBenefitsPF")) == abc;
        xml_.writeStartElement(QStringLiteral("CONSUMPTION"));
        attribute("pEnoughBenefits", enough ? QStringLiteral("Y") : QStringLiteral("N"));
        if (enough) {
            empty("BENEFITS", claim,
                  {{"pTotalHCIFees", "TotalHCIFees"},
                   {"pTotalProfFees", "TotalProfFees"},
                   {"pGrandTotal", "GrandTotal"}});
        } else {
            fees("HCIFEES", claim, "HCI");
            fees("PROFFEES", claim, "PF");
            empty("PURCHASES", claim,
                  {{"pDrugsMedicinesSupplies", "DrugsMedicinesSupplies"},
                   {"pDMSTotalAmount", "DMSTotalAmount"},
                   {"pExaminations", "Examinations"},
                   {"pExamTotalAmount", "ExamTotalAmount"}});
        }
        xml_.writeEndElement();  // CONSUMPTION
    }

    // HCIFEES or PROFFEES: the columns of the prefix, pTotalAmount computed.
    void fees(const char* element, const data::RecordSet& claim, const char* prefix) {
        const QString p = QString::fromLatin1(prefix);
        const auto column = [&](const char* name) { return p + QString::fromLatin1(name); };
        xml_.writeEmptyElement(QString::fromLatin1(element));
        attribute("pTotalActualCharges", claim.text(column("TotalActualCharges")));
        attribute("pDiscount", claim.text(column("Discount")));
        attribute("pPhilhealthBenefit", claim.text(column("PhilhealthBenefit")));
        attribute("pTotalAmount",
                  totalAmount(claim, {column("TotalActualCharges"), column("Discount"),
                                      column("PhilhealthBenefit")}));
        attribute("pMemberPatient", claim.text(column("MemberPatient")));
        attribute("pHMO", claim.text(column("HMO")));
        attribute("pOthers", claim.text(column("Others")));
    }

    // The charges less the discount less the benefit; "" when any of them is null.
    QString totalAmount(const data::RecordSet& claim, const QStringList& columns) {
        std::optional<ui::Money> total;
        for (const QString& c : columns) {
            const QVariant v = claim.value(c);
            if (!v.isValid() || v.isNull()) {
                return QString();
            }
            ui::Money amount;
            try {
                amount = ui::Money::fromVariant(v);
            } catch (const ui::ConversionError&) {
                throw eClaimsError(
                    QStringLiteral("The eClaims file was not written: %1 of admission %2 is no "
                                   "amount (\"%3\").")
                        .arg(c, pxId_, data::variantText(v)));
            }
            total = total ? *total - amount : amount;
        }
        return ui::CStr(*total);
    }

    void caseRate(const data::RecordSet& rates, char set) {
        const auto column = [&](const char* name) {
            return QString::fromLatin1(name) + QLatin1Char(set);
        };
        xml_.writeEmptyElement(QStringLiteral("CASERATE"));
        attribute("pCaseRateCode", rates.text(column("ACRCaseRateCode")));
        attribute("pICDCode", rates.text(column("ACRICDCode")));
        attribute("pRVSCode", rates.text(column("ACRRVSCode")));
        attribute("pCaseRateAmount", rates.text(column("ACRCaseRateAmount")));
    }

    void start(const char* element, const data::RecordSet& row, std::initializer_list<Attr> list) {
        xml_.writeStartElement(QString::fromLatin1(element));
        attributes(row, list);
    }

    void empty(const char* element, const data::RecordSet& row, std::initializer_list<Attr> list) {
        xml_.writeEmptyElement(QString::fromLatin1(element));
        attributes(row, list);
    }

    void attributes(const data::RecordSet& row, std::initializer_list<Attr> list) {
        for (const Attr& a : list) {
            attribute(a.name, row.text(QString::fromLatin1(a.column)));
        }
    }

    void attribute(const char* name, const QString& value) {
        if (!xmlCanCarry(value)) {
            throw eClaimsError(
                QStringLiteral("The eClaims file was not written: %1 of admission %2 holds a "
                               "character an XML file cannot carry.")
                    .arg(QString::fromLatin1(name), pxId_));
        }
        xml_.writeAttribute(QString::fromLatin1(name), value);
    }

    // Hands what was written since the last check to the file.
    void check() {
        const QByteArray& written = chunk_.buffer();
        if (xml_.hasError() ||
            (!written.isEmpty() && out_.write(written) != static_cast<qint64>(written.size()))) {
            throw eClaimsError(QStringLiteral("The eClaims file could not be written: %1")
                                   .arg(out_.errorString()));
        }
        chunk_.seek(0);
        chunk_.buffer().clear();
    }

    QIODevice& out_;
    QBuffer chunk_;
    QXmlStreamWriter xml_;
    QString documentUrl_;
    QString pxId_;
};

}  // namespace

void WriteTransmittalXML(QIODevice& out, eClaimsSource& source, const QString& transmittalNum,
                         const QString& documentUrl) {
    Document(out, documentUrl).write(source, transmittalNum);
}

}  // namespace transmittal

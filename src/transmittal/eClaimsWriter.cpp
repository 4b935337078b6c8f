/*
 * Streams a transmittal as eClaims XML from the rows of an eClaimsSource. The first claim's row
 * supplies the document's head; each claim is then built in a memory buffer, checked there when a
 * validator is given, and passed to the output device. Problems of content are gathered over the
 * claims and thrown together at the end, while a failed write, an unreadable amount or a character
 * XML cannot carry stops the run at once. By the time a refusal is thrown the output has been
 * written, so the caller must discard it.
 */
#include "transmittal/eClaimsWriter.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>
#include <QVariant>
#include <QXmlStreamWriter>
#include <optional>

#include "data/Db.h"
#include "data/eClaimsNumber.h"
#include "data/modUtils.h"
#include "transmittal/eClaimsValidation.h"
#include "ui/values/ConversionError.h"
#include "ui/values/Conversions.h"
#include "ui/values/Money.h"

namespace transmittal {

// The visitor is called while the set stands on the claim's row. It may call details() from
// inside, so this set has to stay readable while further procedures run on the same connection.
void eClaimsProcedures::claims(const QString& transmittalNum, const ClaimVisitor& each) {
    data::RecordSet rows = db_.call(QStringLiteral("DavreRep_PatientXML"), {transmittalNum});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        each(rows);
    }
}

// The kind selects the rows and with them the columns. The writer asks for 1 (diagnosis codes), 2
// (procedures), 3 (doctors), 4 (case rates) and 6 (drugs).
data::RecordSet eClaimsProcedures::details(const QString& pxId, int kind) {
    return db_.call(QStringLiteral("DavreRep_PatientXML_Multiple"), {pxId, QString::number(kind)});
}

QString eClaimsSuffix(const QString& firstName, const QString& lastName) {
    // The search works on copies: the names themselves are written whole.
    QString first = firstName;
    // The first name has precedence: the last name is searched only when the first name yields no
    // suffix.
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
        // A character beyond U+FFFF takes two units, and both are consumed here so that the second
        // is not taken for a lone low half. U+1F600, stored as D83D DE00, passes; D83D at the end
        // of the text does not.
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

// Null and an empty text count alike as absent. This test decides which optional elements are
// written and which code rows count.
bool present(const QVariant& v) {
    return v.isValid() && !v.isNull() && !data::variantText(v).isEmpty();
}

// The refusal of a transmittal: its first 12 problems and how many more (the box stays on the
// screen).
QString refusal(const QString& transmittalNum, const QStringList& problems) {
    constexpr qsizetype shown = 12;
    QString text = QStringLiteral(
                       "The eClaims file of transmittal %1 was not written: the insurer would "
                       "refuse it. Correct these claims and generate it again:\n")
                       .arg(transmittalNum);
    text += problems.mid(0, shown).join(QLatin1Char('\n'));
    // With 15 problems the text ends in "... and 3 more."; with exactly 12 the line is left out.
    if (problems.size() > shown) {
        text += QStringLiteral("\n... and %1 more.").arg(problems.size() - shown);
    }
    return text;
}

// One attribute: its name and the column of the row it is read from.
struct Attr {
    // Both names must be string literals or live as long as the Document, whose caches keep their
    // addresses as keys.
    const char* name;
    const char* column;
};

// Writes one transmittal. pxId_, claimNumber_ and said_ describe the current claim and are set
// anew by writeClaim(), while problems_ grows over the whole run. Methods that write attributes
// rely on the element opened last, so the order of calls is the order of the markup.
class Document {
  public:
    Document(QIODevice& out, const QString& documentUrl, const eClaimsValidator* validator)
        : out_(out), documentUrl_(documentUrl), validator_(validator) {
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
                // eCLAIMS and eTRANSMITTAL stay open around the claims and are closed after the
                // last one. The head columns of later rows are not read.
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
            // Nothing has been written to the output at this point, since the head waits for a
            // first claim.
            throw eClaimsError(QStringLiteral("Transmittal %1 has no claims.").arg(transmittalNum));
        }
        xml_.writeEndElement();  // eTRANSMITTAL
        xml_.writeEndElement();  // eCLAIMS
        xml_.writeEndDocument();
        // Sends the closing tags. It comes before the test for problems, so a failed write is
        // reported ahead of a refusal.
        check();
        // Thrown at the end so that one run names the problems of all claims. Without a validator
        // the list stays empty.
        if (!problems_.isEmpty()) {
            throw eClaimsError(refusal(transmittalNum, problems_));
        }
    }

  private:
    void writeClaim(eClaimsSource& source, const data::RecordSet& claim) {
        pxId_ = claim.text(QStringLiteral("PxID"));
        claimNumber_ = claim.text(QStringLiteral("ClaimNumber"));
        if (claimNumber_.isEmpty()) {
            // The messages need something to name the claim by, so the admission's id stands in
            // for an empty claim number.
            claimNumber_ = pxId_;
        }
        // What was said of the previous claim must not silence the same mistake in this one.
        said_.clear();
        // For the first claim the buffer already holds the document's head, so this is above zero;
        // for later claims check() has emptied the buffer and it is 0.
        const qint64 claimStart = chunk_.buffer().size();
        const QString claimType = claim.text(QStringLiteral("PhilhealthClaimType"));
        if (claimType == QLatin1String("FEE-FOR-SERVICE")) {
            problem(QStringLiteral("the claim is from before case rates (fee for service); the "
                                   "insurer's eClaims file takes case-rate and Z-benefit claims "
                                   "only."),
                    QStringLiteral("pPhilhealthClaimType"));
            // The message above also stands for the case rates, which such a claim may lack.
            // noCaseRate() is silent for this type for the same reason.
            said_ << QStringLiteral("ALLCASERATE");
        }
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
        // QXmlStreamWriter leaves an empty element open for attributes until the next element
        // begins, so the calls below all add to CF1. Another element written between them would
        // take the remaining attributes.
        xml_.writeEmptyElement(QStringLiteral("CF1"));
        attributes(claim, {{"pMemberPIN", "MemberNumber"},
                           {"pMemberLastName", "MemberLastName"},
                           {"pMemberFirstName", "MemberFirstName"}});
        // The suffix is computed from the names and is not a column, so the list of columns is
        // broken here to keep it beside them.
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
        // Counts ICD and RVS codes together, because either kind is enough for the DISCHARGE
        // model. Rows without a code are neither written nor counted: two ICD rows of which one is
        // blank, with no procedures, give 1 and no problem.
        int dischargeCodes = 0;
        data::RecordSet codes = source.details(pxId_, 1);
        for (codes.moveFirst(); !codes.eof(); codes.moveNext()) {
            if (present(codes.value(QStringLiteral("ICDCode")))) {
                empty("ICDCODE", codes, {{"pICDCode", "ICDCode"}});
                ++dischargeCodes;
            }
        }
        // Procedures follow the diagnosis codes because the model wants every ICDCODE before the
        // first RVSCODES.
        data::RecordSet procedures = source.details(pxId_, 2);
        for (procedures.moveFirst(); !procedures.eof(); procedures.moveNext()) {
            if (present(procedures.value(QStringLiteral("RVSCode")))) {
                empty("RVSCODES", procedures,
                      {{"pRelatedProcedure", "RelatedProcedure"},
                       {"pRVSCode", "RVSCode"},
                       {"pProcedureDate", "ProcedureDate"},
                       {"pLaterality", "Laterality"}});
                ++dischargeCodes;
            }
        }
        xml_.writeEndElement();  // DISCHARGE
        if (dischargeCodes == 0) {
            problem(QStringLiteral("the final diagnosis has no ICD-10 or RVS code."),
                    QStringLiteral("DISCHARGE"));
        }
        if (present(claim.value(QStringLiteral("SecondDischargeDiagnosis")))) {
            start("DISCHARGE", claim, {{"pDischargeDiagnosis", "SecondDischargeDiagnosis"}});
            xml_.writeEndElement();
            // The second diagnosis is written without codes of its own.
            problem(QStringLiteral("the second discharge diagnosis has no ICD-10 or RVS code."),
                    QStringLiteral("DISCHARGE"));
        }
        xml_.writeEndElement();  // DIAGNOSIS

        // SPECIAL, NCP and ESSENTIAL are written for every claim, newborn or not; CATARACTINFO
        // alone depends on the data.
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
        // The intraocular lenses of a cataract operation, where the claim holds them.
        const bool lenses = present(claim.value(QStringLiteral("LeftEyeIOLStickerNumber"))) ||
                            present(claim.value(QStringLiteral("LeftEyeIOLExpiryDate"))) ||
                            present(claim.value(QStringLiteral("RightEyeIOLStickerNumber"))) ||
                            present(claim.value(QStringLiteral("RightEyeIOLExpiryDate")));
        // One filled column of the four is enough. A pre-authorisation alone does not bring this
        // element; writeCaseRates() puts it into the first case rate.
        if (lenses) {
            empty("CATARACTINFO", claim,
                  {{"pCataractPreAuth", "CataractPreAuth"},
                   {"pLeftEyeIOLStickerNumber", "LeftEyeIOLStickerNumber"},
                   {"pLeftEyeIOLExpiryDate", "LeftEyeIOLExpiryDate"},
                   {"pRightEyeIOLStickerNumber", "RightEyeIOLStickerNumber"},
                   {"pRightEyeIOLExpiryDate", "RightEyeIOLExpiryDate"}});
        }
        xml_.writeEndElement();  // SPECIAL

        data::RecordSet doctors = source.details(pxId_, 3);
        // Covering CF2 keeps the validator's broader complaint about the form's content from
        // following this more exact one.
        if (doctors.recordCount() == 0) {
            problem(QStringLiteral("no doctor is entered for Claim Form 2."),
                    QStringLiteral("CF2"));
        }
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

        data::RecordSet rates = source.details(pxId_, 4);
        // A claim carries either ZBENEFIT or ALLCASERATE. Any type other than Z-BENEFIT, fee for
        // service included, takes the case-rate branch.
        if (claimType == QLatin1String("Z-BENEFIT")) {
            empty("ZBENEFIT", claim,
                  {{"pZBenefitCode", "ZBenefitCode"}, {"pPreAuthDate", "ZBenefitPreAuthDate"}});
        } else {
            writeCaseRates(claim, rates, claimType);
        }

        xml_.writeEmptyElement(QStringLiteral("CF3"));

        // The drugs and medicines, when the claim has any.
        data::RecordSet drugs = source.details(pxId_, 6);
        // PARTICULARS needs at least one child by its content model, so a claim without drugs must
        // leave the element out.
        if (drugs.recordCount() > 0) {
            xml_.writeStartElement(QStringLiteral("PARTICULARS"));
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
        }

        xml_.writeStartElement(QStringLiteral("DOCUMENTS"));
        xml_.writeEmptyElement(QStringLiteral("DOCUMENT"));
        // Each claim lists one document, and the URL given for the transmittal is repeated in all
        // of them.
        attribute("pDocumentType", QStringLiteral("SOA"));
        attribute("pDocumentURL", documentUrl_);
        xml_.writeEndElement();  // DOCUMENTS

        xml_.writeEndElement();  // CLAIM
        if (validator_ != nullptr) {
            // This is the live buffer and not a copy, so it must be read before check() empties
            // it. CLAIM is closed by now, which makes its text a well-formed document by itself.
            const QByteArray& written = chunk_.buffer();
            // The text from claimStart can begin with the closing bracket of the eTRANSMITTAL tag,
            // which the writer holds back until the next element, and with a line feed. The search
            // steps over them, so the validator sees CLAIM as the root.
            const qsizetype at = written.indexOf("<CLAIM", claimStart);
            problems_ << validator_->check(written.mid(at), claimNumber_, said_);
        }
        // The claim goes out even when it has problems, which frees the buffer for the next one;
        // write() refuses the transmittal afterwards.
        check();
    }

    // ALLCASERATE: one or two case rates, the cataract's pre-authorisation inside the first.
    void writeCaseRates(const data::RecordSet& claim, data::RecordSet& rates,
                        const QString& claimType) {
        xml_.writeStartElement(QStringLiteral("ALLCASERATE"));
        const bool cataract = present(claim.value(QStringLiteral("CataractPreAuth")));
        // One row holds both rates, in columns ending in 1 and 2, so rows after the first are not
        // read.
        if (rates.recordCount() > 0) {
            rates.moveFirst();
            const bool first = present(rates.value(QStringLiteral("ACRICDCode1"))) ||
                               present(rates.value(QStringLiteral("ACRRVSCode1")));
            const bool second = present(rates.value(QStringLiteral("ACRICDCode2"))) ||
                                present(rates.value(QStringLiteral("ACRRVSCode2")));
            // The first CASERATE is written even when its codes are empty. With ACRICDCode1 and
            // ACRRVSCode2 filled there are two elements; with ACRICDCode1 alone there is one.
            caseRate(rates, "1", cataract ? &claim : nullptr);
            if (first && second) {
                caseRate(rates, "2", nullptr);
            }
            if (!first && !second) {
                noCaseRate(claimType);
            }
        } else {
            noCaseRate(claimType);
        }
        xml_.writeEndElement();  // ALLCASERATE
    }

    void noCaseRate(const QString& claimType) {
        if (claimType != QLatin1String("FEE-FOR-SERVICE")) {
            problem(QStringLiteral("no case rate is chosen (compute the claim first)."),
                    QStringLiteral("ALLCASERATE"));
        }
    }

    // A problem of the claim in the clerk's words; `covers` is the element or attribute whose
    // validity message it stands for.
    void problem(const QString& text, const QString& covers) {
        // Without a validator the writer does not judge content, and the document is written as
        // the data stands.
        if (validator_ == nullptr) {
            return;
        }
        problems_ << QStringLiteral("Claim %1: %2").arg(claimNumber_, text);
        said_ << covers;
        // DIAGNOSIS encloses DISCHARGE, so it is silenced too and the clerk reads one line on the
        // matter.
        if (covers == QLatin1String("DISCHARGE")) {
            said_ << QStringLiteral("DIAGNOSIS");
        }
    }

    void writeConsumption(const data::RecordSet& claim) {
        const QString abc = QStringLiteral("ABC");
        // One of the two marks is enough: ABC for HCI with anything else for PF still gives Y. Y
        // is followed by the totals in BENEFITS, N by the two fee elements and PURCHASES. The
        // comparison is exact.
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
        // The prefix comes before the name: HCI and Discount read the column HCIDiscount.
        const auto text = [&](const char* name) {
            return data::variantText(field(claim, prefix, name));
        };
        xml_.writeEmptyElement(latin(element));
        attribute("pTotalActualCharges", text("TotalActualCharges"));
        attribute("pDiscount", text("Discount"));
        attribute("pPhilhealthBenefit", text("PhilhealthBenefit"));
        attribute(
            "pTotalAmount",
            totalAmount(claim, prefix, {"TotalActualCharges", "Discount", "PhilhealthBenefit"}));
        attribute("pMemberPatient", text("MemberPatient"));
        attribute("pHMO", text("HMO"));
        attribute("pOthers", text("Others"));
    }

    // The charges less the discount less the benefit; "" when any of them is null.
    QString totalAmount(const data::RecordSet& claim, const char* prefix,
                        std::initializer_list<const char*> columns) {
        std::optional<ui::Money> total;
        // The first column sets the total and the later ones are taken from it, so the charges
        // must lead the list. Charges of 10000, a discount of 1000 and a benefit of 6000 go 10000,
        // 9000, 3000.
        for (const char* name : columns) {
            const QVariant v = field(claim, prefix, name);
            // Null means not known and is kept apart from zero: the attribute is then blank
            // instead of showing a sum that leaves something out.
            if (!v.isValid() || v.isNull()) {
                return QString();
            }
            ui::Money amount;
            try {
                amount = ui::Money::fromVariant(v);
            } catch (const ui::ConversionError&) {
                // A conversion error would not tell where the value stands, so it is replaced by
                // one made from the admission, the full column name and the value.
                throw eClaimsError(data::eClaimsAmountRefusal(pxId_, latin(prefix) + latin(name),
                                                              data::variantText(v)));
            }
            total = total ? *total - amount : amount;
        }
        // The total is set here as long as the list holds at least one column, because a null has
        // already returned.
        return ui::CStr(*total);
    }

    // One case rate of the set "1" or "2" (the suffix of its columns).
    void caseRate(const data::RecordSet& rates, const char* set, const data::RecordSet* cataract) {
        // Here the varying part comes last, the reverse of fees(): ACRICDCode and 1 read
        // ACRICDCode1.
        const auto text = [&](const char* name) {
            return data::variantText(field(rates, name, set));
        };
        xml_.writeStartElement(QStringLiteral("CASERATE"));
        attribute("pCaseRateCode", text("ACRCaseRateCode"));
        attribute("pICDCode", text("ACRICDCode"));
        attribute("pRVSCode", text("ACRRVSCode"));
        attribute("pCaseRateAmount", text("ACRCaseRateAmount"));
        // The pre-authorisation is a column of the claim's row, not of the rates, so the caller
        // passes that row, or null for no CATARACT element.
        if (cataract != nullptr) {
            empty("CATARACT", *cataract, {{"pCataractPreAuth", "CataractPreAuth"}});
        }
        xml_.writeEndElement();  // CASERATE
    }

    // Leaves the element open: the caller adds its children and must pair it with
    // writeEndElement().
    void start(const char* element, const data::RecordSet& row, std::initializer_list<Attr> list) {
        xml_.writeStartElement(latin(element));
        attributes(row, list);
    }

    // For elements without children; no closing call belongs to it, and an extra one would close
    // the parent.
    void empty(const char* element, const data::RecordSet& row, std::initializer_list<Attr> list) {
        xml_.writeEmptyElement(latin(element));
        attributes(row, list);
    }

    // No attribute of the list is skipped, so a column without a value still writes its attribute.
    // The validator then sees an unaccepted value where a list of values is required, not a
    // missing attribute.
    void attributes(const data::RecordSet& row, std::initializer_list<Attr> list) {
        for (const Attr& a : list) {
            attribute(a.name, data::variantText(field(row, a.column)));
        }
    }

    // The writer's element, attribute and column names as texts, each made once a document
    // (a name's literal is its key).
    const QString& latin(const char* name) {
        auto found = names_.constFind(name);
        if (found == names_.constEnd()) {
            found = names_.insert(name, QString::fromLatin1(name));
        }
        return *found;
    }

    // The value of the column `head` followed by `tail` in the set's current row. A column's
    // position is looked up once a record set (and again for a set of other columns); a column
    // the set lacks fails as RecordSet::value does.
    QVariant field(const data::RecordSet& rs, const char* head, const char* tail = nullptr) {
        ColumnPositions& known = positions_[&rs];
        // Positions are stored by the set's address, and the local sets of writeClaim() can get
        // the same addresses again for the next claim or other columns. Shared list data proves
        // the columns unchanged at little cost; otherwise the names are compared, and the
        // positions are dropped only if they differ.
        if (!known.columns.isSharedWith(rs.columns())) {
            if (known.columns != rs.columns()) {
                known.at.clear();
            }
            // Keeping a share of the list lets the next call take the quick path, and it prevents
            // the list's memory from being reused for another one while it is compared.
            known.columns = rs.columns();
        }
        // A null tail is part of the key, so a plain column name and a composed one do not meet.
        // The pair is looked up without joining the two texts.
        const std::pair<const char*, const char*> key{head, tail};
        auto found = known.at.constFind(key);
        if (found == known.at.constEnd()) {
            const QString name = tail == nullptr ? latin(head) : latin(head) + latin(tail);
            const int at = rs.fieldIndex(name);
            if (at < 0) {
                return rs.value(name);  // the set's own failure
            }
            found = known.at.insert(key, at);
        }
        return rs.value(*found);
    }

    void attribute(const char* name, const QString& value) {
        // The writer escapes markup characters itself, but XML 1.0 has no way to write these. The
        // test therefore applies with or without a validator and ends the run in the middle of the
        // claim.
        if (!xmlCanCarry(value)) {
            throw eClaimsError(
                QStringLiteral("The eClaims file was not written: %1 (%2) of admission %3 holds a "
                               "character an XML file cannot carry.")
                    .arg(eClaimsFieldWords(QString::fromLatin1(name)), QString::fromLatin1(name),
                         pxId_));
        }
        xml_.writeAttribute(latin(name), value);
    }

    // Hands what was written since the last check to the file.
    void check() {
        const QByteArray& written = chunk_.buffer();
        // A device that takes fewer bytes than offered counts as failed. An empty buffer is not
        // offered at all.
        if (xml_.hasError() ||
            (!written.isEmpty() && out_.write(written) != static_cast<qint64>(written.size()))) {
            throw eClaimsError(QStringLiteral("The eClaims file could not be written: %1")
                                   .arg(out_.errorString()));
        }
        // Position and content are reset together. Writing on at the old position would put a gap
        // as long as the last claim before the next one.
        chunk_.seek(0);
        chunk_.buffer().clear();
    }

    // The positions hold only for the columns stored with them, so the two must change together.
    struct ColumnPositions {
        QStringList columns;
        QHash<std::pair<const char*, const char*>, int> at;
    };

    // Keys are addresses, not texts: the same name from two literals may be stored twice, which
    // costs a little memory and changes no result.
    QHash<const char*, QString> names_;
    QHash<const data::RecordSet*, ColumnPositions> positions_;
    // Borrowed, like the validator: both must outlive the Document, and the device must already be
    // open for writing.
    QIODevice& out_;
    QBuffer chunk_;
    // Declared after chunk_, its device, and so destroyed before it.
    QXmlStreamWriter xml_;
    QString documentUrl_;
    const eClaimsValidator* validator_;
    QString pxId_;
    QString claimNumber_;
    QStringList said_;
    QStringList problems_;
};

}  // namespace

// The Document lives for this one call, so its caches and gathered problems do not reach the next
// transmittal. A null validator leaves out the checks of content; a transmittal without claims
// still throws.
void WriteTransmittalXML(QIODevice& out, eClaimsSource& source, const QString& transmittalNum,
                         const QString& documentUrl, const eClaimsValidator* validator) {
    Document(out, documentUrl, validator).write(source, transmittalNum);
}

}  // namespace transmittal

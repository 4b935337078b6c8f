/*
 * Pins down what the writer puts into the eClaims document and what the file step leaves on disk.
 * Canned rows go through WriteTransmittalXML into a device in memory, or through writeEClaimsFile
 * into a temporary folder. readBack() flattens the result into a list of elements and named()
 * picks from it, so that values and order are compared without depending on raw text; layout()
 * ties the attributes to their columns. Further tests cover awkward characters, failures halfway,
 * a full device, reading claim by claim, totals, suffixes and the number that names the file.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "TestPaths.h"
#include "data/eClaimsNumber.h"
#include "eClaimsCanned.h"
#include "eClaimsDtd.h"
#include "transmittal/eClaimsFile.h"
#include "transmittal/eClaimsWriter.h"

using testing_support::CannedClaims;
using testing_support::eClaimsDtdProblems;

namespace {

// One element of the file as read back: its name, its attributes in order, its depth.
struct Element {
    QString name;
    // A list and not a map, because the order of the attributes is compared by index.
    QList<QPair<QString, QString>> attributes;
    // 0 for the root element, one more for each level inside it.
    int depth = 0;
    // Finds an attribute by name. A missing one fails the test as well as giving an empty string,
    // so it cannot pass for an attribute that was written empty.
    QString value(const QString& attribute) const {
        for (const auto& [n, v] : attributes) {
            if (n == attribute) {
                return v;
            }
        }
        ADD_FAILURE() << "no " << attribute.toStdString() << " on " << name.toStdString();
        return QString();
    }
};

// Lists the start elements in document order. An element takes the depth before it is raised, so
// the root gets 0 and its children 1; a self-closed element gives both a start and an end and
// leaves the depth as it was. Malformed XML ends the loop, and the check after it then fails with
// the reader's message.
QList<Element> readBack(const QByteArray& xml) {
    QList<Element> elements;
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            Element e{reader.name().toString(), {}, depth++};
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                e.attributes << qMakePair(a.name().toString(), a.value().toString());
            }
            elements << e;
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return elements;
}

// Keeps the document's order, which lets the tests pick an element by claim, as cf1[1] for the
// second claim's CF1.
QList<Element> named(const QList<Element>& all, const QString& name) {
    QList<Element> out;
    for (const Element& e : all) {
        if (e.name == name) {
            out << e;
        }
    }
    return out;
}

// Each element's attributes in the document's order, with the column each is read from ("" for
// a value the writer works out).
const QList<QPair<QString, QList<QPair<QString, QString>>>>& layout() {
    // The columns are not simply the attribute names without their p: pHospitalTransmittalNo comes
    // from XMLNum, pTotalActualCharges from an HCI or a PF column, pQuantity from DRGQuantity. The
    // spelling has to be that of the canned rows, Doctorlastname included, because the map lookup
    // is case-sensitive.
    static const QList<QPair<QString, QList<QPair<QString, QString>>>> table = {
        {"eCLAIMS",
         {{"pUserName", "UserName"},
          {"pUserPassword", "UserPassword"},
          {"pHospitalCode", "HospitalCode"},
          {"pHospitalEmail", "HospitalEmail"}}},
        {"eTRANSMITTAL", {{"pHospitalTransmittalNo", "XMLNum"}, {"pTotalClaims", "TotalClaims"}}},
        {"CLAIM",
         {{"pClaimNumber", "ClaimNumber"},
          {"pTrackingNumber", "TrackingNumber"},
          {"pPhilhealthClaimType", "PhilhealthClaimType"},
          {"pPatientType", "PatientType"},
          {"pIsEmergency", "IsEmergency"}}},
        {"CF1",
         {{"pMemberPIN", "MemberNumber"},
          {"pMemberLastName", "MemberLastName"},
          {"pMemberFirstName", "MemberFirstName"},
          {"pMemberSuffix", ""},
          {"pMemberMiddleName", "MemberMiddleName"},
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
          {"pPatientFirstName", "PatientFirstName"},
          {"pPatientSuffix", ""},
          {"pPatientMiddleName", "PatientMiddleName"},
          {"pPatientBirthDate", "PatientBirthDate"},
          {"pPatientSex", "PatientSex"},
          {"pPEN", "PEN"},
          {"pEmployerName", "EmployerName"}}},
        {"CF2",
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
          {"pAccommodationType", "AccommodationType"}}},
        {"DIAGNOSIS", {{"pAdmissionDiagnosis", "AdmissionDiagnosis"}}},
        {"DISCHARGE", {{"pDischargeDiagnosis", ""}}},
        {"ICDCODE", {{"pICDCode", "ICDCode"}}},
        {"RVSCODES",
         {{"pRelatedProcedure", "RelatedProcedure"},
          {"pRVSCode", "RVSCode"},
          {"pProcedureDate", "ProcedureDate"},
          {"pLaterality", "Laterality"}}},
        {"SPECIAL", {}},
        {"NCP",
         {{"pEssentialNewbornCare", "EssentialNewbornCare"},
          {"pNewbornHearingScreeningTest", "NewbornHearingScreeningTest"},
          {"pNewbornScreeningTest", "NewbornScreeningTest"},
          {"pFilterCardNo", "FilterCardNo"}}},
        {"ESSENTIAL",
         {{"pDrying", "Drying"},
          {"pSkinToSkin", "SkinToSkin"},
          {"pCordClamping", "CordClamping"},
          {"pProphylaxis", "Prophylaxis"},
          {"pWeighing", "Weighing"},
          {"pVitaminK", "VitaminK"},
          {"pBCG", "BCG"},
          {"pNonSeparation", "NonSeparation"},
          {"pHepatitisB", "HepatitisB"}}},
        {"PROFESSIONALS",
         {{"pDoctorAccreCode", "DoctorAccreCode"},
          {"pDoctorLastName", "Doctorlastname"},
          {"pDoctorFirstName", "DoctorFirstName"},
          {"pDoctorMiddleName", "DoctorMiddleName"},
          {"pDoctorSuffix", ""},
          {"pWithCoPay", "WithCoPay"},
          {"pDoctorCoPay", "DoctorCoPay"},
          {"pDoctorSignDate", "DoctorSignDate"}}},
        {"CONSUMPTION", {{"pEnoughBenefits", ""}}},
        {"BENEFITS",
         {{"pTotalHCIFees", "TotalHCIFees"},
          {"pTotalProfFees", "TotalProfFees"},
          {"pGrandTotal", "GrandTotal"}}},
        {"HCIFEES",
         {{"pTotalActualCharges", "HCITotalActualCharges"},
          {"pDiscount", "HCIDiscount"},
          {"pPhilhealthBenefit", "HCIPhilhealthBenefit"},
          {"pTotalAmount", ""},
          {"pMemberPatient", "HCIMemberPatient"},
          {"pHMO", "HCIHMO"},
          {"pOthers", "HCIOthers"}}},
        {"PROFFEES",
         {{"pTotalActualCharges", "PFTotalActualCharges"},
          {"pDiscount", "PFDiscount"},
          {"pPhilhealthBenefit", "PFPhilhealthBenefit"},
          {"pTotalAmount", ""},
          {"pMemberPatient", "PFMemberPatient"},
          {"pHMO", "PFHMO"},
          {"pOthers", "PFOthers"}}},
        {"PURCHASES",
         {{"pDrugsMedicinesSupplies", "DrugsMedicinesSupplies"},
          {"pDMSTotalAmount", "DMSTotalAmount"},
          {"pExaminations", "Examinations"},
          {"pExamTotalAmount", "ExamTotalAmount"}}},
        {"ALLCASERATE", {}},
        {"CASERATE",
         {{"pCaseRateCode", ""}, {"pICDCode", ""}, {"pRVSCode", ""}, {"pCaseRateAmount", ""}}},
        {"CATARACT", {{"pCataractPreAuth", "CataractPreAuth"}}},
        {"CATARACTINFO",
         {{"pCataractPreAuth", "CataractPreAuth"},
          {"pLeftEyeIOLStickerNumber", "LeftEyeIOLStickerNumber"},
          {"pLeftEyeIOLExpiryDate", "LeftEyeIOLExpiryDate"},
          {"pRightEyeIOLStickerNumber", "RightEyeIOLStickerNumber"},
          {"pRightEyeIOLExpiryDate", "RightEyeIOLExpiryDate"}}},
        {"ZBENEFIT", {{"pZBenefitCode", "ZBenefitCode"}, {"pPreAuthDate", "ZBenefitPreAuthDate"}}},
        {"CF3", {}},
        {"PARTICULARS", {}},
        {"DRGMED",
         {{"pPurchaseDate", "PurchaseDate"},
          {"pDrugCode", "DrugCode"},
          {"pPNDFCode", "PNDFCode"},
          {"pGenericName", "GenericName"},
          {"pBrandName", "BrandName"},
          {"pPreparation", "Preparation"},
          {"pQuantity", "DRGQuantity"}}},
        {"DOCUMENTS", {}},
        {"DOCUMENT", {{"pDocumentType", ""}, {"pDocumentURL", ""}}},
    };
    return table;
}

// Runs the writer alone, into memory. No check of the insurer's rules takes part, so rows that the
// file step would refuse can be used.
QByteArray write(CannedClaims& source,
                 const QString& url = QStringLiteral("https://soa.example/")) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    transmittal::WriteTransmittalXML(buffer, source, QStringLiteral("0123"), url);
    return buffer.data();
}

// The claim rows of two claims covering the edge cases of the document.
QList<QVariantMap> claimValues() {
    // The order must be that in which twoClaims() adds the claims, since the test matches these
    // maps to the written claims by index. TotalClaims is 7 in the first and 99 in the second, so
    // a head showing 7 was filled from the first row.
    return {{{"PxID", "1001"},
             {"TotalClaims", "7"},
             {"XMLNum", "864131403050123"},
             {"MemberFirstName", "JUAN SR"},
             {"MemberLastName", "DELA CRUZ JR"},
             {"PatientFirstName", "PEDRO"},
             {"PatientLastName", "SANTOS II"},
             {"SecondDischargeDiagnosis", QVariant()},
             {"EnoughBenefitsHCI", "ABC"},
             {"EnoughBenefitsPF", QVariant()},
             {"CataractPreAuth", ""}},
            {{"PxID", "1002"},
             {"TotalClaims", "99"},
             {"MemberFirstName", "maria jr"},
             {"MemberLastName", "lopez"},
             {"PatientFirstName", QVariant()},
             {"PatientLastName", "CRUZ III"},
             {"SecondDischargeDiagnosis", "PNEUMONIA"},
             {"EnoughBenefitsHCI", "abc"},
             {"EnoughBenefitsPF", QVariant()},
             {"HCITotalActualCharges", "1000"},
             {"HCIDiscount", "100"},
             {"HCIPhilhealthBenefit", "400"},
             {"PFTotalActualCharges", "2000.5"},
             {"PFDiscount", QVariant()},
             {"PFPhilhealthBenefit", "500"}}};
}

// Claim 1001 has present, empty and null codes, two doctors, both case-rate sets and two drug
// lines. Claim 1002 has a single detail row, a case rate with only set 2 filled.
CannedClaims twoClaims() {
    CannedClaims c;
    c.addClaim(claimValues()[0]);
    c.addDetail("1001", 1, {{"ICDCode", "J18.9"}});
    c.addDetail("1001", 1, {{"ICDCode", ""}});
    c.addDetail("1001", 1, {{"ICDCode", QVariant()}});
    c.addDetail("1001", 2, {{"RVSCode", "47562"}});
    c.addDetail("1001", 2, {{"RVSCode", ""}});
    c.addDetail("1001", 3, {{"DoctorFirstName", "ANA"}, {"Doctorlastname", "REYES III"}});
    c.addDetail("1001", 3, {{"DoctorFirstName", "jose jr"}, {"Doctorlastname", "lim"}});
    c.addDetail("1001", 4,
                {{"ACRICDCode1", "J18.9"},
                 {"ACRRVSCode1", ""},
                 {"ACRICDCode2", ""},
                 {"ACRRVSCode2", "47562"}});
    // A row with no columns set is still a row: it counts as one of the two DRGMED elements
    // expected.
    c.addDetail("1001", 6, {});
    c.addDetail("1001", 6, {{"GenericName", "PARACETAMOL"}});
    c.addClaim(claimValues()[1]);
    c.addDetail("1002", 4,
                {{"ACRICDCode1", ""},
                 {"ACRRVSCode1", QVariant()},
                 {"ACRICDCode2", "O80"},
                 {"ACRRVSCode2", ""}});
    return c;
}

TEST(eClaimsWriter, WritesEveryElementAndAttributeInTheLayoutsOrder) {
    // The writer alone writes what the rows say (the checks of a file the insurer accepts are
    // the validator's: eClaimsValidationTest).
    CannedClaims source = twoClaims();
    const QByteArray xml = write(source);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<eCLAIMS pUserName="));
    // Lines begin at the margin and end in a bare line feed. This is checked on the raw bytes
    // because readBack() drops the white space between elements.
    for (const QByteArray& line : xml.split('\n')) {
        EXPECT_FALSE(line.startsWith(' ')) << line.toStdString();
        EXPECT_FALSE(line.endsWith('\r'));
    }
    // Five detail queries a claim.
    EXPECT_EQ(source.detailQueries, 10);

    const QList<Element> all = readBack(xml);
    QMap<QString, QList<QPair<QString, QString>>> expected;
    for (const auto& [name, attributes] : layout()) {
        expected[name] = attributes;
    }
    // The elements filled from the claim row carry its columns' values (a column the canned
    // row leaves alone holds its own name); names and order as the layout gives them.
    const QSet<QString> fromClaimRow = {"eCLAIMS",  "eTRANSMITTAL", "CLAIM",    "CF1",
                                        "CF2",      "DIAGNOSIS",    "NCP",      "ESSENTIAL",
                                        "BENEFITS", "HCIFEES",      "PROFFEES", "PURCHASES",
                                        "CATARACT", "CATARACTINFO"};
    const QList<QVariantMap> rows = claimValues();
    // The row the current element belongs to. It starts at 0, so eCLAIMS and eTRANSMITTAL, which
    // come before the first claim, are compared with the first row.
    int claim = 0;
    for (const Element& e : all) {
        // An unknown element ends the test here; the lookup by [] below would otherwise add an
        // empty entry for it.
        ASSERT_TRUE(expected.contains(e.name)) << e.name.toStdString();
        const auto& want = expected[e.name];
        // The loop below uses one index for both lists, so a difference in length has to stop the
        // test.
        ASSERT_EQ(e.attributes.size(), want.size()) << e.name.toStdString();
        for (int i = 0; i < want.size(); ++i) {
            EXPECT_EQ(e.attributes[i].first, want[i].first) << e.name.toStdString();
            const QString column = want[i].second;
            if (!column.isEmpty() && fromClaimRow.contains(e.name)) {
                // A column missing from the map is expected as its own name, and one set to null
                // as an empty string: ZipCode gives "ZipCode", while PatientFirstName of claim
                // 1002 gives "".
                EXPECT_EQ(e.attributes[i].second, rows[claim].value(column, column).toString())
                    << e.name.toStdString() << " " << want[i].first.toStdString();
            }
        }
        // The DOCUMENT inside it still follows, but is not compared with a claim row, so the index
        // may already point past the last one.
        if (e.name == "DOCUMENTS") {
            ++claim;  // the last element of a claim
        }
    }
    EXPECT_EQ(claim, 2);

    // The head comes from the first row.
    EXPECT_EQ(named(all, "eTRANSMITTAL")[0].value("pHospitalTransmittalNo"), "864131403050123");
    EXPECT_EQ(named(all, "eTRANSMITTAL")[0].value("pTotalClaims"), "7");
    EXPECT_EQ(named(all, "eCLAIMS")[0].value("pUserPassword"), "UserPassword");

    const QList<Element> claims = named(all, "CLAIM");
    ASSERT_EQ(claims.size(), 2);
    // Codes: one of code/""/null, one procedure; the second claim has none.
    const QList<Element> icd = named(all, "ICDCODE");
    ASSERT_EQ(icd.size(), 1);
    EXPECT_EQ(icd[0].value("pICDCode"), "J18.9");
    ASSERT_EQ(named(all, "RVSCODES").size(), 1);
    EXPECT_EQ(named(all, "RVSCODES")[0].value("pRVSCode"), "47562");
    // A second DISCHARGE for the second claim only, empty.
    const QList<Element> discharges = named(all, "DISCHARGE");
    // The second diagnosis is null in 1001 and PNEUMONIA in 1002, so these are the first of 1001,
    // the first of 1002 and the second of 1002.
    ASSERT_EQ(discharges.size(), 3);
    EXPECT_EQ(discharges[0].value("pDischargeDiagnosis"), "FirstDischargeDiagnosis");
    EXPECT_EQ(discharges[2].value("pDischargeDiagnosis"), "PNEUMONIA");
    // "ABC" with a null PF gives Y and BENEFITS; "abc" gives N and the three fee lines.
    const QList<Element> consumption = named(all, "CONSUMPTION");
    EXPECT_EQ(consumption[0].value("pEnoughBenefits"), "Y");
    EXPECT_EQ(consumption[1].value("pEnoughBenefits"), "N");
    EXPECT_EQ(named(all, "BENEFITS").size(), 1);
    ASSERT_EQ(named(all, "HCIFEES").size(), 1);
    EXPECT_EQ(named(all, "PURCHASES").size(), 1);
    // 1000 - 100 - 400 = 500. The professional fees have a null discount, so their total is empty.
    EXPECT_EQ(named(all, "HCIFEES")[0].value("pTotalAmount"), "500");
    EXPECT_EQ(named(all, "PROFFEES")[0].value("pTotalAmount"), "");
    // Case rates: set 1 and set 2; only set 2 present gives one line carrying set 1.
    const QList<Element> rates = named(all, "CASERATE");
    // Indexes 0 and 1 are the two sets of claim 1001. Index 2 is claim 1002, whose O80 in set 2
    // calls for the line, while the values in it are those of set 1.
    ASSERT_EQ(rates.size(), 3);
    EXPECT_EQ(rates[0].value("pICDCode"), "J18.9");
    EXPECT_EQ(rates[0].value("pCaseRateCode"), "ACRCaseRateCode1");
    EXPECT_EQ(rates[1].value("pRVSCode"), "47562");
    EXPECT_EQ(rates[1].value("pCaseRateAmount"), "ACRCaseRateAmount2");
    EXPECT_EQ(rates[2].value("pICDCode"), "");
    EXPECT_EQ(rates[2].value("pCaseRateCode"), "ACRCaseRateCode1");
    // CATARACT only where present, inside the claim's first CASERATE.
    ASSERT_EQ(named(all, "CATARACT").size(), 1);
    // Claim 1001 has an empty pre-authorisation and gives no CATARACT. Claim 1002 leaves the
    // column alone, so it holds its own name, and the element sits one level inside a CASERATE.
    EXPECT_EQ(named(all, "CATARACT")[0].value("pCataractPreAuth"), "CataractPreAuth");
    EXPECT_EQ(named(all, "CATARACT")[0].depth, rates[2].depth + 1);
    // The lenses' data where the claim holds it (both claims' rows hold it here).
    EXPECT_EQ(named(all, "CATARACTINFO").size(), 2);
    // PARTICULARS only for the claim with drug lines.
    EXPECT_EQ(named(all, "PARTICULARS").size(), 1);
    EXPECT_TRUE(named(all, "ZBENEFIT").isEmpty());
    // Suffixes: first name before last name; lower case none; names written whole.
    const QList<Element> cf1 = named(all, "CF1");
    EXPECT_EQ(cf1[0].value("pMemberSuffix"), "SR");
    EXPECT_EQ(cf1[0].value("pMemberFirstName"), "JUAN SR");
    EXPECT_EQ(cf1[0].value("pPatientSuffix"), "II");
    EXPECT_EQ(cf1[1].value("pMemberSuffix"), "");
    EXPECT_EQ(cf1[1].value("pPatientSuffix"), "III");
    EXPECT_EQ(cf1[1].value("pPatientFirstName"), "");
    const QList<Element> doctors = named(all, "PROFESSIONALS");
    ASSERT_EQ(doctors.size(), 2);
    EXPECT_EQ(doctors[0].value("pDoctorSuffix"), "III");
    EXPECT_EQ(doctors[1].value("pDoctorSuffix"), "");
    // Fixed parts of every claim.
    EXPECT_EQ(named(all, "SPECIAL").size(), 2);
    EXPECT_EQ(named(all, "ESSENTIAL").size(), 2);
    EXPECT_EQ(named(all, "CF3").size(), 2);
    EXPECT_EQ(named(all, "DRGMED").size(), 2);
    for (const Element& d : named(all, "DOCUMENT")) {
        EXPECT_EQ(d.value("pDocumentType"), "SOA");
        EXPECT_EQ(d.value("pDocumentURL"), "https://soa.example/");
    }
}

TEST(eClaimsWriter, AnyTextReadsBackUnchangedInAFileTheInsurerAccepts) {
    // An XML reader turns a bare tab or line feed in an attribute into a blank, so these come back
    // unchanged only if they are written as character references. Quotes, & and < need escaping,
    // and leading and trailing blanks must not be trimmed.
    const QStringList names = {QStringLiteral("O'BRIEN & SONS <A> \"B\""),
                               QStringLiteral("PEÑA"),
                               QStringLiteral("ñ"),
                               QString(),
                               QStringLiteral("TAB\tLINE\nEND"),
                               QStringLiteral("  BLANKS  "),
                               QStringLiteral("' & < > \"Ñ").repeated(200)};
    // The pattern has 10 characters, repeated 200 times; size() counts characters, not the bytes
    // of their UTF-8 form.
    ASSERT_EQ(names.last().size(), 2000);
    for (const QString& name : names) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("XML1.xml"));
        CannedClaims c;
        c.addValidClaim(
            "1",
            {{"MemberLastName", name}, {"PatientFirstName", name}, {"EmployerName", QVariant()}});
        // The & of the address has to be escaped in the file too, and comes back as a plain &
        // below.
        transmittal::writeEClaimsFile(path, c, "1", QStringLiteral("https://soa.example/?a=1&b=2"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        EXPECT_EQ(eClaimsDtdProblems(xml), QString()) << name.left(40).toStdString();
        const QList<Element> all = readBack(xml);
        // value(0) gives an empty Element when CF1 is missing, so the lookups below fail with a
        // message where [0] would go out of range.
        const Element cf1 = named(all, "CF1").value(0);
        EXPECT_EQ(cf1.value("pMemberLastName"), name);
        EXPECT_EQ(cf1.value("pPatientFirstName"), name);
        EXPECT_EQ(cf1.value("pEmployerName"), "");
        EXPECT_EQ(named(all, "DOCUMENT").value(0).value("pDocumentURL"),
                  "https://soa.example/?a=1&b=2");
    }
}

TEST(eClaimsWriter, ACharacterXmlCannotCarryStopsTheFileNamingAdmissionAndAttribute) {
    QTemporaryDir dir;
    const QString path = dir.filePath("XML1.xml");
    // An earlier file lies at the path first; the failed write has to leave its content as it was.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier file");
    old.close();

    CannedClaims c;
    // XML 1.0 has no place for U+0001, not even as a character reference, so escaping cannot help.
    // The message names the admission by its PxID.
    c.addClaim({{"PxID", "20140305"}, {"MemberFirstName", QStringLiteral("JUAN\x01")}});
    try {
        transmittal::writeEClaimsFile(path, c, "1", "");
        FAIL() << "no error";
    } catch (const transmittal::eClaimsError& e) {
        EXPECT_EQ(e.description(),
                  "The eClaims file was not written: the member's first name (pMemberFirstName) "
                  "of admission 20140305 holds a character an XML file cannot carry.");
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier file");
}

TEST(eClaimsWriter, AFailureHalfwayKeepsTheEarlierFileAndASuccessReplacesIt) {
    QTemporaryDir dir;
    const QString path = transmittal::eClaimsFilePath(dir.path(), "864131403050123");
    EXPECT_EQ(QFileInfo(path).fileName(), "XML864131403050123.xml");
    CannedClaims good;
    good.addValidClaim("1001");
    good.addValidClaim("1002");
    transmittal::writeEClaimsFile(path, good, "0123", "u");
    QFile first(path);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray written = first.readAll();
    first.close();
    EXPECT_TRUE(written.contains("</eCLAIMS>"));
    // Of the bits for group and others, neither reading nor writing may be set: the document holds
    // the user's password and the patients' data.
    EXPECT_EQ(QFile::permissions(path) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    CannedClaims failing;
    failing.addValidClaim("1001");
    failing.addValidClaim("1002");
    failing.failAt = "1002";
    // The address differs from that of the first run, so a file of this run could not pass for the
    // earlier one in the comparison below.
    EXPECT_THROW(transmittal::writeEClaimsFile(path, failing, "0123", "other"), std::runtime_error);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), written);
    // The file being alone in the folder shows that the failed run left no half-written one beside
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"XML864131403050123.xml"});
}

// A device that takes `room` bytes, then fails as a full disk does.
class FullDevice : public QIODevice {
  public:
    // Opened here, so the device can be handed to the writer at once.
    explicit FullDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
    qint64 taken = 0;

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Refuses a write whole when it would go past the room and does not take a part of it: with
    // room for 600, 590 taken and 20 more to come, it returns -1 and `taken` stays 590. The error
    // string set before that is the text the writer's message ends with.
    qint64 writeData(const char*, qint64 length) override {
        if (taken + length > room_) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        taken += length;
        return length;
    }

  private:
    qint64 room_;
};

TEST(eClaimsWriter, AFullDeviceStopsTheFileWithItsError) {
    CannedClaims claims = twoClaims();
    // Two claims need far more than 600 bytes, so the room runs out while the document is being
    // written.
    FullDevice device(600);
    try {
        transmittal::WriteTransmittalXML(device, claims, "0123", "u");
        FAIL() << "no error";
    } catch (const transmittal::eClaimsError& e) {
        EXPECT_EQ(e.description(),
                  "The eClaims file could not be written: No space left on device");
    }
}

// Each claim reaches the file before the next one is read: a transmittal of any size is
// written holding one claim.
TEST(eClaimsWriter, EachClaimIsWrittenBeforeTheNextIsRead) {
    // Notes the size of the output each time a claim arrives, before handing the claim on to the
    // writer; sizes[i] is thus what had been written when claim i was read. It keeps a reference
    // to the buffer, which has to outlive it.
    class Watching : public CannedClaims {
      public:
        explicit Watching(const QBuffer& out) : out_(out) {}
        void claims(const QString& number, const ClaimVisitor& each) override {
            CannedClaims::claims(number, [&](const data::RecordSet& claim) {
                sizes << out_.size();
                each(claim);
            });
        }
        QList<qint64> sizes;

      private:
        const QBuffer& out_;
    };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Watching watching(buffer);
    for (const QString& id :
         {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}) {
        // ABC selects the BENEFITS line, for which no total is worked out. With the fee lines the
        // amounts would have to be set as well, because a column left alone holds its own name,
        // which is no number.
        watching.addClaim({{"PxID", id}, {"EnoughBenefitsHCI", "ABC"}});
    }
    transmittal::WriteTransmittalXML(buffer, watching, "0123", "u");
    ASSERT_EQ(watching.sizes.size(), 3);
    // Not even the head is out before the first claim arrives, since it is filled from that
    // claim's row.
    EXPECT_EQ(watching.sizes[0], 0);
    // Were the claims collected first and written afterwards, the later sizes would be 0 too.
    EXPECT_GT(watching.sizes[1], watching.sizes[0]);
    EXPECT_GT(watching.sizes[2], watching.sizes[1]);
    // The third claim and the closing tags come after the last size noted.
    EXPECT_LT(watching.sizes[2], buffer.size());
}

TEST(eClaimsWriter, ATransmittalWithoutClaimsGivesNoFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("XML1.xml");
    CannedClaims none;
    // Without a claim there is no row to fill the head from, so the step reports the transmittal
    // by the number it was given and leaves nothing at the path.
    try {
        transmittal::writeEClaimsFile(path, none, "0456", "");
        FAIL() << "no error";
    } catch (const transmittal::eClaimsError& e) {
        EXPECT_EQ(e.description(), "Transmittal 0456 has no claims.");
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(eClaimsWriter, AnAmountThatIsNoNumberStopsTheFile) {
    CannedClaims c;
    // The thousands separator makes 1,000 no number. A null amount only empties the total, but
    // text that cannot be read as a number ends the writing. Neither benefits column is ABC, so
    // the fee lines, and with them the total, are due.
    c.addClaim({{"PxID", "77"},
                {"EnoughBenefitsHCI", ""},
                {"EnoughBenefitsPF", ""},
                {"HCITotalActualCharges", "1,000"},
                {"HCIDiscount", "0"},
                {"HCIPhilhealthBenefit", "0"}});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_THROW(transmittal::WriteTransmittalXML(buffer, c, "1", ""), transmittal::eClaimsError);
}

TEST(eClaimsWriter, TotalAmountIsChargesLessDiscountLessBenefit) {
    // QVariant lets a case give an amount as text, as a number or as null.
    struct Case {
        QVariant charges, discount, benefit;
        QString total;
    };
    // 2000.5 - 0 - 500 = 1500.5 keeps its one decimal, and 1000.25 - 0.25 - 0 = 1000 is written
    // without any. 100 - 50 - 400 = -350 shows that a total below zero is written as it is, and a
    // null discount leaves the total empty.
    const QList<Case> cases = {{"1000", "100", "400", "500"},
                               {"2000.5", "0", "500", "1500.5"},
                               {"1000", QVariant(), "400", ""},
                               {"100", "50", "400", "-350"},
                               {1000.25, 0.25, 0, "1000"}};
    for (const Case& k : cases) {
        CannedClaims c;
        // The null benefits columns select the fee lines. The PF amounts are set although only the
        // HCI total is compared: left alone they would hold their own names and stop the writer.
        c.addClaim({{"PxID", "1"},
                    {"EnoughBenefitsHCI", QVariant()},
                    {"EnoughBenefitsPF", QVariant()},
                    {"HCITotalActualCharges", k.charges},
                    {"HCIDiscount", k.discount},
                    {"HCIPhilhealthBenefit", k.benefit},
                    {"PFTotalActualCharges", "0"},
                    {"PFDiscount", "0"},
                    {"PFPhilhealthBenefit", "0"}});
        const QList<Element> all = readBack(write(c));
        EXPECT_EQ(named(all, "HCIFEES").value(0).value("pTotalAmount"), k.total)
            << k.charges.toString().toStdString();
    }
}

TEST(eClaimsWriter, SuffixesComeFromTheFirstNameThenTheLastName) {
    struct Case {
        const char* first;
        const char* last;
        const char* suffix;
    };
    // A suffix in the first name wins, so JUAN SR with CRUZ JR gives SR; the last name counts when
    // the first has none. JUAN III must give III, not the II that its last letters also spell.
    // Lower case gives no suffix.
    const Case cases[] = {{"JUAN SR", "CRUZ JR", "SR"}, {"JUAN", "CRUZ JR", "JR"},
                          {"JUAN II", "CRUZ", "II"},    {"JUAN III", "CRUZ", "III"},
                          {"juan jr", "cruz sr", ""},   {"JUAN", "CRUZ", ""}};
    for (const Case& k : cases) {
        EXPECT_EQ(transmittal::eClaimsSuffix(k.first, k.last), k.suffix) << k.first;
    }
}

TEST(eClaimsNumber, PrefixDateAndTransmittalNumberRunTogether) {
    // The date is written as yyMMdd with its zeros, and the transmittal number as given: 86413,
    // 140305 and 0123 make 864131403050123.
    EXPECT_EQ(data::eClaimsNumber("86413", QDate(2014, 3, 5), "0123"), "864131403050123");
    // The transmittal number is not padded, so the length varies: 86413, 131209 and 2.
    EXPECT_EQ(data::eClaimsNumber("86413", QDate(2013, 12, 9), "2"), "864131312092");
    // An invalid date gives just 1, without the prefix and the transmittal number.
    EXPECT_EQ(data::eClaimsNumber("86413", QDate(), "2"), "1");
    EXPECT_EQ(transmittal::eClaimsFilePath("/x", "864131312092"), "/x/XML864131312092.xml");
}

}  // namespace

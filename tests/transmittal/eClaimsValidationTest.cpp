/*
 * Checks which claims the file step turns into a file, which it refuses, and in what words. Canned
 * claims stand in for the database: a case fills a CannedClaims, generate() runs the file step on
 * it and hands back the refusal's lines or an empty string, and a written file must also pass
 * xmllint. Two tests go below the file step, to the two document types as text and to the
 * validator given a single CLAIM element. Messages are compared whole, so a change of wording
 * shows here.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "eClaimsCanned.h"
#include "eClaimsDtd.h"
#include "transmittal/eClaimsFile.h"
#include "transmittal/eClaimsValidation.h"
#include "transmittal/eClaimsWriter.h"

using testing_support::CannedClaims;
using testing_support::eClaimsDtdProblems;

namespace {

// generate() cuts this head off by its length, so it has to match the file step's text letter for
// letter; 0123 is the number generate() passes.
const char* const kHead =
    "The eClaims file of transmittal 0123 was not written: the insurer would refuse it. Correct "
    "these claims and generate it again:\n";

// The file step on canned claims: "" and a file valid against the insurer's document type, or
// the refusal's lines (without its head) and no file.
QString generate(CannedClaims& claims, QByteArray* written = nullptr) {
    // The folder is deleted when the function returns, which is why the bytes are handed out
    // through `written`.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("XML1.xml"));
    try {
        transmittal::writeEClaimsFile(path, claims, QStringLiteral("0123"),
                                      QStringLiteral("https://soa.example/"));
    } catch (const transmittal::eClaimsError& e) {
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(e.description().startsWith(QString::fromLatin1(kHead)))
            << e.description().toStdString();
        // qstrlen counts bytes and mid counts characters; the two agree because the head is plain
        // ASCII.
        return e.description().mid(static_cast<qsizetype>(qstrlen(kHead)));
    }
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_EQ(eClaimsDtdProblems(xml), QString());
    if (written != nullptr) {
        *written = xml;
    }
    return QString();
}

// One row of the table below. `make` fills empty claims and `refusal` is the exact text generate()
// should return; `shows` is looked for only after a write, so the refusal rows leave it at its
// default.
struct ValidationCase {
    const char* name;
    std::function<void(CannedClaims&)> make;
    QString refusal;         // "" when the file is written
    const char* shows = "";  // a piece of the written file
};

// The order counts: the refusal of a bad package code lists these joined in this order, and the
// text is compared whole.
const QStringList kZCodes = {"Z0011", "Z0012", "Z0013", "Z0021", "Z0022", "Z003",
                             "Z0041", "Z0042", "Z0051", "Z0052", "Z0061", "Z0062",
                             "Z0071", "Z0072", "Z0081", "Z0082", "Z0091", "Z0092"};

// The edge cases of the eClaims document, each either written valid or refused in the
// clerk's words.
TEST(eClaimsValidation, EachEdgeCaseIsValidOrRefusedWithItsMessage) {
    // The rows start from addValidClaim, whose claim the file step accepts as it stands, and then
    // override columns or change detail rows. The number given to addDetail and clearDetails picks
    // the kind of row: 1 ICD codes, 2 procedures, 3 doctors, 4 case rates, 6 drug lines.
    const QList<ValidationCase> cases = {
        {"three claims in order",
         [](CannedClaims& c) {
             for (const char* id : {"1001", "1002", "1003"}) {
                 c.addValidClaim(id, {{"TotalClaims", "3"}});
             }
         },
         "", "pClaimNumber=\"1003\""},
        {"codes: one present, one empty, one null",
         [](CannedClaims& c) {
             // The valid claim already carries J18.9, which makes three rows with the empty and
             // the null one. The expected piece closes DISCHARGE right after J18.9, so neither of
             // the other two gave a line behind it.
             c.addValidClaim("1001");
             c.addDetail("1001", 1, {{"ICDCode", ""}});
             c.addDetail("1001", 1, {{"ICDCode", QVariant()}});
         },
         "", "<ICDCODE pICDCode=\"J18.9\"/>\n</DISCHARGE>"},
        {"a procedure code alone",
         [](CannedClaims& c) {
             c.addValidClaim("1001");
             c.clearDetails("1001", 1);
             c.addDetail("1001", 2,
                         {{"RelatedProcedure", "APPENDECTOMY"},
                          {"RVSCode", "44950"},
                          {"ProcedureDate", "03-02-2014"},
                          {"Laterality", "N"}});
         },
         "", "pRVSCode=\"44950\""},
        {"no ICD and no RVS code",
         [](CannedClaims& c) {
             c.addValidClaim("1000089");
             c.clearDetails("1000089", 1);
         },
         "Claim 1000089: the final diagnosis has no ICD-10 or RVS code."},
        {"a second discharge diagnosis",
         [](CannedClaims& c) {
             // The codes are written under the first discharge diagnosis; a second one gets a
             // DISCHARGE without any, which the layout does not take.
             c.addValidClaim("1001", {{"SecondDischargeDiagnosis", "ANEMIA"}});
         },
         "Claim 1001: the second discharge diagnosis has no ICD-10 or RVS code."},
        {"benefits enough (ABC and null)",
         [](CannedClaims& c) {
             // Enough benefits means one BENEFITS line in place of the fee lines, filled from
             // these three totals.
             c.addValidClaim("1001", {{"EnoughBenefitsHCI", "ABC"},
                                      {"TotalHCIFees", "800"},
                                      {"TotalProfFees", "500"},
                                      {"GrandTotal", "1300"}});
         },
         "", "<CONSUMPTION pEnoughBenefits=\"Y\">\n<BENEFITS"},
        {"lower-case abc: not enough",
         [](CannedClaims& c) {
             c.addValidClaim("1001", {{"EnoughBenefitsHCI", "abc"}, {"EnoughBenefitsPF", "abc"}});
         },
         "", "<CONSUMPTION pEnoughBenefits=\"N\">\n<HCIFEES"},
        {"a null discount gives an empty total",
         [](CannedClaims& c) {
             // One null among the three amounts leaves the total empty; the null is not counted as
             // zero.
             c.addValidClaim("1001", {{"HCIDiscount", QVariant()}});
         },
         "", "pTotalAmount=\"\""},
        {"two case rates",
         [](CannedClaims& c) {
             c.addValidClaim("1001");
             c.clearDetails("1001", 4);
             c.addDetail("1001", 4,
                         {{"ACRICDCode1", "J18.9"},
                          {"ACRRVSCode1", ""},
                          {"ACRCaseRateCode1", "J18.9"},
                          {"ACRCaseRateAmount1", "15000"},
                          {"ACRICDCode2", ""},
                          {"ACRRVSCode2", "44950"},
                          {"ACRCaseRateCode2", "44950"},
                          {"ACRCaseRateAmount2", "7500"}});
         },
         "", "pCaseRateCode=\"44950\""},
        {"only the second pair: one line carrying set 1",
         [](CannedClaims& c) {
             // Set 1 has neither an ICD nor an RVS code and set 2 has O80, so one line is due. It
             // takes its values from set 1: the rate code J18.9 with an empty pICDCode.
             c.addValidClaim("1001");
             c.clearDetails("1001", 4);
             c.addDetail("1001", 4,
                         {{"ACRICDCode1", ""},
                          {"ACRRVSCode1", ""},
                          {"ACRCaseRateCode1", "J18.9"},
                          {"ACRCaseRateAmount1", "15000"},
                          {"ACRICDCode2", "O80"},
                          {"ACRRVSCode2", ""},
                          {"ACRCaseRateCode2", "O80"},
                          {"ACRCaseRateAmount2", "6500"}});
         },
         "", "<CASERATE pCaseRateCode=\"J18.9\" pICDCode=\"\""},
        {"no case rate",
         [](CannedClaims& c) {
             c.addValidClaim("1001");
             c.clearDetails("1001", 4);
         },
         "Claim 1001: no case rate is chosen (compute the claim first)."},
        {"a cataract's pre-authorisation and lenses",
         [](CannedClaims& c) {
             c.addValidClaim("1001", {{"CataractPreAuth", "PA-77"},
                                      {"LeftEyeIOLStickerNumber", "IOL-1"},
                                      {"LeftEyeIOLExpiryDate", "12-31-2015"}});
         },
         "", "pCaseRateAmount=\"15000\">\n<CATARACT pCataractPreAuth=\"PA-77\"/>\n</CASERATE>"},
        {"suffixes of member and dependent",
         [](CannedClaims& c) {
             c.addValidClaim("1001", {{"MemberFirstName", "JUAN SR"},
                                      {"MemberLastName", "CRUZ JR"},
                                      {"PatientIs", "C"},
                                      {"PatientFirstName", "PEDRO"},
                                      {"PatientLastName", "CRUZ II"}});
         },
         "", "pPatientSuffix=\"II\""},
        {"no drug lines: no PARTICULARS", [](CannedClaims& c) { c.addValidClaim("1001"); }, "",
         "<CF3/>\n<DOCUMENTS>"},
        {"drug lines",
         [](CannedClaims& c) {
             c.addValidClaim("1001");
             c.addDetail("1001", 6,
                         {{"PurchaseDate", "03-02-2014"},
                          {"DrugCode", "PH1"},
                          {"PNDFCode", "PH1"},
                          {"GenericName", "PARACETAMOL"},
                          {"BrandName", ""},
                          {"Preparation", ""},
                          {"DRGQuantity", "2"}});
         },
         "", "<PARTICULARS>\n<DRGMED"},
        {"no doctor",
         [](CannedClaims& c) {
             c.addValidClaim("1001");
             c.clearDetails("1001", 3);
         },
         "Claim 1001: no doctor is entered for Claim Form 2."},
        {"a membership type without a letter",
         [](CannedClaims& c) {
             c.addValidClaim("1001", {{"MembershipType", "7"}});
         },
         "Claim 1001: the membership type \"7\" is not one the insurer accepts (S, G, I, NS, NO, "
         "PS, PG, P)."},
        {"an empty disposition",
         [](CannedClaims& c) {
             c.addValidClaim("1001", {{"Disposition", ""}});
         },
         "Claim 1001: the disposition \"\" is not one the insurer accepts (I, R, H, A, E, T)."},
        {"a claim before case rates",
         [](CannedClaims& c) {
             // The case rates are removed too, yet one line is expected: the missing case rate is
             // not reported on top of the claim type.
             c.addValidClaim("1001", {{"PhilhealthClaimType", "FEE-FOR-SERVICE"}});
             c.clearDetails("1001", 4);
         },
         "Claim 1001: the claim is from before case rates (fee for service); the insurer's "
         "eClaims file takes case-rate and Z-benefit claims only."},
        {"a Z benefit",
         [](CannedClaims& c) {
             // No pre-authorisation date is set, and the file is accepted with that attribute
             // empty.
             c.addValidClaim("1001",
                             {{"PhilhealthClaimType", "Z-BENEFIT"}, {"ZBenefitCode", "Z0011"}});
         },
         "", "<ZBENEFIT pZBenefitCode=\"Z0011\" pPreAuthDate=\"\"/>"},
        {"a Z benefit without its package code",
         [](CannedClaims& c) {
             c.addValidClaim("1001", {{"PhilhealthClaimType", "Z-BENEFIT"}});
         },
         "Claim 1001: the Z-benefit package code \"\" is not one the insurer accepts (" +
             kZCodes.join(", ") + ")."},
        {"two bad claims: each is named",
         [](CannedClaims& c) {
             // The check goes on after a bad claim and after a claim's first problem: 1001 gives
             // one line and 1002 two, the diagnosis before the HMO answer.
             c.addValidClaim("1001", {{"MemberSex", "X"}});
             c.addValidClaim("1002", {{"HCIHMO", "0"}});
             c.clearDetails("1002", 1);
         },
         "Claim 1001: the member's sex \"X\" is not one the insurer accepts (M, F).\n"
         "Claim 1002: the final diagnosis has no ICD-10 or RVS code.\n"
         "Claim 1002: paid by: HMO \"0\" is not one the insurer accepts (Y, N)."},
    };
    // Each case gets claims of its own, so no row of one reaches the next.
    for (const ValidationCase& k : cases) {
        CannedClaims claims;
        k.make(claims);
        QByteArray xml;
        EXPECT_EQ(generate(claims, &xml), k.refusal) << k.name;
        if (k.refusal.isEmpty()) {
            EXPECT_TRUE(xml.contains(k.shows)) << k.name << "\n" << xml.toStdString();
        }
    }
}

// A long refusal lists the first 12 problems and counts the rest, so that its box fits the
// screen.
TEST(eClaimsValidation, ALongRefusalShowsTwelveProblemsAndCountsTheRest) {
    CannedClaims claims;
    // Thirty claims with one problem each: 12 are listed and 30 - 12 = 18 are counted in a last
    // line, which makes 13 lines.
    for (int i = 1; i <= 30; ++i) {
        claims.addValidClaim(QString::number(1000 + i), {{"PatientSex", ""}});
    }
    const QStringList lines = generate(claims).split('\n');
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0],
              "Claim 1001: the patient's sex \"\" is not one the insurer accepts (M, F).");
    EXPECT_EQ(lines[11],
              "Claim 1012: the patient's sex \"\" is not one the insurer accepts (M, F).");
    EXPECT_EQ(lines[12], "... and 18 more.");
}

// Pairs the two document types line by line. The line counts must agree first, since the loop uses
// one index for both; then exactly two pairs may differ, one for each rewritten model.
TEST(eClaimsValidation, TheTwinDiffersOnlyInItsTwoDeterministicModels) {
    const QString insurer = QString::fromUtf8(transmittal::insurerDtd());
    const QString twin = QString::fromUtf8(transmittal::deterministicDtd());
    ASSERT_FALSE(insurer.isEmpty());
    EXPECT_TRUE(
        insurer.contains("<!ELEMENT DISCHARGE ((ICDCODE+, RVSCODES*)|(ICDCODE*, "
                         "RVSCODES+))>"));
    // In the insurer's model both branches can begin with ICDCODE, so a parser meeting one cannot
    // tell which branch it is in. Here only the first can. The sequences accepted stay the same,
    // because codes followed by procedures already fit the first branch.
    EXPECT_TRUE(twin.contains("<!ELEMENT DISCHARGE ((ICDCODE+, RVSCODES*) | RVSCODES+)>"));
    EXPECT_TRUE(twin.contains("<!ELEMENT PARTICULARS ((DRGMED+, XLSO*) | (XLSO+, DRGMED*))>"));
    const QStringList a = insurer.split('\n');
    const QStringList b = twin.split('\n');
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (int i = 0; i < a.size(); ++i) {
        differing += a[i] != b[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 2);
}

// The twin catches what the insurer's own model lets through unchecked.
TEST(eClaimsValidation, AnEmptyDischargeIsCaughtByTheTwin) {
    transmittal::eClaimsValidator validator;
    CannedClaims claims;
    claims.addValidClaim("1001");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    transmittal::WriteTransmittalXML(buffer, claims, "0123", "u");
    QByteArray xml = buffer.data();
    // The validator takes one claim, so the CLAIM element is cut out of the document, from its
    // start tag to the end of its end tag; + 8 is the length of </CLAIM>. The root <eCLAIMS does
    // not match the search because of its e.
    xml = xml.mid(xml.indexOf("<CLAIM"));
    xml = xml.left(xml.indexOf("</CLAIM>") + 8);
    // The whole claim has to pass first, so that the problem found below can only come from the
    // removed code.
    EXPECT_EQ(validator.check(xml, "1001"), QStringList());
    QByteArray empty = xml;
    // J18.9 is the claim's one code; without its line DISCHARGE has no child left.
    empty.replace("<ICDCODE pICDCode=\"J18.9\"/>\n", "");
    const QStringList problems = validator.check(empty, "1001");
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0],
              "Claim 1001: the insurer's layout does not accept a discharge diagnosis (its ICD-10 "
              "and RVS codes) as written.")
        << problems[0].toStdString();
}

}  // namespace

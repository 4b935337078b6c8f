// The lists searched by name (out-patients, discharged patients, computed claims): a search
// finds exactly the persons whose upper-cased last name starts with the text, whatever the
// characters around it (spaces, hyphens, "_" and "%", letters beyond ASCII), in the order of
// the upper-cased names by code point, the same on both engines.
#include "ClaimRecordTestFixture.h"
#include "data/RecordSet.h"

using claim_testing::ClaimRecordTest;

namespace {

// Collects the first column, which holds the name as "LAST, FIRST", in the order the list gives
// it.
QStringList nameListSearchNames(const data::RecordSet& rs) {
    QStringList names;
    for (int r = 0; r < rs.recordCount(); ++r) {
        names << data::variantText(rs.at(r, 0));
    }
    return names;
}

}  // namespace

// Gives every person an admission with discharge, an out-patient visit and a computed claim. All
// three lists therefore hold the same names, and one expected result can serve for each of them.
class NameListSearch : public ClaimRecordTest {
  protected:
    void seed() override {
        // The dates are counted back from the database's clock rather than the test machine's, so
        // a difference between the two cannot move a row out of a list's period.
        const QDateTime now = db().serverNow();
        // Last names that a range or a pattern in another collation would take for one another.
        const QStringList lastNames = {
            QStringLiteral("SANTOS"),     QStringLiteral("Santos-Reyes"),
            QStringLiteral("SANTO"),      QStringLiteral("SANTOT"),
            QStringLiteral("SANTOSA"),    QStringLiteral("SAN TOS"),
            QStringLiteral("SANT_S"),     QStringLiteral("DELA CRUZ"),
            QStringLiteral("DE LA CRUZ"), QStringLiteral("PE\u00D1A"),
            QStringLiteral("PENA"),       QStringLiteral("O'NEIL"),
            QStringLiteral("WON\uFFE6S"), QStringLiteral("WONG"),
        };
        // The index makes every key unique: the first person gets H10, admission 9000 and visit
        // 7000B, the last one H23, 9013 and 7013B.
        for (int i = 0; i < lastNames.size(); ++i) {
            const QString hosp = QStringLiteral("H%1").arg(i + 10);
            const QString admission = QStringLiteral("%1").arg(9000 + i);
            addPerson(hosp, lastNames[i], QStringLiteral("A"), QString());
            addAdmission(admission, hosp, now.addDays(-40), now.addDays(-38));
            addVisit(QStringLiteral("%1B").arg(7000 + i), hosp, now.addDays(-30));
            // The claim carries the admission's number, which ties it to the same person in the
            // list of computed claims.
            db().execute(QStringLiteral("INSERT INTO Davrelon.tbMedActual (IDNum, HospNum, "
                                        "UserID, DateComputed) VALUES (?, ?, ?, ?)"),
                         {admission, hosp, QStringLiteral("U1"), now.addDays(-30)});
        }
    }
};

TEST_P(NameListSearch, EachListFindsTheNamesThatStartWithTheTextInCodePointOrder) {
    struct Case {
        QString search;
        QStringList names;
    };
    // Code points decide the order. For "SAN", the blank (U+0020) puts SAN TOS first, the hyphen
    // (U+002D) puts Santos-Reyes before SANTOSA, and "_" (U+005F) puts SANT_S after every name
    // with a letter there. Likewise N (U+004E) comes before U+00D1, and G before U+FFE6. As a
    // wildcard, "SANT_" would also find SANTO and SANTOS; taken literally it finds only SANT_S.
    // "PEN" must not find the name with U+00D1, nor the other way round.
    const Case cases[] = {
        {QStringLiteral("SANTOS"), {"SANTOS, A", "Santos-Reyes, A", "SANTOSA, A"}},
        {QStringLiteral("santos"), {"SANTOS, A", "Santos-Reyes, A", "SANTOSA, A"}},
        {QStringLiteral("SAN"),
         {"SAN TOS, A", "SANTO, A", "SANTOS, A", "Santos-Reyes, A", "SANTOSA, A", "SANTOT, A",
          "SANT_S, A"}},
        {QStringLiteral("SANT_"), {"SANT_S, A"}},
        {QStringLiteral("SANTOS-"), {"Santos-Reyes, A"}},
        {QStringLiteral("SAN T"), {"SAN TOS, A"}},
        {QStringLiteral("SANTOT"), {"SANTOT, A"}},
        {QStringLiteral("DE"), {"DE LA CRUZ, A", "DELA CRUZ, A"}},
        {QStringLiteral("PE\u00D1"), {QStringLiteral("PE\u00D1A, A")}},
        {QStringLiteral("pe\u00D1a"), {QStringLiteral("PE\u00D1A, A")}},
        {QStringLiteral("PEN"), {"PENA, A"}},
        {QStringLiteral("P"), {"PENA, A", QStringLiteral("PE\u00D1A, A")}},
        {QStringLiteral("O'"), {"O'NEIL, A"}},
        {QStringLiteral("WON\uFFE6"), {QStringLiteral("WON\uFFE6S, A")}},
        {QStringLiteral("WON"), {"WONG, A", QStringLiteral("WON\uFFE6S, A")}},
        {QStringLiteral("%"), {}},
        {QStringLiteral("_"), {}},
        {QStringLiteral("Z"), {}},
    };
    for (const Case& c : cases) {
        // The same names are compared three times below, so a failure message needs the search
        // text to tell which case it belongs to.
        SCOPED_TRACE(c.search.toStdString());
        EXPECT_EQ(nameListSearchNames(claim_->ListOutPatients(c.search, 0, 1)), c.names);
        EXPECT_EQ(nameListSearchNames(claim_->ListDischarged(c.search, 1)), c.names);
        // The computed claims are reached by calling the procedure by name on the database, not
        // through claim_ as the other two lists are.
        EXPECT_EQ(nameListSearchNames(db().call(
                      QStringLiteral("Davrelon..Davre_PatientComputedInOutList"),
                      {c.search, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")})),
                  c.names);
    }
}

CLAIM_RECORD_BACKENDS(NameListSearch);

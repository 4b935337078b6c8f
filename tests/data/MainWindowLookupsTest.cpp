/*
 * Checks the look-ups behind a list of admissions and its selected row: marks for a batch of shown
 * numbers, therapy marks that are read and set per admission, and the hospital number and isPTB
 * mark of one admission. Each test inserts its own rows first and then compares what the look-ups
 * return, including for padded, blank and unknown numbers.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/ListRowMarks.h"
#include "data/SelectedAdmission.h"
#include "data/TherapyMarks.h"

namespace {

using testing_support::at;

class MainWindowLookupsTest : public testing_support::BackendTest {};

TEST_P(MainWindowLookupsTest, RowMarksOfTheNumbersShownInGroupsOfAFewHundred) {
    QStringList shown;
    // The numbers run from 5000 to 5000 + 1202 = 6202. A list this long cannot fit into one group
    // of a few hundred, and 6202 as its last entry shows that the final group is read too.
    for (int i = 0; i < 1203; ++i) {
        shown << QString::number(5000 + i);
    }
    // Marks of numbers at the start, in the middle and at the end of the groups, and of a
    // number not shown.
    for (const char* id : {"5000", "5600", "6202", "9999"}) {
        insert("Davrelon.tbMedForm1", {{"IDNum", id}, {"MemberNumber", "M"}});
    }
    // Status 1 and 2 count as verified; 0 and a row without a status do not.
    insert("Davrelon.tbMedCF4", {{"IDNum", "5001"}, {"Status", 1}});
    insert("Davrelon.tbMedCF4", {{"IDNum", "5002"}, {"Status", 2}});
    insert("Davrelon.tbMedCF4", {{"IDNum", "5003"}, {"Status", 0}});
    insert("Davrelon.tbMedCF4", {{"IDNum", "5004"}});
    // A TransDate decides before isFiled: 5011 has both and is Tagged, while 5012 has isFiled
    // alone and is Filed. 6201 has neither but still gets an entry, None, because its patient row
    // exists. Shown numbers without a patient row are absent from the hash, as is 9998, which is
    // not shown.
    insert("Davrelon.tbMedPatient", {{"IDNum", "5010"}, {"TransDate", at(2024, 5, 1)}});
    insert("Davrelon.tbMedPatient",
           {{"IDNum", "5011"}, {"TransDate", at(2024, 5, 1)}, {"isFiled", 1}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "5012"}, {"isFiled", 1}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "6201"}, {"isFiled", 0}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "9998"}, {"isFiled", 1}});

    // Sorting keeps the comparison independent of the order in which the look-up returns its
    // numbers.
    QStringList form1 = data::listmarks::withClaimForm1(db(), shown);
    form1.sort();
    EXPECT_EQ(form1, (QStringList{"5000", "5600", "6202"}));
    QStringList cf4 = data::listmarks::withVerifiedClaimForm4(db(), shown);
    cf4.sort();
    EXPECT_EQ(cf4, (QStringList{"5001", "5002"}));
    using data::listmarks::Filing;
    const QHash<QString, Filing> filing = data::listmarks::filingOf(db(), shown);
    EXPECT_EQ(filing, (QHash<QString, Filing>{{"5010", Filing::Tagged},
                                              {"5011", Filing::Tagged},
                                              {"5012", Filing::Filed},
                                              {"6201", Filing::None}}));
    EXPECT_TRUE(data::listmarks::withClaimForm1(db(), {}).isEmpty());
}

TEST_P(MainWindowLookupsTest, TherapyMarksKeptOnTheRegistrationOfTheAdmissionKind) {
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}, {"HospNum", "H1"}, {"IsChemo", 1}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "77B"}, {"HospNum", "H2"}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "88D"}, {"HospNum", "H3"}});
    using data::therapy::Mark;
    // keepsMarks gets no database and judges by the number alone, while readMarks also needs a
    // stored row. So 1002 keeps marks but is not found, and 88D is not found although its
    // outpatient row exists.
    struct Case {
        const char* id;
        bool keeps;
        bool found;
    };
    for (const Case& c :
         {Case{"1001", true, true}, Case{"1001  ", true, true}, Case{"77B", true, true},
          Case{"88D", false, false}, Case{"1002", true, false}, Case{"", false, false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(data::therapy::keepsMarks(c.id), c.keeps);
        data::therapy::Marks marks;
        EXPECT_EQ(data::therapy::readMarks(db(), c.id, marks), c.found);
    }
    // Each call changes one mark of one row. For 1001, hemodialysis goes on, the chemotherapy mark
    // inserted as 1 goes off, and radiotherapy must stay off even though 77B gets it.
    data::therapy::setMark(db(), "1001 ", Mark::Hemodialysis, true);
    data::therapy::setMark(db(), "1001", Mark::Chemotherapy, false);
    data::therapy::setMark(db(), "77B", Mark::Radiotherapy, true);
    data::therapy::setMark(db(), "88D", Mark::Radiotherapy, true);  // keeps none: nothing
    data::therapy::Marks in;
    ASSERT_TRUE(data::therapy::readMarks(db(), "1001", in));
    EXPECT_TRUE(in.hemodialysis);
    EXPECT_FALSE(in.chemotherapy);
    EXPECT_FALSE(in.radiotherapy);
    data::therapy::Marks out;
    ASSERT_TRUE(data::therapy::readMarks(db(), "77B", out));
    EXPECT_FALSE(out.hemodialysis);
    EXPECT_TRUE(out.radiotherapy);
    // Read directly from the table because readMarks refuses 88D. COALESCE lets a column that was
    // never written pass as 0.
    EXPECT_EQ(db().scalar("SELECT COALESCE(IsRadiotherapy, 0) FROM Patient_Data.tbOutPatient "
                          "WHERE IDNum = '88D'")
                  .toInt(),
              0);
}

TEST_P(MainWindowLookupsTest, HospitalNumberAndTuberculosisMarkOfTheSelection) {
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}, {"HospNum", "H1"}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "77B"}, {"HospNum", "H2"}});
    // The same number in the outpatient table is a decoy: 1001 has to resolve to H1 from
    // tbPatient, not to OTHER.
    insert("Patient_Data.tbOutPatient", {{"IDNum", "1001"}, {"HospNum", "OTHER"}});
    EXPECT_EQ(data::selected::hospitalNumberOf(db(), " 1001 "), "H1");
    EXPECT_EQ(data::selected::hospitalNumberOf(db(), "77B"), "H2");
    EXPECT_EQ(data::selected::hospitalNumberOf(db(), "78B"), "");
    EXPECT_EQ(data::selected::hospitalNumberOf(db(), "  "), "");

    // Three outcomes are kept apart: a stored mark is returned as it is, a row without a mark
    // reads as "Y", and a number without a row gives "".
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"isPTB", "N"}});
    insert("Davrelon.tbMedActual", {{"IDNum", "1002"}});
    EXPECT_EQ(data::selected::ptbMarkOf(db(), "1001"), "N");
    EXPECT_EQ(data::selected::ptbMarkOf(db(), "1002 "), "Y");
    EXPECT_EQ(data::selected::ptbMarkOf(db(), "1003"), "");
}

INSTANTIATE_BACKENDS(MainWindowLookupsTest);

}  // namespace

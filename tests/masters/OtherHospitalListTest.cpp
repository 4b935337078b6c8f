// The list of a member's confinements in other hospitals, opened with an admission number.
#include <QPushButton>

#include "MastersFixture.h"
#include "data/Procedures.h"

namespace {

using namespace masters_test;

class OtherHospitalList : public MastersTest {};

TEST_P(OtherHospitalList, ShowsTheRowsInTheProceduresOrderRightAligningAmounts) {
    // The member number has dashes here and in one of the two rows below, but none in the other.
    // Both rows must be listed, so the numbers have to match regardless of dashes.
    insert("Davrelon.tbMedForm1", {{"IDNum", "1001"}, {"MemberNumber", "12-345678901-2"}});
    insert("Davrelon.tbPHICOtherHospital", {{"MemberNumber", "123456789012"},
                                            {"OrderNum", 2},
                                            {"ConfinementPeriod", "03/01/2015 - 03/04/2015"},
                                            {"HospitalName", "St. Luke's"},
                                            {"RoomAndBoard", 1200},
                                            {"Drugs", 850.5},
                                            {"Others", 0},
                                            {"ORFee", 0}});
    // Inserted second but with order number 1, so it must be shown first.
    insert("Davrelon.tbPHICOtherHospital", {{"MemberNumber", "12-345678901-2"},
                                            {"OrderNum", 1},
                                            {"ConfinementPeriod", "01/02/2015 - 01/05/2015"},
                                            {"HospitalName", "Makati Medical"},
                                            {"RoomAndBoard", 900},
                                            {"Drugs", 300},
                                            {"Others", 100},
                                            {"ORFee", 0}});
    open("frmListOtherHospital",
         [&](QDialog& d) {
             EXPECT_EQ(d.windowTitle(), "List of Confinement in Other Hospital");
             auto& g = *child<ui::FlexGrid>(d, "grdOtherHospital");
             EXPECT_EQ(g.Cols(), 8);
             EXPECT_EQ(gridHeadings(g),
                       (QStringList{"", "Member #", "Confinement Period", "Hospital Name",
                                    "Room and Board", "Drugs", "Others", "OR Fee"}));
             // One heading row plus the two confinements.
             ASSERT_EQ(g.Rows(), 3);
             EXPECT_EQ(g.TextMatrix(1, 3), "Makati Medical");
             EXPECT_EQ(g.TextMatrix(2, 3), "St. Luke's");
             // Amounts start at column 4; column 3, the hospital name, is the last text column and
             // stays left aligned.
             EXPECT_EQ(g.ColAlignment(4), ui::FlexGrid::flexAlignRightCenter);
             EXPECT_EQ(g.ColAlignment(3), ui::FlexGrid::flexAlignLeftCenter);
             const int widths[] = {200, 1500, 2000, 3000, 1500, 1500, 1500, 1500};
             for (int c = 0; c < 8; ++c) {
                 EXPECT_EQ(g.ColWidth(c), widths[c]) << c;
             }
             QTest::mouseClick(child<QPushButton>(d, "cmdExit"), Qt::LeftButton);
         },
         {{"IdNum", "1001"}});
}

TEST_P(OtherHospitalList, PassesAnyAdmissionNumberUnchangedAndShowsEmptyHeadings) {
    // Leading zeros, a letter suffix and surrounding blanks would each be lost or altered by a
    // conversion to a number or by trimming.
    for (const char* id : {"000123B", "000456D", " 77 "}) {
        QVariantList sent;
        auto spy = data::Procedures::standIn("Davre_ConfinementinOtherHospital",
                                             [&](data::Db&, const QVariantList& a) {
                                                 sent = a;
                                                 // A record set with neither rows nor columns, so the
                                                 // headings checked below cannot come from the
                                                 // procedure's answer.
                                                 return data::RecordSet();
                                             });
        open("frmListOtherHospital",
             [&](QDialog& d) {
                 auto& g = *child<ui::FlexGrid>(d, "grdOtherHospital");
                 EXPECT_EQ(g.TextMatrix(0, 7), "OR Fee");
                 // Row 1 can still be read when nothing was found, and it is blank.
                 EXPECT_EQ(g.TextMatrix(1, 1), "");
             },
             {{"IdNum", id}});
        // Comparing the whole list also proves that the number is the only argument sent.
        EXPECT_EQ(sent, QVariantList{QString::fromLatin1(id)});
    }
}

INSTANTIATE_BACKENDS(OtherHospitalList);

}  // namespace

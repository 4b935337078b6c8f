/*
 * Checks the rules that carry a registration between its stored row, the form's choices and the
 * list of values for a save. Nothing here touches a database or a window: rows are built in memory
 * and choices are plain numbers. A Category made from a stored code is the same type that the
 * click rules change and that memberTypeCode turns back into a code, so the option numbers must
 * agree across the tables below. In all of them -1 stands for nothing chosen.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "claims/PmrfRecord.h"
#include "data/RecordSet.h"

namespace pmrf = claims::pmrf;

namespace {

// One stored form's row with every column the form reads, empty unless given.
data::RecordSet pmrfRowWith(const QMap<QString, QVariant>& given) {
    // The list is the whole row: a key in given that is not among these columns is ignored without
    // a word, so a misspelt one leaves its column at the default.
    QStringList columns{"Purpose",
                        "BirthDate",
                        "BirthPlace",
                        "PhilsysID",
                        "TIN",
                        "Sex",
                        "CivilStatus",
                        "Citizenship",
                        "PHStreet",
                        "PHBarangay",
                        "PHCity",
                        "PHProvince",
                        "PHZipCode",
                        "MisSameAsPHAddress",
                        "MStreet",
                        "MBarangay",
                        "MCity",
                        "MProvince",
                        "MZipCode",
                        "HomeTelNum",
                        "MobileNum",
                        "BusinessTelNum",
                        "eMail",
                        "MemberType",
                        "GroupEnrollment",
                        "PRA",
                        "ACR",
                        "ICOthers",
                        "ProofOfIncome",
                        "Profession",
                        "MonthlyIncome",
                        "PWDNo",
                        "GuardianName",
                        "GuardianBDate",
                        "GuardianAddress",
                        "GuardianPIN",
                        "FPU"};
    // The three prefixes become names[0], names[1] and names[2] of the record, in this order. Mo,
    // for instance, gives MoLastName and isMoNoMiddleName.
    for (const char* p : {"M", "Mo", "S"}) {
        const QString x = QString::fromLatin1(p);
        columns << x + "LastName" << x + "FirstName" << x + "ExtName" << x + "MiddleName"
                << "is" + x + "NoMiddleName"
                << "is" + x + "Mononym";
    }
    // Five pairs, numbered from 0, one for each entry of amendments.
    for (int k = 0; k < 5; ++k) {
        columns << QString("UpdateFrom_%1").arg(k) << QString("UpdateTo_%1").arg(k);
    }
    QVariantList row;
    for (const QString& c : columns) {
        // Flags are numbers (0 unless given), texts empty.
        const bool flag = c.startsWith("is") || c == "MisSameAsPHAddress";
        // Testing with contains keeps a null that a test passes on purpose. The difference
        // matters: a null UpdateFrom ticks its amendment, while the empty text used as the default
        // leaves it clear.
        row << (given.contains(c) ? given.value(c) : flag ? QVariant(0) : QVariant(QString("")));
    }
    return data::RecordSet(columns, {row});
}

}  // namespace

TEST(PmrfCodes, EveryOptionCodeGoesBothWays) {
    // Pairs the two directions of one mapping; a code's place in the list is its option number.
    struct PmrfCodeCase {
        int (*option)(const QVariant&);
        QString (*code)(int);
        QStringList codes;
    };
    // The civil status codes are not in numeric order: option 2 is stored as 4, option 3 as 7 and
    // option 4 as 3. Sorting the list would break the match with the options.
    const PmrfCodeCase cases[] = {
        {claims::pmrf::sexOption, claims::pmrf::sexCode, {"M", "F"}},
        {claims::pmrf::civilStatusOption, claims::pmrf::civilStatusCode, {"1", "2", "4", "7", "3"}},
        {claims::pmrf::citizenshipOption, claims::pmrf::citizenshipCode, {"F", "NF", "D"}},
        {claims::pmrf::purposeOption, claims::pmrf::purposeCode, {"R", "U"}},
        {claims::pmrf::fpuOption, claims::pmrf::fpuCode, {"PS", "FI"}},
    };
    for (const PmrfCodeCase& c : cases) {
        for (int i = 0; i < c.codes.size(); ++i) {
            EXPECT_EQ(c.option(c.codes.at(i)), i) << c.codes.at(i).toStdString();
            EXPECT_EQ(c.code(i), c.codes.at(i));
        }
        // A null and an unknown code both mean no option, and no option saves as empty text.
        EXPECT_EQ(c.option(QVariant()), -1);
        EXPECT_EQ(c.option(QString("x")), -1);
        EXPECT_EQ(c.code(-1), "");
    }
    // Widow/er is "3", Legally Separated "4", Annulled "7"; 5 is nothing; codes are exact.
    EXPECT_EQ(claims::pmrf::civilStatusOption(QString("3")), 4);
    EXPECT_EQ(claims::pmrf::civilStatusOption(QString("4")), 2);
    EXPECT_EQ(claims::pmrf::civilStatusOption(5), -1);
    EXPECT_EQ(claims::pmrf::civilStatusCode(3), "7");
    EXPECT_EQ(claims::pmrf::sexOption(QString("m")), -1);
}

TEST(PmrfCodes, MemberTypesLoadAndSave) {
    struct PmrfTypeCase {
        QVariant stored;
        claims::pmrf::Category chosen;  // category, self-earning, migrant, survivorship
        QString saved;                  // what a save of that choice writes
    };
    // Self-earning is category 2 with sub-options 0 to 2, and migrant is category 5 with 0 or 1.
    // SK and SW share category 12, so the choice alone cannot tell them apart. Unknown, empty,
    // null and small-letter codes choose nothing and save as empty text.
    const PmrfTypeCase cases[] = {
        {"EP", {0, -1, -1, -1}, "EP"},  {"EG", {1, -1, -1, -1}, "EG"},
        {"SI", {2, 0, -1, -1}, "SI"},   {"SG", {2, 1, -1, -1}, "SG"},
        {"SP", {2, 2, -1, -1}, "SP"},   {"PP", {3, -1, -1, -1}, "PP"},
        {"K", {4, -1, -1, -1}, "K"},    {"ML", {5, -1, 0, -1}, "ML"},
        {"MS", {5, -1, 1, -1}, "MS"},   {"DC", {6, -1, -1, -1}, "DC"},
        {"FN", {7, -1, -1, -1}, "FN"},  {"LM", {8, -1, -1, -1}, "LM"},
        {"I", {9, -1, -1, -1}, "I"},    {"4P", {10, -1, -1, -1}, "4P"},
        {"PW", {11, -1, -1, -1}, "PW"}, {"SK", {12, -1, -1, -1}, "SK"},
        {"SW", {12, -1, -1, -1}, "SW"}, {"SC", {16, -1, -1, -1}, "SC"},
        {"F", {17, -1, -1, -1}, "F"},   {"P", {18, -1, -1, -1}, "P"},
        {"BN", {19, -1, -1, -1}, "BN"}, {"LS", {20, -1, -1, -1}, "LS"},
        {"NS", {21, -1, -1, -1}, "NS"}, {"PV", {22, -1, -1, -1}, "PV"},
        {"LT", {23, -1, -1, -1}, "LT"}, {"XX", {-1, -1, -1, -1}, ""},
        {"", {-1, -1, -1, -1}, ""},     {QVariant(), {-1, -1, -1, -1}, ""},
        {"sp", {-1, -1, -1, -1}, ""},
    };
    for (const PmrfTypeCase& c : cases) {
        const claims::pmrf::Category got = claims::pmrf::categoryOfCode(c.stored);
        EXPECT_EQ(got, c.chosen) << c.stored.toString().toStdString();
        // The loaded code goes in beside the choice because some choices need it: category 12
        // saves SW only when SW was loaded.
        EXPECT_EQ(claims::pmrf::memberTypeCode(got, c.stored.toString()), c.saved)
            << c.stored.toString().toStdString();
    }
    // Categories without their sub-option, or without a code, save an empty code; the hidden
    // Indigent keeps only a loaded "I", KIA/KIPO writes "SK" unless "SW" was loaded.
    EXPECT_EQ(claims::pmrf::memberTypeCode({2, -1, -1, -1}, "SI"), "");
    EXPECT_EQ(claims::pmrf::memberTypeCode({5, -1, -1, -1}, ""), "");
    // The loaded code counts only where it belongs to the chosen category, so EP does not carry
    // over to category 9.
    EXPECT_EQ(claims::pmrf::memberTypeCode({9, -1, -1, -1}, "EP"), "");
    EXPECT_EQ(claims::pmrf::memberTypeCode({13, -1, -1, -1}, ""), "");
    EXPECT_EQ(claims::pmrf::memberTypeCode({15, -1, -1, -1}, ""), "");
    // A survivorship option does not change the code: category 12 with nothing loaded still gives
    // SK.
    EXPECT_EQ(claims::pmrf::memberTypeCode({12, -1, -1, 1}, ""), "SK");
}

TEST(PmrfCategories, ClicksKeepSubOptionsWithTheirCategory) {
    using G = claims::pmrf::Group;
    // One row is one click on a given choice; dbl decides whether click or doubleClick is called.
    struct PmrfClickCase {
        const char* what;
        claims::pmrf::Category before;
        bool dbl;
        G group;
        int option;
        claims::pmrf::Category after;
        // Whether the double-click asks for the group enrollment text to be emptied. Of the rows
        // below, only the one on self-earning option 1 does.
        bool clearsText;
    };
    // A click on a sub-option also chooses its category: option 1 of self-earning turns category 0
    // into 2 with 1. A click on another category drops the old sub-option. A double-click on a
    // sub-option clears it but leaves its category chosen, even when nothing was chosen before. A
    // double-click on a category leaves no category chosen; the sub-option goes too unless that
    // category was the chosen one, as in {2, 1} becoming {-1, 1}.
    const PmrfClickCase cases[] = {
        {"Group Enrollment under Employed Private",
         {0, -1, -1, -1},
         false,
         G::SelfEarning,
         1,
         {2, 1, -1, -1},
         false},
        {"Sole Proprietor from Kasambahay",
         {4, -1, -1, -1},
         false,
         G::SelfEarning,
         2,
         {2, 2, -1, -1},
         false},
        {"Employed Private clears Sole Proprietor",
         {2, 2, -1, -1},
         false,
         G::Category,
         0,
         {0, -1, -1, -1},
         false},
        {"Kasambahay clears Land-Based",
         {5, -1, 0, -1},
         false,
         G::Category,
         4,
         {4, -1, -1, -1},
         false},
        {"Sea-Based from Self-Earning",
         {2, 0, -1, -1},
         false,
         G::Migrant,
         1,
         {5, -1, 1, -1},
         false},
        {"double-click on Sea-Based",
         {-1, -1, -1, -1},
         true,
         G::Migrant,
         1,
         {5, -1, -1, -1},
         false},
        {"double-click on Group Enrollment",
         {2, 1, -1, -1},
         true,
         G::SelfEarning,
         1,
         {2, -1, -1, -1},
         true},
        {"double-click on Individual",
         {2, 1, -1, -1},
         true,
         G::SelfEarning,
         0,
         {2, -1, -1, -1},
         false},
        {"double-click on Listahanan",
         {23, -1, -1, -1},
         true,
         G::Category,
         23,
         {-1, -1, -1, -1},
         false},
        {"double-click on an unchosen category",
         {2, 1, -1, -1},
         true,
         G::Category,
         0,
         {-1, -1, -1, -1},
         false},
        {"double-click on the chosen Self-Earning keeps its sub-option",
         {2, 1, -1, -1},
         true,
         G::Category,
         2,
         {-1, 1, -1, -1},
         false},
        {"WIA chooses KIA/KIPO",
         {0, -1, -1, -1},
         false,
         G::Survivorship,
         1,
         {12, -1, -1, 1},
         false},
    };
    for (const PmrfClickCase& c : cases) {
        // A plain click has no such output, so for those rows this stays false and must match
        // clearsText.
        bool clears = false;
        const claims::pmrf::Category got =
            c.dbl ? claims::pmrf::doubleClick(c.before, c.group, c.option, &clears)
                  : claims::pmrf::click(c.before, c.group, c.option);
        EXPECT_EQ(got, c.after) << c.what;
        EXPECT_EQ(clears, c.clearsText) << c.what;
    }
    // Loading "SG" chooses the category and the sub-option, and the click rule keeps both.
    const claims::pmrf::Category sg = claims::pmrf::categoryOfCode(QString("SG"));
    // Clicking the category that is already chosen must not drop its sub-option, or SG would lose
    // its 1 and then save as empty text.
    EXPECT_EQ(claims::pmrf::click(sg, G::Category, 2), sg);
}

TEST(PmrfLoad, ARowReadsIntoTheForm) {
    // The input is in small letters on purpose, to show which fields are put in capitals on
    // loading. Names, birth place, street, town and e-mail are; the PhilSys number, TIN, ZIP code,
    // home telephone, group enrollment and amendment texts stay as stored.
    const data::RecordSet rs =
        pmrfRowWith({{"MLastName", "dela cruz"},   {"MoFirstName", "maría ñ"},
                     {"isMNoMiddleName", 1},       {"isSMononym", 1},
                     {"BirthPlace", "cebu"},       {"BirthDate", QDate(1980, 2, 3)},
                     {"PhilsysID", "ps-a"},        {"TIN", "t-b"},
                     {"PHStreet", "1 rizal"},      {"PHCity", "quezon city"},
                     {"PHZipCode", "11a"},         {"MisSameAsPHAddress", 1},
                     {"MStreet", "po box 5"},      {"eMail", "a@b.ph"},
                     {"HomeTelNum", "tel-x"},      {"UpdateFrom_1", QVariant()},
                     {"UpdateFrom_3", "x"},        {"UpdateTo_2", "after"},
                     {"GroupEnrollment", "grp a"}, {"GuardianName", QVariant()},
                     {"GuardianBDate", QVariant()}});
    const claims::pmrf::PmrfRecord r = claims::pmrf::recordOfRow(rs);
    EXPECT_EQ(r.names[0].last, "DELA CRUZ");
    // Accented letters must be raised as well, which a conversion limited to ASCII would miss.
    EXPECT_EQ(r.names[1].first, "MARÍA Ñ");
    EXPECT_TRUE(r.names[0].noMiddleName);
    EXPECT_FALSE(r.names[0].mononym);
    EXPECT_TRUE(r.names[2].mononym);
    EXPECT_EQ(r.birthDate, QDate(1980, 2, 3));
    EXPECT_EQ(r.birthPlace, "CEBU");
    EXPECT_EQ(r.philsysId, "ps-a");
    EXPECT_EQ(r.tin, "t-b");
    EXPECT_EQ(r.home.street, "1 RIZAL");
    EXPECT_EQ(r.home.town, "QUEZON CITY");
    EXPECT_EQ(r.home.zipCode, "11a");
    // Ticked with a different mailing address: the stored mailing address stays.
    EXPECT_TRUE(r.sameAsHome);
    EXPECT_EQ(r.mailing.street, "PO BOX 5");
    EXPECT_EQ(r.contacts[3], "A@B.PH");
    // Contacts are held by position: 0 is the home telephone and 3 the e-mail.
    EXPECT_EQ(r.contacts[0], "tel-x");
    // An empty "from" leaves the box clear even with a "to"; null or text ticks it.
    EXPECT_FALSE(r.amendments[2].ticked);
    EXPECT_EQ(r.amendments[2].to, "after");
    EXPECT_TRUE(r.amendments[1].ticked);
    EXPECT_TRUE(r.amendments[3].ticked);
    // UpdateFrom_0 was not given, so it holds the builder's empty text and stays clear.
    EXPECT_FALSE(r.amendments[0].ticked);
    EXPECT_EQ(r.groupEnrollment, "grp a");
    // Null texts and dates read as empty and as the no-date value.
    EXPECT_EQ(r.guardianName, "");
    EXPECT_EQ(r.guardianBirthDate, claims::pmrf::noDate());
    // A stored 0 is the unticked state, whereas a null, as in the next check, reads as ticked.
    EXPECT_FALSE(claims::pmrf::recordOfRow(pmrfRowWith({{"MisSameAsPHAddress", 0}})).sameAsHome);
    EXPECT_TRUE(
        claims::pmrf::recordOfRow(pmrfRowWith({{"MisSameAsPHAddress", QVariant()}})).sameAsHome);
}

TEST(PmrfSave, SixtyThreeValuesInOrder) {
    claims::pmrf::PmrfRecord f;
    f.purpose = "U";
    // The order is last, first, extension and middle name, then the flags for no middle name and
    // for a mononym. names[1] is left at its default, but it still takes up its places in the
    // saved list.
    f.names[0] = {"o'brien", "ana", "jr", "cruz", true, false};
    f.names[2] = {"reyes", "", "", "", false, true};
    f.birthDate = QDate(1990, 1, 2);
    f.sex = "F";
    f.civilStatus = "7";
    f.citizenship = "D";
    f.home = {"1 luna", "san roque", "TOWN", "PROV", "1100"};
    // Set although no mailing address is filled in, so only the flag's own place in the list is
    // checked.
    f.sameAsHome = true;
    f.contacts = {"h", "m", "b", "x@y.ph"};
    f.amendments[4] = {true, "from4", "to4"};
    f.memberType = "SP";
    f.acr = "acr-1";
    f.pwdNo = "pwd-2";
    f.guardianPin = "G-PIN";
    f.fpu = "FI";
    // The PIN is passed with spaces around it to show that it is not trimmed, and the user goes
    // last.
    const QVariantList v = claims::pmrf::saveValues(" 12-3 ", f, "E100");
    // Asserted because the checks below index up to 62. The values are told apart by position
    // alone, so one inserted in the middle shifts all that follow.
    ASSERT_EQ(v.size(), 63);
    EXPECT_EQ(v[0], " 12-3 ");
    EXPECT_EQ(v[1], "U");
    EXPECT_EQ(v[2], "O'BRIEN");
    EXPECT_EQ(v[4], "JR");
    EXPECT_EQ(v[6], "1");
    EXPECT_EQ(v[7], "0");
    // Each name fills six places from 2 on, so the mononym flag of names[2] lands at 2 + 2 * 6 + 5
    // = 19, just before the birth date.
    EXPECT_EQ(v[19], "1");
    EXPECT_EQ(v[20].toDate(), QDate(1990, 1, 2));
    EXPECT_EQ(v[22], "F");
    EXPECT_EQ(v[23], "7");
    EXPECT_EQ(v[24], "D");
    EXPECT_EQ(v[27], "1 LUNA");
    // One place lies between the street at 27 and the ZIP code at 29, so barangay, town and
    // province cannot all be written there.
    EXPECT_EQ(v[29], "1100");
    EXPECT_EQ(v[30], "1");
    EXPECT_EQ(v[37], "X@Y.PH");
    // Amendment texts keep their case. The two texts of one amendment are not neighbours: for
    // entry 4 they lie five places apart, at 42 and 47.
    EXPECT_EQ(v[42], "from4");
    EXPECT_EQ(v[47], "to4");
    EXPECT_EQ(v[48], "SP");
    // The ACR and PWD numbers were entered in small letters and are saved in capitals.
    EXPECT_EQ(v[51], "ACR-1");
    EXPECT_TRUE(v[57].isNull());  // the guardian's birth date not given
    EXPECT_EQ(v[59], "G-PIN");
    EXPECT_EQ(v[60], "PWD-2");
    EXPECT_EQ(v[61], "FI");
    EXPECT_EQ(v[62], "E100");
}

// The prompt is shown in the PIN box itself, so its text must not be taken for a typed PIN. A
// single space does pass, which shows that the text is not trimmed before the test, and an
// apostrophe is accepted too.
TEST(PmrfPin, ThePromptAndAnEmptyBoxAreNoPin) {
    EXPECT_FALSE(claims::pmrf::isValidPin(""));
    EXPECT_FALSE(claims::pmrf::isValidPin("Enter PIN here...then Press ENTER key."));
    EXPECT_TRUE(claims::pmrf::isValidPin(" "));
    EXPECT_TRUE(claims::pmrf::isValidPin("12'3"));
}

/*
 * Fills the tables that the rest of the demo data refers to: hospital settings, accounts, rights,
 * code lists, rates, master files and doctors. The methods mostly work alike: they collect rows in
 * memory from the catalog's constants and lists, then hand them to insertAll with the column names
 * in one space-separated string. Values are matched to columns by position, so a column added to
 * the string needs its value at the same place in every row. Amounts are kept whole in the catalog
 * and multiplied by 100 into cents before money() takes them. Dates relative to the present are
 * counted from opt_.today.
 */
#include "server/DemoLoader.h"

#include <QMap>
#include <QVariant>

#include "data/Db.h"
#include "data/HospitalSettings.h"
#include "data/modEncryption.h"
#include "server/DemoCatalog.h"
#include "server/DemoRights.h"
#include "state/DemoSite.h"
#include "state/Globals.h"

namespace server::demodata {

// Gives the start-up settings as a Globals object, which loadSettings then turns into columns of
// the hospital row. A field not assigned here keeps the default that Globals gives it.
state::Globals demoSettings() {
    // The catalog holds plain dates while the settings take date-times, so each date becomes
    // midnight at its start.
    const auto day = [](const QDate& d) { return QDateTime(d, QTime(0, 0)); };
    state::Globals g;
    g.strAdministrator = QStringLiteral("Dr. Ernesto L. Villanueva");
    g.strAdminTitle = QStringLiteral("Medical Center Chief");
    g.blnAllowCashMeds = true;
    g.intAllowedPrintOutDiagnosis = 5;
    g.blnAllowShowElapsedClaims = true;
    g.blnAllowShowRTHClaims = true;
    g.blnAllowMaximize = true;
    g.blnAllowLateSubmission = true;
    g.strSlashingForm = QStringLiteral("1");
    g.blnAllowSlashing = true;
    g.datFormsImplementationDate = day(kFormsDate);
    g.datACRFormsImplementationDate = day(kCaseRateDate);
    g.blnAllowEditPatientDays = true;
    // loadCodes enters the same constant as a company account, so the setting and the company row
    // agree on the number.
    g.strAccountNum = s(kAccountNum);
    g.datBenefitsImplementationDate = day(kBenefitsDate);
    g.blnAllowCaseRateTerms = true;
    g.datCaseRateTermsImplementationDate = day(kTermsDate);
    g.blnValidate90DaysCaseRate = true;
    g.datShowAdmittedPHICPxDate = day(kAdmittedNoticeDate);
    g.blnAllowSplitCaseRate = true;
    // The patient's share follows the insurer's (actual charges less the insurer's share), for
    // hospital-filed and directly filed claims alike, as a claims office works it.
    g.blnAllowPatientAutomaticCompute = true;
    g.blnAllowDirectAutomaticCompute = true;
    return g;
}

void Loader::loadSettings() {
    const QString hospital = QStringLiteral("San Roque General Hospital");
    // The address is held whole here and again in pieces in the Street, Barangay, Municipality and
    // ZipCode columns below. A change has to be made in both places.
    const QString address =
        QStringLiteral("88 J.P. Rizal Street, Barangay San Roque, Marikina City 1800");
    QList<QPair<QString, QVariant>> row{
        {"PCF", money(kPcf * 100)},
        {"HospitalCode", QStringLiteral("H91004512")},
        {"isPBEFImplementationDate", kPbefDate},
        {"ActivatePhase1", 0},
        {"ActivatePhase1_2", 0},
        {"ActivatePhase2", 0},
        {"isAllowShowReportDescription", 1},
        {"AuthorizedBeds", QStringLiteral("300")},
        {"MSSD", QStringLiteral("Perla M. Ramos, RSW")},
        {"DaysToPromptPFExpiry", 30},
        {"NewBornPackageID", QStringLiteral("NB")},
        {"HospitalName", hospital},
        {"Address", address},
        {"Category", QStringLiteral("3")},
        {"Street", QStringLiteral("88 J.P. Rizal Street")},
        {"Barangay", QStringLiteral("San Roque")},
        {"Municipality", QStringLiteral("Marikina City")},
        {"Province", QStringLiteral("Metro Manila")},
        {"ZipCode", QStringLiteral("1800")},
        {"PHICBeds", QStringLiteral("250")},
        {"EClaimsUserName", QStringLiteral("sanroque-eclaims")},
        {"HospitalEmail", QStringLiteral("philhealth@sanroque-hospital.example")},
        // Where the insurer reads each claim's statement of account: a placeholder address.
        {"EClaimsDocumentURL", QStringLiteral("https://sanroque-hospital.example/eclaims/soa")},
        {"PFPaymentCutOffDate", kPfCutOffDate},
    };
    // The 45 start-up settings (the account number among them), written from the values below.
    const state::Globals settings = demoSettings();
    // Each setting names its column and hospitalSettingValue picks the matching value out of the
    // settings object. These columns join the ones above in a single row, so a column must not be
    // listed in both.
    for (const data::HospitalSetting& setting : data::hospitalSettings()) {
        row.append({setting.column, data::hospitalSettingValue(setting, settings)});
    }
    insertOne("Davrelon.tbMedHospital", row);
    insertOne(
        "Patient_Data.tbHospitalInfo",
        {{"Company", hospital}, {"Address1", address}, {"ClientName", state::demoSiteCode()}});
    insertOne("Build_File.tbcoBuildFileSetting", {{"isAllowUserVerification", 1}});
    insertAll("Davrelon.tbMed_ModuleSettings", "ModSet_ID ModSet_Status",
              {{"5", 1}, {"6", 1}, {"7", 1}, {"21", 1}, {"22", 1}, {"23", 0}});
    insertAll("Davrelon.tbmed_uservalidation", "validid status", {{"v2", 1}, {"v3", 1}});
    // The starting numbers of the counters: 1 for the first filings and refilings of both rules, 0
    // for the sequence, with the year taken from todayYear_.
    insertOne("Davrelon.tbMedIndexNumber", {{"TransNumFFS", QStringLiteral("1")},
                                            {"RefiledNumFFS", QStringLiteral("1")},
                                            {"TransNumCaseRate", QStringLiteral("1")},
                                            {"RefiledNumCaseRate", QStringLiteral("1")},
                                            {"Sequence", QStringLiteral("0")},
                                            {"YearNow", QString::number(todayYear_)}});
    insertAll("Davrelon.tbMedDefaultDocument", "code Description Document",
              {{"1", "Standard letter",
                "We acknowledge the payment of the claim of the patient named below. The amount "
                "paid is less than the amount claimed under the applicable benefit schedule. We "
                "respectfully request a review of the claim and the payment of the balance."},
               {"2", "Letter with computation",
                "Attached is our computation of the benefits due for the confinement named "
                "below, showing the difference between the amount claimed and the amount "
                "paid. We request the payment of the difference."}});
    // The active signatory has the same name and title as strAdministrator and strAdminTitle in
    // demoSettings. Change them together.
    insertAll("Davrelon.tbMedSignatory", "Code SignatoryName OfficialCapacity isActive",
              {{1, "Perla M. Ramos, RSW", "Head, Medical Social Service", 0},
               {2, "Dr. Ernesto L. Villanueva", "Medical Center Chief", 1}});
    // The setup table holds the date as text, month first: 1 March 2020 would be stored as
    // "03/01/2020".
    insertAll("Station.tbNurseSetup", "Field Value Status",
              {{"CF4RequireStart", kCf4Date.toString(QStringLiteral("MM/dd/yyyy")), 1}});
    QList<QVariantList> descriptions;
    for (const ReportDescription& r : reportDescriptions()) {
        descriptions.append({r.id, s(r.name), s(r.description)});
    }
    insertAll("Davrelon.tbReportsDescription", "ReportID Name Description", descriptions);
    // newborn counts of each month
    QList<QVariantList> newborn;
    // Runs from January of the first admission's year to the month of opt_.today, which is
    // included even on its first day. Two numbers are drawn from rng_ for each month, so a later
    // today moves the generator on and changes what is drawn after this loop.
    for (QDate m(kFirstAdmission.year(), 1, 1); m <= opt_.today; m = m.addMonths(1)) {
        newborn.append({m, rng_.between(20, 60), rng_.between(5, 25)});
    }
    insertAll("Davrelon.Davre_NewBornMandatory", "ReportMonth NHIP NONNHIP", newborn);
    // the mandatory report's counted lines: sterilizations (H) and deliveries (I)
    QList<QVariantList> mandatoryCodes;
    // One entry for each report line and kind of code, with the codes in one string. Caesarean
    // codes such as O82 and 59510 stand under both lines of type I, so they belong to the total of
    // deliveries as well as to the caesarean cases.
    const struct {
        const char* type;
        int line;
        const char* description;
        const char* kind;
        const char* codes;
    } mandatoryLines[] = {
        {"H", 1, "BILATERAL TUBAL LIGATION", "RVS", "58600 58605 58615"},
        {"H", 2, "VASECTOMY", "RVS", "55250"},
        {"I", 1, "TOTAL NUMBER OF DELIVERIES", "ICD", "O80 O82 O84"},
        {"I", 1, "TOTAL NUMBER OF DELIVERIES", "RVS", "59400 59409 59510 59514 59515"},
        {"I", 2, "TOTAL NUMBER OF CEASARIAN CASES", "ICD", "O82"},
        {"I", 2, "TOTAL NUMBER OF CEASARIAN CASES", "RVS", "59510 59514 59515"},
    };
    for (const auto& m : mandatoryLines) {
        // Each code becomes its own row: "O80 O82 O84" gives three rows that differ only in the
        // code. Codes must be parted by exactly one space, since split() keeps empty parts and a
        // double space would add a row with an empty code.
        for (const QString& code : QString::fromLatin1(m.codes).split(QLatin1Char(' '))) {
            mandatoryCodes.append({s(m.type), m.line, s(m.description), s(m.kind), code});
        }
    }
    insertAll("Davrelon.tbMedMandatoryCodes", "TransType LineNo Description CodeKind Code",
              mandatoryCodes);
}

// Writes two rows for each demo account, one in each password table, tied together by the employee
// ID. The password goes in as EncryptString returns it under CipherKey(), not as the catalog holds
// it.
void Loader::loadAccounts() {
    QList<QVariantList> main;
    QList<QVariantList> master;
    for (const DemoAccount& a : demoAccounts()) {
        main.append({a.employeeId,
                     modEncryption::EncryptString(QStringLiteral("E"), modEncryption::CipherKey(),
                                                  a.password),
                     a.departmentId, a.rightCode1, a.rightCode2, a.firstName, a.middleName,
                     a.lastName});
        master.append({a.employeeId, a.initial});
    }
    insertAll("Password.tbPasswordMain",
              "EmployeeID Password DepartmentID Right_Code1 Right_Code2 FirstName MiddleName "
              "LastName",
              main);
    insertAll("Password.tbPasswordMaster", "EmployeeID Initial", master);
}

void Loader::loadRights() {
    // Site rows for every menu ID, and the employees' rights (the clerk with fewer).
    loadDemoRights(db_);
}

void Loader::loadCodes() {
    QList<QVariantList> types;
    QList<QVariantList> categories;
    int sequence = 0;
    for (const MemberTypeInfo& t : kMemberTypes) {
        types.append({t.code, s(t.name), QStringLiteral("PhilHealth Regional Office - NCR"),
                      QStringLiteral("17/F City State Centre, Shaw Blvd., Pasig City")});
        categories.append(
            {s(t.memberCategory), QStringLiteral("%1 Member").arg(s(t.name)), ++sequence, 1});
        // A type whose member and dependent categories have the same code gets only the member
        // row, or that code would be entered twice. The sequence runs on over all types: a first
        // type with two codes takes 1 and 2, and the next type starts at 3.
        if (qstrcmp(t.memberCategory, t.dependentCategory) != 0) {
            categories.append({s(t.dependentCategory),
                               QStringLiteral("%1 Dependent").arg(s(t.name)), ++sequence, 0});
        }
    }
    insertAll("Davrelon.tbMedType", "code Name Address1 Address2", types);
    insertAll("Davrelon.tbAdmPHICTable", "PHICCode PHICDescription Sequence Member", categories);
    insertAll("Davrelon.tbCaseType", "Code Name", {{1, "Medical"}, {2, "Surgical"}, {3, "Others"}});

    QList<QVariantList> rows;
    for (const Package& p : packages()) {
        const Cents amount = Cents(p.amount) * 100;
        const Cents pf = Cents(p.pf) * 100;
        // The hospital's part is what remains of the package amount after the professional fee, so
        // the two always add up to the amount.
        const Cents hci = amount - pf;
        const auto [hciShare, pfShare] = secondCaseRatePercentages(p);
        // before case rates the hospital part is split over the categories
        const bool split = !p.caseRate && p.id != 1;
        // For an amount of 10,000 with a fee of 3,000, the hospital part of 7,000 splits into room
        // 1,750, drugs 2,450 and others 1,750. The operating room column takes the remaining
        // 1,050, so the four add up to the hospital part. Without a split, the room column carries
        // all of it and the other three are 0.
        const Cents room = split ? hci * 25 / 100 : hci;
        const Cents drugs = split ? hci * 35 / 100 : 0;
        const Cents others = split ? hci * 25 / 100 : 0;
        rows.append({p.id, s(p.name), money(amount), money(pf), money(room), money(drugs),
                     money(others), money(split ? hci - room - drugs - others : 0),
                     p.caseRate ? 100 : 0, hciShare, pfShare, flag(p.secondCaseRate),
                     flag(p.canMultiple), flag(p.caseRate), 1, flag(p.zBenefit), flag(p.active),
                     s(p.caseType), s(p.type)});
    }
    insertAll("Davrelon.tbMedPackage",
              "PackageID Package Amount PF MedRoomBoard MedDrugs MedOthers MedOR "
              "CaseRatePercentage HCIPercentage PFPercentage isAllowSecondCR canMultiple isACR "
              "IsAllowSlashing isZBenefit Status CaseType Type",
              rows);

    QList<QVariantList> icd;
    QList<QVariantList> icdRates;
    for (const IcdCode& c : icdCodes()) {
        icd.append({s(c.code), s(c.description), "Y", "Y", c.active ? "1" : "0"});
        // A package ID of 0 means that the code has no case rate, so it is listed as a diagnosis
        // only and no package is looked up.
        if (c.packageId != 0) {
            const Package& p = packageById(c.packageId);
            // The status comes from the package and not from the code, so an active diagnosis
            // under an inactive package gets an inactive case rate.
            icdRates.append({s(c.code), s(c.description), s(p.name), p.id, flag(p.active)});
        }
    }
    insertAll("Build_File.tbIcdDiagMain",
              "Code Description AllowasPrimary AllowCauseOfDeath Status", icd);
    insertAll("Davrelon.tbMed_MedicalCaseRates", "ICDCode Description CaseType PackageID Status",
              icdRates);
    QList<QVariantList> rvs;
    QList<QVariantList> procedures;
    for (const RvsCode& c : rvsCodes()) {
        // A new unit of 0 stands for no value and is passed as a null variant, which keeps it
        // apart from a real number of units.
        rvs.append({s(c.code), s(c.parent), s(c.description), c.unit,
                    c.newUnit != 0 ? QVariant(c.newUnit) : QVariant(), flag(c.category)});
        if (c.packageId != 0) {
            procedures.append({s(c.code), s(c.description), c.packageId, 1});
        }
    }
    insertAll("Davrelon.tbMedRVS", "Node_Key Parent_Key Description Unit NewUnit IsCategory", rvs);
    insertAll("Davrelon.tbMed_Procedures", "RVSCode Description PackageID Status", procedures);
    // A code may have several terms, told apart by the last column: J18.9 has number 1 with 24
    // hours and number 2 with 48.
    insertAll("Davrelon.tbmed_CaseRateTerms", "CRCode Age Terms Hours Status TermNum",
              {{"J18.9", "5", 1, "24", 1, 1},
               {"J18.9", "5", 2, "48", 1, 2},  // a child under five stays two days
               {"A09", "", 4, "24", 1, 1}});

    QList<QVariantList> zip;
    for (const Place& p : places()) {
        zip.append({s(p.zipCode), s(p.city), s(p.province)});
    }
    insertAll("Build_File.tbCoZipCode", "ZipCode CityName Province", zip);
    QList<QVariantList> companies;
    // Company accounts are numbered from 1 while the array starts at 0, hence i + 1.
    for (int i = 0; i < static_cast<int>(std::size(kCompanies)); ++i) {
        companies.append({companyAccount(i + 1), s(kCompanies[i])});
    }
    // the hospital's own account, under which the cashier receipts the insurer's payments
    companies.append({s(kAccountNum), QStringLiteral("Philippine Health Insurance Corporation")});
    insertAll("Patient_Data.tbCompany", "AccountNum CompanyName", companies);
    insertAll("Patient_Data.tbAdmPackage", "code Description",
              {{"NSD", "Normal delivery package"},
               {"CS1", "Caesarean section package, ward"},
               {"CS2", "Caesarean section package, private room"},
               {"EXEC", "Executive check-up"},
               {"CAT", "Cataract surgery package"},
               {"NB", "Newborn care package"}});
}

void Loader::loadRates() {
    // The order matters: the position of a letter is also the index into the catalog's rate
    // arrays, so "I" takes entry 1 of each. Moving a letter without moving the rates would give a
    // category the wrong amounts.
    const char* const categories[] = {"O", "I", "C", "D"};
    QList<QVariantList> oldRates;
    QList<QVariantList> orRates;
    // The old rates depend on the category alone; each member type gets a copy of the same four
    // rows.
    for (const MemberTypeInfo& t : kMemberTypes) {
        for (int c = 0; c < 4; ++c) {
            oldRates.append({categories[c], QString::number(t.code),
                             money(kOldRates[c].roomPerDay * 100), money(kOldRates[c].drugs * 100),
                             money(kOldRates[c].others * 100), money(kOldOrRates[c] * 100)});
        }
    }
    insertAll("Davrelon.tbMedRates", "Category Type RoomAndBoard Drugs Others ORRate", oldRates);
    QList<QVariantList> newRates;
    for (const char* type : {"1", "2"}) {
        for (int c = 0; c < 4; ++c) {
            newRates.append({type, categories[c], QDate(2000, 1, 1),
                             money(kNewRates1[c].roomPerDay * 100),
                             money(kNewRates1[c].drugs * 100), money(kNewRates1[c].others * 100)});
            // Each type and category has two rows, told apart by the date they apply from: the
            // first set from 1 January 2000 and the second from kBenefitsDate.
            newRates.append({type, categories[c], kBenefitsDate,
                             money(kNewRates2[c].roomPerDay * 100),
                             money(kNewRates2[c].drugs * 100), money(kNewRates2[c].others * 100)});
        }
    }
    insertAll("Davrelon.tbMedNewRates", "Type Category AppliedDate RoomAndBoard Drugs Others",
              newRates);
    QList<QVariantList> newOr;
    for (int type = 1; type <= 4; ++type) {
        for (const Band& b : kOrBands) {
            // The new rate rises by a fifth of the band's rate with each type: 100% for type 1 up
            // to 160% for type 4. The multiplication has to come before the division, because (4 +
            // type) / 5 alone is integer arithmetic and gives 1 for all four types.
            newOr.append({QString::number(type), b.from, b.to, money(b.rate * 100 * (4 + type) / 5),
                          QDate(2000, 1, 1)});
            // The old rate is a fifth of the band's rate lower than the new one: 80% for type 1 up
            // to 140% for type 4. A band rate of 40 gives type 2 an old rate of 40 and a new one
            // of 48.
            orRates.append(
                {QString::number(type), b.from, b.to, money(b.rate * 100 * (3 + type) / 5)});
        }
    }
    insertAll("Davrelon.tbMedNewORRates", "Type FromRUV ToRUV RUVRate AppliedDate", newOr);
    insertAll("Davrelon.tbMedORRates", "Type FromRUV ToRUV RUVRate", orRates);
    QList<QVariantList> doctorRates;
    for (const char* group : {"1", "2", "3"}) {
        for (int c = 0; c < 4; ++c) {
            // The daily visit rate, from which the other amounts of the row are multiples. Group
            // "2" with the third category gives 300 + 200 + 50 = 550, so the daily maximum is 20
            // times that, 11,000, and the surgeon's higher rate 40 times, 22,000.
            const int base = 300 + c * 100 + (group[0] - '1') * 50;
            doctorRates.append({group, categories[c], money(base * 100 * 20), money(base * 100),
                                money(base * 100 * 20), money(base * 100 * 40),
                                money(base * 100 * 6), money(base * 100 * 12)});
        }
    }
    insertAll("Davrelon.tbMedDoctorRates",
              "GroupCode CaseType MaxDailyVisit DailyVisit SurgeonBelow500 SurgeonUp500 "
              "AnesBelow500 AnesUp500",
              doctorRates);
}

void Loader::loadMasterFiles() {
    QList<QVariantList> revenue;
    for (const RevenueCentre& r : revenueCentres()) {
        revenue.append({s(r.id), s(r.name), s(r.locationId), s(r.group)});
    }
    insertAll("Build_File.tbcoRevenueCode", "RevenueID ItemName LocationID LGRP", revenue);
    QList<QVariantList> items;
    QList<QVariantList> classes;
    QList<QVariantList> exams;
    QList<QVariantList> labExams;
    for (const ChargeItem& i : chargeItems()) {
        items.append({s(i.revenueCode), s(i.itemCode), s(i.description), s(i.sectionId),
                      s(i.medType), s(i.genericName)});
        classes.append({s(i.revenueCode), s(i.itemCode), "M", s(i.chargeType), ""});
        // Only laboratory and X-ray items are listed as examinations; LB-008 is the one item given
        // type "4". Laboratory items also go into the laboratory list below.
        if (qstrcmp(i.revenueCode, "LB") == 0 || qstrcmp(i.revenueCode, "XR") == 0) {
            exams.append({s(i.itemCode), s(i.revenueCode),
                          qstrcmp(i.itemCode, "LB-008") == 0 ? "4" : "1", s(i.description)});
        }
        if (qstrcmp(i.revenueCode, "LB") == 0) {
            // blood components count as blood bags
            labExams.append({s(i.itemCode), qstrcmp(i.sectionId, "BLD") == 0 ? "2" : "1"});
        }
    }
    insertAll("Build_File.tbCoChargeItem",
              "RevenueCode ItemCode Description SectionID MedType GenericName", items);
    insertAll("Davrelon.tbMedItemClass", "RevenueCode ItemCode Compensable ChargeType Category",
              classes);
    // The classification log: the first two items of each revenue centre were marked in the
    // past week, by the clerk and the supervisor in turn.
    QList<QVariantList> classLog;
    QMap<QString, int> loggedOfCentre;
    for (const ChargeItem& i : chargeItems()) {
        // The map creates a count of 0 on the first item of a centre, and the reference lets the
        // increment below change the stored count.
        int& logged = loggedOfCentre[s(i.revenueCode)];
        if (logged >= 2) {
            continue;
        }
        ++logged;
        // The number of entries logged so far, taken before this one is added. It alone decides
        // the employee and the time, so the log comes out the same for the same today.
        const int n = static_cast<int>(classLog.size());
        const QString employee = s(kEncoders[n % 2]);
        // The name is asked of the database, so whatever Davre_GetUserName reads has to be loaded
        // before this method runs.
        const data::RecordSet name = db_.call(QStringLiteral("Davre_GetUserName"), {employee});
        // The time varies with n: entry 0 falls yesterday at 9:00, entry 1 two days ago at 10:07
        // and entry 9 four days ago at 10:03. Days stay within 1 to 6 back and hours within 9 to
        // 16, so no entry lies in the future.
        classLog.append({s(i.itemCode), s(i.revenueCode), employee,
                         name.text(QStringLiteral("UserName")),
                         qstrcmp(i.chargeType, "2") == 0
                             ? QStringLiteral("Davrelon Type was changed under Drugs")
                             : QStringLiteral("Davrelon Type was changed under Others"),
                         stamp(opt_.today.addDays(-1 - n % 6), 9 + n % 8, (n * 7) % 60)});
    }
    insertAll("Davrelon.tbMedBuildFileLog",
              "ItemCode RevenueCode UserID UserName Remarks ChangeDate", classLog);
    insertAll("Billing.tbBillExamListing", "ItemID RevenueID NM_DavrelonType Description", exams);
    insertAll("Build_File.tbCoLabExam", "LabExamID DavrelonType", labExams);
    insertAll("Build_File.tbCoOtherRevenue",
              "OtherRevenueID SectionID OtherSectionID NM_Compensable Description",
              {{"OR01", "ORM", "OR", "Y", "Operating room fee, major"},
               {"OR02", "ORM", "OR", "Y", "Operating room fee, minor"},
               {"DR01", "DR", "OR", "Y", "Delivery room fee"},
               {"EQ01", "ORM", "EQ", "Y", "Cardiac monitor, per hour"},
               {"EQ02", "ORM", "EQ", "N", "Infusion pump, per day"},
               {"MR01", "MRD", "MR", "N", "Medical certificate"}});
    // The sections named by the other-revenue rows above, ORM, DR and MRD, are all defined here.
    // Keep the two lists in step.
    insertAll("Build_File.tbCoSection", "SectionID SectionName RevenueID",
              {{"ORM", "Main Operating Room", "OR"},
               {"DR", "Delivery Room", "OR"},
               {"ENDO", "Endoscopy Unit", "OR"},
               {"LAB", "Laboratory", "LB"},
               {"BLD", "Blood Bank", "LB"},
               {"CARD", "Heart Station", "EA"},
               {"RAD", "Radiology", "XR"},
               {"PHA", "Pharmacy", "PH"},
               {"SUP", "Central Supply", "KS"},
               {"MRD", "Medical Records", "MR"}});
}

// Writes the doctors with accreditation periods that cover the usual cases: valid, soon to expire,
// expired and none. The special cases go by position in the list, so reordering the doctors
// changes who is affected.
void Loader::loadDoctors() {
    QList<QVariantList> rows;
    const auto list = doctors();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const Doctor& d = list[static_cast<size_t>(i)];
        // Keeps the position in the list, not the doctor's ID, so a reader has to index the same
        // list. Entries are appended and never cleared, so a second run would enter each doctor
        // twice.
        doctorsBySpecialty_[s(d.specialty)].push_back(i);
        // The usual period spans 365 days and contains today, whatever today is.
        QDate from = opt_.today.addDays(-200);
        QDate to = opt_.today.addDays(165);
        QString number = doctorAccreditation(i);
        if (i == 2) {
            to = opt_.today.addDays(20);  // expires within the warning period
        } else if (i == 5) {
            from = opt_.today.addDays(-410);
            to = opt_.today.addDays(-45);  // expired
        } else if (i == static_cast<int>(list.size()) - 1) {
            // Reached only when the last doctor is not also number 2 or 5, since those branches
            // are tested first. The dates are made invalid along with the number, and orNull takes
            // them from there.
            number.clear();  // not accredited
            from = QDate();
            to = QDate();
        }
        // Claim groups go round in threes: positions 0, 1 and 2 get "1", "2" and "3", and position
        // 3 gets "1" again. These are the same values as the group codes in loadRates.
        rows.append({s(d.id), s(d.specialty), number, orNull(from), orNull(to),
                     QString::number(1 + i % 3), flag(doctorTax(i).vat), doctorTax(i).rate,
                     s(d.lastName), s(d.firstName), s(d.middleName), doctorTin(i),
                     s(d.specialization)});
    }
    insertAll("Build_File.tbcoDoctor",
              "DoctorID PMCC PhilHealthNum PHICValidFrom PHICExpireDate PHICClaimGroup vat "
              "taxwithheld LastName FirstName MiddleName TIN Specialization",
              rows);
}

}  // namespace server::demodata

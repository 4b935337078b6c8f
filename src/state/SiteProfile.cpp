#include "state/SiteProfile.h"

#include "state/Globals.h"

#include <QSet>
#include <QtGlobal>
#include <map>

namespace state {

namespace {

using Ways = void (*)(SiteProfile&);

// What each hospital does differently from the default profile: one function per site, one line
// per decision inside it.
void waysBIZUL(SiteProfile& p) {
    (void)p;
}

void waysDAQ(SiteProfile& p) {
    (void)p;
    p.rightsEditorAsksDepartmentPassword = true;
}

void waysEKWQ(SiteProfile& p) {
    (void)p;
}

void waysFEXOR(SiteProfile& p) {
    (void)p;
    p.doctorPaymentAlwaysPostedToRegister = true;
    p.insurerReceipts = InsurerReceipts::LumpSumRegister;
}

void waysGOXT(SiteProfile& p) {
    (void)p;
}

void waysHYRB(SiteProfile& p) {
    (void)p;
}

void waysJYB(SiteProfile& p) {
    (void)p;
    p.insurerReceipts = InsurerReceipts::LumpSumRegister;
}

void waysKORVAN(SiteProfile& p) {
    (void)p;
    p.tentativeRowsKeepMemberType = true;
    p.caseRatesAllocatedByHand = true;
    p.emptyDoctorFeesFilledByRvu = false;
}

void waysKVW(SiteProfile& p) {
    (void)p;
    p.doctorPaymentClosesWhenSaved = true;
    p.insurerReceipts = InsurerReceipts::CashMedicalAndProfessionalFees;
    p.exemptFromAnnualDaysLimit = true;
    p.doctorsClearedBeforeFeesSaved = true;
}

void waysNOVU(SiteProfile& p) {
    (void)p;
}

void waysOVYRK(SiteProfile& p) {
    (void)p;
}

void waysPRUV(SiteProfile& p) {
    (void)p;
    p.rightsEditorAsksDepartmentPassword = true;
    p.part34ByNewbornAndDistribution = true;
    p.part34NotFromOpening = true;
    p.nonCompensableByNewProcedure = true;
    p.doctorsBillLinesRemovedOnSave = true;
}

void waysQTB(SiteProfile& p) {
    (void)p;
    p.tentativeRowsKeepMemberType = true;
    p.caseRatesAllocatedByHand = true;
    p.pickedCaseRateLeftToAllocate = true;
    p.emptyDoctorFeesFilledByRvu = false;
}

void waysTGY(SiteProfile& p) {
    (void)p;
}

void waysVEQUTZ(SiteProfile& p) {
    (void)p;
    p.emptyDoctorFeesFilledByRvu = false;
    p.doctorFeesRuledByDays = true;
}

void waysWIBE(SiteProfile& p) {
    (void)p;
}

void waysWUFT(SiteProfile& p) {
    (void)p;
    p.computationOffersPackageBox = true;
    p.companyAccountLookedUpOnSave = true;
}

void waysXWF(SiteProfile& p) {
    (void)p;
    p.caseTypeStartsUnchosen = true;
    p.doctorFeesKeptAsTyped = true;
    p.computationOffersPackageBox = true;
    p.computationUpdatesQualityObjective = true;
}

void waysYRQ(SiteProfile& p) {
    (void)p;
    p.receiptUseCountsPaymentsNetOfTax = true;
}

void waysYV(SiteProfile& p) {
    (void)p;
    p.claimEntryFromAdmissionTabs = true;
    p.caseRateSpreadWithDoctorsFee = true;
    p.packageGridTakesServerAmounts = true;
}

void waysZANTOQ(SiteProfile& p) {
    (void)p;
    p.lockScreenShowsOwnLogo = true;
    p.rightsEditorAsksDepartmentPassword = true;
    p.insurerReceipts = InsurerReceipts::CheckPaymentsOfInsurerAccount;
}

void waysZOPH(SiteProfile& p) {
    (void)p;
    p.mainWindowPrintsCreditMemo = true;
    p.rightsEditorAsksDepartmentPassword = true;
    p.insurerReceiptNumberEndsWithN = true;
    p.insurerReceipts = InsurerReceipts::CheckAmountOfAnyReceipt;
    p.emergencyVisitComputedAsInPatient = true;
    p.caseRatePickLeavesCommands = true;
    p.computationShowsCreditMemo = true;
    p.emergencyVisitRatedOnServerDate = true;
}

const std::map<QString, Ways>& table() {
    static const std::map<QString, Ways> entries = {
        {"BIZUL", waysBIZUL},   {"DAQ", waysDAQ},   {"EKWQ", waysEKWQ},     {"FEXOR", waysFEXOR},
        {"GOXT", waysGOXT},     {"HYRB", waysHYRB}, {"JYB", waysJYB},       {"KORVAN", waysKORVAN},
        {"KVW", waysKVW},       {"NOVU", waysNOVU}, {"OVYRK", waysOVYRK},   {"PRUV", waysPRUV},
        {"QTB", waysQTB},       {"TGY", waysTGY},   {"VEQUTZ", waysVEQUTZ}, {"WIBE", waysWIBE},
        {"WUFT", waysWUFT},     {"XWF", waysXWF},   {"YRQ", waysYRQ},       {"YV", waysYV},
        {"ZANTOQ", waysZANTOQ}, {"ZOPH", waysZOPH},
    };
    return entries;
}

}  // namespace

SiteProfile siteProfileFor(const QString& siteCode) {
    SiteProfile profile;
    profile.siteCode = siteCode;
    const auto& entries = table();
    const auto it = entries.find(siteCode.trimmed().toUpper());
    if (it != entries.end()) {
        it->second(profile);
        return profile;
    }
    profile.known = false;
    static QSet<QString> logged;
    if (!siteCode.trimmed().isEmpty() && !logged.contains(siteCode)) {
        logged.insert(siteCode);
        qInfo("Site code \"%s\" is not in the table of hospitals; it works the default way.",
              qUtf8Printable(siteCode));
    }
    return profile;
}

QStringList knownSiteCodes() {
    QStringList codes;
    for (const auto& [code, ways] : table()) {
        codes << code;
    }
    return codes;
}

const SiteProfile& site() {
    static SiteProfile current = siteProfileFor(QString());
    const QString& code = globals().strSiteCode;
    if (current.siteCode != code) {
        current = siteProfileFor(code);
    }
    return current;
}

}  // namespace state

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
    p.chargesShowBenefitPackageTotal = true;
    (void)p;
}

void waysDAQ(SiteProfile& p) {
    (void)p;
}

void waysEKWQ(SiteProfile& p) {
    p.outPatientDischargeTimeEditable = true;
    (void)p;
}

void waysFEXOR(SiteProfile& p) {
    p.inPatientHistoryOnOpening = true;
    (void)p;
}

void waysGOXT(SiteProfile& p) {
    (void)p;
}

void waysHYRB(SiteProfile& p) {
    (void)p;
}

void waysJYB(SiteProfile& p) {
    (void)p;
}

void waysKORVAN(SiteProfile& p) {
    p.claimKeepsTransmittalCategory = true;
    p.chargesShowBenefitPackageTotal = true;
    p.outPatientDischargeTimeEditable = true;
    p.dischargeAlwaysEditable = true;
    (void)p;
}

void waysKVW(SiteProfile& p) {
    p.inPatientAdmissionTimeEditable = true;
    p.inPatientDischargeEditable = true;
    p.outPatientDischargeTimeEditable = true;
    (void)p;
}

void waysNOVU(SiteProfile& p) {
    (void)p;
}

void waysOVYRK(SiteProfile& p) {
    (void)p;
}

void waysPRUV(SiteProfile& p) {
    p.inPatientDischargeEditable = true;
    p.outPatientDischargeTimeEditable = true;
    (void)p;
}

void waysQTB(SiteProfile& p) {
    p.claimKeepsTransmittalCategory = true;
    p.chargesShowBenefitPackageTotal = true;
    p.outPatientDischargeTimeEditable = true;
    p.dischargeAlwaysEditable = true;
    (void)p;
}

void waysTGY(SiteProfile& p) {
    p.entryActualFeeFollowsShares = true;
    p.entrySkipsRecordsDiagnosis = true;
    p.inPatientDischargeEditable = true;
    p.outPatientDischargeTimeEditable = true;
    (void)p;
}

void waysVEQUTZ(SiteProfile& p) {
    p.recordsDiagnosisAddsPatientHistory = true;
    (void)p;
}

void waysWIBE(SiteProfile& p) {
    (void)p;
}

void waysWUFT(SiteProfile& p) {
    p.dischargeTimeKeptForInPatients = true;
    p.entryShowsStoredDischarge = true;
    p.inPatientDischargeEditable = true;
    p.outPatientDischargeTimeEditable = true;
    (void)p;
}

void waysXWF(SiteProfile& p) {
    p.form2PrintAsksUnprintedList = true;
    p.tracksQualityObjective = true;
    p.cashMedicinesLeaveOutOutsidePurchases = true;
    p.recordsDiagnosisTextHoldsCodes = true;
    p.outPatientDischargeTimeEditable = true;
    p.outPatientDoctorServiceShowsVisitDates = true;
    (void)p;
}

void waysYRQ(SiteProfile& p) {
    p.inPatientDischargeEditable = true;
    p.outPatientDischargeTimeEditable = true;
    (void)p;
}

void waysYV(SiteProfile& p) {
    (void)p;
}

void waysZANTOQ(SiteProfile& p) {
    (void)p;
}

void waysZOPH(SiteProfile& p) {
    p.form2PaymentOptionsShown = true;
    (void)p;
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

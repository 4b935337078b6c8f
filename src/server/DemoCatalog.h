#pragma once

#include <span>

// Fixed code tables of the demo hospital: names, places, doctors, diagnoses and procedures,
// packages and report descriptions. DemoData draws from them.
namespace server::demo {

struct ReportDescription {
    int id;
    const char* name;
    const char* description;
};

struct Place {
    const char* zipCode;
    const char* city;
    const char* province;
};

struct Doctor {
    const char* id;
    const char* lastName;
    const char* firstName;
    const char* middleName;
    const char* specialty;  // PMCC code
    const char* specialization;
};

// A package of the claims office: before case rates (isACR 0) or a case rate (isACR 1).
struct Package {
    int id;
    const char* name;
    int amount;  // pesos
    int pf;      // professional-fee part
    bool caseRate;
    const char* caseType;  // '1' ICD package, '2' RVS package ('' before case rates)
    const char* type;      // 'M' medical, 'S' surgical
    bool secondCaseRate;   // may be the second case rate
    bool canMultiple;
    bool zBenefit;
    bool active;
};

// A condition for which patients are admitted or seen, with how it is coded and billed.
struct Condition {
    const char* icd;
    const char* diagnosis;         // final diagnosis
    const char* admitting;         // admitting diagnosis
    char caseType;                 // severity before case rates: O, I, C, D
    const char* rvs;               // procedure code, "" for a medical case
    const char* procedure;         // procedure description
    int packageId;                 // case-rate package, 0 = none
    int oldPackageId;              // package before case rates, 1 = none
    int minDays, maxDays;          // length of stay (out-patients: 0)
    char sex;                      // 'F', 'M' or 0 for either
    int minAge, maxAge;            // ages 0 to 0: a newborn, whose person is made for the admission
    int weight;                    // how often it is seen
    const char* specialty;         // attending doctor's PMCC
    const char* surgeonSpecialty;  // "" when there is no operation
};

struct RvsCode {
    const char* code;
    const char* parent;
    const char* description;
    int unit;
    int newUnit;  // 0 = none
    bool category;
    int packageId;  // case-rate package of the code, 0 = none
};

struct IcdCode {
    const char* code;
    const char* description;
    int packageId;  // case-rate package of the code, 0 = none
    bool active;
};

struct ChargeItem {
    const char* revenueCode;  // master-file centre ('INV', 'LB', ...)
    const char* itemCode;
    const char* description;
    const char* sectionId;
    const char* medType;
    const char* genericName;
    int price;               // pesos per unit
    const char* chargeType;  // insurer category: '2' drugs, '3' others
};

struct RevenueCentre {
    const char* id;
    const char* name;
    const char* group;  // LGRP
    const char* locationId;
};

std::span<const ReportDescription> reportDescriptions();
std::span<const char* const> lastNames();
std::span<const char* const> maleNames();
std::span<const char* const> femaleNames();
std::span<const char* const> streets();
std::span<const char* const> barangays();
std::span<const Place> places();
std::span<const Doctor> doctors();
std::span<const Package> packages();
std::span<const Condition> inPatientConditions();
std::span<const Condition> outPatientConditions();
std::span<const RvsCode> rvsCodes();
std::span<const IcdCode> icdCodes();
std::span<const ChargeItem> chargeItems();
std::span<const RevenueCentre> revenueCentres();

}  // namespace server::demo

#pragma once

#include <QString>
#include <QStringList>

namespace state {

// What a hospital does its own way. Each member names one decision in the office's words; two
// hospitals that work alike share the member's value. The program reads these members, never the
// site code itself: a new hospital is one entry in the table of SiteProfile.cpp.
//
// Members are grouped by the part of the program that reads them. Keep one member per line.
struct SiteProfile {
    // The site code the profile was made for (shown and logged, never compared).
    QString siteCode;
    // False when the table does not know the site: it works the default way.
    bool known = true;

    // --- Start-up and the main window ---

    // --- Claim entry ---
    // An in-patient claim keeps the discharge time the clerk typed (else midnight of the day).
    bool dischargeTimeKeptForInPatients = false;
    // Keeps the quality objective: claim saves count toward it, Form 1 cancellations mark it.
    bool tracksQualityObjective = false;
    // The member's transmittal category is kept with the claim when it is saved.
    bool claimKeepsTransmittalCategory = false;
    // Printing Claim Form 2 first asks whether the claim leaves the unprinted list.
    bool form2PrintAsksUnprintedList = false;
    // The doctors grid's actual fee follows the PhilHealth and patient shares as they are typed.
    bool entryActualFeeFollowsShares = false;
    // With cash medicines the patient's claim is computed without the outside purchases.
    bool cashMedicinesLeaveOutOutsidePurchases = false;
    // The medical records' diagnosis text holds the ICD codes in brackets after each diagnosis.
    bool recordsDiagnosisTextHoldsCodes = false;
    // The medical records' diagnoses button also brings the patient history's final diagnosis.
    bool recordsDiagnosisAddsPatientHistory = false;
    // The entry does not read the medical records' final diagnosis into the diagnosis grid.
    bool entrySkipsRecordsDiagnosis = false;
    // A stored in-patient claim shows the patient history's final diagnosis when it opens.
    bool inPatientHistoryOnOpening = false;
    // A discharged patient's claim shows its stored discharge, not the registered one.
    bool entryShowsStoredDischarge = false;
    // The charges grid's total row reads "Benefit Package" for a claim with a case-rate package.
    bool chargesShowBenefitPackageTotal = false;
    // The clerk may change an in-patient's admission time.
    bool inPatientAdmissionTimeEditable = false;
    // The clerk may change an in-patient's discharge date and time.
    bool inPatientDischargeEditable = false;
    // The clerk may change an out-patient's discharge time.
    bool outPatientDischargeTimeEditable = false;
    // The clerk may change the discharge date and time of every claim once it is open.
    bool dischargeAlwaysEditable = false;
    // The entry shows the pay-to and pay-or-service choices printed on Claim Form 2.
    bool form2PaymentOptionsShown = false;
    // An out-patient's attending doctor's services read the visit's first and last dates.
    bool outPatientDoctorServiceShowsVisitDates = false;

    // --- Computation ---

    // --- Printing: Claim Form 2, claim parts, statements ---

    // --- Transmittal and eClaims ---

    // --- Status lists, doctors, rights ---
};

// The profile of a site code: the table's entry, or the default profile (logged once) for a
// site the table does not know. An empty code gives the default profile without a log line.
SiteProfile siteProfileFor(const QString& siteCode);

// The site codes the table knows.
QStringList knownSiteCodes();

// The profile of the hospital this program runs at (the site code of the shared state),
// remade only when the site code changes.
const SiteProfile& site();

}  // namespace state

/*
 * Supplies eClaims rows from memory so that the writer can be run without a database. Values are
 * given by column name, put into the column order by cannedRow and stored in CannedClaims, which
 * hands them out as record sets through the eClaimsSource interface. Claims go to a visitor one at
 * a time, and detail rows are fetched by claim and kind. A test adds its claims and details first,
 * sets failAt if a query is to fail, and then passes the object to the writer.
 */
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <stdexcept>

#include "data/RecordSet.h"
#include "transmittal/eClaimsWriter.h"

namespace testing_support {

// The columns of a claim row of the eClaims document, in the procedure's order.
inline QStringList eClaimsClaimColumns() {
    // The literals join into one text that is split at each blank. A line therefore ends with a
    // blank when another follows, or two names would run together, and the last has none, or an
    // empty column would be added.
    return QStringLiteral(
               "UserName UserPassword HospitalCode HospitalEmail XMLNum TotalClaims PxID "
               "ClaimNumber TrackingNumber PhilhealthClaimType PatientType IsEmergency "
               "MemberNumber MemberLastName MemberFirstName MemberMiddleName MemberBirthDate "
               "MembershipType MailingAddress ZipCode MemberSex LandlineNo MobileNo EmailAddress "
               "PatientIs PatientPIN PatientLastName PatientFirstName PatientMiddleName "
               "PatientBirthDate PatientSex PEN EmployerName PatientReferred "
               "ReferredIHCPAccreCode AdmissionDate AdmissionTime DischargeDate DischargeTime "
               "Disposition ExpiredDate ExpiredTime ReferralIHCPAccreCode ReferralReasons "
               "AccommodationType AdmissionDiagnosis FirstDischargeDiagnosis "
               "SecondDischargeDiagnosis EssentialNewbornCare NewbornHearingScreeningTest "
               "NewbornScreeningTest FilterCardNo Drying SkinToSkin CordClamping Prophylaxis "
               "Weighing VitaminK BCG NonSeparation HepatitisB EnoughBenefitsHCI "
               "EnoughBenefitsPF TotalHCIFees TotalProfFees GrandTotal HCITotalActualCharges "
               "HCIDiscount HCIPhilhealthBenefit HCIMemberPatient HCIHMO HCIOthers "
               "PFTotalActualCharges PFDiscount PFPhilhealthBenefit PFMemberPatient PFHMO "
               "PFOthers DrugsMedicinesSupplies DMSTotalAmount Examinations ExamTotalAmount "
               "CataractPreAuth ZBenefitCode ZBenefitPreAuthDate LeftEyeIOLStickerNumber "
               "LeftEyeIOLExpiryDate RightEyeIOLStickerNumber RightEyeIOLExpiryDate")
        .split(QLatin1Char(' '));
}

// Rows are stored and read with the columns this returns for their kind, so addDetail and details
// agree on the order. Kinds 1 to 4 are diagnoses, procedures, doctors and case rates.
inline QStringList eClaimsDetailColumns(int kind) {
    switch (kind) {
        case 1:
            return {QStringLiteral("ICDCode")};
        case 2:
            return QStringLiteral("RelatedProcedure RVSCode ProcedureDate Laterality")
                .split(QLatin1Char(' '));
        case 3:
            return QStringLiteral(
                       "DoctorAccreCode Doctorlastname DoctorFirstName DoctorMiddleName WithCoPay "
                       "DoctorCoPay DoctorSignDate")
                .split(QLatin1Char(' '));
        case 4:
            return QStringLiteral(
                       "ACRICDCode1 ACRRVSCode1 ACRCaseRateCode1 ACRCaseRateAmount1 ACRICDCode2 "
                       "ACRRVSCode2 ACRCaseRateCode2 ACRCaseRateAmount2")
                .split(QLatin1Char(' '));
        // Kinds without a case of their own share the drug columns, including kind 6, whose query
        // can be made to fail.
        default:
            return QStringLiteral(
                       "PurchaseDate DrugCode PNDFCode GenericName BrandName Preparation "
                       "DRGQuantity")
                .split(QLatin1Char(' '));
    }
}

// A row of the columns: each column its value in `values` (a name missing there: the column's
// own name as text, so that every attribute's source is visible in the file).
inline QVariantList cannedRow(const QStringList& columns, const QVariantMap& values) {
    // The row follows the columns and not the map, so a name in values that is no column is
    // dropped without notice. A column given as a null QVariant stays null, because contains looks
    // at the name and not at the value.
    QVariantList row;
    for (const QString& c : columns) {
        row << (values.contains(c) ? values.value(c) : QVariant(c));
    }
    return row;
}

// The claim row of a claim the insurer accepts: every coded value in the layout's forms, no
// second diagnosis, no cataract, no Z benefit; `values` changes or adds columns.
inline QVariantMap validClaimValues(const QString& pxId, const QVariantMap& values = {}) {
    // The row is built in three layers, each overwriting the one before: empty text for all
    // columns, then the coded values, then the caller's.
    QVariantMap row;
    for (const QString& c : eClaimsClaimColumns()) {
        // Without this layer cannedRow would fill the columns not listed below with their own
        // names, and the text "ZipCode" would stand as the zip code.
        row[c] = QString();
    }
    // The amounts fit their flags. For the hospital 1000 less 0 discount and 800 benefit leaves
    // 200, and HCIMemberPatient is Y. For the doctors 500 less 500 leaves nothing, and
    // PFMemberPatient is N. A test that changes one amount may have to change its flag too.
    const QVariantMap coded = {
        {"PxID", pxId},
        {"ClaimNumber", pxId},
        {"UserName", "H123"},
        {"HospitalCode", "H123"},
        {"XMLNum", "864131403050123"},
        {"TotalClaims", "1"},
        {"PhilhealthClaimType", "ALL-CASE-RATE"},
        {"PatientType", "I"},
        {"IsEmergency", "N"},
        {"MemberLastName", "CRUZ"},
        {"MemberFirstName", "ANA"},
        {"MembershipType", "S"},
        {"MemberSex", "F"},
        {"PatientIs", "M"},
        {"PatientLastName", "CRUZ"},
        {"PatientFirstName", "ANA"},
        {"PatientSex", "F"},
        {"PatientReferred", "N"},
        {"AdmissionDate", "03-01-2014"},
        {"Disposition", "I"},
        {"AccommodationType", "N"},
        {"FirstDischargeDiagnosis", "PNEUMONIA"},
        {"SecondDischargeDiagnosis", QVariant()},
        {"EssentialNewbornCare", "N"},
        {"NewbornHearingScreeningTest", "N"},
        {"NewbornScreeningTest", "N"},
        {"Drying", "N"},
        {"SkinToSkin", "N"},
        {"CordClamping", "N"},
        {"Prophylaxis", "N"},
        {"Weighing", "N"},
        {"VitaminK", "N"},
        {"BCG", "N"},
        {"NonSeparation", "N"},
        {"HepatitisB", "N"},
        {"EnoughBenefitsHCI", QVariant()},
        {"EnoughBenefitsPF", QVariant()},
        {"HCITotalActualCharges", "1000"},
        {"HCIDiscount", "0"},
        {"HCIPhilhealthBenefit", "800"},
        {"HCIMemberPatient", "Y"},
        {"HCIHMO", "N"},
        {"HCIOthers", "N"},
        {"PFTotalActualCharges", "500"},
        {"PFDiscount", "0"},
        {"PFPhilhealthBenefit", "500"},
        {"PFMemberPatient", "N"},
        {"PFHMO", "N"},
        {"PFOthers", "N"},
        {"DrugsMedicinesSupplies", "N"},
        {"DMSTotalAmount", "0"},
        {"Examinations", "N"},
        {"ExamTotalAmount", "0"},
        {"CataractPreAuth", QVariant()},
    };
    for (auto it = coded.begin(); it != coded.end(); ++it) {
        row[it.key()] = it.value();
    }
    // The caller's values come last, so they can replace a coded value or blank it with a null.
    for (auto it = values.begin(); it != values.end(); ++it) {
        row[it.key()] = it.value();
    }
    return row;
}

// Canned rows for the writer: claims, and detail rows by claim and kind. A claim whose PxID is
// `failAt` makes the detail query of kind 6 fail, as a lost connection would.
class CannedClaims : public transmittal::eClaimsSource {
  public:
    // Values left out here appear as their column names. Use addValidClaim for a row that has to
    // pass the insurer's checks.
    void addClaim(const QVariantMap& values) {
        claims_ << cannedRow(eClaimsClaimColumns(), values);
    }
    void addDetail(const QString& pxId, int kind, const QVariantMap& values) {
        // The map creates an empty list for a new claim and kind, and later calls append to it, so
        // rows come back in the order they were added.
        details_[qMakePair(pxId, kind)] << cannedRow(eClaimsDetailColumns(kind), values);
    }
    // The first argument is ignored, so the claims come back whatever is asked for. Each visit
    // gets a record set of a single row, in the order added, and with no claims the visitor isn't
    // called.
    void claims(const QString&, const ClaimVisitor& each) override {
        for (const QVariantList& row : claims_) {
            each(data::RecordSet(eClaimsClaimColumns(), {row}));
        }
    }
    data::RecordSet details(const QString& pxId, int kind) override {
        // The failure concerns one kind of one claim; its other kinds and the other claims still
        // answer. It is thrown before the counter moves, so detailQueries counts answered queries.
        if (pxId == failAt && kind == 6) {
            throw std::runtime_error("connection lost");
        }
        ++detailQueries;
        // A claim and kind with nothing stored gives a record set with its columns but no rows, as
        // value() returns an empty list for a missing key.
        return data::RecordSet(eClaimsDetailColumns(kind), details_.value(qMakePair(pxId, kind)));
    }

    // A claim the insurer accepts (validClaimValues changed by `values`) with its ICD code, a
    // doctor and a case rate.
    void addValidClaim(const QString& pxId, const QVariantMap& values = {}) {
        // The details below are stored under pxId. A different PxID in values would leave the
        // claim without them, since details() looks them up by the claim's number.
        addClaim(validClaimValues(pxId, values));
        addDetail(pxId, 1, {{"ICDCode", "J18.9"}});
        // Details are appended, so a second addDetail of this kind gives the claim two doctors. To
        // replace this one, call clearDetails first.
        addDetail(pxId, 3,
                  {{"DoctorAccreCode", "1101-0001-3"},
                   {"Doctorlastname", "REYES"},
                   {"DoctorFirstName", "JOSE"},
                   {"DoctorMiddleName", ""},
                   {"WithCoPay", "N"},
                   {"DoctorCoPay", "0"},
                   {"DoctorSignDate", "03-04-2014"}});
        // The claim has a first case rate alone: the codes of the second are empty and its amount
        // is 0.
        addDetail(pxId, 4,
                  {{"ACRICDCode1", "J18.9"},
                   {"ACRRVSCode1", ""},
                   {"ACRCaseRateCode1", "J18.9"},
                   {"ACRCaseRateAmount1", "15000"},
                   {"ACRICDCode2", ""},
                   {"ACRRVSCode2", ""},
                   {"ACRCaseRateCode2", ""},
                   {"ACRCaseRateAmount2", "0"}});
    }
    // Drops the canned detail rows of a kind of a claim.
    void clearDetails(const QString& pxId, int kind) { details_.remove(qMakePair(pxId, kind)); }

    // Set by the test to the PxID whose query is to fail.
    QString failAt;
    int detailQueries = 0;

  private:
    QList<QVariantList> claims_;
    // Keyed by claim and kind together, so clearing one kind leaves the claim's other details in
    // place.
    QMap<QPair<QString, int>, QList<QVariantList>> details_;
};

}  // namespace testing_support

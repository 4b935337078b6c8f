#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "data/FieldChecks.h"
#include "data/RowVersions.h"
#include "ui/values/Money.h"

namespace data {

class Db;

// What the master-file windows read besides their procedures.
namespace masterfiles {

// The points of an RVS code: its revised units, else its units; an invalid value when the scale
// has no row for the code, a null one when neither is set.
QVariant rvsUnits(Db& db, const QString& code);

// The hospital's own settings that its information window keeps (the settings row).
struct HospitalInfo {
    double pcf = 0;
    QString accountNum;
    QString packageId;
    QString administrator;
    QString adminTitle;
    QDate formsImplementationDate;
    QDate benefitsImplementationDate;
    bool activatePhase1 = false;
    bool activatePhase1_2 = false;
    bool showReportDescription = false;
    QString mssd;
    qint64 version = 0;  // the row's version as read
};
// The settings row, none when the hospital has none yet. A null switch reads as off.
std::optional<HospitalInfo> readHospitalInfo(Db& db);

// "The hospital information": the one settings row.
const rowVersions::RowKind& hospitalKind();

// What the hospital information window saves, as typed.
struct HospitalEntry {
    QString name;           // 100 characters at most
    QString address;        // 100 (50 typed)
    QString accreditation;  // 20
    QString beds;           // a whole number, 5 digits at most
    QString category;       // 1
    QString pcf;            // an amount, 9,999,999.99 at most
    QString account;        // 10
    QString package;        // 10
    QString administrator;  // 50
    QString position;       // 50
    QDate formsDate;
    QDate benefitsDate;
    bool phase1 = false;
    bool phase1_2 = false;
    bool reportDescription = false;
    QString mssd;  // 50
};
// What the hospital's PCF may be: up to its box's 10 characters, 9,999,999.99, none below 0.
AmountRule pcfRule();
// The entries checked as the save checks them (throws ValueRefused naming the field); returns
// the PCF.
ui::Money checkHospitalInfo(const HospitalEntry& entry);
// Stores the entries through Davre_UpdateHospitalInfo in one transaction, refused (RowChanged)
// when another workstation saved the settings since they were opened at `openedVersion`.
// Returns the row's new version.
qint64 saveHospitalInfo(Db& db, const HospitalEntry& entry, qint64 openedVersion,
                        const QString& user);

// Marks a claim for purging ('1') or unmarks it ('0'), naming the employee who changed the mark.
void markForPurging(Db& db, const QString& idNum, bool marked, const QString& employeeCode);

}  // namespace masterfiles
}  // namespace data

#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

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
};
// The settings row, none when the hospital has none yet. A null switch reads as off.
std::optional<HospitalInfo> readHospitalInfo(Db& db);

// Marks a claim for purging ('1') or unmarks it ('0'), naming the employee who changed the mark.
void markForPurging(Db& db, const QString& idNum, bool marked, const QString& employeeCode);

}  // namespace masterfiles
}  // namespace data

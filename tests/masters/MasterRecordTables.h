// The tables the saves of the master files, the letters, the vouchers and the mandatory report
// write: what a refused or failed save must leave as it was.
#pragma once

#include <QStringList>

namespace masters_test {

inline const QStringList& masterRecordTables() {
    static const QStringList tables{"Davrelon.tbMedSignatory",
                                    "Davrelon.tbMedHospital",
                                    "Davrelon.tbMed_MedicalCaseRates",
                                    "Davrelon.tbMed_Procedures",
                                    "Davrelon.tbMedPackage",
                                    "Build_File.tbIcdDiagMain",
                                    "Davrelon.tbMedLogs",
                                    "Davrelon.tbmed_CaseRateTerms",
                                    "Build_File.tbcoDoctor",
                                    "Davrelon.tbmedLogs_BuildfileDoctors",
                                    "Davrelon.tbMedItemClass",
                                    "Davrelon.tbMedBuildFileLog",
                                    "Davrelon.tbMedLetterOfUnderpaid",
                                    "Davrelon.tbMedDefaultDocument",
                                    "Davrelon.tbMedPettyCash",
                                    "Davrelon.tbMedStatisticsReport",
                                    "Davrelon.tbMedCounter"};
    return tables;
}

}  // namespace masters_test

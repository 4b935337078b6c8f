#pragma once

#include <QString>

namespace data {
class Db;
}
namespace engine {
class Report;
}

namespace printing_test {

// The sections' records of the logbooks, next to the claims of fillClaim and fillViewerReports
// (call those first; calling this again adds nothing):
//   laboratory ('LB'): 4001 "Fasting blood sugar & lipid profile" 1,250.75 on 03/01/2014 00:00
//        (the first day) and "Urinalysis" 120.50 on 02/28/2014 23:59 (the day before); 4002
//        "Sputum AFB <3 specimens>" 450.25 on 03/31/2014 23:59 (the last day); 4003 "Creatinine" on
//        04/01/2014 00:00 (the day after); a line of 9999, no claim of the insurer, on 03/15/2014
//        (besides 1001's "Complete blood count" 350.00 on 03/01/2014 of fillClaim);
//   X-ray ('XR'): 4002 "Chest PA & lateral" 650.50 on 03/30/2014, 4004 on 02/28/2014 23:59;
//   operating room: 4001 on 03/01/2014 00:00, 4002 on 03/31/2014 23:59 by "DR. JUAN LUNA"
//        ("Appendectomy & drainage <open>"), 4003 on 04/01/2014 00:00, 4004 on 02/28/2014 23:59;
//   admissions of the insurer's patients (member numbers used, no claim yet): 6001 "D'ANGELO &
//        SONS, NIÑO <JR> S." on 03/01/2014 00:00 in room 202, 6002 "MAÑALAC, ROSA S." on
//        03/31/2014 23:59 in ICU-1, 6000 on 02/28/2014 23:59 and 6003 on 04/01/2014 00:00; the
//        same patients' emergency-room visits 6101B (ER-0301), 6102B (ER-0331) and 6103B (the
//        day after) at the same times.
void fillLogbookSources(data::Db& db);

// An out-patient claim of the insurer on dialysis, 4005B "DE LA PEÑA, ROSARIO C." (membership 3,
// visit of 03/15/2014, not yet discharged), with a laboratory line "Hemoglobin & hematocrit"
// 180.25 on 03/15/2014.
void fillLogbookOutPatient(data::Db& db);

// The period of the logbooks' golden pages, March 2014, and the user who prints them.
inline const char* const logbookFrom = "03/01/2014";
inline const char* const logbookTo = "03/31/2014";
inline const char* const logbookUser = "EMP1";

// How the logbook kinds fill their templates for the golden pages (the server's rows of user
// EMP1 for March 2014 prepared first).
void goldenLabLogBook(data::Db& db, engine::Report& report);
void goldenXrayLogBook(data::Db& db, engine::Report& report);
void goldenORLogBook(data::Db& db, engine::Report& report);
// The claims logbook of March 2014 from 12: read from the claims, and from the rows prepared for
// the user (the site versions bind both kinds of names, each template keeps its own).
void goldenClaimsLogBook(data::Db& db, engine::Report& report);
void goldenUserClaimsLogBook(data::Db& db, engine::Report& report);
// The summary of March 2014, 40 claims the month before, from 41, signed.
void goldenSummaryLogBook(data::Db& db, engine::Report& report);
// The admission logbooks of March 2014, the daily one from page 5 and case 12.
void goldenAdmissionLogBook(data::Db& db, engine::Report& report);
// The amounts a computation window dumps for the tentative parts of claim 1001, user EMP1:
// room and board 3,000.00 (insurer 1,500.50, patient 1,499.50), drugs 425.75, others 350.00.
void fillTentativeAmounts(data::Db& db);
// The tentative parts of claim 1001 as a hospital that shows the confinement prints them.
void goldenTentativeParts(data::Db& db, engine::Report& report);
// The items user `user` computed for claim 1001: "Complete blood count" 350.00, "Amoxicillin
// 500 mg x 10 & <syrup>" 425.75, "Ward room 305" 3,000.00 of which 1,500.50 the insurer's.
void fillClaimedItems(data::Db& db, const char* user);
// The items of claim 1001 as user EMP9 computed them.
void goldenClaimedItems(data::Db& db, engine::Report& report);
// The hemodialysis patients.
void goldenTherapyPatients(data::Db& db, engine::Report& report);

}  // namespace printing_test

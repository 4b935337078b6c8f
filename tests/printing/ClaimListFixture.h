#pragma once

namespace data {
class Db;
}
namespace engine {
class Report;
}

namespace printing_test {

// The records of the claim lists, office reports and monitoring lists, in May 2015, apart from
// every other fixture's period (call after fillClaim and fillViewerReports; calling this again
// adds nothing). Claims of the insurer:
//   8001 "DE LOS REYES-PEÑA, ANA & <TWIN B>" (type 1): discharged 05/01/2015 00:00 (the first
//        day), filed 05/12/2015 00:00 by EMP1, Claim Form 2 printed, in transmittal T-501 of
//        05/04/2015; claims 2,250.25 and DR. JOSE RIZAL's (D1) fee of 1,000.50, of which 800.25
//        paid; its processing steps 05/02, 05/02, 05/03/2015; the pharmacy lines as the slashing
//        window left them ("Amoxicillin 500 mg & <syrup>" 425.75 claimed, the insurer's 300.50;
//        "Paracetamol PEÑA'S" 120.25 slashed; a laboratory line);
//   8002 "MAÑALAC-O'HARA, JOSÉ <III>" (type 2): discharged 05/31/2015 23:59 (the last day), filed
//        05/12/2015 23:59 by EMP2, not printed, not transmitted; claims 2,945.45 and DR. JUAN
//        LUNA's (D3, surgeon: "Appendectomy & drainage <open>") fee of 1,500.00;
//   8101B "SAN JOSÉ, LUZ & <B>" (out-patient, type 3): discharged 05/31/2015 12:00, filed
//        05/12/2015 10:00, not printed, not transmitted, claims 1,500.25;
//   8201 "DEL ROSARIO-ÑAÑEZ, CARLO & <JR>" (type 2): discharged 05/26/2015, in T-502 of
//        05/31/2015 23:59, claims 2,345.67;
//   outside the period ("OUTSIDE, ..."): 8003 discharged 06/01/2015 00:00 and filed 05/13/2015
//        00:00; 8004 discharged 04/30/2015 23:59 and filed 05/11/2015 23:59 (neither printed
//        nor transmitted); 8202 in T-503 of 06/01/2015 00:00 and 8203 in T-499 of 04/30/2015
//        23:59 (both discharged in April).
// The operating room: operations of 8001 (05/01/2015 00:00), 8002 (05/31/2015 23:59), 8003 and
// 8004 (the days around); sections MAJ and MIN, with operating-room charges of 8002 and 8003 in
// MAJ and of 8001 in MIN. Admissions (Patient_Data): the insurer's admissions without a claim
// 9001 "D'ANGELO & SONS, NIÑO <JR>" (05/01/2015 00:00, room 202) and 9002 "MAÑALAC, ROSA"
// (05/31/2015 23:59, ICU-1), 9000 and 9003 on the days around; discharges 9101 "O'NEIL-PEÑA &
// <SONS>, MARÍA" (05/31/2015 00:00, room 410, insurer type "EMPLOYED"), 9102 "BAUTISTA, ÑORA"
// (05/31/2015 23:59), 9103 and 9104 on the days around. The transmittal quality objective of
// May 2015 as the quality-objective window generates it. The census: the out-patient visit
// 9201B "VISITA-PEÑA, JUAN & <OPD>" (05/31/2015 08:00, ER-0531, an RT-PCR package) and the
// dialysis visits 9202B "DIALISIS O'TOOLE, MARÍA" (05/31/2015 10:00, HD-7) and 9203B (05/30/2015
// 23:59, the day before); admission 9002 on a COVID package; the direct filer's claim 8301D
// "DIRECT-FILER, ANA & <D>" (discharged 05/15/2015, not transmitted, claims 650.40); DR. ANDRES
// BONIFACIO (D4) attending 8002. The laboratory's lines: 8001 "Fasting blood sugar & lipid
// <panel>" 1,250.75 on 05/01/2015 00:00, 8002 "Sputum AFB PEÑA'S" 450.25 on 05/31/2015 23:59,
// 8003 and 8004 on the days around, out-patient 8101B "RT-PCR swab" 1,800.00 on 05/31/2015 12:00;
// case types A (8001, 8201, 8101B) and B (8002); 8101B claimed on the RT-PCR package.
void fillClaimListSources(data::Db& db);

// How the kinds fill their templates for the golden pages (May 2015; the day 05/12/2015 or
// 05/31/2015 for the daily lists; the last days of filing 06/30/2015 to 07/30/2015).
void goldenFiledClaims(data::Db& db, engine::Report& report);
void goldenDailyDischarges(data::Db& db, engine::Report& report);
void goldenClaimListPeriod(data::Db& db, engine::Report& report);
void goldenClaimListMonth(data::Db& db, engine::Report& report);
void goldenDoctorPatients(data::Db& db, engine::Report& report);
void goldenLicensing(data::Db& db, engine::Report& report);
void goldenLapsing(data::Db& db, engine::Report& report);
void goldenPharmacyCharges(data::Db& db, engine::Report& report);
void goldenSectionOperations(data::Db& db, engine::Report& report);
// The census of 05/31/2015 (every type), of the month and year of that date, the untransmitted
// claims of May 2015 of every type.
void goldenCensusDay(data::Db& db, engine::Report& report);
void goldenCensusDate(data::Db& db, engine::Report& report);
void goldenUntransmittedByType(data::Db& db, engine::Report& report);
// The laboratory logbook of the in-patients of May 2015 from page 5 and case 12, the
// classification of May 2015, the process reports of 2015.
void goldenLaboratoryLogbook(data::Db& db, engine::Report& report);
void goldenClassification(data::Db& db, engine::Report& report);
void goldenProcessYears(data::Db& db, engine::Report& report);

}  // namespace printing_test

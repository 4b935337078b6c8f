#pragma once

namespace data {
class Db;
}

namespace printing_test {

// Claims for the period reports and letters of the second and third viewers, next to the
// claim of fillClaim (call that first): member types 1 to 3 and, for the period of March 2014,
//   4001 O'BRIEN-PEÑA, ANA & <TWIN A> D.: discharged 03/01/2014 00:00 (first day), type 1,
//        transmitted 03/03/2014 and not received, paid 1,000.50 (20.01 of tax withheld
//        besides) of 3,250.75 by OR-5501
//        (voucher APV-0312, 03/20/2014) and a doctor's fee of 800.25 (03/25/2014);
//   4002 MAÑALAC, JOSÉ: discharged 03/31/2014 23:59 (last day), type 2, TB-DOTS, in user
//        EMP1's transmittal of 03/12/2014, nothing paid, never printed, returned to the
//        hospital on 03/31/2014 and later denied;
//   4003 discharged 04/01/2014 00:00 and 4004 discharged 02/28/2014 23:59, outside the period,
//        nothing paid;
//   4011, 4012, 4013: more confinements of 4001's patient in 2014 (48 days in all), outside
//        the period and without a computation;
// the deductions-report rows of user EMP1, two doctors' accreditations and the credit memo of
// claim 1001.
void fillViewerReports(data::Db& db);

// More claims, for the untransmitted direct filers and the service patients (call after
// fillViewerReports):
//   5001D DELA CRUZ (in-patient, 06/02/2014), 5002D O'NEIL & SONS <B> (out-patient, discharged
//        06/30/2014 23:59, the last day of June), 5003D PEÑA (dialysis, discharged 06/01/2014
//        00:00, the first day): direct filers of June 2014 not yet transmitted; 5004D
//        discharged 07/01/2014 and 5005D transmitted, neither listed;
//   5101 SANTOS, PEDRO & <SON> (service), 5102 (private) paid by OR-6601 on 06/20/2014, 5101
//        with a doctor's fee of 1,200.00 under the same receipt; 5103 (service) paid the next
//        day;
//   the Claim Form 2 processor of 4001 (03/02/2014).
void fillDirectFilersAndServicePatients(data::Db& db);

}  // namespace printing_test

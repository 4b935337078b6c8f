#pragma once

#include <QString>

namespace data {
class Db;
}

namespace printing_test {

// One claim to print: in-patient admission 1001 of patient "DELA CRUZ, JUAN SANTOS"
// (hospital number H-77), admitted 03/01/2014 08:30, discharged 03/05/2014 14:07, in room
// 305, account 5501; billing lines, claim parts rows of user EMP1, two doctors, the
// computation; out-patient visit 2002B; and transmittal rows of user EMP1 on 03/10/2014
// (1001 in transmittal T-100, 1003 refiled in R-7).
void fillClaim(data::Db& db);

}  // namespace printing_test

#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "TestDb.h"
#include "claims/ClaimForm2.h"

namespace data {
class Db;
}
namespace engine {
class Report;
}

namespace printing_test {

// Claims to print on Claim Form 2, with the forms implementation date 06/01/2012 and the
// case-rate forms date 09/01/2013 (set by useForm2Settings):
// - 7001: case-rate era in-patient (admitted 03/01/2014 23:30, discharged 03/05/2014 01:00),
//   six final diagnoses with operations, two physicians, a surgeon, an anesthesiologist and a
//   cardiologist, member "O'BRIEN-PEÑA", confinement information, charges with cents;
// - 7002B: Form 2 era out-patient visit (07/15/2013), one physician, no diagnoses;
// - 7003D: old-forms direct filer (02/10/2012), two surgeons and one physician.
// The hospital heading and the active signatory come with them. Adds the rows once.
void fillForm2Claims(data::Db& db);
// The hospital settings and the session the Claim Form 2 print reads (site "DEMO", user EMP1,
// server date 03/20/2014).
void useForm2Settings(data::Db& db);
// The claim's Claim Form 2 as the print with these options loads it, signed and printed on
// 03/20/2014; throws when the admission has no claim.
claims::ClaimForm2 loadForm2(const claims::Form2Options& options);
// The options of a print of the admission in a format (the rest as an entry window leaves them
// by default).
claims::Form2Options form2Options(const QString& idNum, int format = 3);

// A test of the claims above on a database of its own, with their settings and session; the
// program's state and windows are reset afterwards.
class Form2ClaimsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    data::Db& db();

    testing_support::TestDb tdb_;
};

}  // namespace printing_test

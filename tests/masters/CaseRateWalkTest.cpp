// The case-rate master windows reached from the main window of the demo hospital, as a
// supervisor reaches them.
#include <gtest/gtest.h>

#include "../walk/WalkFixture.h"

namespace {

using walk::Backend;
using walk::child;

class CaseRateWalk : public walk::DemoDayOf<Backend> {};

TEST_P(CaseRateWalk, CaseRatesAndDoctorsAccreditationFromTheMainWindow) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    const QString code =
        value(
            "SELECT ICDCode FROM Davrelon.tbMed_MedicalCaseRates C JOIN Davrelon.tbMedPackage "
            "P ON P.PackageID = C.PackageID ORDER BY ICDCode LIMIT 1")
            .toString();
    ASSERT_FALSE(code.isEmpty());
    const QString description =
        value("SELECT Description FROM Davrelon.tbMed_MedicalCaseRates WHERE ICDCode = ?", {code})
            .toString();
    dialogs.expect("frmBuildICD", [&](QDialog& d) {
        QTest::keyClicks(child<QLineEdit>(d, "txtCode"), code);
        EXPECT_EQ(child<QLineEdit>(d, "txtDescription")->text(), description);
        EXPECT_FALSE(child<QLineEdit>(d, "txtCR")->text().isEmpty());
        return QDialog::Rejected;
    });
    choose("mnuBuildCaseRates");
    EXPECT_EQ(dialogs.executed().last(), "frmBuildICD");

    // The accreditation item is disabled in the menu for every user: its command still opens
    // the window.
    dialogs.expect("frmBuildFilePHICDoc", [&](QDialog& d) {
        EXPECT_GT(child<ui::FlexGrid>(d, "flxDocList")->Rows(), 2);
        return QDialog::Rejected;
    });
    main().runCommand("mnuBF_PHICAccreOfDr");
    EXPECT_EQ(dialogs.executed().last(), "frmBuildFilePHICDoc");
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseRateWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace

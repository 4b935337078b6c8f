// What the transmittal window hands the batch window when a date holds several transmittals of
// its group: its own choices as opening arguments, which the batch window's lists and letter
// follow without looking at the transmittal window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QVariantMap>
#include <utility>

#include "Scripted.h"
#include "TransmittalWindowFixture.h"
#include "WallTimes.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "transmittal/frmTransmittalReport.h"
#include "ui/Instances.h"

using testing_support::child;
using testing_support::clickButton;

namespace {

using testing_support::TransmittalWindow;

// Two transmittals of the group dated today (41 and 42), of claims 1001 and 1002 with that PBEF
// code: the date holds several, so generating opens the batch window.
void transmittedToday(data::Db& db, const QVariant& pbef) {
    db.execute("UPDATE Davrelon.tbMedIndexNumber SET TransNum = '43'");
    for (const auto& [id, number] : {std::pair{"1001", "41"}, std::pair{"1002", "42"}}) {
        db.execute(
            "UPDATE Davrelon.tbMedPatient SET TransDate = ?, TagTransmittal = 1, "
            "TransBatch = 1, BatchType = 'O', TransMemberType = 'E', TransmittalNum = ?, "
            "isPBEF = ? WHERE IDNum = ?",
            {testing_support::wallTimeArg(QDate::currentDate()), QString::fromLatin1(number), pbef,
             QString::fromLatin1(id)});
    }
}

TEST_F(TransmittalWindow, TheBatchWindowIsHandedTheTransmittalWindowsChoices) {
    state::hospital().datPBEFImplementationDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    transmittedToday(db(), QVariant());
    auto& w = open();
    add("1003");
    child<QCheckBox>(w, "chkOldFormat")->setChecked(true);
    QVariantMap given;
    bool letterInOldFormat = false;
    dialogs.expect("frmTransmittalByBatch", [&](QDialog& d) {
        for (const char* name :
             {"ByAdmDate", "TypeName", "Employment", "Indigent", "OldFormat", "RtpcrFormat"}) {
            given[name] = d.property(name);
        }
        // The transmittal window's box changes now: the batch window keeps what it was given.
        child<QCheckBox>(w, "chkOldFormat")->setChecked(false);
        dialogs.expect("frmView", [&](QDialog& v) {
            letterInOldFormat = static_cast<printing::frmView&>(v).OldFormat();
            return int(QDialog::Accepted);
        });
        clickButton(d, "cmdGenerate");
        return int(QDialog::Accepted);
    });
    click("cmdGenerate");
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(given.value("ByAdmDate"), QVariant(false));
    EXPECT_EQ(given.value("TypeName").toString(), "SSS");
    EXPECT_EQ(given.value("Employment").toInt(), 0);  // "Employed", as the window opens
    EXPECT_EQ(given.value("Indigent").toInt(), -1);
    EXPECT_EQ(given.value("OldFormat"), QVariant(true));
    EXPECT_EQ(given.value("RtpcrFormat"), QVariant(false));
    EXPECT_TRUE(letterInOldFormat);
}

// Before the PBEF period, at a site that keeps transmittals apart by the PBEF code, the batch
// window's letter carries the code its claims carry (3), as the transmittal window's own does.
TEST_F(TransmittalWindow, TheBatchWindowsLetterCarriesTheClaimsPbefCodeBeforeThePeriod) {
    state::hospital().strSiteCode = "KORVAN";
    transmittedToday(db(), 3);
    open();
    add("1003");
    QString letterCode = "none";
    dialogs.expect("frmTransmittalByBatch", [&](QDialog& d) {
        dialogs.expect("frmView", [&](QDialog& v) {
            letterCode = static_cast<printing::frmView&>(v).isPBEF();
            return int(QDialog::Accepted);
        });
        clickButton(d, "cmdGenerate");
        return int(QDialog::Accepted);
    });
    click("cmdGenerate");
    EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(letterCode.toStdString(), "3");
}

}  // namespace

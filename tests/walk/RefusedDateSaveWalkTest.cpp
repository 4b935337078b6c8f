// The commands that store a date, each window opened by its name as its callers open it on the
// demo hospital: a date typed that does not exist stands refused in its box, and the command that
// would store it stores nothing and says why in the box's words, never the date the box kept.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QStringList>
#include <string>

#include "KeyboardTyping.h"
#include "WindowDateBoxes.h"
#include "data/RecordSet.h"
#include "ui/DateBox.h"

namespace {

using walk::Backend;
using walk::OpenedOn;
using walk::WindowBox;

using RefusedDateSaveWalk = walk::WindowDateBoxesOf<Backend>;

// A window's date box, the command that stores its date and the table the command writes.
struct StoringCommand {
    WindowBox at;
    const char* command;
    const char* table;
};

// clang-format off
const StoringCommand kStoringCommands[] = {
    {{"frmPHICReceived", OpenedOn::Posted, "IdNum", "", "dtpDateReceived", false}, "CmdSave",
     "Davrelon.tbMedPatient"},
    {{"frmDeferredClaims", OpenedOn::Posted, "IdNum", "", "dtpRTH", false}, "cmdSave",
     "Davrelon.tbMedPatient"},
    {{"frmClaimProcessors", OpenedOn::Stay, "IdNum", "", "dtpcf1", false}, "cmdcf1Save",
     "Davrelon.tbMedClaimProcessor"},
    {{"frmPettyCash", OpenedOn::Nothing, "", "", "dtDateNow", false}, "cmdSave",
     "Davrelon.tbMedPettyCash"},
    {{"frmHospInfo", OpenedOn::Nothing, "", "", "dtpFormsDate", false}, "cmdSave",
     "Davrelon.tbMedHospital"},
    {{"frmForm1Entry", OpenedOn::Stay, "IdNum", "Modal=1", "dtpReceived", false}, "cmdCheckMDR",
     "Davrelon.tbMedPatient"},
    {{"frmPMRF", OpenedOn::Nothing, "", "", "dpBDate", true}, "cmdPrint", "Davrelon.tbMedPMRF"},
    {{"frmTransmittalTBDots", OpenedOn::Nothing, "", "", "dpTransDate", true}, "cmdGenerate",
     "Davrelon.tbMedTransmittal"},
};
// clang-format on

// The whole of a table as text, row by row.
QString tableText(data::Db& db, const char* table) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table)));
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList row;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            row << rs.at(r, c).toString();
        }
        rows << row.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows.join(QLatin1Char('\n'));
}

// February 30th of last year typed into the box as a keyboard types it, Tab; then the command
// clicked: the clerk is told the box's refusal, and only that; the focus is back in the box, which
// still shows the date it kept; the table the command writes is as it was.
TEST_P(RefusedDateSaveWalk, ACommandStoresNoDateItsBoxRefusedAndSaysWhy) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    for (const StoringCommand& row : kStoringCommands) {
        SCOPED_TRACE(std::string(row.at.window) + "." + row.at.box + " / " + row.command);
        const QString before = tableText(db(), row.table);
        inWindow(row.at, [&](ui::DateBox& box, const QDate&, const QDate&) {
            ASSERT_TRUE(box.isEnabled());
            QWidget* window = box.window();
            auto* command = window->findChild<QPushButton*>(QString::fromLatin1(row.command));
            ASSERT_NE(command, nullptr);
            ASSERT_TRUE(command->isEnabled());
            const QString kept = box.text();
            const QString noDate = QStringLiteral("02/30/%1").arg(QDate::currentDate().year() - 1);
            testing_support::clickIntoDateBox(box, 0);
            testing_support::typeAsKeyboard(&box, noDate + QStringLiteral("\t"));
            const QString refusal = box.refusal();
            ASSERT_FALSE(refusal.isEmpty()) << "typed " << noDate.toStdString();
            messages.clear();
            QTest::mouseClick(command, Qt::LeftButton);
            EXPECT_EQ(messages.texts().join(QStringLiteral(" / ")).toStdString(),
                      refusal.toStdString());
            EXPECT_TRUE(box.hasFocus());
            EXPECT_EQ(box.text(), kept);
            EXPECT_EQ(box.refusal(), refusal);
        });
        EXPECT_TRUE(tableText(db(), row.table) == before) << "the command wrote to " << row.table;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, RefusedDateSaveWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace

// The Claim Form 4 entry saved on a machine set to the hospital's time zone and to zones east
// and west of it: the form's row is stamped with the server's local time, as every other stamp
// of the program (Db::serverNow), on either engine; never the database's own clock (UTC on
// SQLite).
#include <gtest/gtest.h>

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "InTimeZone.h"
#include "LookupFixture.h"
#include "data/RecordSet.h"
#include "outside/ClassLibrary.h"

using testing_support::InTimeZone;
using testing_support::LookupTest;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

class CF4EntryStamp : public LookupTest {};
LOOKUP_BACKENDS(CF4EntryStamp);

TEST_P(CF4EntryStamp, TheFormIsStampedWithTheServersLocalTimeInAnyZone) {
    int admission = 1000001;
    for (const char* zone : {"Asia/Manila", "Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
        SCOPED_TRACE(zone);
        // A form of its own for each zone.
        const QString idNum = QString::number(admission++);
        ASSERT_TRUE(InTimeZone::known(zone)) << "the system does not know the zone " << zone;
        const InTimeZone in(zone);
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        dialogs.expect("frmCF4Entry", [](QDialog& d) {
            QTest::keyClicks(d.findChild<QPlainTextEdit*>("txtChiefComplaint"), "Fever");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        outside::CF4Entry entry;
        entry.setIdNum(idNum);
        entry.setStationID(QStringLiteral("01"));
        entry.setEmployeeCode(QStringLiteral("1001"));
        entry.setTitle(QStringLiteral("Claim Form 4"));
        // The server's local time, to the second, just before and just after the save.
        const QDateTime before = db().serverNow();
        entry.ShowEntry();
        const QDateTime after = db().serverNow();
        EXPECT_EQ(messages.texts(), QStringList{"Saved successfully!"});
        const data::RecordSet rs = db().open(
            "SELECT ChiefComplaint, DateEncoded FROM Davrelon.tbMedCF4 WHERE IDNum = ?", {idNum});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text("ChiefComplaint"), "Fever");
        const QDateTime stamped = rs.toDateTime("DateEncoded");
        EXPECT_TRUE(stamped >= before && stamped <= after.addSecs(1))
            << stamped.toString(Qt::ISODate).toStdString() << " is not between "
            << before.toString(Qt::ISODate).toStdString() << " and "
            << after.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace

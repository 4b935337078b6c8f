// The automatic export of the report viewer names its file after the caption and the time of the
// export, read from the viewer's clock; with the clock fixed the name is known to the second:
// the daily census's caption keeps its trailing blank, a payment register its own caption.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include "ClaimListFixture.h"
#include "MoneyRegistersData.h"
#include "Scripted.h"
#include "TestDb.h"
#include "ViewerKindsSession.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "ui/Instances.h"

using printing::frmView;
using testing_support::Backend;

namespace {

// One export to check. The dates go to the viewer as month-first text and are separate from clock,
// which supplies the time in the file name. A null file means the test builds the expected name
// from the caption the viewer showed.
struct ExportNameCase {
    const char* name;
    int kind;
    int reportType;
    const char* start;
    const char* end;
    QDateTime clock;
    const char* file;
};

// The clock differs from the report's own dates, so a name built from those would fail: the census
// is for 05/12/2015 but its file carries 2015.05.31.23.59.58. The second clock is midnight, which
// must still be written out in full, as 2017.01.01.00.00.00.
const ExportNameCase exportNameCases[] = {
    {"the daily census with its caption's trailing blank", 96, 6, "05/12/2015", "05/12/2015",
     QDateTime(QDate(2015, 5, 31), QTime(23, 59, 58)),
     "Daily Davrelon Census .2015.05.31.23.59.58.xlsx"},
    {"the fees paid to the doctors, at midnight on new year's day", 80, 1, "06/01/2016",
     "06/30/2016", QDateTime(QDate(2017, 1, 1), QTime(0, 0, 0)), nullptr},
};

class ViewerExportName : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (!tdb_.available()) {
            return;
        }
        printing_test::startViewerKinds(tdb_);
        printing_test::fillClaimListSources(tdb_.db());
        testing_support::fillMoneyRegisters(tdb_.db());
        // USERPROFILE is pointed at the temporary directory below, so the exported files land in
        // this folder and not in the documents of whoever runs the test.
        QDir(profile_.path()).mkpath("My Documents");
        savedProfile_ = qgetenv("USERPROFILE");
        qputenv("USERPROFILE", profile_.path().toLocal8Bit());
    }
    void TearDown() override {
        qputenv("USERPROFILE", savedProfile_);
        printing_test::endViewerKinds();
    }

    testing_support::TestDb tdb_{GetParam()};
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
    QTemporaryDir profile_;
    QByteArray savedProfile_;
};

TEST_P(ViewerExportName, TheFileIsNamedByTheCaptionAndTheViewersClock) {
    REQUIRE_BACKEND(tdb_);
    state::hospital().strSiteCode = "JYB";  // exports every report
    const QDir docs(QDir(profile_.path()).filePath("My Documents"));
    for (const ExportNameCase& c : exportNameCases) {
        SCOPED_TRACE(c.name);
        // The cases share one viewer instance, so each property is set again for every case; one
        // left out would keep the previous case's value.
        frmView& v = ui::Instances::get<frmView>();
        v.setWhatReport(c.kind);
        v.setReportType(c.reportType);
        v.setStartDate(QLatin1String(c.start));
        v.setEndDate(QLatin1String(c.end));
        v.setReportOption(1);
        v.setExportClock(c.clock);
        // Without this the count of 2 checked below would include the previous case's messages.
        messages_.clear();
        messages_.answer(ui::vbYes);
        QString caption;
        // The handler runs inside Show(), so caption is already filled when the expected name is
        // built from it.
        dialogs_.expect("frmView", [&caption](QDialog& d) {
            caption = d.windowTitle();
            return QDialog::Rejected;
        });
        v.Show();
        const QString expected = c.file != nullptr
                                     ? QString::fromUtf8(c.file)
                                     : caption + QLatin1Char('.') +
                                           c.clock.toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss")) +
                                           ".xlsx";
        EXPECT_TRUE(docs.exists(expected)) << expected.toStdString() << " among "
                                           << docs.entryList(QDir::Files).join(", ").toStdString();
        // Fatal, because the next check reads the last message and needs one to be there.
        ASSERT_EQ(messages_.count(), 2) << messages_.texts().join("; ").toStdString();
        EXPECT_EQ(messages_.last().text, "Report was successfully exported to " +
                                             QDir::toNativeSeparators(docs.filePath(expected)));
    }
    // Without a clock set the export takes the time it runs at.
    ui::Instances::get<frmView>().setExportClock(QDateTime());
    // One second of slack, so a clock reading cut to whole seconds still passes.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_GE(ui::Instances::get<frmView>().exportClock(), before);
}

// The whole table of cases runs once on each database engine.
INSTANTIATE_TEST_SUITE_P(Backends, ViewerExportName,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace

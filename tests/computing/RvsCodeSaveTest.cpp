// The claim's RVS code saved through the computation window of every era, in-patient and
// out-patient, on both engines: the window shows the code of the claim's operation after a
// blank; the computation stores the code itself, with its points. The RVS picker closed without
// a choice changes nothing: the code, its units and the doctors' fees by units are stored as
// they were, and a choice made for one claim is never another claim's.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>

#include "RvsEraTest.h"
#include "data/RecordSet.h"
#include "ui/Instances.h"

namespace {

using namespace window_steps;

class RvsCodeEveryEra : public RvsEraTest {
  protected:
    void SetUp() override {
        if (!setUpRvsEra()) {
            return;
        }
        insert("Patient_Data.tbPatientProcedure",
               {{"IDNum", era().idNum}, {"RVSCode", "10060"}, {"SeqNo", 1}});
        insert("Davrelon.tbMedRVS", {{"Node_Key", "10060"}, {"Unit", 10}});
        // Codes to choose from under a category of the scale's tree.
        insertRvsCodes({{"47600", 25}, {"44950", 30}});
        // Under the oldest rules the O.R. limit of each case type is the band of its points.
        for (const char* caseNumber : {"1", "2", "3", "4"}) {
            insert("Davrelon.tbMedORRates",
                   {{"Type", caseNumber}, {"FromRUV", 0}, {"ToRUV", 500}, {"RUVRate", 800}});
        }
        // A surgeon and an anesthesiologist: their insurer's fees come from the units.
        insertDoctorNames(db(), {{"D1", "Reyes"}, {"D2", "Cruz"}});
        for (const StoredDoctor& s : {StoredDoctor{"D1", "S", 1, 15000, 0, 15000},
                                      StoredDoctor{"D2", "A", 2, 6000, 0, 6000}}) {
            insertStoredDoctor(db(), era().idNum, s);
        }
    }
};

TEST_P(RvsCodeEveryEra, TheCodeIsStoredWithoutTheBlankItIsShownAfter) {
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lblRVS")->text(), " 10060");
        era().first(d, messages);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    ASSERT_TRUE(saved);
    const data::RecordSet rs =
        db().open("SELECT RVS, RUVPoints FROM Davrelon.tbMedActual WHERE IDNum = ?", {era().idNum});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("RVS").toString(), "10060");
    EXPECT_DOUBLE_EQ(rs.toDouble("RUVPoints"), 10);
}

// A computed claim whose RVS the clerk chose (no automatic one of its own any more), opened
// again: the picker closed with Close or Esc leaves the code, its units, their amount and the
// doctors' fees on the screen; the save stores every column as a save without the picker does.
TEST_P(RvsCodeEveryEra, APickerClosedWithoutAChoiceKeepsTheStoredRvs) {
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        chooseCode(d, "47600");
        EXPECT_EQ(d.findChild<QLabel*>("lblRVS")->text().trimmed(), "47600");
        save(d);
    }));
    ASSERT_EQ(storedRvs(era().idNum), "47600 25");
    db().execute("DELETE FROM Patient_Data.tbPatientProcedure WHERE IDNum = ?", {era().idNum});
    saveAgain(era().idNum);
    ASSERT_EQ(storedRvs(era().idNum), "47600 25");
    for (const NoChoice how : {NoChoice::CloseButton, NoChoice::Esc}) {
        SCOPED_TRACE(how == NoChoice::Esc ? "Esc" : "Close");
        ui::Instances::unloadAll();
        messages.clear();
        const QList<QStringList> before = stored(era().idNum);
        ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
            const auto shown = [&d] {
                QStringList out;
                for (const char* label : {"lblRVS", "lblRUV", "lblAmt"}) {
                    out << d.findChild<QLabel*>(label)->text();
                }
                const auto& doctors = grid(d, "geDoctor");
                for (int r = 1; r < doctors.Rows(); ++r) {
                    for (int c = 0; c < doctors.Cols(); ++c) {
                        out << doctors.TextMatrix(r, c);
                    }
                }
                return out;
            };
            const QStringList opened = shown();
            EXPECT_EQ(opened.first().trimmed(), "47600");
            closePickerWithoutAChoice(d, how);
            EXPECT_EQ(shown(), opened);
            era().first(d, messages);
            save(d);
        }));
        EXPECT_EQ(storedRvs(era().idNum), "47600 25");
        EXPECT_EQ(testing_support::storedRowChanges(before, stored(era().idNum)).toStdString(), "");
    }
}

// A code chosen for one claim, then the picker closed without a choice on another claim that has
// no automatic RVS: the other claim keeps its own code and units.
TEST_P(RvsCodeEveryEra, AChoiceForOneClaimIsNeverAnothersAnswer) {
    const char* other = era().outPatient ? "0008B" : "1009";
    insertSecondClaim(other);
    // The other claim computed with its operation's code, which it then no longer has.
    insert("Patient_Data.tbPatientProcedure",
           {{"IDNum", other}, {"RVSCode", "44950"}, {"SeqNo", 1}});
    ASSERT_TRUE(openComputation(dialogs, era().window, other, [&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lblRVS")->text().trimmed(), "44950");
        era().first(d, messages);
        save(d);
    }));
    ASSERT_EQ(storedRvs(other), "44950 30");
    db().execute("DELETE FROM Patient_Data.tbPatientProcedure WHERE IDNum = ?", {other});
    saveAgain(other);
    ASSERT_EQ(storedRvs(other), "44950 30");

    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        chooseCode(d, "47600");
        save(d);
    }));
    ASSERT_EQ(storedRvs(era().idNum), "47600 25");
    ui::Instances::unloadAll();
    messages.clear();

    const QList<QStringList> before = stored(other);
    ASSERT_TRUE(openComputation(dialogs, era().window, other, [&](QDialog& d) {
        closePickerWithoutAChoice(d, NoChoice::CloseButton);
        EXPECT_EQ(d.findChild<QLabel*>("lblRVS")->text().trimmed(), "44950");
        era().first(d, messages);
        save(d);
    }));
    EXPECT_EQ(storedRvs(other), "44950 30");
    EXPECT_EQ(testing_support::storedRowChanges(before, stored(other)).toStdString(), "");
}

// A code picked is the window's RVS: the activation after the picker closes does not put the
// claim's automatic RVS (from its procedure) back over it, and the save stores the code and its
// units with the doctors' fees the pick gave. The computation opened again shows the stored
// code, not the automatic one; a save with nothing chosen (the picker closed with Esc) stores
// every column as it was. On the era's claim, whose procedure gives an automatic RVS,
// and on a claim without one.
TEST_P(RvsCodeEveryEra, APickedCodeIsStoredWithTheFeesItGaveAndKept) {
    const char* other = era().outPatient ? "0008B" : "1009";
    insertSecondClaim(other);
    for (const StoredDoctor& s :
         {StoredDoctor{"D1", "S", 1, 15000, 0, 15000}, StoredDoctor{"D2", "A", 2, 6000, 0, 6000}}) {
        insertStoredDoctor(db(), other, s);
    }
    for (const QString& id : {QString::fromLatin1(era().idNum), QString::fromLatin1(other)}) {
        const bool automatic = id == QLatin1String(era().idNum);
        SCOPED_TRACE(automatic ? "with an automatic RVS" : "without an automatic RVS");
        ui::Instances::unloadAll();
        messages.clear();
        QStringList picked;
        ASSERT_TRUE(
            openComputation(dialogs, era().window, id.toLatin1().constData(), [&](QDialog& d) {
                activateAgain(d);
                EXPECT_EQ(shownRvs(d), automatic ? "10060 10" : " ");
                era().first(d, messages);
                chooseCode(d, "47600");
                picked = shownFees(d);
                activateAgain(d);
                EXPECT_EQ(shownRvs(d), "47600 25");
                EXPECT_EQ(shownFees(d), picked);
                save(d);
            }));
        EXPECT_EQ(storedRvs(id), "47600 25");
        EXPECT_EQ(storedFees(id), picked);
        // Opened again and saved as it stands.
        saveAgain(id.toLatin1().constData());
        EXPECT_EQ(storedRvs(id), "47600 25");
        EXPECT_EQ(storedFees(id), picked);

        // Opened again: the stored code, its units and fees; the picker left with Esc; saved.
        const QList<QStringList> before = stored(id);
        ASSERT_TRUE(
            openComputation(dialogs, era().window, id.toLatin1().constData(), [&](QDialog& d) {
                EXPECT_EQ(shownRvs(d), "47600 25");
                activateAgain(d);
                EXPECT_EQ(shownRvs(d), "47600 25");
                EXPECT_EQ(shownFees(d), picked);
                closePickerWithoutAChoice(d, NoChoice::Esc);
                activateAgain(d);
                EXPECT_EQ(shownRvs(d), "47600 25");
                era().first(d, messages);
                save(d);
            }));
        EXPECT_EQ(storedRvs(id), "47600 25");
        EXPECT_EQ(testing_support::storedRowChanges(before, stored(id)).toStdString(), "");
    }
}

DAVRELON_EVERY_ERA(RvsCodeEveryEra);

}  // namespace

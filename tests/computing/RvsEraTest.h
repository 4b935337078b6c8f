// What the tests of the RVS of every era's computation window do: the RVS picker of the era's
// scale (the oldest list or the tree) left without a choice or with a code chosen, the save,
// a second claim of the era's patient, and what the window shows and the computation stores of
// the RVS, its units and the doctors' fees.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>

#include "../common/LookupDb.h"
#include "../common/Scripted.h"
#include "../common/StoredRows.h"
#include "../entry/PickerFixture.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "data/RecordSet.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Instances.h"
#include "ui/values/Conversions.h"

namespace window_steps {

// How the clerk leaves the RVS picker without a choice.
enum class NoChoice { CloseButton, Esc };

// Codes of the RVS scale under the category "_1" ("Surgery"), each with its units.
inline void insertRvsCodes(data::Db& db,
                           std::initializer_list<std::pair<const char*, double>> codes) {
    testing_support::insertRow(
        db, "Davrelon.tbMedRVS",
        {{"Node_Key", "_1"}, {"Parent_Key", "_0"}, {"Description", "Surgery"}, {"IsCategory", 1}});
    for (const auto& [code, units] : codes) {
        testing_support::insertRow(db, "Davrelon.tbMedRVS",
                                   {{"Node_Key", code},
                                    {"Parent_Key", "_1"},
                                    {"Description", code},
                                    {"Unit", units},
                                    {"IsCategory", 0}});
    }
}

// The clerk's RVS in the window `d`: "&RVS", then in the RVS picker `picker` (the oldest list
// or the tree) `code` (a code under the category "_1") clicked and OK.
inline void chooseRvsCode(testing_support::ScriptedDialogs& dialogs, QDialog& d, const char* picker,
                          const QString& code) {
    dialogs.expect(picker, [code](QDialog& p) {
        if (auto* tree = p.findChild<QTreeWidget*>("tvRVS")) {
            QTreeWidgetItemIterator it(tree);
            for (; *it != nullptr; ++it) {
                if ((*it)->data(0, Qt::UserRole).toString() == "|" + code + "_1") {
                    break;
                }
            }
            if (*it == nullptr) {
                ADD_FAILURE() << "no node " << code.toStdString();
                return int(QDialog::Rejected);
            }
            (*it)->parent()->setExpanded(true);
            tree->scrollToItem(*it);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(*it).center());
        } else {
            auto* list = p.findChild<QTableWidget*>("lstItems");
            for (int r = 0; r < list->rowCount(); ++r) {
                if (list->item(r, 0)->text() == code) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualItemRect(list->item(r, 0)).center());
                }
            }
        }
        QTest::mouseClick(p.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        return p.result();
    });
    click(d, "cmdRUV");
    EXPECT_FALSE(dialogs.pending());
}

// "Delete RUV" in the window `d`: the RVS clicked (the visits' windows, `outPatient`) or
// double-clicked, and Yes.
inline void removeRvs(testing_support::ScriptedMessages& messages, QDialog& d, bool outPatient) {
    auto* rvs = d.findChild<QLabel*>("lblRVS");
    messages.answer(ui::vbYes);
    if (outPatient) {
        QTest::mouseClick(rvs, Qt::LeftButton);
    } else {
        QTest::mouseDClick(rvs, Qt::LeftButton);
    }
    EXPECT_EQ(messages.last().text, "Are you sure to delete RUV?");
}

class RvsEraTest : public EveryEraTest {
  protected:
    // The era's claim without slashing, with split case rates, no user verification and the
    // hospital's PCF 40; false where the engine is not available (the test is skipped).
    bool setUpRvsEra() {
        if (!setUpEra()) {
            return false;
        }
        state::settings().blnAllowSlashing = false;
        state::settings().blnAllowSplitCaseRate = true;
        state::hospital().blnAllowUserVerification = false;
        state::hospital().dblHospitalPCF = 40;
        insert("Davrelon.tbMedHospital", {{"PCF", 40}});
        return true;
    }
    void insertRvsCodes(std::initializer_list<std::pair<const char*, double>> codes) {
        window_steps::insertRvsCodes(db(), codes);
    }

    bool caseRates() const { return QString::fromLatin1(era().window).endsWith("ACR"); }
    // Admissions before April 2009 pick from the oldest scale's list, later ones from the tree.
    bool oldestScale() const { return QString::fromLatin1(era().name).startsWith("Oldest"); }
    const char* picker() const { return oldestScale() ? "frmRvsPicker" : "frmRVS"; }

    // The clerk's RVS: the picker closed without a choice.
    void closePickerWithoutAChoice(QDialog& d, NoChoice how) {
        dialogs.expect(picker(), [how](QDialog& p) {
            if (how == NoChoice::Esc) {
                QTest::keyClick(&p, Qt::Key_Escape);
            } else {
                const bool tree = p.objectName() == QLatin1String("frmRVS");
                QTest::mouseClick(p.findChild<QPushButton*>(tree ? "cmdExit" : "cmdCancel"),
                                  Qt::LeftButton);
            }
            return p.result();
        });
        click(d, "cmdRUV");
        EXPECT_FALSE(dialogs.pending());
    }

    // The clerk's RVS: `code` (a code under the category "_1") clicked and OK.
    void chooseCode(QDialog& d, const QString& code) { chooseRvsCode(dialogs, d, picker(), code); }

    // Saves the computation; the window closes.
    void save(QDialog& d) {
        if (caseRates()) {
            click(d, "cmdsplit");
        }
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }

    // The claim's computation opened and saved again as it stands: what a save that changes
    // nothing stores (the second case rate's multiplier of a claim without one is 1 from then on).
    void saveAgain(const char* id) {
        ui::Instances::unloadAll();
        ASSERT_TRUE(openComputation(dialogs, era().window, id, [&](QDialog& d) {
            era().first(d, messages);
            save(d);
        }));
        ui::Instances::unloadAll();
        messages.clear();
    }

    // Every column the computation's save writes of the claim `id` but who saved it and when
    // (and the columns `alsoLeftOut`).
    QList<QStringList> stored(const QString& id, const QStringList& alsoLeftOut = {}) {
        return storedComputationRows(db(), id, alsoLeftOut);
    }
    // The RVS, units and doctors' fees the window shows.
    static QString shownRvs(QDialog& d) {
        return d.findChild<QLabel*>("lblRVS")->text().trimmed() + " " +
               d.findChild<QLabel*>("lblRUV")->text().trimmed();
    }
    static QStringList shownFees(QDialog& d) {
        QStringList fees;
        const auto& doctors = grid(d, "geDoctor");
        for (int r = 1; r < doctors.Rows(); ++r) {
            if (!doctors.TextMatrix(r, 0).trimmed().isEmpty()) {
                fees << doctors.TextMatrix(r, 0).trimmed() + " " +
                            QString::number(ui::Val(doctors.TextMatrix(r, 3)), 'f', 2);
            }
        }
        return fees;
    }
    // The insurer's fee of each doctor the computation stores.
    QStringList storedFees(const QString& id) {
        QStringList fees;
        const data::RecordSet rs = db().open(
            "SELECT DoctorID, DavrelonPF FROM Davrelon.tbMedActualDoctor WHERE IDNum = ? "
            "ORDER BY DoctorID",
            {id});
        for (const QVariantList& row : rs.rows()) {
            fees << row.value(0).toString().trimmed() + " " +
                        QString::number(row.value(1).toDouble(), 'f', 2);
        }
        return fees;
    }
    // Another window becomes the active one, then the computation window again: its activation
    // checks run as when the clerk comes back to it.
    static void activateAgain(QDialog& d) {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }

    QString storedRvs(const QString& id) {
        const data::RecordSet rs =
            db().open("SELECT RVS, RUVPoints FROM Davrelon.tbMedActual WHERE IDNum = ?", {id});
        return rs.recordCount() == 1
                   ? rs.text("RVS") + " " + QString::number(rs.toDouble("RUVPoints"))
                   : QStringLiteral("%1 rows").arg(rs.recordCount());
    }

    // A second claim of the era's patient: its admission and claim copied from the era's claim
    // under `id`, its bills the era's; it has no procedure, so no automatic RVS.
    void insertSecondClaim(const char* id) {
        for (const char* table :
             {era().outPatient ? "Patient_Data.tbOutPatient" : "Patient_Data.tbPatient",
              "Davrelon.tbMedPatient"}) {
            const data::RecordSet rs = db().open(
                QStringLiteral("SELECT * FROM %1 WHERE IDNum = ?").arg(QLatin1String(table)),
                {era().idNum});
            ASSERT_EQ(rs.recordCount(), 1) << table;
            QStringList columns;
            QStringList marks;
            QVariantList values;
            for (int c = 0; c < rs.rows().first().size(); ++c) {
                const QString column = rs.fieldName(c);
                columns << column;
                marks << "?";
                values << (column.compare("IDNum", Qt::CaseInsensitive) == 0
                               ? QVariant(QString::fromLatin1(id))
                               : rs.rows().first().value(c));
            }
            db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(QLatin1String(table), columns.join(", "), marks.join(", ")),
                         values);
        }
        if (era().outPatient) {
            visitBills(db(), id);
        } else {
            inPatientBills(db(), id);
        }
    }
};

}  // namespace window_steps

// A stored claim saved again, or Claim Form 2 printed, from each era's entry window with nothing
// changed stores nothing new (the claim of StoredClaimFixture.h). Every column of the tables the
// saves write is compared, but for the stamps each save sets (the clerk who saved, the row
// version) and a print's filing mark. A new admission's claim keeps the discharge time the
// admission registered. A patient still confined has no discharge and no disposition: his claim
// saved with nothing changed keeps none of either, and so does the first save of his new claim.
// A visit's discharge an earlier save left before its admission is corrected by the save where
// the clerk cannot type the time, and refused until he does where he can.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QWheelEvent>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "EntryWindowFixture.h"
#include "KeyboardTyping.h"
#include "StoredClaimFixture.h"
#include "StoredRows.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Money.h"

namespace {

using testing_support::at;
using testing_support::Backend;
using testing_support::child;

// The tables the saves write, read whole, and the stamps left out.
const char* const kResaveTables[] = {
    "Davrelon.tbMedPatient",      "Davrelon.tbMedMember",    "Davrelon.tbMedEmployer",
    "Davrelon.tbMedRelationship", "Davrelon.tbMedDiagnosis", "Davrelon.tbMedClaim",
    "Davrelon.tbMedDoctors",      "Davrelon.tbMedActual",    "Davrelon.tbMedConfinementInfo",
    "Patient_Data.tbMaster",      "Patient_Data.tbPatient",  "Patient_Data.tbOutPatient",
};
// Each save sets who saved the claim and moves its row version and its doctors' version on.
const QStringList kSaveStamps{"EncoderID",          "RowVersion",        "RowVersionUser",
                              "RowVersionAt",       "DoctorsRowVersion", "DoctorsRowVersionUser",
                              "DoctorsRowVersionAt"};
// A print marks the claim filed, with who first printed it and when.
const QStringList kPrintStamps{"isFiled", "FiledBy", "FiledDate"};

class EntryResave : public testing_support::StoredClaimEntryTest {
  protected:
    // Every row of the written tables, the given stamps left out.
    std::map<QString, QList<QStringList>> reading(const QStringList& stamps) {
        std::map<QString, QList<QStringList>> out;
        for (const char* table : kResaveTables)
            out[QLatin1String(table)] = testing_support::storedRows(
                db(), QStringLiteral("SELECT * FROM %1").arg(table), {}, stamps);
        return out;
    }

    void expectUnchanged(const std::map<QString, QList<QStringList>>& before,
                         const std::map<QString, QList<QStringList>>& after) {
        QStringList moved;
        for (const auto& [table, rows] : before) {
            if (after.at(table) != rows)
                moved << table + QLatin1Char('\n') +
                             testing_support::storedRowChanges(rows, after.at(table));
        }
        EXPECT_TRUE(moved.isEmpty()) << moved.join('\n').toStdString();
    }
};

// The window shows what is stored, and a Save with nothing changed writes it back as it was.
TEST_P(EntryResave, SavedWithNothingChangedStoresNothingNew) {
    const auto before = reading(kSaveStamps);
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        EXPECT_EQ(w.patientPanel.cmbType->currentText(), "Senior Citizen") << "code 4";
        EXPECT_TRUE(w.patientPanel.optRel[1]->isChecked()) << "the member's spouse";
        EXPECT_EQ(w.memberTab.txtMemNumber->text().remove('-'), "1905012345");
        if (caseRate()) {
            EXPECT_TRUE(child<QRadioButton>(w, "optPat(0)")->isChecked()) << "a male member";
        }
        if (!kase().discharged.isValid()) {
            EXPECT_EQ(w.patientPanel.dtpDcr->date(), QDate::currentDate()) << "still confined";
            for (int i = 0; caseRate() && i < 6; ++i)
                EXPECT_FALSE(child<QRadioButton>(w, QStringLiteral("optDisposition(%1)").arg(i))
                                 ->isChecked())
                    << "no disposition yet";
        }
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    expectUnchanged(before, reading(kSaveStamps));
}

// The mouse wheel turned over the claim's list, date and time boxes while the clerk scrolls the
// window (the focus in another box): each keeps what it holds, the window's body scrolls instead,
// and a save then stores nothing new. In a box the clerk is in, the wheel is his.
TEST_P(EntryResave, TheWheelOverABoxNotBeingEditedChangesNothing) {
    const auto turnWheel = [](QWidget* over, int delta) {
        const QPointF at = QRectF(over->rect()).center();
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
        QApplication::processEvents();
    };
    const auto held = [](QWidget* box) {
        if (auto* list = qobject_cast<QComboBox*>(box))
            return list->currentText();
        return static_cast<QDateTimeEdit*>(box)->dateTime().toString(Qt::ISODate);
    };
    const auto before = reading(kSaveStamps);
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        testing_support::activate(w);
        w.resize(w.width(), 320);
        QApplication::processEvents();
        QScrollBar* bar = child<QScrollArea>(w, "scrBody")->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        QWidget* const boxes[] = {w.patientPanel.cmbType, w.patientPanel.dtpAdm,
                                  w.patientPanel.dtpDcr, w.patientPanel.dpDcrTime};
        int turned = 0;
        for (QWidget* box : boxes) {
            SCOPED_TRACE(box->objectName().toStdString());
            if (!box->isEnabled())
                continue;
            ++turned;
            w.patientPanel.txtPatInfo[2]->setFocus(Qt::MouseFocusReason);
            ASSERT_FALSE(box->hasFocus());
            const QString shown = held(box);
            for (const int delta : {-120, 120}) {
                bar->setValue(delta < 0 ? 0 : bar->maximum());
                turnWheel(box, delta);
                EXPECT_EQ(held(box), shown);
                EXPECT_NE(bar->value(), delta < 0 ? 0 : bar->maximum()) << "the body scrolled";
            }
        }
        EXPECT_TRUE(w.patientPanel.cmbType->isEnabled());
        EXPECT_GE(turned, visit() ? 3 : 1) << "a visit's dates are typed";
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    expectUnchanged(before, reading(kSaveStamps));
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        testing_support::activate(w);
        QComboBox* list = w.patientPanel.cmbType;
        list->setFocus(Qt::TabFocusReason);
        const int at = list->currentIndex();
        turnWheel(list, at + 1 < list->count() ? -120 : 120);
        EXPECT_NE(list->currentIndex(), at);
    });
}

// The type the clerk chooses is the claim's and the member's news: both rows take it.
TEST_P(EntryResave, AnotherMemberTypeChosenIsStoredOnTheClaimAndTheMember) {
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        w.patientPanel.cmbType->setFocus();
        QTest::keyClick(w.patientPanel.cmbType, Qt::Key_Down);
        ASSERT_EQ(w.patientPanel.cmbType->currentText(), "Others") << "code 5";
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_EQ(scalar("SELECT MemberType FROM Davrelon.tbMedPatient"), "5");
    EXPECT_EQ(scalar("SELECT MemberType FROM Davrelon.tbMedMember"), "5");
}

// Printing Claim Form 2 saves the claim as it stands: only the print's filing mark is new.
TEST_P(EntryResave, PrintedWithNothingChangedStoresOnlyTheFilingMark) {
    const auto before = reading(kSaveStamps + kPrintStamps);
    int handedOver = 0;
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        w.setForm2Print([&](const claims::Form2Options&) { ++handedOver; });
        printForm2(w);
        // closing after a print asks nothing
        QTest::mouseClick(w.commandBar.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(handedOver, 1) << messages.texts().join(" / ").toStdString();
    expectUnchanged(before, reading(kSaveStamps + kPrintStamps));
    EXPECT_EQ(scalar("SELECT isFiled FROM Davrelon.tbMedPatient"), "1");
}

// The texts a clerk may type into the physician's fee cells (Actual, Davrelon, Patient): what is
// no fee is refused at the cell, in the words of the save's refusal, the row as it was and nothing
// asked or saved; a fee is taken whole, in its plain form, and the save stores what the cells show.
TEST_P(EntryResave, AFeeTypedIsStoredAsShownOrRefusedAtTheCell) {
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        outside::EntryGrid& grid = *w.doctorsTab.geDoctors;
        QTabBar* tabs = w.stMed->tabBar();
        for (int i = 0; i < w.stMed->count(); ++i) {
            if (w.stMed->widget(i)->isAncestorOf(&grid))
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        }
        ASSERT_EQ(grid.TextMatrix(1, 1), "D1");
        ASSERT_EQ(grid.TextMatrix(1, 0).trimmed(), "Physician 1");
        const auto typeFee = [&](int col, const QString& text) {
            const QRect cell = grid.cellRect(1, col);
            ASSERT_FALSE(cell.isEmpty()) << col;
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              QPoint(cell.left() + 5, cell.center().y()));
            QTest::keyClicks(QApplication::focusWidget(), text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        const auto row = [&] {
            QStringList cells;
            for (int c = 0; c < grid.Cols(); ++c)
                cells << grid.TextMatrix(1, c);
            return cells;
        };
        const char* const fees[] = {"Actual fee", "Davrelon fee", "Patient's fee"};
        const struct {
            const char* typed;
            const char* reason;
            bool patientToo;  // the patient's share may be below 0
        } refused[] = {
            {"1e3", "is not an amount: \"1e3\".", true},
            {"1e12", "is not an amount: \"1e12\".", true},
            {"12.345", "has more than two decimals.", true},
            {"-1", "cannot be negative.", false},
            {"1000000000.00", "cannot be more than 999,999,999.99.", true},
        };
        for (int col = 3; col <= 5; ++col) {
            for (const auto& r : refused) {
                if (col == 5 && !r.patientToo)
                    continue;
                SCOPED_TRACE(std::to_string(col) + " " + r.typed);
                const QStringList before = row();
                const int shown = messages.count();
                typeFee(col, QLatin1String(r.typed));
                ASSERT_EQ(messages.count(), shown + 1);
                EXPECT_EQ(messages.last().text, QLatin1String(fees[col - 3]) + " (Physician 1) " +
                                                    QLatin1String(r.reason));
                EXPECT_EQ(row(), before);
                EXPECT_FALSE(grid.IsEditing());
            }
        }
        // Taken whole: twelve characters, and a fee with its thousands separator.
        typeFee(3, "123456789.00");
        EXPECT_EQ(grid.TextMatrix(1, 3), "123456789.00");
        typeFee(4, "1,234.50");
        EXPECT_EQ(grid.TextMatrix(1, 4), "1234.50");
        const QStringList shown = row();
        const int told = messages.count();
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().mid(told).join(" / ").toStdString();
        const data::RecordSet stored = db().open(
            "SELECT ActualPF, DavrelonPF, PatientPF FROM Davrelon.tbMedDoctors WHERE DocType = "
            "'P'");
        ASSERT_EQ(stored.recordCount(), 1);
        const char* const columns[] = {"ActualPF", "DavrelonPF", "PatientPF"};
        for (int col = 3; col <= 5; ++col) {
            EXPECT_EQ(ui::Money::fromVariant(stored.value(QLatin1String(columns[col - 3]))),
                      ui::Money(ui::Val(shown[col])))
                << columns[col - 3] << " shown " << shown[col].toStdString();
        }
    });
}

// A discharge before the admission on one day, as the clerk makes it in each window: the time
// admitted typed after a visit's discharge, the time discharged typed before the admission where
// the hospital keeps an admission's time typed, the date discharged moved to the admission's day
// where the site opens the box (the admission's discharge then keeps the time its date had). The
// save is refused with the two moments as they would be stored, and nothing is written.
struct OrderCase {
    // The stored claim: an admission and a visit of one day each, a direct filer's of four.
    testing_support::StoredClaimCase claim;
    const char* site;
    // What the clerk types: the time admitted, the time discharged, the date discharged (each
    // only where given).
    QTime admittedAt;
    QTime dischargedAt;
    QDate dischargedOn;
    const char* refusal;
};

const OrderCase kOrderCases[] = {
    {{"frmOldEntry", "1001", at(2008, 3, 2, 8, 30), at(2008, 3, 2, 10, 24)},
     "WUFT",
     {},
     QTime(8, 0),
     {},
     "Time Discharged (08:00:00 AM) is before Time Admitted (08:30:00 AM) on 03/02/2008."},
    {{"frmOldEntry", "2001B", at(2008, 5, 1, 9), at(2008, 5, 1, 21, 28)},
     "",
     QTime(23, 28),
     {},
     {},
     "Time Discharged (09:28:00 PM) is before Time Admitted (11:28:00 PM) on 05/01/2008."},
    {{"frmEntry", "1011", at(2010, 3, 2, 23, 28), at(2010, 3, 5, 10, 24)},
     "KVW",
     {},
     {},
     QDate(2010, 3, 2),
     "Time Discharged (10:24:00 AM) is before Time Admitted (11:28:00 PM) on 03/02/2010."},
    {{"frmEntry", "2011B", at(2010, 5, 1, 9), at(2010, 5, 1, 21, 28)},
     "",
     QTime(23, 28),
     {},
     {},
     "Time Discharged (09:28:00 PM) is before Time Admitted (11:28:00 PM) on 05/01/2010."},
    {{"frmEntryACR", "1021", at(2024, 3, 2, 23, 28), at(2024, 3, 5, 10, 24)},
     "PRUV",
     {},
     {},
     QDate(2024, 3, 2),
     "Time Discharged (10:24:00 AM) is before Time Admitted (11:28:00 PM) on 03/02/2024."},
    {{"frmEntryACR", "2021B", at(2024, 5, 1, 9), at(2024, 5, 1, 21, 28)},
     "",
     QTime(23, 28),
     {},
     {},
     "Time Discharged (09:28:00 PM) is before Time Admitted (11:28:00 PM) on 05/01/2024."},
    {{"frmDirect", "3001D", at(2015, 6, 21, 23, 48), at(2015, 6, 24, 14, 38)},
     "",
     {},
     {},
     QDate(2015, 6, 21),
     "Time Discharged (02:38:00 PM) is before Time Admitted (11:48:00 PM) on 06/21/2015."},
};

std::vector<testing_support::StoredClaimCase> orderClaims() {
    std::vector<testing_support::StoredClaimCase> claims;
    for (const OrderCase& c : kOrderCases)
        claims.push_back(c.claim);
    return claims;
}

const OrderCase& orderCaseOf(const testing_support::StoredClaimCase& claim) {
    for (const OrderCase& c : kOrderCases) {
        if (qstrcmp(c.claim.idNum, claim.idNum) == 0)
            return c;
    }
    throw std::logic_error("no such case");
}

// A time typed into a time box: its hours picked with a double click, then "hhmmss" and AM or
// PM (each section full moves on to the next).
void typeTime(QTimeEdit& box, const QTime& time) {
    QLineEdit* edit = box.findChild<QLineEdit*>();
    QPoint hours(0, edit->height() / 2);
    while (hours.x() < edit->width() && edit->cursorPositionAt(hours) < 1)
        hours.rx()++;
    QTest::mouseClick(edit, Qt::LeftButton, {}, hours);
    QTest::mouseDClick(edit, Qt::LeftButton, {}, hours);
    QTest::keyClicks(&box, time.toString(QStringLiteral("hhmmssAP")));
}

class DischargeOrder : public EntryResave {};

TEST_P(DischargeOrder, ADischargeBeforeTheAdmissionOnItsDayIsRefusedWithItsReason) {
    const OrderCase& c = orderCaseOf(kase());
    state::hospital().strSiteCode = QLatin1String(c.site);
    const auto before = reading({});
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        testing_support::activate(w);
        auto& panel = w.patientPanel;
        if (c.admittedAt.isValid()) {
            ASSERT_TRUE(panel.dpAdmTime->isEnabled());
            typeTime(*panel.dpAdmTime, c.admittedAt);
            EXPECT_EQ(panel.dpAdmTime->time(), c.admittedAt);
        }
        if (c.dischargedAt.isValid()) {
            ASSERT_TRUE(panel.dpDcrTime->isEnabled());
            typeTime(*panel.dpDcrTime, c.dischargedAt);
            EXPECT_EQ(panel.dpDcrTime->time(), c.dischargedAt);
        }
        if (c.dischargedOn.isValid()) {
            ASSERT_TRUE(panel.dtpDcr->isEnabled());
            testing_support::typeDate(static_cast<ui::DateBox&>(*panel.dtpDcr), c.dischargedOn);
            EXPECT_EQ(panel.dtpDcr->date(), c.dischargedOn);
        }
        const int told = messages.count();
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible()) << "refused: the entries stay on screen";
        EXPECT_EQ(messages.texts().mid(told).join(" / "), QLatin1String(c.refusal));
        messages.answer(ui::vbYes);
        QTest::mouseClick(w.commandBar.cmdCancel, Qt::LeftButton);
    });
    expectUnchanged(before, reading({}));
}

INSTANTIATE_TEST_SUITE_P(Windows, DischargeOrder,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::ValuesIn(orderClaims())),
                         [](const auto& p) {
                             return testing_support::storedClaimCaseName(std::get<1>(p.param)) +
                                    "_" + testing_support::backendName(std::get<0>(p.param));
                         });

// A visit's claim an earlier save stored with its discharge at midnight of its day, before its
// admission (the emergency room gave the visit no discharge). Where the window's time box is
// closed the clerk could never correct it: the window shows the admission moment, and the save
// with nothing changed stores that and nothing else. Where the box is open the window shows what
// is stored, the save refuses it with its reason and stores nothing, and the time the clerk then
// types is stored. The direct filer's box is open at every site.
struct StoredBeforeCase {
    testing_support::StoredClaimCase claim;  // discharged at midnight of the admission's day
    const char* closedSite;                  // none: the box is open at every site
    const char* openSite;
    QTime corrected;  // what the clerk types where the box is open
    const char* refusal;
};

const StoredBeforeCase kStoredBeforeCases[] = {
    {{"frmOldEntry", "2001B", at(2008, 5, 1, 9), at(2008, 5, 1)},
     "",
     "KVW",
     QTime(11, 45),
     "Time Discharged (12:00:00 AM) is before Time Admitted (09:00:00 AM) on 05/01/2008."},
    {{"frmEntry", "2011B", at(2010, 5, 1, 9), at(2010, 5, 1)},
     "",
     "KVW",
     QTime(11, 45),
     "Time Discharged (12:00:00 AM) is before Time Admitted (09:00:00 AM) on 05/01/2010."},
    {{"frmEntryACR", "2021B", at(2024, 5, 1, 9), at(2024, 5, 1)},
     "",
     "KVW",
     QTime(11, 45),
     "Time Discharged (12:00:00 AM) is before Time Admitted (09:00:00 AM) on 05/01/2024."},
    {{"frmDirect", "3001D", at(2015, 6, 21, 23, 48), at(2015, 6, 21)},
     nullptr,
     "",
     QTime(23, 55),
     "Time Discharged (12:00:00 AM) is before Time Admitted (11:48:00 PM) on 06/21/2015."},
};

std::vector<testing_support::StoredClaimCase> storedBeforeClaims(bool closedOnly) {
    std::vector<testing_support::StoredClaimCase> claims;
    for (const StoredBeforeCase& c : kStoredBeforeCases) {
        if (!closedOnly || c.closedSite != nullptr)
            claims.push_back(c.claim);
    }
    return claims;
}

class StoredBeforeAdmission : public EntryResave {
  protected:
    const StoredBeforeCase& storedBefore() const {
        for (const StoredBeforeCase& c : kStoredBeforeCases) {
            if (qstrcmp(c.claim.idNum, kase().idNum) == 0)
                return c;
        }
        throw std::logic_error("no such case");
    }

    void SetUp() override {
        EntryResave::SetUp();
        // The visit the emergency room did not discharge.
        if (!IsSkipped())
            db().execute("UPDATE Patient_Data.tbOutPatient SET DcrDate = NULL");
    }

    QDateTime shown(const entry::ClaimEntryWindow& w) const {
        return QDateTime(w.patientPanel.dtpDcr->date(), w.patientPanel.dpDcrTime->time());
    }

    // The claim's stored discharge; then, with the one stored at first put back, the claim as
    // first stored.
    void expectOnlyTheDischargeMovedTo(const QDateTime& discharge,
                                       const std::map<QString, QList<QStringList>>& stored) {
        EXPECT_EQ(db().scalar("SELECT DcrDate FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id()})
                      .toDateTime(),
                  discharge);
        db().execute("UPDATE Davrelon.tbMedPatient SET DcrDate = ? WHERE IDNum = ?",
                     {kase().discharged, id()});
        expectUnchanged(stored, reading(kSaveStamps));
    }
};

class StoredBeforeAdmissionClosed : public StoredBeforeAdmission {};

TEST_P(StoredBeforeAdmissionClosed, TheSaveWithNothingChangedStoresTheAdmission) {
    state::hospital().strSiteCode = QLatin1String(storedBefore().closedSite);
    const auto stored = reading(kSaveStamps);
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        EXPECT_FALSE(w.patientPanel.dpDcrTime->isEnabled());
        EXPECT_EQ(shown(w), kase().admitted);
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    expectOnlyTheDischargeMovedTo(kase().admitted, stored);
}

TEST_P(StoredBeforeAdmission, WhereTheTimeIsOpenTheSaveRefusesItUntilTheClerkCorrectsIt) {
    const StoredBeforeCase& c = storedBefore();
    state::hospital().strSiteCode = QLatin1String(c.openSite);
    const auto stored = reading(kSaveStamps);
    const auto whole = reading({});
    const QDateTime corrected(kase().admitted.date(), c.corrected);
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        testing_support::activate(w);
        QTimeEdit& time = *w.patientPanel.dpDcrTime;
        ASSERT_TRUE(time.isEnabled());
        EXPECT_EQ(shown(w), kase().discharged) << "as stored";
        int told = messages.count();
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible()) << "refused: the entries stay on screen";
        EXPECT_EQ(messages.texts().mid(told).join(" / "), QLatin1String(c.refusal));
        expectUnchanged(whole, reading({}));
        typeTime(time, c.corrected);
        EXPECT_EQ(shown(w), corrected);
        told = messages.count();
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().mid(told).join(" / ").toStdString();
    });
    expectOnlyTheDischargeMovedTo(corrected, stored);
}

DAVRELON_STORED_CLAIMS_OF(Windows, StoredBeforeAdmissionClosed, storedBeforeClaims(true));
DAVRELON_STORED_CLAIMS_OF(Windows, StoredBeforeAdmission, storedBeforeClaims(false));

// A new claim of an admission: the first save keeps the discharge time the admission registered.
class NewClaimDischarge : public testing_support::EntryWindowTest<entry::ClaimEntryWindow>,
                          public ::testing::WithParamInterface<Backend> {
  protected:
    NewClaimDischarge() : EntryWindowTest(QStringLiteral("frmEntry")) {}
    Backend backend() const override { return GetParam(); }
};

TEST_P(NewClaimDischarge, TheFirstSaveKeepsTheRegisteredDischargeTime) {
    state::hospital().strSiteCode.clear();
    insertMemberTypes(3);
    insert("Patient_Data.tbMaster", {{"HospNum", "H2"}, {"LastName", "SANTOS"}, {"Sex", "F"}});
    const struct {
        const char* window;
        const char* idNum;
        QDateTime admitted, discharged;
    } admissions[] = {{"frmOldEntry", "5001", at(2008, 3, 2, 8, 30), at(2008, 3, 5, 10, 24)},
                      {"frmEntry", "5011", at(2010, 3, 2, 8, 30), at(2010, 3, 5, 16, 7)}};
    for (const auto& a : admissions) {
        SCOPED_TRACE(a.window);
        insert("Patient_Data.tbPatient", {{"IDNum", a.idNum},
                                          {"HospNum", "H2"},
                                          {"AdmDate", a.admitted},
                                          {"DcrDate", a.discharged}});
        dialogs.expect(QLatin1String(a.window), [&](QDialog& d) {
            auto& w = static_cast<entry::ClaimEntryWindow&>(d);
            // the patient is the member
            QTest::mouseClick(w.patientPanel.optRel[0], Qt::LeftButton, {}, QPoint(8, 8));
            QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
            EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
            return static_cast<int>(QDialog::Rejected);
        });
        ui::Windows::open(QLatin1String(a.window), {{"IdNum", a.idNum}});
        EXPECT_EQ(
            db().scalar("SELECT DcrDate FROM Davrelon.tbMedPatient WHERE IDNum = ?", {a.idNum})
                .toDateTime(),
            a.discharged);
    }
}

// A new claim of a patient still confined: the boxes show the present moment (the days counted
// to today) and the first save stores no discharge.
TEST_P(NewClaimDischarge, AConfinedPatientsFirstSaveStoresNoDischarge) {
    state::hospital().strSiteCode.clear();
    insertMemberTypes(3);
    insert("Patient_Data.tbMaster", {{"HospNum", "H2"}, {"LastName", "SANTOS"}, {"Sex", "F"}});
    const struct {
        const char* window;
        const char* idNum;
        QDateTime admitted;
    } admissions[] = {{"frmOldEntry", "5002", at(2008, 3, 2, 8, 30)},
                      {"frmEntry", "5012", at(2010, 3, 2, 8, 30)}};
    for (const auto& a : admissions) {
        SCOPED_TRACE(a.window);
        insert("Patient_Data.tbPatient",
               {{"IDNum", a.idNum}, {"HospNum", "H2"}, {"AdmDate", a.admitted}});
        dialogs.expect(QLatin1String(a.window), [&](QDialog& d) {
            auto& w = static_cast<entry::ClaimEntryWindow&>(d);
            EXPECT_EQ(w.patientPanel.dtpDcr->date(), QDate::currentDate());
            EXPECT_EQ(w.patientPanel.txtDays->text(),
                      QString::number(a.admitted.date().daysTo(QDate::currentDate())));
            QTest::mouseClick(w.patientPanel.optRel[0], Qt::LeftButton, {}, QPoint(8, 8));
            QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
            EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
            return static_cast<int>(QDialog::Rejected);
        });
        ui::Windows::open(QLatin1String(a.window), {{"IdNum", a.idNum}});
        const data::RecordSet stored = db().open(
            "SELECT AdmDate, DcrDate FROM Davrelon.tbMedPatient WHERE IDNum = ?", {a.idNum});
        ASSERT_EQ(stored.recordCount(), 1);
        EXPECT_EQ(stored.toDateTime("AdmDate"), a.admitted);
        EXPECT_TRUE(stored.isNull("DcrDate"))
            << stored.toDateTime("DcrDate").toString().toStdString();
    }
}

// A new claim of a visit the emergency room did not discharge: its discharge is its admission
// day at the time admitted (the time box never shows a time before it), so the first save is
// not refused.
TEST_P(NewClaimDischarge, AVisitWithoutItsDischargeTimeEndsWhenItBegan) {
    state::hospital().strSiteCode.clear();
    insertMemberTypes(3);
    insert("Patient_Data.tbMaster", {{"HospNum", "H2"}, {"LastName", "SANTOS"}, {"Sex", "F"}});
    const QDateTime visited = at(2010, 5, 1, 10, 15);
    insert("Patient_Data.tbOutPatient",
           {{"IDNum", "5013B"}, {"HospNum", "H2"}, {"AdmDate", visited}});
    dialogs.expect(QStringLiteral("frmEntry"), [&](QDialog& d) {
        auto& w = static_cast<entry::ClaimEntryWindow&>(d);
        EXPECT_EQ(w.patientPanel.dtpDcr->date(), visited.date());
        EXPECT_EQ(w.patientPanel.dpDcrTime->time(), visited.time());
        QTest::mouseClick(w.patientPanel.optRel[0], Qt::LeftButton, {}, QPoint(8, 8));
        QTest::keyClicks(w.patientPanel.txtDays, QStringLiteral("1"));
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
        return static_cast<int>(QDialog::Rejected);
    });
    ui::Windows::open(QStringLiteral("frmEntry"), {{"IdNum", "5013B"}});
    EXPECT_EQ(
        db().scalar("SELECT DcrDate FROM Davrelon.tbMedPatient WHERE IDNum = '5013B'").toDateTime(),
        visited);
}

INSTANTIATE_TEST_SUITE_P(Backends, NewClaimDischarge,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

DAVRELON_EVERY_STORED_CLAIM(EntryResave);
DAVRELON_STORED_CLAIMS_OF(StillConfined, EntryResave, testing_support::kStillConfinedCases);

}  // namespace

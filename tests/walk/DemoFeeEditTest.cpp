// A doctor's fee edited in claim entry of a computed claim is one figure wherever it is read.
// For each era and patient kind, on the demo's computed claim that billing opened again, the
// clerk opens the claim's entry window, retypes the physician's Actual fee (the insurer's share
// stays the computation's: the share of the days and the case type is only a claim's not yet
// computed), types a lower insurer's share and saves. Both doctor tables then hold the new fees;
// the computation window opened afterwards shows them, and its save with nothing changed keeps
// them: the two tables alike on every column they share, and the statement of account, Claim
// Form 2 and the eClaims file's doctors (its entry too, for a claim in a transmittal) as claim
// entry left them. Claim entry opened and saved again with nothing changed then stores nothing
// new. On both engines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

#include "DemoResaveFixture.h"
#include "LookupDb.h"
#include "outside/controls/EntryGrid.h"
#include "printing/Form2Driver.h"

namespace {

using namespace demo_resave;

// A doctor's fees on a row of the claim.
struct RoleFees {
    QString doctor;
    double actual = 0;
    double insurer = 0;
};

double cellFigure(const QString& text) {
    return QString(text).remove(QLatin1Char(',')).trimmed().toDouble();
}

// Rows as lines of text, for a failure's message.
std::string linesOf(const QList<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows) {
        lines << row.join(QStringLiteral(", "));
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}

class DemoFeeEdit : public DemoResave {
  protected:
    // The physician's row of the claim form.
    RoleFees physician(const QString& id) {
        const data::RecordSet rs = db().open(
            "SELECT DocCode, ActualPF, DavrelonPF FROM Davrelon.tbMedDoctors WHERE IDNum = ? AND "
            "DocType = 'P'",
            {id});
        if (rs.recordCount() == 0) {
            return {};
        }
        return {rs.text("DocCode").trimmed(), rs.toDouble("ActualPF"), rs.toDouble("DavrelonPF")};
    }

    // Each role of a doctor table: "role doctor actual/insurer", in cents.
    QStringList roleFees(const char* sql, const QString& id) {
        QStringList rows;
        const data::RecordSet rs = db().open(sql, {id});
        for (const QVariantList& r : rs.rows()) {
            rows << QStringLiteral("%1 %2 %3/%4")
                        .arg(r.value(0).toString().trimmed(), r.value(1).toString().trimmed())
                        .arg(qRound64(r.value(2).toDouble() * 100))
                        .arg(qRound64(r.value(3).toDouble() * 100));
        }
        rows.sort();
        return rows;
    }
    QStringList claimFormFees(const QString& id) {
        return roleFees(
            "SELECT DocType, DocCode, COALESCE(ActualPF, 0), COALESCE(DavrelonPF, 0) FROM "
            "Davrelon.tbMedDoctors WHERE IDNum = ?",
            id);
    }
    QStringList computationFees(const QString& id) {
        return roleFees(
            "SELECT DocType, DoctorID, COALESCE(ActualPF, 0), COALESCE(DavrelonPF, 0) FROM "
            "Davrelon.tbMedActualDoctor WHERE IDNum = ? AND COALESCE(DocType, '') <> ''",
            id);
    }
    // The computation's rows whose case parts do not add up to their insurer's fee.
    QStringList partsApart(const QString& id) {
        return testing_support::firstColumn(
            db(),
            "SELECT DoctorID FROM Davrelon.tbMedActualDoctor WHERE IDNum = ? AND (FirstCase IS "
            "NOT NULL OR SecondCase IS NOT NULL) AND ABS(COALESCE(FirstCase, 0) + "
            "COALESCE(SecondCase, 0) - COALESCE(DavrelonPF, 0)) >= 0.005",
            {id});
    }

    using Outputs = std::map<QString, QList<QStringList>>;

    // What a clerk reads of the claim's doctors: the statement of account's lines (its data as
    // the statement's viewer loads it), Claim Form 2's doctors as the form prints them, and the
    // eClaims file's doctors and, once the claim is in a transmittal, its entry.
    Outputs outputs(const QString& id) {
        Outputs out;
        const QString user = QLatin1String(walk::kClerk);
        db().call("Davrelon..Davre_SaveDiscount", {id, user});
        db().call("Davrelon..Davre_SaveHMO", {id});
        db().call("BILLING..sp_QOLT_LoadSOA", {id, QString(), "Y", user});
        out["statement of account"] = testing_support::storedRows(
            db(), "SELECT * FROM Billing.tbBillSOAWork WHERE IDNum = ? AND UserID = ?", {id, user});
        claims::Form2Options options;
        options.idNum = id;
        const std::optional<claims::ClaimForm2> form = printing::form2::loadForm(options);
        EXPECT_TRUE(form.has_value()) << id.toStdString();
        if (form) {
            for (const auto* role : {&form->physicians, &form->surgeons, &form->anesthesiologists,
                                     &form->cardiologists}) {
                for (const claims::Form2Doctor& d : *role) {
                    out["Claim Form 2"]
                        << QStringList{d.code, d.actualPF.toString(), d.davrelonPF.toString(),
                                       d.patientPF.toString()};
                }
            }
        }
        const data::RecordSet doctors = db().call("DavreRep_PatientXML_Multiple", {id, "3"});
        for (int r = 0; r < doctors.recordCount(); ++r) {
            out["eClaims doctors"] << testing_support::storedRowText(doctors, r);
        }
        // The claim's entry of the eClaims file, once the claim is in a transmittal (before
        // that a clerk has no file; its doctors are the rows above).
        const QString transmittal =
            value("SELECT TransmittalNum FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id})
                .toString()
                .trimmed();
        if (!transmittal.isEmpty()) {
            const data::RecordSet xml = db().call("DavreRep_PatientXML", {transmittal});
            for (int r = 0; r < xml.recordCount(); ++r) {
                if (xml.at(r, "PxID").toString().trimmed() == id) {
                    out["eClaims entry"] << testing_support::storedRowText(xml, r);
                }
            }
            EXPECT_EQ(out["eClaims entry"].size(), 1) << id.toStdString();
        }
        return out;
    }

    // The clerk clicks a cell of the doctors grid, types over it and presses Enter.
    static void typeInto(outside::EntryGrid& grid, int row, int col, const QString& text) {
        const QRect cell = grid.cellRect(row, col);
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + 5, cell.center().y()));
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // In the entry window: the doctors tab, the physician's Actual fee typed again as it is,
    // then his insurer's share typed as `insurer`; then Save.
    void editPhysicianAndSave(const Pick& pick, const RoleFees& fees, double insurer) {
        saveInEntryWindow(pick, [&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            auto& grid = *child<outside::EntryGrid>(d, "geDoctors");
            for (QTabWidget* tabs : d.findChildren<QTabWidget*>()) {
                for (int i = 0; i < tabs->count(); ++i) {
                    if (tabs->widget(i)->isAncestorOf(&grid)) {
                        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                          tabs->tabBar()->tabRect(i).center());
                    }
                }
            }
            ASSERT_EQ(grid.TextMatrix(1, 1).trimmed(), fees.doctor);
            typeInto(grid, 1, 3, QString::number(fees.actual, 'f', 2));
            EXPECT_DOUBLE_EQ(cellFigure(grid.TextMatrix(1, 4)), fees.insurer)
                << "the Actual fee entered keeps the computation's insurer's share";
            typeInto(grid, 1, 4, QString::number(insurer, 'f', 2));
            EXPECT_DOUBLE_EQ(cellFigure(grid.TextMatrix(1, 4)), insurer);
            EXPECT_DOUBLE_EQ(cellFigure(grid.TextMatrix(1, 5)), fees.actual - insurer);
        });
    }
};

TEST_P(DemoFeeEdit, AFeeEditedInClaimEntryIsWhatTheComputationOpensWithAndKeeps) {
    logIn();
    const std::vector<Pick> chosen = picks();
    const auto found = std::find_if(chosen.begin(), chosen.end(), [](const Pick& p) {
        return p.reopened && p.why.contains(QStringLiteral("billing opened it again"));
    });
    ASSERT_NE(found, chosen.end()) << "the demo has no computed claim billing opened again";
    const Pick pick = *found;
    const QString& id = pick.idNum;
    SCOPED_TRACE(id.toStdString());
    const RoleFees before = physician(id);
    ASSERT_FALSE(before.doctor.isEmpty()) << "the claim has no physician";
    ASSERT_GE(before.insurer, 0.02) << "the physician has an insurer's share to lower";
    ASSERT_EQ(claimFormFees(id).join(" | ").toStdString(),
              computationFees(id).join(" | ").toStdString())
        << "the demo's tables agree";
    // lowered to half of it (to the cent below), whatever the day's demo computed it at
    const double insurer = std::floor(std::round(before.insurer * 100) / 2) / 100;

    editPhysicianAndSave(pick, before, insurer);
    ASSERT_FALSE(HasFatalFailure());
    const RoleFees edited = physician(id);
    EXPECT_DOUBLE_EQ(edited.actual, before.actual);
    EXPECT_DOUBLE_EQ(edited.insurer, insurer);
    EXPECT_EQ(computationFees(id).join(" | ").toStdString(),
              claimFormFees(id).join(" | ").toStdString())
        << "claim entry's save";
    EXPECT_EQ(partsApart(id), QStringList());
    const Outputs shown = outputs(id);
    EXPECT_TRUE(std::any_of(shown.at("Claim Form 2").begin(), shown.at("Claim Form 2").end(),
                            [&](const QStringList& d) {
                                return d.value(0) == before.doctor &&
                                       d.value(2).toDouble() == insurer;
                            }))
        << "Claim Form 2 prints the edited fee";

    // The computation window opens with the edited fee and its save keeps it.
    computeAgainAndSave(pick, [&](QDialog& d) {
        auto& grid = *child<outside::EntryGrid>(d, "geDoctor");
        int rows = 0;
        for (int r = 1; r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, 0).trimmed() == before.doctor &&
                cellFigure(grid.TextMatrix(r, 2)) == before.actual) {
                ++rows;
                EXPECT_DOUBLE_EQ(cellFigure(grid.TextMatrix(r, 3)), insurer)
                    << "the computation window opens with claim entry's fee";
            }
        }
        EXPECT_EQ(rows, 1);
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_DOUBLE_EQ(physician(id).insurer, insurer) << "the computation's save keeps the edit";
    EXPECT_EQ(computationFees(id).join(" | ").toStdString(),
              claimFormFees(id).join(" | ").toStdString())
        << "the computation's save";
    EXPECT_EQ(partsApart(id), QStringList());
    const Outputs after = outputs(id);
    for (const auto& [output, lines] : shown) {
        EXPECT_EQ(linesOf(after.at(output)), linesOf(lines)) << output.toStdString();
    }

    // Claim entry saved again with nothing changed stores nothing new.
    const Reading stored = reading(id);
    saveInEntryWindow(pick);
    ASSERT_FALSE(HasFatalFailure());
    expectSame(stored, reading(id), pick, "claim entry saved again");
}

INSTANTIATE_TEST_SUITE_P(Eras, DemoFeeEdit,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::ValuesIn(resaveCases(false))),
                         resaveTestName);

}  // namespace

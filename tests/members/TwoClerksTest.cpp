// Two clerks saving one member's registration or one admission's Claim Form 1 at the same
// moment, each from what it opened: in every round one save goes through and the other is
// refused with a plain message naming who saved (never a database's own text), writing nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "Form1Inputs.h"
#include "LookupDb.h"
#include "Workstations.h"
#include "claims/Form1Save.h"
#include "claims/PmrfSave.h"
#include "data/RowVersions.h"

namespace pmrf = claims::pmrf;

namespace {

// Each round has its own PIN, 77-1 to 77-8, and its own admission, 5001 to 5008. Several rounds
// give the two saves more chances to overlap in different ways, and no round disturbs another.
constexpr int kClerkRounds = 8;

struct ClerkSave {
    QString clerk;
    int round = 0;
    QString refusal;  // "" when the save went through
};

// One kind of save two clerks make at once: what is stored before the rounds, what a clerk
// opens, the clerk's save, and whose entries the round's record holds afterwards ("" for
// nobody's).
struct ClerksCase {
    const char* name;
    std::function<void(data::Db&, int round)> before;
    std::function<qint64(data::Db&, int round)> open;
    std::function<void(data::Db&, const QString& clerk, int round, qint64 opened)> save;
    std::function<QString(data::Db&, int round)> storedBy;
    // The rows the round's record has that only a save of this clerk writes.
    std::function<int(data::Db&, const QString& clerk, int round)> rowsOf;
};

QString pinOf(int round) {
    return QStringLiteral("77-%1").arg(round);
}

QString admissionOf(int round) {
    return QString::number(5000 + round);
}

// Builds the registration a clerk would send from what is stored now, but with the version passed
// in. The two can differ: if both clerks opened at 1 and A has saved, B may read A's entries here
// yet still carries 1, and so is refused.
pmrf::Registration registrationOf(data::Db& db, const QString& clerk, int round, qint64 opened,
                                  bool addDependent) {
    const pmrf::OpenedRegistration stored = pmrf::openRegistration(db, pinOf(round));
    pmrf::Registration r;
    r.pin = pinOf(round);
    r.form = stored.form.value_or(pmrf::PmrfRecord());
    r.form.purpose = "R";
    r.form.sex = "F";
    r.form.civilStatus = "1";
    r.form.citizenship = "F";
    r.form.memberType = "EP";
    r.memberTypeChosen = true;
    for (const pmrf::Dependent& d : stored.dependents) {
        r.dependents.append({d, pmrf::DependentState::Stored});
    }
    // The dependent takes the clerk's code as its last name, so a query on that name tells later
    // whose save wrote the row.
    if (addDependent) {
        pmrf::Dependent d;
        d.last = clerk;
        d.first = "KID";
        r.dependents.append({d, pmrf::DependentState::Added});
    }
    r.openedVersion = opened;
    r.user = clerk;
    return r;
}

qint64 openRegistrationOf(data::Db& db, int round) {
    return pmrf::openRegistration(db, pinOf(round)).version;
}

// Leaves the round empty, so both clerks open a record that does not exist and compete to create
// it.
void noStoredRecord(data::Db&, int) {}

// Stored by a third user, E0, with version 0 because nothing is there yet. Neither clerk's code
// appears in the entries, so finding A or B afterwards must come from the round itself.
void storeRegistration(data::Db& db, int round) {
    pmrf::saveRegistration(db, registrationOf(db, "E0", round, 0, false));
}

// The clerk's dependent of the round's registration (0 or 1).
int dependentsOfClerk(data::Db& db, const QString& clerk, int round) {
    return db
        .scalar("SELECT COUNT(*) FROM Davrelon.tbMed_Dependents WHERE PIN = ? AND LastName = ?",
                {pinOf(round), clerk})
        .toInt();
}

void storeForm1(data::Db& db, int round) {
    claims::form1::saveForm1(db, members_test::form1SavedBy("E0", admissionOf(round), "E0", 0));
}

qint64 openForm1(data::Db& db, int round) {
    return claims::form1::openedForm1Version(db, admissionOf(round));
}

void saveForm1Of(data::Db& db, const QString& clerk, int round, qint64 opened) {
    claims::form1::saveForm1(db,
                             members_test::form1SavedBy(clerk, admissionOf(round), clerk, opened));
}

QString form1SavedBy(data::Db& db, int round) {
    return db
        .scalar("SELECT RowVersionUser FROM Davrelon.tbMedForm1 WHERE IDNum = ?",
                {admissionOf(round)})
        .toString();
}

// The clerk's log rows of the round's admission (a save writes one).
int form1LogsOfClerk(data::Db& db, const QString& clerk, int round) {
    // The log stands in for the loser's trace: the form row names only the last user, while a log
    // row left by a refused save would still be here.
    return db
        .scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE IDNum = ? AND UserID = ?",
                {admissionOf(round), clerk})
        .toInt();
}

const ClerksCase kClerksCases[] = {
    {"registering one new PIN", noStoredRecord, openRegistrationOf,
     [](data::Db& db, const QString& clerk, int round, qint64 opened) {
         pmrf::Registration r = registrationOf(db, clerk, round, opened, true);
         r.form.names[0].last = clerk;
         pmrf::saveRegistration(db, r);
     },
     [](data::Db& db, int round) {
         return db.scalar("SELECT MLastName FROM Davrelon.tbMedPMRF WHERE PIN = ?", {pinOf(round)})
             .toString();
     },
     dependentsOfClerk},
    {"one registration, one clerk the last name and the other the first", storeRegistration,
     openRegistrationOf,
     [](data::Db& db, const QString& clerk, int round, qint64 opened) {
         // Each clerk changes a different name, so neither entry overwrites the other. Only the
         // version check can turn the second save away, which makes this the case where a silent
         // merge would be easiest to miss.
         pmrf::Registration r = registrationOf(db, clerk, round, opened, false);
         (clerk == "A" ? r.form.names[0].last : r.form.names[0].first) = clerk;
         pmrf::saveRegistration(db, r);
     },
     [](data::Db& db, int round) {
         const data::RecordSet rs = db.open(
             "SELECT MLastName, MFirstName FROM Davrelon.tbMedPMRF WHERE PIN = ?", {pinOf(round)});
         // The stored form starts with neither code in its names, so an "A" in the last name or a
         // "B" in the first shows which save got through. An empty result means neither did.
         return rs.text("MLastName") == "A"    ? QStringLiteral("A")
                : rs.text("MFirstName") == "B" ? QStringLiteral("B")
                                               : QString();
     },
     [](data::Db&, const QString&, int) { return 0; }},
    {"one registration, each clerk a dependent", storeRegistration, openRegistrationOf,
     [](data::Db& db, const QString& clerk, int round, qint64 opened) {
         pmrf::saveRegistration(db, registrationOf(db, clerk, round, opened, true));
     },
     [](data::Db& db, int round) {
         // E0 stored no dependents, so the only row to find is the winner's. A row left by the
         // other clerk is caught separately by `dependentsOfClerk`.
         return db
             .scalar("SELECT LastName FROM Davrelon.tbMed_Dependents WHERE PIN = ?", {pinOf(round)})
             .toString();
     },
     dependentsOfClerk},
    {"the first Claim Form 1 of one admission", noStoredRecord, openForm1, saveForm1Of,
     form1SavedBy, form1LogsOfClerk},
    {"one stored Claim Form 1", storeForm1, openForm1, saveForm1Of, form1SavedBy, form1LogsOfClerk},
};

class TwoClerks : public ::testing::TestWithParam<std::tuple<testing_support::Backend, int>> {
  protected:
    void SetUp() override {
        db_ = std::make_unique<testing_support::LookupDb>(std::get<0>(GetParam()));
        if (!db_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        db_->insert("Patient_Data.tbMaster", {{"HospNum", "H1"}, {"LastName", "CRUZ"}});
        // The admissions are needed by the Claim Form 1 cases; the registration cases work by PIN
        // alone. Seeding them all here keeps the setup the same for every case.
        for (int round = 1; round <= kClerkRounds; ++round) {
            db_->insert("Patient_Data.tbPatient",
                        {{"IDNum", admissionOf(round)}, {"HospNum", "H1"}});
            db_->insert("Davrelon.tbMedPatient",
                        {{"IDNum", admissionOf(round)}, {"HospNum", "H1"}});
        }
    }
    std::unique_ptr<testing_support::LookupDb> db_;
};

TEST_P(TwoClerks, OneSaveGoesThroughAndTheOtherIsToldWhoSaved) {
    const ClerksCase& c = kClerksCases[std::get<1>(GetParam())];
    data::Db& db = db_->db();
    for (int round = 1; round <= kClerkRounds; ++round) {
        c.before(db, round);
    }
    const auto done = testing_support::twoClerksRoundByRound(
        db.location(), "A", "B", kClerkRounds,
        [&c](data::Db& d, const QString&, int round) { return c.open(d, round); },
        [&c](data::Db& d, const QString& clerk, int round, qint64 opened) {
            // Exceptions are turned into text here, inside the clerk's own step, so that each save
            // yields a result that can be paired with the other one of its round.
            ClerkSave s{clerk, round, {}};
            try {
                c.save(d, clerk, round, opened);
            } catch (const data::RowChanged& e) {
                s.refusal = e.description();
            } catch (const std::exception& e) {
                // Any other exception is kept but marked as raw, so a database's own message
                // counts as a refusal and then fails the wording checks below. The handler for
                // `RowChanged` has to stand before this general one.
                s.refusal = QStringLiteral("raw: ") + QString::fromUtf8(e.what());
            }
            return s;
        });
    std::map<int, std::vector<ClerkSave>> rounds;
    for (const ClerkSave& s : done) {
        rounds[s.round].push_back(s);
    }
    ASSERT_EQ(static_cast<int>(rounds.size()), kClerkRounds);
    for (const auto& [round, saves] : rounds) {
        SCOPED_TRACE(round);
        ASSERT_EQ(saves.size(), 2u);
        // With two saves in a round, both pointers are set only when exactly one went through. Two
        // successes leave `loser` null and two refusals leave `winner` null, and the assertions
        // tell the two apart.
        const ClerkSave* winner = nullptr;
        const ClerkSave* loser = nullptr;
        for (const ClerkSave& s : saves) {
            (s.refusal.isEmpty() ? winner : loser) = &s;
        }
        ASSERT_NE(winner, nullptr) << saves[0].refusal.toStdString();
        ASSERT_NE(loser, nullptr) << "both saves went through";
        // Two wordings are accepted because timing decides between them. A clerk who finds the
        // other's finished save is told the name; one whose save collides with it at the same
        // moment is told only that another workstation saved.
        const bool toldWhoSaved =
            loser->refusal.contains(QStringLiteral(" was changed by %1 at ").arg(winner->clerk));
        const bool toldAtOnce = loser->refusal.contains(
            "was saved by another workstation at the same moment; nothing was saved.");
        EXPECT_TRUE(toldWhoSaved || toldAtOnce) << loser->refusal.toStdString();
        EXPECT_TRUE(loser->refusal.endsWith("your entries are kept on screen."))
            << loser->refusal.toStdString();
        // The messages alone do not prove what was stored. The record must carry the winner's
        // entries, and the next check makes sure that the loser left no rows of its own.
        EXPECT_EQ(c.storedBy(db, round), winner->clerk);
        EXPECT_EQ(c.rowsOf(db, loser->clerk, round), 0);
    }
}

// Two backends combined with five cases give ten tests. They are named by backend and case index,
// since the cases' own names contain spaces, which test names may not. A case added to the table
// is picked up through `std::size`.
INSTANTIATE_TEST_SUITE_P(
    Saves, TwoClerks,
    ::testing::Combine(::testing::Values(testing_support::Backend::SQLite,
                                         testing_support::Backend::PostgreSQL),
                       ::testing::Range(0, static_cast<int>(std::size(kClerksCases)))),
    [](const auto& p) {
        return testing_support::backendName(std::get<0>(p.param)) + "_" +
               std::to_string(std::get<1>(p.param));
    });

}  // namespace

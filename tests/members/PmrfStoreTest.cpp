/*
 * Runs the saving, loading, numbering and refusing of member registrations against a database,
 * once for each backend. The first fixture stores a form through `savePmrf` and dependents one at
 * a time through `saveDependent`, then reads them back. The second, derived from it, opens a
 * registration, edits it and hands it whole to `saveRegistration`, which checks the entries and
 * the opened version and writes form and dependents together. Refusals and forced failures are
 * judged by table snapshots, since an exception alone does not show that nothing was written. A
 * test of a stale copy must open that copy before the competing save.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "HeardChanges.h"
#include "LookupDb.h"
#include "SaveChecks.h"
#include "Workstations.h"
#include "claims/PmrfChecks.h"
#include "claims/PmrfDependents.h"
#include "claims/PmrfRecord.h"
#include "claims/PmrfSave.h"
#include "data/FieldChecks.h"
#include "data/RowVersions.h"

namespace pmrf = claims::pmrf;

namespace {

// The member registration form's procedures and the dependents' numbering, on both engines.
class PmrfStoreTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip in the base `SetUp` returns only from that function, so without this check the
        // inserts below would still run after the test had been skipped.
        if (IsSkipped()) {
            return;
        }
        // The city is stored in mixed case while the load test expects "QUEZON CITY", so the
        // change to capitals is exercised too. The second town is already in capitals and has to
        // come back unchanged.
        insert("Build_File.tbcoZipCode",
               {{"ZipCode", "1100"}, {"CityName", "Quezon City"}, {"Province", "NCR"}});
        insert("Build_File.tbcoZipCode",
               {{"ZipCode", "6000"}, {"CityName", "CEBU CITY"}, {"Province", "CEBU"}});
    }
    // A form full of characters that a badly quoted statement or a lossy encoding would damage:
    // apostrophes, angle brackets, ampersands, Ñ and Í. Both addresses leave town and province
    // blank and give only a ZIP code, so a town in a loaded form can only have been looked up.
    static claims::pmrf::PmrfRecord form() {
        claims::pmrf::PmrfRecord f;
        f.purpose = "R";
        // The last two flags are no-middle-name and mononym. The member has only the second set
        // and the next name only the first, so a save or load that swapped the two columns would
        // show up.
        f.names[0] = {"O'BRIEN & <SONS>", "MARÍA Ñ", "JR", "CRUZ", false, true};
        f.names[1] = {"SANTOS", "ROSA", "", "", true, false};
        f.names[2] = {"", "", "", "", false, false};
        f.birthDate = QDate(1975, 3, 4);
        f.birthPlace = "STO. NIÑO'S";
        f.philsysId = "1234-5678";
        f.tin = "123-456";
        f.sex = "F";
        f.civilStatus = "3";
        f.citizenship = "NF";
        f.home = {"1 MABINI'S", "POBLACION", "", "", "1100"};
        f.sameAsHome = false;
        f.mailing = {"PO BOX 9", "LAHUG", "", "", "6000"};
        f.contacts = {"02-123", "0917", "02-999", "A&B@X.PH"};
        // Entries 0 and 3 are ticked with gaps between them. A load that packed the ticked entries
        // together would put the second at index 1, which the load test expects to be unticked.
        f.amendments[0] = {true, "OLD NAME", "NEW NAME"};
        f.amendments[3] = {true, "1", "2"};
        f.memberType = "SG";
        f.groupEnrollment = "COOP <1>";
        f.pra = "PRA-1";
        f.acr = "ACR-2";
        f.icOthers = "";
        f.income = {"ITR", "NURSE", "25,000"};
        f.pwdNo = "PWD-3";
        f.guardianName = "PEDRO";
        f.guardianBirthDate = QDate(1950, 6, 7);
        f.guardianAddress = "CEBU";
        f.guardianPin = "777";
        f.fpu = "PS";
        return f;
    }
    // Goes straight to `savePmrf` with no opened version, so a second call for the same PIN
    // replaces the form without having to match what is stored. Tests of stale copies need
    // `saveRegistration` instead.
    void save(const QString& pin, const claims::pmrf::PmrfRecord& f) {
        claims::pmrf::savePmrf(db(), claims::pmrf::saveValues(pin, f, "E100"));
    }
    QVariant value(const QString& sql) { return db().scalar(sql); }
};

TEST_P(PmrfStoreTest, ASavedFormLoadsBackWithTownsFromTheZipCodes) {
    // An unknown PIN gives an empty optional, not an exception or a blank form. Asking before the
    // save also proves that the form loaded afterwards came from this save.
    EXPECT_FALSE(claims::pmrf::loadPmrf(db(), "12-345").has_value());
    save("12-345", form());
    const std::optional<claims::pmrf::PmrfRecord> r = claims::pmrf::loadPmrf(db(), "12-345");
    ASSERT_TRUE(r.has_value());
    claims::pmrf::PmrfRecord expected = form();
    expected.home.town = "QUEZON CITY";
    expected.home.province = "NCR";
    expected.mailing.town = "CEBU CITY";
    expected.mailing.province = "CEBU";
    expected.amendments[1].ticked = false;
    EXPECT_EQ(r->names[0].last, expected.names[0].last);
    EXPECT_EQ(r->names[0].first, expected.names[0].first);
    EXPECT_TRUE(r->names[0].mononym);
    EXPECT_TRUE(r->names[1].noMiddleName);
    EXPECT_EQ(r->birthDate, expected.birthDate);
    EXPECT_EQ(r->birthPlace, expected.birthPlace);
    EXPECT_EQ(r->sex, "F");
    EXPECT_EQ(r->civilStatus, "3");
    EXPECT_EQ(r->citizenship, "NF");
    EXPECT_EQ(r->home.street, expected.home.street);
    EXPECT_EQ(r->home.town, "QUEZON CITY");
    EXPECT_EQ(r->home.province, "NCR");
    EXPECT_EQ(r->mailing.town, "CEBU CITY");
    EXPECT_FALSE(r->sameAsHome);
    EXPECT_EQ(r->contacts[3], "A&B@X.PH");
    EXPECT_TRUE(r->amendments[0].ticked);
    EXPECT_EQ(r->amendments[0].to, "NEW NAME");
    EXPECT_FALSE(r->amendments[1].ticked);
    EXPECT_EQ(r->memberType, "SG");
    EXPECT_EQ(r->groupEnrollment, "COOP <1>");
    EXPECT_EQ(r->income[2], "25,000");
    EXPECT_EQ(r->guardianBirthDate, QDate(1950, 6, 7));
    EXPECT_EQ(r->guardianPin, "777");
    EXPECT_EQ(r->pwdNo, "PWD-3");
    EXPECT_EQ(r->purpose, "R");
    EXPECT_EQ(r->fpu, "PS");
    // The user is passed to `saveValues` beside the form, so the column is read directly to see
    // that it was stored.
    EXPECT_EQ(value("SELECT UserID FROM Davrelon.tbMedPMRF").toString(), "E100");
}

// A saved registration tells the open lists that a member changed.
TEST_P(PmrfStoreTest, ASavedRegistrationIsAnnounced) {
    claims::pmrf::Registration r;
    r.pin = "12-345";
    r.form = form();
    r.form.purpose = "R";
    r.form.sex = "F";
    r.form.civilStatus = "1";
    r.form.citizenship = "F";
    r.form.memberType = "EP";
    r.memberTypeChosen = true;
    r.user = "E100";
    // Must exist before the save, so that it is there to hear the announcement. Comparing the
    // whole list also makes a second announcement from the same save fail the test.
    testing_support::HeardChanges changes;
    claims::pmrf::saveRegistration(db(), r);
    EXPECT_EQ(changes.heard(), QStringList{"Member "});
}

TEST_P(PmrfStoreTest, ASecondSaveReplacesTheForm) {
    save("12-345", form());
    claims::pmrf::PmrfRecord f = form();
    f.civilStatus = "7";
    // The absent date has to make the full trip: `noDate()` in the form, NULL in the column, and
    // `noDate()` again after loading. The earlier save stored 1975, so a save that skipped blank
    // dates would leave that year behind.
    f.birthDate = claims::pmrf::noDate();
    // Clearing the ZIP code must clear the town as well. QUEZON CITY from the first save may not
    // linger, because the town follows the code that is stored now.
    f.home.zipCode = "";
    save("12-345", f);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedPMRF").toInt(), 1);
    const auto r = claims::pmrf::loadPmrf(db(), "12-345");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->civilStatus, "7");
    EXPECT_EQ(r->birthDate, claims::pmrf::noDate());
    EXPECT_TRUE(value("SELECT BirthDate FROM Davrelon.tbMedPMRF").isNull());
    EXPECT_EQ(r->home.town, "");
}

TEST_P(PmrfStoreTest, APinWithAnApostropheIsAPinLikeAnother) {
    // Placed unescaped between quotes, this PIN would end the SQL text after 12. The form must
    // therefore be found under the full PIN and not under "12".
    save("12'3", form());
    EXPECT_TRUE(claims::pmrf::loadPmrf(db(), "12'3").has_value());
    EXPECT_FALSE(claims::pmrf::loadPmrf(db(), "12").has_value());
}

TEST_P(PmrfStoreTest, AFailedSaveWritesNothing) {
    // A form is stored first, so the failing saves work on an existing row. A replacement that
    // lost the old form when a later statement failed would change the snapshot.
    save("12-345", form());
    const int statements = testing_support::expectEachFailureLeavesTables(
        db(), {"Davrelon.tbMedPMRF"}, [&] { save("12-345", form()); });
    // The lower bound keeps the check from passing emptily: if hardly any statement had been made
    // to fail, unchanged tables would prove nothing.
    EXPECT_GE(statements, 2);
}

TEST_P(PmrfStoreTest, DependentsAreNumberedOnFromTheLargest) {
    claims::pmrf::Dependent d;
    d.last = "O'BRIEN <JR>";
    d.first = "ÑINO";
    d.relationship = "SON";
    d.birthDate = QDate(2010, 5, 6);
    d.disabled = true;
    // The same unnumbered dependent is added three times and the store hands out 1, 2 and 3. The
    // number comes back as the return value; `d.id` plays no part in an ADD here.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(claims::pmrf::saveDependent(db(), "ADD", "12-345", d, "E100"), i);
    }
    EXPECT_EQ(claims::pmrf::saveDependent(db(), "ADD", "99", d, "E100"), 1);  // numbered per PIN
    // Removing number 3 leaves 2 as the largest, so the next ADD gets 3 again and the one after it
    // 4. Numbers are therefore unique among the rows kept, not over the whole life of a PIN.
    claims::pmrf::removeDependent(db(), "12-345", "3");
    EXPECT_EQ(claims::pmrf::saveDependent(db(), "ADD", "12-345", d, "E100"),
              3);  // the highest again
    EXPECT_EQ(claims::pmrf::saveDependent(db(), "ADD", "12-345", d, "E100"), 4);
    // An update keeps the shown number.
    d.id = "2";
    d.first = "ANA";
    EXPECT_EQ(claims::pmrf::saveDependent(db(), "UPDATE", "12-345", d, "E100"), 2);
    // The PIN is given with blanks around it, and the list still has to find the rows stored under
    // "12-345". The row under PIN 99 must stay out, which leaves numbers 1 to 4.
    const data::RecordSet list = claims::pmrf::dependentsList(db(), " 12-345 ");
    ASSERT_EQ(list.recordCount(), 4);
    EXPECT_EQ(list.fieldCount(), 12);
    // Rows count from zero, so row 1 is the dependent numbered 2, the one just updated. This also
    // shows that the list runs in number order and that the update did not move the row.
    EXPECT_EQ(list.at(1, 1).toInt(), 2);
    EXPECT_EQ(list.at(1, 3).toString(), "ANA");
    const auto two = claims::pmrf::loadDependent(db(), "12-345", "2");
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->last, "O'BRIEN <JR>");
    EXPECT_EQ(two->birthDate, QDate(2010, 5, 6));
    EXPECT_TRUE(two->disabled);
    EXPECT_FALSE(two->mononym);
    EXPECT_FALSE(claims::pmrf::loadDependent(db(), "12-345", "9").has_value());
}

// The dependants' store refuses the PINs the registration refuses, before anything is written;
// a PIN as long as the field holds is kept.
TEST_P(PmrfStoreTest, ADependentIsNeverKeptUnderAPinTheRegistrationRefuses) {
    claims::pmrf::Dependent d;
    d.last = "CRUZ";
    d.first = "ANA";
    // The two long PINs sit on either side of the limit: 21 characters are refused and 20 are
    // kept. The prompt text counts as no PIN, because an untouched entry box would hand it over as
    // if it had been typed.
    const struct {
        QString pin;
        QString message;  // "" kept
    } cases[] = {
        {"", "Invalid PIN"},
        {claims::pmrf::pinPrompt(), "Invalid PIN"},
        {QString(21, QLatin1Char('1')), "PIN is longer than 20 characters; please shorten it."},
        {"19-050123456-7", ""},
        {QString(20, QLatin1Char('2')), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pin.toStdString());
        EXPECT_EQ(claims::pmrf::pinRefusal(c.pin), c.message) << "the registration's own check";
        // The counter table is part of the snapshot, so a refused PIN that had already used up a
        // number would be noticed even though no dependent row was added.
        const QStringList before = testing_support::tableSnapshot(
            db(), {"Davrelon.tbMed_Dependents", "Davrelon.tbMedCounter"});
        try {
            claims::pmrf::saveDependent(db(), "ADD", c.pin, d, "E100");
            // Reached only when the save returned normally, so a case that expects a message fails
            // here. The reverse, a good PIN being refused, fails in the handler on its empty
            // message.
            EXPECT_TRUE(c.message.isEmpty()) << "stored";
        } catch (const data::ValueRefused& e) {
            EXPECT_EQ(e.description(), claims::pmrf::pinRefusal(c.pin));
            EXPECT_FALSE(claims::pmrf::pinRefusal(c.pin).isEmpty());
            EXPECT_EQ(testing_support::tableSnapshot(
                          db(), {"Davrelon.tbMed_Dependents", "Davrelon.tbMedCounter"}),
                      before);
        }
    }
    // Two of the five PINs are acceptable, and each leaves one row under its own PIN. Any other
    // total means that a refused PIN was stored or a good one lost.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMed_Dependents").toInt(), 2);
}

TEST_P(PmrfStoreTest, AFailedDependentSaveGivesItsNumberBack) {
    claims::pmrf::Dependent d;
    d.last = "A";
    d.first = "B";
    claims::pmrf::saveDependent(db(), "ADD", "12-345", d, "E100");
    const int statements = testing_support::expectEachFailureLeavesTables(
        db(), {"Davrelon.tbMed_Dependents", "Davrelon.tbMedCounter"},
        [&] { claims::pmrf::saveDependent(db(), "ADD", "12-345", d, "E100"); });
    EXPECT_GE(statements, 2);
    // Number 1 was taken before the forced failures. Getting 2 now shows that none of those
    // attempts kept a number, since a counter that had moved on would give a higher one.
    EXPECT_EQ(claims::pmrf::saveDependent(db(), "ADD", "12-345", d, "E100"), 2);
}

TEST_P(PmrfStoreTest, TwoWorkstationsNeverNumberOneDependentTwice) {
    constexpr int kRounds = 12;
    // Both workstations add to the same PIN, so they compete for the same next number. The names
    // built from workstation and round keep the dependents distinct, leaving the number as the
    // only thing that could clash.
    const auto done = testing_support::twoWorkstations(
        fx().db().location(), "A", "B", kRounds, [](data::Db& db, const QString& w, int i) {
            claims::pmrf::Dependent d;
            d.last = w + QString::number(i);
            d.first = w;
            return claims::pmrf::saveDependent(db, "ADD", "12-345", d, w);
        });
    std::set<qint64> kept;
    for (const auto& step : done) {
        // A save may lose the race and be turned away, so only the steps that were kept are
        // counted. Inserting into the set fails when a number has been handed out twice.
        if (step.kept) {
            EXPECT_TRUE(kept.insert(step.result).second) << step.result;
        }
    }
    // The set holds one number for each kept save, so it must match the row count. A difference
    // would mean that a save reported as kept left no row, or that one reported as failed did.
    EXPECT_EQ(static_cast<int>(kept.size()),
              value("SELECT COUNT(*) FROM Davrelon.tbMed_Dependents").toInt());
}

// ---- the registration: the form with its dependents, saved whole and checked first

const QStringList kRegistrationTables{"Davrelon.tbMedPMRF", "Davrelon.tbMed_Dependents",
                                      "Davrelon.tbMedCounter"};

// Fills in entries that pass the registration's checks, so a case that spoils one of them is
// refused for that one alone. The id stays unset, because added dependents get their number from
// the listing and the save.
pmrf::Dependent dependentNamed(const QString& last, const QString& first) {
    pmrf::Dependent d;
    d.last = last;
    d.first = first;
    d.relationship = "CHILD";
    d.citizenship = "FILIPINO";
    d.birthDate = QDate(2015, 3, 4);
    return d;
}

class RegistrationSaveTest : public PmrfStoreTest {
  protected:
    // Opens the PIN the way a window would and returns an editable copy. For an unregistered PIN
    // it falls back to the sample form with version 0; otherwise it carries the stored form,
    // dependents and version. Call it again after each successful save, because the copy keeps the
    // version it was opened with.
    pmrf::Registration registration(const QString& pin) {
        const pmrf::OpenedRegistration opened = pmrf::openRegistration(db(), pin);
        pmrf::Registration r;
        r.pin = pin;
        r.form = opened.form.value_or(form());
        r.memberTypeChosen = true;
        // The order of the stored dependents is kept, so in a full list index 2 is the dependent
        // numbered 3. Tests rely on this when they change or remove one by position.
        for (const pmrf::Dependent& d : opened.dependents) {
            r.dependents.append({d, pmrf::DependentState::Stored});
        }
        r.openedVersion = opened.version;
        r.user = "E100";
        return r;
    }
    QStringList dependents(const QString& pin) {
        QStringList out;
        for (const pmrf::Dependent& d : pmrf::readDependents(db(), pin)) {
            out << d.id + " " + d.last;
        }
        return out;
    }
};

TEST_P(RegistrationSaveTest, DependentsAreSavedWithTheFormAndNumberedFromTheLargestKept) {
    pmrf::Registration r = registration("12-345");
    EXPECT_EQ(r.openedVersion, 0);
    r.dependents.append({dependentNamed("ONE", "A"), pmrf::DependentState::Added});
    r.dependents.append({dependentNamed("TWO", "B"), pmrf::DependentState::Added});
    r.dependents.append({dependentNamed("THREE", "C"), pmrf::DependentState::Added});
    QStringList listed;
    // The listing numbers added dependents before anything is saved. It has to agree with what the
    // save then stores, or a clerk would see one number on screen and find another afterwards.
    for (const pmrf::ListedDependent& l : pmrf::listedDependents(r.dependents)) {
        listed << l.dependent.id + " " + l.dependent.last;
    }
    EXPECT_EQ(listed, QStringList({"1 ONE", "2 TWO", "3 THREE"}));
    const pmrf::SavedRegistration saved = pmrf::saveRegistration(db(), r);
    EXPECT_EQ(saved.version, 1);
    ASSERT_EQ(saved.dependents.size(), 3);
    EXPECT_EQ(dependents("12-345"), QStringList({"1 ONE", "2 TWO", "3 THREE"}));
    EXPECT_EQ(value("SELECT RowVersionUser FROM Davrelon.tbMedPMRF"), "E100");

    // Opened again: the third removed, the second changed, one added takes the third's number.
    r = registration("12-345");
    EXPECT_EQ(r.openedVersion, 1);
    // Stops the test here on a wrong count, because the lines below index up to the third element.
    ASSERT_EQ(r.dependents.size(), 3);
    r.dependents[2].state = pmrf::DependentState::Removed;
    r.dependents[1].dependent.last = "TWO CHANGED";
    r.dependents[1].state = pmrf::DependentState::Changed;
    r.dependents.append({dependentNamed("FOUR", "D"), pmrf::DependentState::Added});
    listed.clear();
    for (const pmrf::ListedDependent& l : pmrf::listedDependents(r.dependents)) {
        listed << l.dependent.id + " " + l.dependent.last;
    }
    EXPECT_EQ(listed, QStringList({"1 ONE", "2 TWO CHANGED", "3 FOUR"}));
    // A failure at any statement of the save leaves the form and every dependent as they were.
    const int statements = testing_support::expectEachFailureLeavesTables(
        db(), kRegistrationTables, [&] { pmrf::saveRegistration(db(), r); });
    EXPECT_GE(statements, 8);
    // The copy was opened at version 1 and is still accepted after all the forced failures, giving
    // 2. Had one of them raised the stored version, this save would be refused as stale.
    EXPECT_EQ(pmrf::saveRegistration(db(), r).version, 2);
    EXPECT_EQ(dependents("12-345"), QStringList({"1 ONE", "2 TWO CHANGED", "3 FOUR"}));
}

// Values no clerk could mean, refused before anything is written with the message naming the
// field (the window shows the same words); the valid ones stored exactly.
TEST_P(RegistrationSaveTest, ImpossibleValuesAreRefusedBeforeAnyWrite) {
    // One dependent is stored up front, so a dependent added by a case is the second. That is why
    // the messages below say "Dependent 2", and "Dependent 1" only where the stored one is
    // changed.
    pmrf::Registration stored = registration("12-345");
    stored.dependents.append({dependentNamed("ONE", "A"), pmrf::DependentState::Added});
    pmrf::saveRegistration(db(), stored);
    // The upper limit for birth dates is the database server's day, and the message quotes it.
    // Taking it from the same clock keeps the expected text equal even when the test machine's
    // date differs.
    const QDate today = db().serverNow().date();
    const QString after = " (01/01/2100) is after " + today.toString("MM/dd/yyyy") + ".";
    const QString control =
        " holds a tab, a line break or another control character; please "
        "retype it.";
    using Change = std::function<void(pmrf::Registration&)>;
    // Returns a reference into the registration's own list, so the case edits the element that
    // will be saved. Another append could move the elements, so use the reference before adding
    // more.
    auto added = [](pmrf::Registration& r) -> pmrf::Dependent& {
        r.dependents.append({dependentNamed("NEW", "KID"), pmrf::DependentState::Added});
        return r.dependents.last().dependent;
    };
    // A day such as 02/30 makes an invalid `QDate`, which is refused, while `noDate()` is accepted
    // as a birth date left blank. The two must stay different values, or a mistyped date would be
    // stored as no date.
    const struct {
        const char* what;
        Change change;
        QString refusal;  // "" when the registration is stored
    } cases[] = {
        {"an empty PIN", [](auto& r) { r.pin = ""; }, "Invalid PIN"},
        {"the PIN box's instruction", [](auto& r) { r.pin = pmrf::pinPrompt(); }, "Invalid PIN"},
        {"a PIN of 2,000", [](auto& r) { r.pin = QString(2000, '1'); },
         "PIN is longer than 20 characters; please shorten it."},
        {"a line break in the PIN", [](auto& r) { r.pin = "12-\n345"; }, "PIN" + control},
        {"no purpose", [](auto& r) { r.form.purpose = ""; },
         "Is this intended for REGISTRATION or UPDATING/AMENDMENT? Kindly specify."},
        {"no citizenship", [](auto& r) { r.form.citizenship = ""; }, "Required Field: Citizenship"},
        {"no member type", [](auto& r) { r.memberTypeChosen = false; },
         "Required Field: Member Type"},
        {"a control character in the last name",
         [](auto& r) { r.form.names[0].last = QString("CRUZ") + QChar(0x01); },
         "Member's last name" + control},
        {"a tab in the mother's first name", [](auto& r) { r.form.names[1].first = "A\tB"; },
         "Mother's maiden first name" + control},
        {"a first name of 2,000", [](auto& r) { r.form.names[0].first = QString(2000, 'A'); },
         "Member's first name is longer than 60 characters; please shorten it."},
        {"an e-mail of 101", [](auto& r) { r.form.contacts[3] = QString(101, 'E'); },
         "E-mail address is longer than 100 characters; please shorten it."},
        {"born 02/30", [](auto& r) { r.form.birthDate = QDate(1980, 2, 30); },
         "Date of birth is not a date."},
        {"born 1899", [](auto& r) { r.form.birthDate = QDate(1899, 12, 31); },
         "Date of birth (12/31/1899) is before 01/01/1900."},
        {"born 2100", [](auto& r) { r.form.birthDate = QDate(2100, 1, 1); },
         "Date of birth" + after},
        {"a guardian born 2100", [](auto& r) { r.form.guardianBirthDate = QDate(2100, 1, 1); },
         "Guardian's date of birth" + after},
        {"a dependent without a last name", [&](auto& r) { added(r).last = ""; },
         "Dependent 2's last name is a required field! Please fill out to proceed."},
        {"a dependent without a first name", [&](auto& r) { added(r).first = " "; },
         "Dependent 2's first name is a required field! Please fill out to proceed."},
        {"a stored dependent changed to no name",
         [](auto& r) {
             r.dependents[0].dependent.first = "";
             r.dependents[0].state = pmrf::DependentState::Changed;
         },
         "Dependent 1's first name is a required field! Please fill out to proceed."},
        {"a dependent born 02/30", [&](auto& r) { added(r).birthDate = QDate(2020, 2, 30); },
         "Dependent 2's date of birth is not a date."},
        {"a dependent born 1899", [&](auto& r) { added(r).birthDate = QDate(1899, 1, 1); },
         "Dependent 2's date of birth (01/01/1899) is before 01/01/1900."},
        {"a dependent born 2100", [&](auto& r) { added(r).birthDate = QDate(2100, 1, 1); },
         "Dependent 2's date of birth" + after},
        {"a dependent's relationship of 2,000",
         [&](auto& r) { added(r).relationship = QString(2000, 'R'); },
         "Dependent 2's relationship is longer than 30 characters; please shorten "
         "it."},
        {"a control character in a citizenship",
         [&](auto& r) { added(r).citizenship = QString("FIL") + QChar(0x1b); },
         "Dependent 2's citizenship" + control},
        {"quotes, signs and Ñ",
         [&](auto& r) {
             r.form.names[0].last = "O'HARA \"&\" <CO> Ñ";
             added(r).last = "DE LA PEÑA \"&\" <JR>'S";
         },
         ""},
        {"a mononym dependent of one name",
         [&](auto& r) {
             // An empty first name is refused in the case further up. Here the mononym flag lifts
             // that rule, and the single name is carried in the last name.
             pmrf::Dependent& d = added(r);
             d.first = "";
             d.last = "MAKISIG";
             d.mononym = true;
         },
         ""},
        {"a PIN of blanks",
         [](auto& r) {
             // Three blanks are not an empty PIN and pass the check. Nothing is stored under them,
             // so the version goes back to 0, and the dependents read from 12-345 are dropped
             // because they belong to that PIN.
             r.pin = "   ";
             r.openedVersion = 0;
             r.dependents.clear();
         },
         ""},
        {"no birth dates", [](auto& r) { r.form.birthDate = pmrf::noDate(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened afresh for each case, since an accepted case raises the stored version. After the
        // first one it goes from 1 to 2, and a copy from before would be refused as stale instead
        // of for the entry under test.
        pmrf::Registration r = registration("12-345");
        c.change(r);
        // Asks the check on its own first. The save must then refuse with the same words, so what
        // a window shows in advance and what the store reports cannot drift apart.
        EXPECT_EQ(pmrf::registrationRefusal(r, today), c.refusal);
        const QStringList before = testing_support::tableSnapshot(db(), kRegistrationTables);
        try {
            pmrf::saveRegistration(db(), r);
            EXPECT_TRUE(c.refusal.isEmpty()) << "stored";
            const std::optional<pmrf::PmrfRecord> back = pmrf::loadPmrf(db(), r.pin);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(back->names[0].last, r.form.names[0].last);
            EXPECT_EQ(back->birthDate, r.form.birthDate);
            QStringList names;
            for (const pmrf::Dependent& d : pmrf::readDependents(db(), r.pin)) {
                names << d.last + "/" + d.first;
            }
            QStringList expected;
            for (const pmrf::ListedDependent& l : pmrf::listedDependents(r.dependents)) {
                expected << l.dependent.last + "/" + l.dependent.first;
            }
            EXPECT_EQ(names, expected);
            // Back to the one stored registration for the next case.
            db().execute("DELETE FROM Davrelon.tbMedPMRF WHERE PIN <> '12-345'");
            // Keeps only dependent 1 of 12-345, so the next added one is again the second. The
            // form row itself keeps the accepted case's entries, which does no harm because each
            // case sets the entry it tests.
            db().execute("DELETE FROM Davrelon.tbMed_Dependents WHERE ID > 1 OR PIN <> '12-345'");
        } catch (const data::ValueRefused& e) {
            EXPECT_EQ(e.description(), c.refusal);
            EXPECT_EQ(testing_support::tableSnapshot(db(), kRegistrationTables), before);
        }
        // Holds after a refusal as well as after a save. A transaction left open would take in the
        // statements of the following cases.
        EXPECT_EQ(db().transactionDepth(), 0);
    }
}

// Saved by another workstation since it was opened, or a new PIN registered meanwhile: refused
// with who saved it, nothing written; the stored one loads.
TEST_P(RegistrationSaveTest, ARegistrationSavedSinceItWasOpenedIsRefused) {
    // For a new PIN the stale version is 0 and the stored one becomes 1; for a stored PIN they are
    // 1 and 2. Both passes must end in the same refusal, and separate PINs keep them from meeting
    // each other's rows.
    for (const bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "new" : "stored");
        const QString pin = isNew ? "55-1" : "55-2";
        if (!isNew) {
            pmrf::saveRegistration(db(), registration(pin));
        }
        // Both copies are opened before either is saved, so they carry the same version. They
        // change different names, so a save that merged the entries instead of refusing would be
        // seen in the row read back.
        pmrf::Registration mine = registration(pin);
        mine.form.names[0].last = "MINE";
        mine.dependents.append({dependentNamed("MY KID", "A"), pmrf::DependentState::Added});
        pmrf::Registration theirs = registration(pin);
        theirs.form.names[0].first = "THEIRS";
        theirs.user = "E200";
        pmrf::saveRegistration(db(), theirs);
        const QStringList before = testing_support::tableSnapshot(db(), kRegistrationTables);
        try {
            pmrf::saveRegistration(db(), mine);
            ADD_FAILURE() << "not refused";
        } catch (const data::RowChanged& e) {
            // Only the beginning is compared, because the time of the other save follows it. The
            // user named must be E200, who saved, not E100, who is being refused.
            EXPECT_TRUE(
                e.description().startsWith("This member's registration was changed by E200 at "))
                << e.description().toStdString();
        }
        EXPECT_EQ(testing_support::tableSnapshot(db(), kRegistrationTables), before);
        const std::optional<pmrf::PmrfRecord> back = pmrf::loadPmrf(db(), pin);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->names[0].first, "THEIRS");
        EXPECT_NE(back->names[0].last, "MINE");
        EXPECT_TRUE(pmrf::readDependents(db(), pin).isEmpty());
    }
}

INSTANTIATE_BACKENDS(PmrfStoreTest);
// Tests belong to the suite they are written for, so the derived fixture does not repeat those of
// its base. Each suite needs its own instantiation to run at all.
INSTANTIATE_BACKENDS(RegistrationSaveTest);

}  // namespace

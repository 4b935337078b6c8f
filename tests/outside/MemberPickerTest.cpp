/*
 * Drives the member pick list through scripted dialogs, with members seeded on SQLite and
 * PostgreSQL. PickMember takes a starting search text, a type code and, if wanted, a place to put
 * the number; it returns the chosen number as stored, or an empty string after a cancel. The
 * handlers answer the windows in the order they were queued, so they are set up before the picks
 * are made. Between them the tests cover the filter by type, the search by number and the search
 * by name.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "LookupFixture.h"
#include "outside/Components.h"
#include "outside/controls/MemberPicker.h"
#include "state/Lifetime.h"

using testing_support::chooseRow;
using testing_support::listedCodes;
using testing_support::LookupTest;
using testing_support::ScriptedDialogs;

namespace {

class MemberPickerTest : public LookupTest {
  protected:
    void seed() override {
        const QStringList columns{"MemberNumber", "MemberType", "LastName",
                                  "FirstName",    "MiddleName", "BirthDate"};
        // This is the one number stored with a dash, and its last name has two words; the searches
        // by number and by second word depend on both.
        insert("Davrelon.tbMedMember", columns,
               {"1234-5678", "1", "Dela Cruz", "Juan", "P", QDate(1970, 5, 1)});
        insert("Davrelon.tbMedMember", columns, {"87654321", "2", "Santos", "Ana", "", QVariant()});
        insert("Davrelon.tbMedMember", columns, {"11112222", "1", "Reyes", "Jose", "", QVariant()});
    }
};
LOOKUP_BACKENDS(MemberPickerTest);

TEST_P(MemberPickerTest, ListsTheMembersOfTheTypeOrOfAllTypes) {
    struct Case {
        const char* typeCode;
        QStringList listed;
    };
    // "01" counts as type 1, "0" and the empty code mean all types, and a type without members
    // gives an empty list, not an error. The rows come in name order: Dela Cruz, Reyes, Santos.
    const Case cases[] = {
        {"1", {"1234-5678", "11112222"}},
        {"01", {"1234-5678", "11112222"}},
        {"2", {"87654321"}},
        {"0", {"1234-5678", "11112222", "87654321"}},
        {"", {"1234-5678", "11112222", "87654321"}},
        {"7", {}},
    };
    ScriptedDialogs dialogs;
    for (const Case& c : cases) {
        // The handler runs only in the second loop. Capturing c by reference is valid there
        // because it refers to the element in cases, which outlives both loops.
        dialogs.expect("frmMemberPicker", [&c](QDialog& d) {
            EXPECT_EQ(listedCodes(d), c.listed) << "type " << c.typeCode;
            return testing_support::cancelList(d);
        });
    }
    outside::MemberPicker& picker = state::ensure(outside::components().objMemberPicker);
    for (const Case& c : cases) {
        EXPECT_EQ(picker.PickMember("", c.typeCode), "");
    }
}

TEST_P(MemberPickerTest, SearchesNumbersWithoutDashesAndNamesAndReturnsTheNumberAsStored) {
    ScriptedDialogs dialogs;
    dialogs
        .expect("frmMemberPicker",
                [](QDialog& d) {
                    // The dash is ignored when numbers are compared: "12345" finds 1234-5678, and
                    // in the next handler "8765-43" finds 87654321. The number returned still has
                    // its dash.
                    chooseRow(d, "1234-5678", "12345");
                    EXPECT_EQ(listedCodes(d), QStringList({"1234-5678"}));
                    return d.result();
                })
        .expect("frmMemberPicker",
                [](QDialog& d) {
                    chooseRow(d, "87654321", "8765-43");
                    EXPECT_EQ(listedCodes(d), QStringList({"87654321"}));
                    return d.result();
                })
        .expect("frmMemberPicker", [](QDialog& d) {
            // Started with a name part.
            EXPECT_EQ(listedCodes(d), QStringList({"1234-5678"}));
            return chooseRow(d, "1234-5678");
        });
    outside::MemberPicker& picker = state::ensure(outside::components().objMemberPicker);
    QString number;
    EXPECT_EQ(picker.PickMember("", "1", &number), "1234-5678");
    EXPECT_EQ(number, "1234-5678");
    EXPECT_EQ(picker.PickMember("", "0"), "87654321");
    EXPECT_EQ(picker.PickMember("cruz, j", "1", &number), "1234-5678");
}

TEST_P(MemberPickerTest, NamesAreFoundByTheStartOfTheLastNameOrOfItsSecondWord) {
    const QStringList columns{"MemberNumber", "MemberType", "LastName", "FirstName", "MiddleName"};
    // These rows are close neighbours of the seeded names: Cruz and Cruzado beside Dela Cruz, and
    // Del Santos beside Santos. Each search therefore has a wrong row it could pick up.
    insert("Davrelon.tbMedMember", columns, {"33334444", "1", "Cruz", "Pedro", "Q"});
    insert("Davrelon.tbMedMember", columns, {"55556666", "1", "Cruzado", "Ana", ""});
    insert("Davrelon.tbMedMember", columns, {"77778888", "1", "Del Santos", "Juana", ""});
    struct Case {
        const char* typed;
        QStringList listed;  // in name order
    };
    // Without a comma the text may be just the start of a last name or of its second word, so
    // "cruz" also finds Cruzado. A comma ends the last name, which drops Cruzado, and what follows
    // is matched against the start of first and middle name: "cruz, j" leaves only Dela Cruz,
    // Juan. "%" is an ordinary character and not a wildcard.
    const Case cases[] = {
        {"cruz", {"33334444", "55556666", "1234-5678"}},  // Cruz, Cruzado, Dela Cruz
        {"cruz, ", {"33334444", "1234-5678"}},            // the whole last name (word)
        {"CRUZ, P", {"33334444"}},
        {"cruz, j", {"1234-5678"}},
        {"dela cruz, juan p", {"1234-5678"}},
        {"dela", {"1234-5678"}},
        {"santos", {"77778888", "87654321"}},  // Del Santos, Santos
        {"santos, a", {"87654321"}},
        {"santos, an", {"87654321"}},
        {"santos, b", {}},
        {"antos", {}},  // the middle of a word finds nothing
        {"juan", {}},   // first names are searched after the last name only
        {"re", {"11112222"}},
        {"1111", {"11112222"}},
        {"%", {}},
    };
    ScriptedDialogs dialogs;
    // One window serves all cases. setText replaces the previous text completely, so no case
    // depends on the one before it.
    dialogs.expect("frmMemberPicker", [&cases](QDialog& d) {
        auto* search = d.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        for (const Case& c : cases) {
            search->setText(QString::fromLatin1(c.typed));
            EXPECT_EQ(listedCodes(d), c.listed) << c.typed;
        }
        return testing_support::cancelList(d);
    });
    outside::MemberPicker& picker = state::ensure(outside::components().objMemberPicker);
    // Type "0" is needed because Ana Santos is of type 2 while the other members are of type 1.
    EXPECT_EQ(picker.PickMember("", "0"), "");
}

}  // namespace

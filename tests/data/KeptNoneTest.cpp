#include <gtest/gtest.h>

#include <QVariant>

#include "data/KeptNone.h"
#include "data/RecordSet.h"

namespace {

// What a save writes over a column: an entry that says nothing over a column holding none
// leaves it none; anything else (a stored value, a value given) is written as given.
TEST(KeptNone, AnEntrySayingNothingOverNoneLeavesNone) {
    struct Case {
        QVariant held;
        QVariant value;
        const char* nothing;
        QVariant written;
    };
    const QVariant none;
    const Case cases[] = {
        {none, "", "", none},
        {none, "   ", "", none},
        {none, QVariant(QString()), "", none},
        {none, "ABC", "ABC", none},  // a positional code with nothing ticked
        {none, 0, "0", none},        // an unticked flag
        {none, "0", "", "0"},        // a flag's 0 where nothing is the empty text
        {none, "MHC", "ABC", "MHC"},
        {none, 1, "0", 1},
        {"", "", "", ""},  // an empty text stored stays written as given
        {"ABC", "ABC", "ABC", "ABC"},
        {0, 0, "0", 0},
        {"X", "", "", ""},  // a value cleared by the clerk is cleared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held.toString().toStdString() + " / " + c.value.toString().toStdString());
        const QVariant written = data::keptNone(c.held, c.value, QLatin1String(c.nothing));
        EXPECT_EQ(written.isNull(), c.written.isNull());
        if (!c.written.isNull()) {
            EXPECT_EQ(written.toString(), c.written.toString());
        }
    }
}

// Read over a row: the row's column is what it holds; a row not there yet takes the value.
TEST(KeptNone, OverTheRowReadFirst) {
    data::RecordSet stored({"Code", "Flag"});
    EXPECT_EQ(data::keptNone(stored, "Code", "").toString(), "") << "no row: written as given";
    EXPECT_FALSE(data::keptNone(stored, "Code", "").isNull());
    stored.addRow({QVariant(), 1});
    EXPECT_TRUE(data::keptNone(stored, "Code", "").isNull());
    EXPECT_EQ(data::keptNone(stored, "Flag", 0, "0").toInt(), 0);
    EXPECT_FALSE(data::keptNone(stored, "Flag", 0, "0").isNull());
}

}  // namespace

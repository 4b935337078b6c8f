/*
 * Reads and writes the therapy flags of a registration row. The form of the admission number
 * selects one of two sets of fixed statements, one for each table, and the public functions all go
 * through that choice, so a number that fits neither form causes no query.
 */
#include "data/TherapyMarks.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"

namespace data::therapy {

namespace {

// The statements that read and write the marks in one registration table.
struct Statements {
    // Returns the three flags with null read as 0, under the column names that readMarks asks for.
    const char* read;
    const char* hemodialysis;
    const char* radiotherapy;
    const char* chemo;
};

// Builds the four statements by joining adjacent string literals, so the table must itself be a
// literal. Their order must match the fields of Statements: read, hemodialysis, radiotherapy,
// chemo.
#define DAVRELON_THERAPY_STATEMENTS(table)                                                        \
    Statements {                                                                                  \
        "SELECT COALESCE(IsHemodialysis, 0) AS IsHemodialysis, COALESCE(IsChemo, 0) AS IsChemo, " \
        "COALESCE(IsRadiotherapy, 0) AS IsRadiotherapy FROM " table " WHERE IDNum = ?",           \
            "UPDATE " table " SET IsHemodialysis = ? WHERE IDNum = ?",                            \
            "UPDATE " table " SET IsRadiotherapy = ? WHERE IDNum = ?",                            \
            "UPDATE " table " SET IsChemo = ? WHERE IDNum = ?"                                    \
    }

const Statements kInPatient = DAVRELON_THERAPY_STATEMENTS("Patient_Data.tbPatient");
const Statements kOutPatient = DAVRELON_THERAPY_STATEMENTS("Patient_Data.tbOutPatient");

#undef DAVRELON_THERAPY_STATEMENTS

const Statements* statementsOf(const QString& idNum) {
    // The last character of the key decides: "1234567" gives the in-patient set, "1234567B" the
    // out-patient set, and "1234567X" or an empty key gives none.
    const QString key = lookup::key(idNum);
    if (key.isEmpty()) {
        return nullptr;
    }
    if (key.back().isDigit()) {
        return &kInPatient;
    }
    if (key.endsWith(QLatin1Char('B'))) {
        return &kOutPatient;
    }
    return nullptr;
}

}  // namespace

bool keepsMarks(const QString& idNum) {
    return statementsOf(idNum) != nullptr;
}

// A false result leaves marks untouched, so whatever the caller had in it remains.
bool readMarks(Db& db, const QString& idNum, Marks& marks) {
    const Statements* statements = statementsOf(idNum);
    if (statements == nullptr) {
        return false;
    }
    const RecordSet rs = db.open(QString::fromLatin1(statements->read), {lookup::key(idNum)});
    if (rs.eof()) {
        return false;
    }
    marks.hemodialysis = rs.toBool(QStringLiteral("IsHemodialysis"));
    marks.chemotherapy = rs.toBool(QStringLiteral("IsChemo"));
    marks.radiotherapy = rs.toBool(QStringLiteral("IsRadiotherapy"));
    return true;
}

void setMark(Db& db, const QString& idNum, Mark mark, bool on) {
    const Statements* statements = statementsOf(idNum);
    if (statements == nullptr) {
        return;
    }
    // A mark other than hemodialysis or radiotherapy falls to the chemo statement, so a value
    // added to Mark needs its own case here.
    const char* update = mark == Mark::Hemodialysis   ? statements->hemodialysis
                         : mark == Mark::Radiotherapy ? statements->radiotherapy
                                                      : statements->chemo;
    db.execute(QString::fromLatin1(update), {on ? 1 : 0, lookup::key(idNum)});
}

}  // namespace data::therapy

/*
 * Keeps a claim's final diagnoses as a list numbered from 1 and brings the stored rows into line
 * with it. Loading replaces the list with the stored rows in number order. Saving first deletes
 * stored rows that no longer have a filled entry, then updates or inserts the filled ones under
 * their place in the list. Both work on the connection they are given and open no transaction of
 * their own.
 */
#include "outside/ClaimDiagnoses.h"

#include <algorithm>
#include <vector>

#include "data/Db.h"
#include "outside/ClaimStorage.h"
#include "outside/OutsideError.h"

namespace outside {

// Text made only of spaces counts as empty; save relies on this to delete or skip an entry.
bool DiagnosisRow::isEmpty() const {
    return description_.trimmed().isEmpty() && icdCode_.trimmed().isEmpty();
}

DiagnosisRow& DiagnosisList::Item(int i) {
    // Entries count from 1: Item(1) is rows_[0], while 0 and Count() + 1 throw.
    if (i < 1 || i > Count()) {
        throw OutsideError(QStringLiteral("Subscript out of range"));
    }
    return rows_[static_cast<size_t>(i - 1)];
}

const DiagnosisRow& DiagnosisList::Item(int i) const {
    return const_cast<DiagnosisList*>(this)->Item(i);
}

DiagnosisRow& DiagnosisList::Add(int index, const QString& description, const QString& icdCode) {
    // Entries can only be appended: with two in the list, 3 is the one index accepted. This keeps
    // places free of gaps.
    if (index != Count() + 1) {
        throw OutsideError(
            QStringLiteral("Diagnosis entry %1 cannot follow entry %2.").arg(index).arg(Count()));
    }
    rows_.emplace_back(index, description, icdCode);
    return rows_.back();
}

void ClaimDiagnoses::clear() {
    admittingDiagnosis_.clear();
    finalDiagnoses_.clear();
}

namespace {

struct StoredDiagnosis {
    // Kept untrimmed because the delete in save matches on it; a number turned back into text
    // might not equal what is stored.
    QString diagId;  // as stored
    int number;
    QString description;
    QString icdCode;
};

// The claim's rows; DiagID is a text column holding a whole number (row 10 follows row 9).
std::vector<StoredDiagnosis> storedRows(data::Db& d, const QString& idKey, bool withTexts) {
    data::RecordSet rs = d.open(
        withTexts ? QStringLiteral("SELECT DiagID, Diagnosis, ICDCode FROM Davrelon.tbMedDiagnosis "
                                   "WHERE IDNum = ?")
                  : QStringLiteral("SELECT DiagID FROM Davrelon.tbMedDiagnosis WHERE IDNum = ?"),
        {idKey});
    std::vector<StoredDiagnosis> rows;
    for (; !rs.eof(); rs.moveNext()) {
        StoredDiagnosis row;
        row.diagId = rs.text(QStringLiteral("DiagID"));
        bool ok = false;
        row.number = row.diagId.trimmed().toInt(&ok);
        // An id that is not a whole number becomes 0, which sorts ahead of the valid ids and makes
        // save delete the row.
        if (!ok) {
            row.number = 0;
        }
        if (withTexts) {
            row.description = rs.text(QStringLiteral("Diagnosis"));
            row.icdCode = rs.text(QStringLiteral("ICDCode"));
        }
        rows.push_back(std::move(row));
    }
    // Sorted by number because as text "10" would come before "2". Rows with equal numbers stay in
    // the order they were read.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    return rows;
}

}  // namespace

void ClaimDiagnoses::load(data::Db& d, const QString& idKey) {
    // Only the final diagnoses are replaced; the admitting diagnosis keeps its value.
    finalDiagnoses_.clear();
    for (const StoredDiagnosis& row : storedRows(d, idKey, true)) {
        finalDiagnoses_.rows_.emplace_back(row.number, row.description, row.icdCode);
    }
}

void ClaimDiagnoses::save(data::Db& d, const QString& idKey) {
    const int count = finalDiagnoses_.Count();
    for (const StoredDiagnosis& row : storedRows(d, idKey, false)) {
        // Tested first, so that Item() below is not called with a number it would throw on.
        const bool beyond = row.number > count || row.number < 1;
        if (beyond || finalDiagnoses_.Item(row.number).isEmpty()) {
            d.execute(QStringLiteral(
                          "DELETE FROM Davrelon.tbMedDiagnosis WHERE IDNum = ? AND DiagID = ?"),
                      {idKey, row.diagId});
        }
    }
    for (int i = 1; i <= count; ++i) {
        DiagnosisRow& entry = finalDiagnoses_.Item(i);
        // The id follows the place in the list, not the stored number. Rows loaded as 1 and 3 take
        // places 1 and 2, so saving deletes stored row 3 and writes its text as row 2.
        entry.diagId_ = i;
        // A blank entry still uses up its number: with entry 2 of three left blank, rows 1 and 3
        // are stored.
        if (entry.isEmpty()) {
            continue;
        }
        const QString diagId = QString::number(i);
        const int n = d.execute(QStringLiteral("UPDATE Davrelon.tbMedDiagnosis SET Diagnosis = ?, "
                                               "ICDCode = ? WHERE IDNum = ? AND DiagID = ?"),
                                {entry.description_, entry.icdCode_, idKey, diagId});
        if (n == 0) {
            d.execute(QStringLiteral("INSERT INTO Davrelon.tbMedDiagnosis (IDNum, DiagID, "
                                     "Diagnosis, ICDCode) VALUES (?, ?, ?, ?)"),
                      {idKey, diagId, entry.description_, entry.icdCode_});
        }
    }
}

}  // namespace outside

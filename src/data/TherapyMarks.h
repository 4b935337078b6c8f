#pragma once

#include <QString>

namespace data {
class Db;

// The therapy marks of an admission (hemodialysis, radiotherapy, chemotherapy), kept on its
// registration row: in-patients (a number ending in a digit) in Patient_Data.tbPatient,
// out-patient visits ("B") in Patient_Data.tbOutPatient. Any other number has none.
namespace therapy {

enum class Mark { Hemodialysis, Radiotherapy, Chemotherapy };

struct Marks {
    bool hemodialysis = false;
    bool radiotherapy = false;
    bool chemotherapy = false;
};

// Does the admission number keep therapy marks at all.
bool keepsMarks(const QString& idNum);

// The stored marks of the admission; false when it keeps none or has no registration row.
bool readMarks(Db& db, const QString& idNum, Marks& marks);

// Sets or clears one mark of the admission (nothing for a number that keeps none).
void setMark(Db& db, const QString& idNum, Mark mark, bool on);

}  // namespace therapy
}  // namespace data

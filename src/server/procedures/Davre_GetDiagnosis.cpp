#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum') -> ICDCode, ICDDescription, ICDDiagnosis: the diagnoses medical records coded for
// the admission, in their order; any row means medical records hold diagnoses for it.
DAVRELON_PROCEDURE(Davre_GetDiagnosis) {
    return db.open(QStringLiteral("SELECT ICDCode, ICDDescription, ICDDiagnosis "
                                  "FROM Patient_Data.tbPatientDiagnosis WHERE IDNum = ? "
                                  "ORDER BY SeqNo"),
                   {data::args::trimmed(args, 0)});
}

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "server/procedures/DoctorNames.h"

// ('doctorCode') -> DoctorName: the doctor's name from the doctor master ("Last, First
// Middle"); "" for a code the master does not hold, never null.
DAVRELON_PROCEDURE(fn_GetDrName) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Build_File.tbcoDoctor "
                               "WHERE DoctorID = ?"),
                {data::args::text(args, 0)});
    return server::proc::oneRow({QStringLiteral("DoctorName")},
                                {rs.recordCount() > 0 ? server::proc::doctorName(rs) : QString()});
}

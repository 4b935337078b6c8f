#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('PIN') -> LastName, FirstName, MiddleName, HouseStreet, Barangay, ZipCode, Province,
// EmployerNumber, BirthDate, MemberSex: the member of that PIN, compared without dashes on both
// sides. Province is the place text of the zip code ("city, province"); no row for an unknown
// or empty PIN.
DAVRELON_PROCEDURE(Davre_MemberInfo) {
    const QString pin = server::proc::withoutDashes(data::args::trimmed(args, 0));
    if (pin.isEmpty())
        return data::RecordSet({QStringLiteral("LastName")});
    return db.open(
        QStringLiteral(
            "SELECT M.LastName, M.FirstName, M.MiddleName, M.HouseStreet, M.Barangay, M.ZipCode, "
            "CASE WHEN Z.ZipCode IS NULL THEN '' ELSE TRIM(COALESCE(Z.CityName, '')) || ', ' || "
            "TRIM(COALESCE(Z.Province, '')) END AS Province, "
            "COALESCE(M.EmployerNum, '') AS EmployerNumber, M.BirthDate, "
            "COALESCE(M.Sex, '') AS MemberSex "
            "FROM Davrelon.tbMedMember M "
            "LEFT JOIN Build_File.tbCoZipCode Z ON Z.ZipCode = M.ZipCode "
            "WHERE REPLACE(M.MemberNumber, '-', '') = ? ORDER BY M.MemberNumber LIMIT 1"),
        {pin});
}

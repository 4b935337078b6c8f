#include "data/Db.h"
#include "data/Procedures.h"
#include "server/procedures/DoctorNames.h"

// ('IdNum') -> DoctorID, DoctorName, Amount, Davrelon, OrderNum, DocType: the doctors of the
// admission's computation with their actual fee, the insurer's share, their order ('' when
// none was given) and role, in their order (doctors without one last, by role).
DAVRELON_PROCEDURE(Davre_GetDoctorType) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT A.DoctorID, A.DocType, COALESCE(A.ActualPF, 0) AS Amount, "
                       "COALESCE(A.DavrelonPF, 0) AS Davrelon, A.OrderNum, B.LastName, "
                       "B.FirstName, B.MiddleName FROM Davrelon.tbMedActualDoctor A "
                       "LEFT JOIN Build_File.tbcoDoctor B ON B.DoctorID = A.DoctorID "
                       "WHERE A.IDNum = ? "
                       "ORDER BY CASE WHEN A.OrderNum IS NULL THEN 1 ELSE 0 END, A.OrderNum, "
                       "A.DocType, A.DoctorID"),
        {data::args::text(args, 0)});
    data::RecordSet result({QStringLiteral("DoctorID"), QStringLiteral("DoctorName"),
                            QStringLiteral("Amount"), QStringLiteral("Davrelon"),
                            QStringLiteral("OrderNum"), QStringLiteral("DocType")});
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QVariant order = rs.at(r, QStringLiteral("OrderNum"));
        result.addRow(
            {rs.at(r, QStringLiteral("DoctorID")),
             server::proc::doctorName(data::variantText(rs.at(r, QStringLiteral("LastName"))),
                                      data::variantText(rs.at(r, QStringLiteral("FirstName"))),
                                      data::variantText(rs.at(r, QStringLiteral("MiddleName")))),
             rs.at(r, QStringLiteral("Amount")), rs.at(r, QStringLiteral("Davrelon")),
             order.isNull() ? QString() : data::variantText(order),
             data::variantText(rs.at(r, QStringLiteral("DocType")))});
    }
    return result;
}

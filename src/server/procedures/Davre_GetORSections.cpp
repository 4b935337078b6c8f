#include "data/Db.h"
#include "data/Procedures.h"

// () -> SectionID, SectionName: the operating room's sections, by ID.
DAVRELON_PROCEDURE(Davre_GetORSections) {
    return db.open(QStringLiteral("SELECT SectionID, SectionName FROM Build_File.tbCoSection "
                                  "WHERE RevenueID = ? ORDER BY SectionID LIMIT 500"),
                   {QStringLiteral("OR")});
}

#include "data/Db.h"
#include "data/ItemClass.h"
#include "data/LookupSupport.h"
#include "data/Procedures.h"

// ('itemCode', 'value') -> records the item as not counted for the insurer ("N") under the
// revenue code of the procedure's centre; a value "1"-"4" sets its charge type, "A"-"D" its
// category, "" neither. The other revenues are classified under the item's section, the revenue
// centres' own items under their code. No result.
namespace {

data::RecordSet notCountedUnder(data::Db& db, const QString& revenueCode,
                                const QVariantList& args) {
    data::itemclass::save(db, revenueCode, data::args::text(args, 0), QStringLiteral("N"),
                          data::args::text(args, 1));
    return {};
}

}  // namespace

DAVRELON_PROCEDURE(DavreUpdate_CTScanNonMed) {
    return notCountedUnder(db, QStringLiteral("CT"), args);
}
DAVRELON_PROCEDURE(DavreUpdate_DrugsSuppliesNonMed) {
    return notCountedUnder(db, QStringLiteral("INV"), args);
}
DAVRELON_PROCEDURE(DavreUpdate_HeartStationNonMed) {
    return notCountedUnder(db, QStringLiteral("HS"), args);
}
DAVRELON_PROCEDURE(DavreUpdate_LaboratoryNonMed) {
    return notCountedUnder(db, QStringLiteral("LB"), args);
}
DAVRELON_PROCEDURE(DavreUpdate_NuclearNOnMed) {
    return notCountedUnder(db, QStringLiteral("NU"), args);
}
DAVRELON_PROCEDURE(DavreUpdate_PTNonMed) {
    return notCountedUnder(db, QStringLiteral("PT"), args);
}
DAVRELON_PROCEDURE(DavreUpdate_RespiratoryNonMed) {
    return notCountedUnder(db, QStringLiteral("PA"), args);
}
DAVRELON_PROCEDURE(DavreUpdate_XrayNonMed) {
    return notCountedUnder(db, QStringLiteral("XR"), args);
}
DAVRELON_PROCEDURE(DavreUpdate_UltrasoundNonMed) {
    return notCountedUnder(db, QStringLiteral("US"), args);
}
DAVRELON_PROCEDURE(DavreUpdate_OthersNonMed) {
    const QVariant section = db.scalar(QStringLiteral("SELECT SectionID FROM "
                                                      "Build_File.tbCoOtherRevenue WHERE "
                                                      "OtherRevenueID = ?"),
                                       {data::args::text(args, 0)});
    if (!section.isValid()) {
        return {};  // no such other revenue item: nothing to classify
    }
    return notCountedUnder(db, data::lookup::key(section.toString()), args);
}
DAVRELON_PROCEDURE(DavreUpdate_RevenueCentersNonMed) {
    return notCountedUnder(db, data::args::text(args, 0), args);
}

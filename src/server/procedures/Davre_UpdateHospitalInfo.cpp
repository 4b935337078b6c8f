#include "data/Db.h"
#include "data/Procedures.h"

// ('name', 'address', 'accreditation', 'beds', 'category', PCF, 'account', 'newborn package',
// 'administrator', 'position', 'forms date', 'benefits date', MDR, tracking, description,
// 'officer in charge') -> writes the hospital's one settings row (made when there is none): the
// header (HospitalName, Address, HospitalCode, PHICBeds, Category), PCF, AccountNum,
// NewBornPackageID, Administrator, AdminTitle, the two implementation dates, ActivatePhase1,
// ActivatePhase1_2, isAllowShowReportDescription and MSSD. Texts are stored as given; a date
// that is none is stored as no date. No result.
DAVRELON_PROCEDURE(Davre_UpdateHospitalInfo) {
    using namespace data::args;
    auto dateOrNull = [&args](int i) {
        const QDate d = date(args, i);
        return d.isValid() ? QVariant(d) : QVariant();
    };
    auto flag = [&args](int i) { return number(args, i) != 0 ? 1 : 0; };
    const QVariantList values{text(args, 0), text(args, 1),   text(args, 2),  text(args, 3),
                              text(args, 4), number(args, 5), text(args, 6),  text(args, 7),
                              text(args, 8), text(args, 9),   dateOrNull(10), dateOrNull(11),
                              flag(12),      flag(13),        flag(14),       text(args, 15)};
    static const char* const columns[] = {"HospitalName",
                                          "Address",
                                          "HospitalCode",
                                          "PHICBeds",
                                          "Category",
                                          "PCF",
                                          "AccountNum",
                                          "NewBornPackageID",
                                          "Administrator",
                                          "AdminTitle",
                                          "FormsImplementationDate",
                                          "BenefitsImplementationDate",
                                          "ActivatePhase1",
                                          "ActivatePhase1_2",
                                          "isAllowShowReportDescription",
                                          "MSSD"};
    QStringList sets;
    QStringList names;
    QStringList marks;
    for (const char* c : columns) {
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(c));
        names << QLatin1String(c);
        marks << QStringLiteral("?");
    }
    data::Transaction tx(db);
    const int changed = db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedHospital SET ") + sets.join(QStringLiteral(", ")),
        values);
    if (changed == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedHospital (%1) VALUES (%2)")
                       .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   values);
    }
    tx.commit();
    return {};
}

/*
 * Opens picker windows by name and turns their answers into plain results, and also looks after a
 * separate database connection. That connection belongs to all instances together, so destroying
 * any one of them closes it for the others. Package searches do not use it; they run over the
 * session's connection. A package found is kept in the object until the next successful search
 * replaces it.
 */
#include "data/widgets/ListPatients.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/Shared.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace data {

namespace {

std::shared_ptr<Db>& cnShared() {
    // Created empty on first use, and returned by reference so that callers can replace or release
    // the one pointer.
    static std::shared_ptr<Db> db;
    return db;
}

}  // namespace

std::shared_ptr<Db> ListPatients::sharedConnection() {
    return cnShared();
}

ListPatients::~ListPatients() {
    // The pointer is empty when InitConnection never ran or another instance has already released
    // it.
    if (cnShared()) {
        cnShared()->Close();
        cnShared().reset();
    }
    auto& rec = data::shared().recShared3;
    if (rec) {
        rec->close();
        rec.reset();
    }
}

bool ListPatients::InitConnection(const QString& ConnectionString) {
    try {
        // The new connection is built before it is assigned, so if building it throws, the earlier
        // one stays in place.
        cnShared() = std::make_shared<Db>(ConnectionString);
        return true;
    } catch (const std::exception& e) {
        throw RaisedError(e, QStringLiteral("ListMembers.InitConnection"));
    }
}

QString ListPatients::ShowList(const QString& Search, const QString& Option) {
    try {
        ui::WindowArgs args{{QStringLiteral("Search"), Search.trimmed()},
                            {QStringLiteral("ListOptions"), Option.trimmed()}};
        // Caption and type name are passed on when set; otherwise the window receives no such
        // argument at all, not an empty one.
        if (!formTitle_.isEmpty()) {
            args.insert(QStringLiteral("Caption"), formTitle_);
        }
        if (!typeName_.isEmpty()) {
            args.insert(QStringLiteral("TypeName"), typeName_);
        }
        return ui::Windows::open(QStringLiteral("frmListPatients"), args).toString();
    } catch (const std::exception& e) {
        throw RaisedError(e, QStringLiteral("ListMembers.ShowList"));
    }
}

bool ListPatients::SearchPackage(const QString& Code) {
    const RecordSet rs =
        data::connection().call(QStringLiteral("Patient_Data..sp_Adm_SearchPackage"), {Code});
    // A single match is taken without asking; none ends in a message, and several go to the picker
    // window below.
    if (rs.recordCount() == 1) {
        code_ = rs.text(QStringLiteral("code"));
        description_ = rs.text(QStringLiteral("Description"));
        return true;
    }
    if (rs.recordCount() < 1) {
        ui::MsgBox(QStringLiteral("Invalid Code!"), ui::vbCritical + ui::vbOKOnly);
        return false;
    }
    const QVariantMap pick =
        ui::Windows::open(
            QStringLiteral("frmSearcher"),
            {{QStringLiteral("SearchCaption"), QStringLiteral("Type of Package")},
             {QStringLiteral("Criteria"), Code},
             {QStringLiteral("Query"), QStringLiteral("Patient_Data..sp_Adm_SearchPackage '##'")}})
            .toMap();
    // Giving up here leaves code_ and description_ from the previous successful search, so callers
    // must check the result before reading them.
    if (!pick.value(QStringLiteral("Valid")).toBool()) {
        return false;
    }
    code_ = pick.value(QStringLiteral("code")).toString();
    description_ = pick.value(QStringLiteral("Description")).toString();
    return true;
}

}  // namespace data

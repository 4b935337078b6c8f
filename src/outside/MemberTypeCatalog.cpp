#include "outside/MemberTypeCatalog.h"

#include "app/Globals.h"
#include "data/Db.h"

namespace outside {

const MemberType& MemberTypeList::Item(int position) const {
    static const MemberType none;
    return position >= 1 && position <= Count() ? items_[position - 1] : none;
}

void MemberTypeList::assign(const QList<MemberType>& types) {
    int highest = 0;
    for (const MemberType& t : types) {
        highest = std::max(highest, t.Code());
    }
    items_ = QList<MemberType>(highest);
    for (const MemberType& t : types) {
        if (t.Code() >= 1) {
            items_[t.Code() - 1] = t;
        }
    }
}

bool MemberTypeCatalog::Connect(const QString& connectionString) {
    if (!Component::Connect(connectionString)) {
        return false;
    }
    loadTypes();
    return true;
}

const MemberTypeList& MemberTypeCatalog::MemberTypes() {
    if (!loaded_) {
        loadTypes();
    }
    return types_;
}

void MemberTypeCatalog::loadTypes() {
    data::RecordSet rs = app::sqlConnection().open(
        QStringLiteral("SELECT code, Name FROM Davrelon.tbMedType ORDER BY code"));
    QList<MemberType> types;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        types.append(MemberType(rs.toInt(QStringLiteral("code")), rs.text(QStringLiteral("Name"))));
    }
    types_.assign(types);
    loaded_ = true;
}

}  // namespace outside

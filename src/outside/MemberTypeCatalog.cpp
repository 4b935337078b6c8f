/*
 * Reads the membership types into a list indexed by code and, on request, the letter data and
 * benefit rates of one type. The list is loaded by Connect, or by the first call of MemberTypes,
 * and then kept until the next Connect. LoadMemberType works apart from that list: it queries the
 * database each time and replaces the selected type's values, which the getters then return.
 */
#include "outside/MemberTypeCatalog.h"

#include "data/Db.h"
#include "data/Session.h"
#include "outside/Lookup.h"

namespace outside {

namespace {

// Codes above this are taken for data errors, not for positions of a list.
constexpr int kHighestCode = 999;

}  // namespace

// The static empty entry outlives the call, so a reference can be returned for a position outside
// the list too.
const MemberType& MemberTypeList::Item(int position) const {
    static const MemberType none;
    if (position < 1 || position > Count()) {
        return none;
    }
    return items_[position - 1];
}

// The first pass finds the size, the second places the entries. Codes 1, 2 and 5 give five
// positions, with 3 and 4 left empty; of two types with the same code the later one stays.
void MemberTypeList::assign(const QList<MemberType>& types) {
    int highest = 0;
    for (const MemberType& t : types) {
        if (t.Code() >= 1 && t.Code() <= kHighestCode) {
            highest = std::max(highest, t.Code());
        }
    }
    items_ = QList<MemberType>(highest);
    for (const MemberType& t : types) {
        if (t.Code() >= 1 && t.Code() <= kHighestCode) {
            items_[t.Code() - 1] = t;
        }
    }
}

const ORRate& ORRateList::Item(int caseNumber) const {
    static const ORRate none;
    if (caseNumber < 1 || caseNumber > 4) {
        return none;
    }
    return rates_[caseNumber - 1];
}

// present_ tells a stored rate of 0 from a missing row.
int ORRateList::Count() const {
    return int(std::count(std::begin(present_), std::end(present_), true));
}

// caseNumber must be 1 to 4; LoadMemberType derives it from the category's place in "OICD".
void ORRateList::set(int caseNumber, double rate) {
    rates_[caseNumber - 1] = ORRate(rate);
    present_[caseNumber - 1] = true;
}

void ORRateList::clear() {
    for (int i = 0; i < 4; ++i) {
        rates_[i] = ORRate();
        present_[i] = false;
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
    data::RecordSet rs = data::connection().open(
        QStringLiteral("SELECT code, Name FROM Davrelon.tbMedType ORDER BY code"));
    QList<MemberType> types;
    for (; !rs.eof(); rs.moveNext()) {
        types.append(MemberType(rs.toInt(QStringLiteral("code")),
                                rtrimmed(rs.text(QStringLiteral("Name")))));
    }
    types_.assign(types);
    // Set last, so that a read that throws leaves the list to be read on the next call.
    loaded_ = true;
}

bool MemberTypeCatalog::LoadMemberType(const QString& code) {
    bool numeric = false;
    const int n = blankTrimmed(code).toInt(&numeric);
    if (!numeric) {
        return false;
    }
    data::Db& db = data::connection();
    data::RecordSet type = db.open(
        QStringLiteral("SELECT Name, Address1, Address2 FROM Davrelon.tbMedType WHERE code = ?"),
        {n});
    if (type.eof()) {
        return false;
    }
    typeName_ = rtrimmed(type.text(QStringLiteral("Name")));
    address1_ = rtrimmed(type.text(QStringLiteral("Address1")));
    address2_ = rtrimmed(type.text(QStringLiteral("Address2")));

    // The old rates are cleared first, because a case type without a row is not touched below and
    // must read as 0.
    ordinary_ = CaseTypeRates();
    intensive_ = CaseTypeRates();
    catastrophic_ = CaseTypeRates();
    orRates_.clear();
    data::RecordSet rates =
        db.open(QStringLiteral("SELECT Category, RoomAndBoard, Drugs, Others, ORRate "
                               "FROM Davrelon.tbMedRates WHERE RTRIM(Type) = ?"),
                {QString::number(n)});
    static const QString caseTypes = QStringLiteral("OICD");
    for (; !rates.eof(); rates.moveNext()) {
        const QString category = blankTrimmed(rates.text(QStringLiteral("Category"))).toUpper();
        // The length test matters: indexOf would find an empty text at 0 and "IC" at 1. The
        // category "I" gives 1, which means intensive_ and case number 2.
        const qsizetype caseNumber = category.size() == 1 ? caseTypes.indexOf(category) : -1;
        if (caseNumber < 0) {
            continue;
        }
        const double roomAndBoard = rates.toDouble(QStringLiteral("RoomAndBoard"));
        const double drugs = rates.toDouble(QStringLiteral("Drugs"));
        const double others = rates.toDouble(QStringLiteral("Others"));
        switch (caseNumber) {
            case 0:
                ordinary_.set(roomAndBoard, drugs, others);
                break;
            case 1:
                intensive_.set(roomAndBoard, drugs, others);
                break;
            case 2:
                catastrophic_.set(roomAndBoard, drugs, others);
                break;
            // Category D has only its operating-room rate kept, which is stored after the switch.
            default:
                break;
        }
        orRates_.set(int(caseNumber) + 1, rates.toDouble(QStringLiteral("ORRate")));
    }
    return true;
}

}  // namespace outside

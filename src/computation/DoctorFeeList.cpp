/*
 * Loads the doctors of one role on an admission from a stored procedure into a fixed table and
 * hands their figures out by index. The three small classes at the end differ only in the role
 * letter sent to the server and the source name put on errors. A load runs the procedure first,
 * then empties the table and refills it, so the getters show either one complete load or empty
 * rows.
 */
#include "computation/DoctorFeeList.h"

#include <stdexcept>
#include <utility>

#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/Shared.h"

namespace computation {

DoctorFeeList::DoctorFeeList(QString roleLetter, QString errorSource)
    : role_(std::move(roleLetter)), source_(std::move(errorSource)) {}

// An index above count() but within five does not throw: after a load of two doctors, index 3
// gives an empty Doctor, as index 0 does. The getters return copies, so a later load does not
// change what they handed out.
const DoctorFeeList::Doctor& DoctorFeeList::at(int index) const {
    if (index < 0 || index > kMaxDoctors) {
        throw std::out_of_range("Subscript out of range");
    }
    return doctors_[static_cast<size_t>(index)];
}

QString DoctorFeeList::DocName(int Index) const {
    return at(Index).name;
}
QString DoctorFeeList::DocCode(int Index) const {
    return at(Index).code;
}
QString DoctorFeeList::ServicePerformed(int Index) const {
    return at(Index).service;
}
QDate DoctorFeeList::DatePeformed(int Index) const {
    return at(Index).performed;
}
ui::Money DoctorFeeList::ActualPF(int Index) const {
    return at(Index).actual;
}
ui::Money DoctorFeeList::DavrelonPF(int Index) const {
    return at(Index).insurer;
}
ui::Money DoctorFeeList::PatientPF(int Index) const {
    return at(Index).patient;
}
QString DoctorFeeList::TinNumber(int Index) const {
    return at(Index).tin;
}
QString DoctorFeeList::PHICNumber(int Index) const {
    return at(Index).phic;
}

void DoctorFeeList::clear() {
    doctors_.fill(Doctor{});
    count_ = 0;
}

bool DoctorFeeList::load() {
    using data::lookup::requiredText;
    try {
        data::lookup::SharedRecordset shared(data::shared().recShared4);
        data::RecordSet& rs =
            shared.call(QStringLiteral("Davrelon..Davre_DoctorInfo"), {idNum_, role_});
        // Emptied before the row count is looked at, so that a return of False leaves no doctor of
        // an earlier admission readable.
        clear();
        if (rs.recordCount() == 0) {
            return false;
        }
        // Tested before the loop writes: a sixth row would take index to 6, one past the last
        // slot.
        if (rs.recordCount() > kMaxDoctors) {
            throw std::out_of_range("Subscript out of range");
        }
        int index = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            Doctor& d = doctors_[static_cast<size_t>(++index)];
            d.code = requiredText(rs, QStringLiteral("DocCode"));
            d.name = requiredText(rs, QStringLiteral("DoctorName"));
            d.service = requiredText(rs, QStringLiteral("ServicePerformed"));
            if (rs.isNull(QStringLiteral("DatePerformed"))) {
                data::lookup::invalidUseOfNull();
            }
            d.performed = rs.toDate(QStringLiteral("DatePerformed"));
            for (auto [field, column] :
                 {std::pair{&d.actual, "ActualPF"}, std::pair{&d.insurer, "DavrelonPF"},
                  std::pair{&d.patient, "PatientPF"}}) {
                const QString name = QString::fromLatin1(column);
                if (rs.isNull(name)) {
                    data::lookup::invalidUseOfNull();
                }
                *field = ui::Money::fromVariant(rs.value(name));
            }
            d.tin = requiredText(rs, QStringLiteral("TinNumber"));
            d.phic = requiredText(rs, QStringLiteral("PHICNumber"));
        }
        // Set last, from the rows read, so count() does not cover a row still being filled.
        count_ = static_cast<qint16>(index);
        return true;
    } catch (const std::exception& e) {
        // Nothing half-loaded stays behind.
        clear();
        throw data::RaisedError(e, source_);
    }
}

clsPhysician::clsPhysician() : DoctorFeeList(QStringLiteral("P"), QStringLiteral("Physician")) {}

clsAnesthesiologist::clsAnesthesiologist()
    : DoctorFeeList(QStringLiteral("A"), QStringLiteral("Anesthesiologist")) {}

clsCardiologist::clsCardiologist()
    : DoctorFeeList(QStringLiteral("C"), QStringLiteral("Cardiologist")) {}

}  // namespace computation

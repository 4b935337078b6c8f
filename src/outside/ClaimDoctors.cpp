/*
 * Holds the claim's doctors as three numbered lists and turns each list position into the DocType
 * text that keys its row. Loading sorts the rows into the lists by the number in that text; saving
 * walks the lists and rebuilds the same text from the position. The position is therefore the only
 * link between an entry and its row, and an entry moved to another position would be written to
 * another row. The code opens no transaction itself, so the caller decides what is saved together.
 */
#include "outside/ClaimDoctors.h"

#include <map>

#include "data/ClaimDoctorRows.h"
#include "data/Db.h"
#include "outside/ClaimStorage.h"
#include "outside/OutsideError.h"

namespace outside {

using namespace claim;

DoctorRow& DoctorList::Item(int k) {
    if (k < 1 || k > Count()) {
        throw OutsideError(QStringLiteral("Subscript out of range"));
    }
    return rows_[static_cast<size_t>(k - 1)];
}

// Shares the range check with the other overload, which only reads the list; the entry goes back
// out as const.
const DoctorRow& DoctorList::Item(int k) const {
    return const_cast<DoctorList*>(this)->Item(k);
}

DoctorRow& DoctorList::Add(int index, const DoctorRowValues& values) {
    if (index != Count() + 1) {
        throw OutsideError(
            QStringLiteral("Doctor entry %1 cannot follow entry %2.").arg(index).arg(Count()));
    }
    rows_.emplace_back(values);
    return rows_.back();
}

// Entry 1 of the surgeons gives "S" and entry 3 gives "S3"; numberOf reads the same form back.
QString DoctorList::docType(int k) const {
    return k == 1 ? QString(role_) : QString(role_) + QString::number(k);
}

// Inverse of docType, in either letter case. For the physicians "P" gives 1 and "p3" gives 3,
// while "S2" (another role), "PX" (no number) and "P1" (entry 1 is the letter alone) give 0.
int DoctorList::numberOf(const QString& docType) const {
    const QString t = key(docType).toUpper();
    if (t.isEmpty() || t.at(0) != role_) {
        return 0;
    }
    if (t.size() == 1) {
        return 1;
    }
    bool ok = false;
    const int k = t.mid(1).toInt(&ok);
    return ok && k >= 2 ? k : 0;
}

ClaimDoctors::ClaimDoctors()
    : physicians_(QLatin1Char('P')),
      surgeons_(QLatin1Char('S')),
      anesthesiologists_(QLatin1Char('A')) {}

void ClaimDoctors::clear() {
    physicians_.clear();
    surgeons_.clear();
    anesthesiologists_.clear();
}

void ClaimDoctors::load(data::Db& d, const QString& idKey) {
    clear();
    data::RecordSet rs = d.open(
        QStringLiteral("SELECT DocType, DocCode, DoctorName, ServicePerformed, DatePerformed, "
                       "ActualPF, DavrelonPF, PatientPF, TinNumber, PHICNumber "
                       "FROM Davrelon.tbMedDoctors WHERE IDNum = ?"),
        {idKey});
    for (DoctorList* list : {&physicians_, &surgeons_, &anesthesiologists_}) {
        std::map<int, DoctorRowValues> byNumber;
        // The same record set is walked once for each role, so it has to be rewound: the walk
        // before left it at its end.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const int k = list->numberOf(rs.text(QStringLiteral("DocType")));
            if (k < 1) {
                continue;
            }
            DoctorRowValues v;
            v.Code = rs.text(QStringLiteral("DocCode"));
            v.Name = rs.text(QStringLiteral("DoctorName"));
            v.ServicesPerformed = rs.text(QStringLiteral("ServicePerformed"));
            v.DatePerformed = readDate(rs, QStringLiteral("DatePerformed"));
            v.ActualPF = readMoney(rs, QStringLiteral("ActualPF"));
            v.DavrelonPF = readMoney(rs, QStringLiteral("DavrelonPF"));
            v.PatientPF = readMoney(rs, QStringLiteral("PatientPF"));
            v.TinNumber = rs.text(QStringLiteral("TinNumber"));
            v.PHICNumber = rs.text(QStringLiteral("PHICNumber"));
            byNumber[k] = std::move(v);
        }
        // Gaps are filled so that position and number stay equal. Rows "P" and "P3" give last = 3
        // and an empty entry 2; without it "P3" would move to position 2 and be saved as "P2".
        const int last = byNumber.empty() ? 0 : byNumber.rbegin()->first;
        for (int k = 1; k <= last; ++k) {
            const auto it = byNumber.find(k);
            list->rows_.emplace_back(it != byNumber.end() ? it->second : DoctorRowValues{});
        }
    }
}

void ClaimDoctors::save(data::Db& d, const QString& idKey) const {
    for (const DoctorList* list : {&physicians_, &surgeons_, &anesthesiologists_}) {
        for (int k = 1; k <= list->Count(); ++k) {
            const DoctorRow& row = list->Item(k);
            const QString docType = list->docType(k);
            // Empty entries, including those that load put into gaps, ask for the removal of their
            // row instead of being skipped, so that a code blanked by the user also disappears
            // from the table.
            if (row.isEmpty()) {
                data::removeClaimDoctorRow(d, idKey, docType);
                continue;
            }
            // The values are matched by position, so their order here has to follow the
            // declaration in data/ClaimDoctorRows.h.
            data::saveClaimDoctorRow(
                d, idKey, docType,
                {row.Code(), row.Name(), row.ServicesPerformed(), dateValue(row.DatePerformed()),
                 row.ActualPF().toVariant(), row.DavrelonPF().toVariant(),
                 row.PatientPF().toVariant(), row.TinNumber(), row.PHICNumber()});
        }
    }
}

}  // namespace outside

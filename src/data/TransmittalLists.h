#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "data/RecordSet.h"

namespace data {
class Db;
}

// The lists and counts the transmittal windows show: the work list, the transmittal numbers of
// a date and their batches, the claims of a transmittal. Each is a fixed statement whose
// conditions follow the fields of its question; every value is bound.
namespace data::transmittals {

// The claims of the work list for a transmittal type.
struct WorkListQuery {
    // The PBEF code, where the transmittal carries one.
    std::optional<QString> pbef;
    // Which claims: every claim, or the fee-for-service or case-rate claims of the "E-Claims"
    // box (with a tracking number when ticked, without when not).
    enum class Kind { Every, FeeForService, CaseRate };
    Kind kind = Kind::Every;
    bool eClaims = false;
    bool refiled = false;
    QString memberType;
    // Where hemodialysis claims are kept apart: the hemodialysis ones, or the others.
    std::optional<bool> hemo;
    bool alphabetical = false;
    bool firstTen = false;
};
RecordSet workList(Db& db, const WorkListQuery& q);

// How many transmittal numbers the claims of a date hold, for one list of the window.
struct NumberCount {
    QDate transDate;
    bool refiled = false;
    // The admission date, with the admission-date box: the claims are then counted by their
    // transmittal date, refiled or not.
    std::optional<QDate> admDate;
    // The case kind ("1", "2", "3") where transmittals are grouped by it, else "".
    QString caseKind;
    QString memberType;  // read without a case kind
    int listKind = 1;
    QString batchType;
    // The category letter of the membership, where the count is kept apart by it.
    std::optional<QString> category;
};
int transmittalNumbersOfDate(Db& db, const NumberCount& q);

// The batches (transmittal numbers) of a date, with an empty mark column before each.
struct BatchQuery {
    QDate transDate;
    bool refiled = false;
    // The package list (case rate) or the others.
    bool package = false;
    // The case kind ("1", "2", "3") where transmittals are grouped by it, else "": the batches
    // of a case kind are those with a transmittal number; the package filter is left out for
    // the third kind.
    QString caseKind;
    // Without a case kind: the admission month, the membership type, the PBEF code and the
    // category letter where asked for.
    std::optional<QDate> admissionMonth;
    QString memberType;
    std::optional<QVariant> pbef;
    std::optional<QString> category;
};
RecordSet batchesOfDate(Db& db, const BatchQuery& q);

// The transmittal numbers of a date for a membership type (the PBEF code where given), with an
// empty mark column before each.
RecordSet transmittalsOfDate(Db& db, const QDate& date, const QString& memberType,
                             const std::optional<QVariant>& pbef);
// The claims of a transmittal number with their patients' names ("Last, First M").
RecordSet patientsOfTransmittal(Db& db, const QString& transmittalNum);

}  // namespace data::transmittals

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <variant>
#include <vector>

namespace state {
// Declared only: a pointer to one of its members needs no more, so that this header does not
// bring the whole program-wide state into every file that lists the settings' columns.
struct Globals;
}  // namespace state

namespace data {

class RecordSet;

// One of the hospital's 45 settings: its column of Davrelon.tbMedHospital and the member of the
// shared state it is read into. The member's type is the setting's type: text, Boolean, 16-bit
// whole number or date.
struct HospitalSetting {
    using Member = std::variant<QString state::Globals::*, bool state::Globals::*,
                                qint16 state::Globals::*, QDateTime state::Globals::*>;
    enum class Type { Text, Boolean, Int16, Date };

    QString column;
    Member member;
    // False only for the slashing form: a null reads as "". Every other setting must hold a
    // value.
    bool required = true;

    Type type() const { return static_cast<Type>(member.index()); }
};

// The hospital's settings in the order the settings procedure returns them and start-up copies
// them. The one list: the procedure, start-up's loader, the demo hospital and the tests take
// their columns from it.
const std::vector<HospitalSetting>& hospitalSettings();

// Their columns, in that order.
QStringList hospitalSettingsColumns();

// Reads every setting of the current row into its member of `into`: a text, a Boolean ("True",
// "False" or a number), a 16-bit number or a date. A required setting without a value, or one
// that cannot be converted, throws DbError naming it, and `into` may then be partly written.
void readHospitalSettings(const RecordSet& row, state::Globals& into);

// Reads every setting of the current row into a copy of the shared state and puts the copy in
// place once all are read: a setting that cannot be read (DbError) leaves the state as it was.
void loadHospitalSettings(const RecordSet& row);

// The value a setting's column holds for the member's value in `from`: texts as they are,
// switches as 1 or 0, numbers as numbers, dates as dates (a time of day is dropped: the columns
// hold days).
QVariant hospitalSettingValue(const HospitalSetting& setting, const state::Globals& from);

}  // namespace data

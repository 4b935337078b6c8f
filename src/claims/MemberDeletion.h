#pragma once

#include <QString>

namespace data {
class Db;
class RecordSet;
}  // namespace data

// Removing a member or an employer record typed by mistake.
namespace claims::memberDeletion {

// The members (or employers) whose number or name starts with the text: number, name.
data::RecordSet candidates(data::Db& db, bool members, const QString& text);
// Removes the member (or employer) stored under the number exactly as listed.
void remove(data::Db& db, bool members, const QString& number);

}  // namespace claims::memberDeletion

#pragma once

#include <QtGlobal>

namespace data {
class Db;
}

namespace outside {

// The largest number "<digits>D" a claim is stored under (0 when there is none), which every
// drawing of a new direct filer's number passes; a few rows are read however many claims the
// hospital keeps.
qint64 largestDirectFilerNumber(data::Db& db);

}  // namespace outside

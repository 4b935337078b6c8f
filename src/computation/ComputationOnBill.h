#pragma once

#include <QString>

#include "computation/BillReading.h"

namespace data {
class Db;
}

namespace computation {

// Whether the claim's stored computation stands on its bill as the bill stands now, in the
// clerk's words when it does not ("" when it does): billing deleted, zeroed or changed a line the
// claim stored since the computation was saved (`reading`, the claim read against its bill now;
// a line billing added since is claimed by no stored line and changes nothing). Its figures then
// are the old bill's, and only a save of the computation brings them to the bill. `what`: the
// save refused, as the clerk reads it ("the distribution").
QString computationOffTheBill(const BillReading& reading, const QString& what);

// Inside the save of the claim's distribution or allowed amounts, before anything is written:
// throws data::ValueRefused with computationOffTheBill's words when the stored computation does
// not stand on the bill now, so that nothing is stored over the old bill's figures.
void refuseSaveOffTheBill(data::Db& db, const QString& idNum, const QString& what);

}  // namespace computation

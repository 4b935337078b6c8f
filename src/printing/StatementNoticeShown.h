#pragma once

#include <QString>

namespace printing {

// Tells the clerk, before a statement of account of the claim `idNum` is drawn, what billing
// changed of the claim's bill since it was computed (claims::statementNotice); nothing when it
// changed nothing.
void tellStatementBillChanges(const QString& idNum);

}  // namespace printing

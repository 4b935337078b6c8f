#pragma once

#include <QStringList>

// The confinement record of a case-rate claim (Davrelon.tbMedConfinementInfo) as its save
// procedure receives it and its load procedure returns it.
namespace server::proc {

// The columns of values 2 to 57 of the save, in the order the entry window sends them.
const QStringList& confinementSaveColumns();
// Which of them are flags (sent "1"/"0") and which dates.
bool isConfinementFlag(const QString& column);
bool isConfinementDate(const QString& column);

}  // namespace server::proc

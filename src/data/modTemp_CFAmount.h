#pragma once

#include <QString>

namespace modTemp {

// The admission's senior-citizen or PWD discount: the absolute amount of its billing line of
// revenue code 'CF' (the in-patient bill for a number ending in a digit, the out-patient bill
// otherwise); 0 when there is none.
double GetCFAmount(const QString& IdNum);

}  // namespace modTemp

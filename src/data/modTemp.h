#pragma once

// The shared look-ups of the module modTemp.
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Counts.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_Form2.h"
#include "data/modTemp_Log.h"
#include "data/modTemp_People.h"
#include "data/modTemp_Settings.h"
#include "data/modTemp_SettingsRights.h"

#pragma once

// The shared look-ups of the module mdlMembers.
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Charges.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_People.h"
#include "data/mdlMembers_Rates.h"
#include "data/mdlMembers_Receipts.h"

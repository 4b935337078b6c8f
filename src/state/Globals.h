#pragma once

#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/RightFlags.h"
#include "state/Settings.h"

namespace state {

// The program-wide state: the hospital's identity and settings, the server date and the user's
// rights. Filled at start-up and read everywhere; tests reset it with resetGlobals(). The
// components live with the layer that defines them (outside::components(), data::shared());
// resetGlobals() resets them too. What one window hands to another is no part of it: a value
// passed when the window opens, or returned by the look-up that found it.
//
// Each part has its own header and accessor (state::hospital(), state::settings(),
// state::rightFlags()), all views of this one object. A file that reads one part includes
// that part's header only: a new setting then rebuilds the files that read settings, not
// every file that reads the state.
struct Globals : Hospital, Settings, RightFlags {
    // Set when the program has been told to end (its last window closed or EXIT chosen).
    bool programEnded = false;
};

Globals& globals();

}  // namespace state

#pragma once

#include <initializer_list>
#include <string_view>

namespace mainwin {

// A window the main window opens by name through ui::Windows, and what panel 1 calls it while
// no window of that name is registered ("<caption> is not available yet.").
struct TargetWindow {
    const char* window;
    const char* caption;
};

// The targets of the main window's dispatch and items. A target's window registers its own
// opener (DAVRELON_WINDOW) from its own file: the opener sets the properties it is given,
// shows the window as the main window expects (modal, or without waiting for the Claim
// Form 1 window and the ledger viewer) and returns what the main window reads back
// (SavedEntry of the computation windows).
namespace targets {

// Claim entry, by era (Part of the data-entry item), and its special windows.
inline constexpr TargetWindow EntryACR{"frmEntryACR", "Case-rate claim entry"};
inline constexpr TargetWindow Entry{"frmEntry", "Claim entry before case rates"};
inline constexpr TargetWindow OldEntry{"frmOldEntry", "Claim entry, oldest format"};
inline constexpr TargetWindow Direct{"frmDirect", "Direct-filer claim entry"};
inline constexpr TargetWindow Form1Entry{"frmForm1Entry", "Claim Form 1 entry"};

// Computation, by era and patient kind.
inline constexpr TargetWindow ComputationACR{"frmMedComputationACR",
                                             "In-patient case-rate computation"};
inline constexpr TargetWindow ComputationOPACR{"frmMedComputationOPACR",
                                               "Out-patient case-rate computation"};
inline constexpr TargetWindow ComputationNew{"frmMedComputationNew",
                                             "Computation before case rates, in-patient"};
inline constexpr TargetWindow ComputationOPNew{"frmMedComputationOPNew",
                                               "Computation before case rates, out-patient"};
inline constexpr TargetWindow Computation{"frmMedComputation",
                                          "Computation, oldest rules, in-patient"};
inline constexpr TargetWindow ComputationOP{"frmMedComputationOP",
                                            "Computation, oldest rules, out-patient"};

// The lists' own windows.
inline constexpr TargetWindow PatientAccount{"frmPatientAccount",
                                             "View Previous Patient Availment"};

// The notices.
inline constexpr TargetWindow NearlyElapsedClaims{"frmNearlyElapsedClaims",
                                                  "Nearly Elapsed Claims"};
inline constexpr TargetWindow RTHList{"frmRTHList", "List of RTH"};
inline constexpr TargetWindow NoticeAdmittedPHICPx{"frmNoticeAdmittedPHICPx",
                                                   "Notice to Philhealth"};
inline constexpr TargetWindow DeferredClaims{"frmDeferredClaims", "Returned to Hospital Claims"};

// The era windows by their registered name (the names an era's rules give); a name no era
// window has gives a target of that name captioned with the name itself.
inline TargetWindow named(const char* window) {
    for (const TargetWindow& t :
         {EntryACR, Entry, OldEntry, Direct, ComputationACR, ComputationOPACR, ComputationNew,
          ComputationOPNew, Computation, ComputationOP}) {
        if (std::string_view(t.window) == window) {
            return t;
        }
    }
    return {window, window};
}

}  // namespace targets

}  // namespace mainwin

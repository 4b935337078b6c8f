/*
 * Copies hospital-wide settings from the database into the one shared state::hospital() object,
 * where the rest of the program reads them. Each loader overwrites its fields when its query
 * returns a row and otherwise leaves the values already there. The validation check works on the
 * same object: it sets blnUserValidated afresh for each guarded action, so that flag describes the
 * latest action checked and not the whole session.
 */
#include "data/modTemp_Settings.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"
#include "data/SettingValues.h"
#include "state/Hospital.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace modTemp {

void LoadHospitalPCF() {
    const data::RecordSet rs = data::connection().open(
        QStringLiteral("SELECT COALESCE(PCF, 0) AS PCF FROM Davrelon.tbMedHospital"));
    if (rs.recordCount() > 0) {
        // Kept to two decimals, as its amount text gives it.
        state::hospital().dblHospitalPCF =
            ui::CDbl(ui::Format(rs.value(QStringLiteral("PCF")), ui::AmountTextFormat));
    }
}

void LoadHospitalInfo() {
    const data::RecordSet rs = data::connection().open(
        QStringLiteral("SELECT * FROM Patient_Data.tbHospitalInfo LIMIT 1"));
    // With no row the name, address and site code keep their earlier values; they are not blanked.
    if (rs.recordCount() > 0) {
        state::Hospital& g = state::hospital();
        g.strHospitalName = rs.text(QStringLiteral("Company"));
        g.strHospitalAddress = rs.text(QStringLiteral("Address1"));
        g.strSiteCode = rs.text(QStringLiteral("ClientName"));
    }
}

void LoadBuildFileSetting() {
    state::Hospital& g = state::hospital();
    // Set before the query, so the flag is true whether or not a settings row exists.
    g.blnUserValidated = true;
    const data::RecordSet rs = data::connection().open(
        QStringLiteral("SELECT * FROM Build_File.tbcoBuildFileSetting LIMIT 1"));
    if (rs.recordCount() > 0) {
        // The value is read as text and the text as a Boolean: a null has no reading.
        g.blnAllowUserVerification =
            data::textToBoolean(rs.text(QStringLiteral("isAllowUserVerification")),
                                QStringLiteral("the setting isAllowUserVerification"));
    }
}

void LoadPhaseSettings() {
    const data::RecordSet rs = data::connection().open(QStringLiteral(
        "SELECT isAllowShowReportDescription, ActivatePhase1, ActivatePhase2, ActivatePhase1_2 "
        "FROM Davrelon.tbMedHospital"));
    // Without a row all four switches stay as they were, which differs from a row holding nulls:
    // that one turns them off.
    if (rs.recordCount() > 0) {
        state::Hospital& g = state::hospital();
        g.blnActivatePhase1 = rs.toBool(QStringLiteral("ActivatePhase1"));
        g.blnActivatePhase1_2 = rs.toBool(QStringLiteral("ActivatePhase1_2"));
        g.blnActivatePhase2 = rs.toBool(QStringLiteral("ActivatePhase2"));
        g.blnShowReportDescription = rs.toBool(QStringLiteral("isAllowShowReportDescription"));
    }
}

bool IsValidValidationID(const QString& validationId) {
    state::Hospital& g = state::hospital();
    // Starts from true so that a false left by an earlier guarded action does not carry over to
    // one that needs no prompt.
    g.blnUserValidated = true;
    const data::RecordSet rs =
        data::connection().open(QStringLiteral("SELECT * FROM Davrelon.tbmed_uservalidation "
                                               "WHERE validid = ? AND COALESCE(status, 0) = 1"),
                                {data::lookup::key(validationId)});
    // The query already demands status 1 and counts a null status as 0, so an ID that is unknown
    // and one that is switched off both give no row.
    const bool active = rs.recordCount() > 0;
    if (active) {
        // The action asks a supervisor: only a validation by the prompt may let it go on.
        g.blnUserValidated = false;
    }
    // Result and flag leave here as opposites: true with the flag false, or false with the flag
    // true.
    return active;
}

}  // namespace modTemp

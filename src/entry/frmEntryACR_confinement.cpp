#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "claims/ClaimCodes.h"
#include "claims/ClaimLoad.h"
#include "claims/EntryReads.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/modTemp_People.h"
#include "entry/frmEntryACR.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

// The confinement information, the consent, the checker and the patient's own details.
namespace entry {

namespace {

QDate storedDate(const data::RecordSet& rs, const QString& column) {
    const QDate d = rs.isNull(column) ? QDate() : rs.toDate(column);
    return d.isValid() ? d : ui::NullDate;
}

}  // namespace

void frmEntryACR::LoadConfinementInfo() {
    data::Db& db = data::connection();
    const data::RecordSet rs =
        db.call(QStringLiteral("Davrelon..Davre_GetConfinementInfo"), {IdNum().trimmed()});
    if (rs.recordCount() > 0) {
        optReferred[rs.toInt(QStringLiteral("isPatientReferred")) != 0 ? 0 : 1]->setChecked(true);
        optDisposition[claims::dispositionOption(rs.text(QStringLiteral("PatientDisposition")))]
            ->setChecked(true);
        optAccomodation[claims::accommodationOption(rs.text(QStringLiteral("AccomodationType")))]
            ->setChecked(true);
        const char* flags[] = {"isHemoProcedure",    "isPDProcedure", "isRLINACProcedure",
                               "isRCOBALTProcedure", "isBTProcedure", "isBrachyProcedure",
                               "isChemoProcedure",   "isSDProcedure"};
        for (int i = 0; i < 8; ++i)
            chkProcedure[i]->setChecked(rs.toInt(QLatin1String(flags[i])) != 0);
        const char* essential[] = {
            "ENewbornCareIDON", "ENewbornCareEStSC",      "ENewbornCareTCC",
            "ENewbornCareEP",   "ENewbornCareWotN",       "ENewbornCareVkA",
            "ENewbornCareBCGV", "ENewbornCareNsoMBfEBFI", "ENewbornCareHepaB"};
        for (int i = 0; i < 9; ++i)
            chkEssentialNBCare[i]->setChecked(rs.text(QLatin1String(essential[i])) ==
                                              QLatin1String("1"));
        const int phase = claims::tbDotsOption(rs.text(QStringLiteral("TBDotsPackge")));
        if (phase >= 0)
            optTBDots[phase]->setChecked(true);
        const QString newborn = rs.text(QStringLiteral("NewbornCarePackge"));
        const int newbornOption = claims::newbornCareOption(newborn);
        if (newbornOption >= 0)
            optNewbornCP[newbornOption]->setChecked(true);
        const claims::Ticks ticks = claims::newbornCareTicks(newborn);
        for (int i = 0; i < 3; ++i) {
            if (ticks[i])
                chkNewbornCP[i]->setChecked(true);
        }
        chkProcedure[8]->setChecked(rs.toInt(QStringLiteral("isIMRTProcedure")) != 0);
        const char* ears[] = {"NewbornHearingScreeningTestRightEar",
                              "NewbornHearingScreeningTestLeftEar"};
        for (int ear = 0; ear < 2; ++ear) {
            const int result = claims::hearingOption(rs.text(QLatin1String(ears[ear])));
            if (result >= 0) {
                chkNHST[ear * 3 + result]->setEnabled(true);
                chkNHST[ear * 3 + result]->setChecked(true);
            } else {
                for (int i = 0; i < 3; ++i) {
                    chkNHST[ear * 3 + i]->setEnabled(true);
                    chkNHST[ear * 3 + i]->setChecked(false);
                }
            }
        }
        txtReferringHCI->setText(rs.text(QStringLiteral("NameOfReferralHCI")));
        txtReferringHCIAddress->setText(rs.text(QStringLiteral("ReferralAddress")));
        txtReferralReason->setText(rs.text(QStringLiteral("ReferralReason")));
        const char* dates[] = {"HemoProcedureDates",    "PDProcedureDates", "RLINACProcedureDates",
                               "RCOBALTProcedureDates", "BTProcedureDates", "BrachyProcedureDates",
                               "ChemoProcedureDates",   "SDProcedureDates", "IMRTProcedureDates"};
        for (int i = 0; i < 9; ++i)
            txtProcedures[i]->setText(rs.text(QLatin1String(dates[i])));
        txtZBenefit->setText(rs.text(QStringLiteral("ZBPCode")));
        const char* bite[] = {"ABPackageDayZero", "ABPackageDayThree", "ABPackageDaySeven",
                              "ABPackageRIG", "ABPackageOthers"};
        for (int i = 0; i < 5; ++i)
            dpABPackage[i]->setDate(storedDate(rs, QLatin1String(bite[i])));
        const char* mcp[] = {"MCPPackageFirst", "MCPPackageSecond", "MCPPackageThird",
                             "MCPPackageFourth"};
        for (int i = 0; i < 4; ++i)
            dpMCPPackage[i]->setDate(storedDate(rs, QLatin1String(mcp[i])));
        dpLMP->setDate(storedDate(rs, QStringLiteral("LMPPackage")));
        txtLaboratoryNumber->setText(rs.text(QStringLiteral("LaboratoryNumber")));
        txtFilterCardNo->setText(rs.text(QStringLiteral("NCPFilterCardNo")));
        txtCataract[0]->setText(rs.text(QStringLiteral("CataractPreAuth")));
        txtCataract[1]->setText(rs.text(QStringLiteral("LeftEyeIOLStickerNumber")));
        dtpCataractExpiryDate[0]->setDate(storedDate(rs, QStringLiteral("LeftEyeIOLExpiryDate")));
        txtCataract[2]->setText(rs.text(QStringLiteral("RightEyeIOLStickerNumber")));
        dtpCataractExpiryDate[1]->setDate(storedDate(rs, QStringLiteral("RightEyeIOLExpiryDate")));
        txtReferredIHCPAccreCode->setText(rs.text(QStringLiteral("pReferredIHCPAccreCode")));
        txtNTPCardNo->setText(rs.text(QStringLiteral("NTPCardNo")));
        txtNHSRegCardNo->setText(rs.text(QStringLiteral("NewbornHearingScreeningRegistryCardNo")));
        txtReferredHCIName->setText(rs.text(QStringLiteral("ReferredByHCIName")));
    }
    const data::RecordSet actual = claims::readOutsidePurchases(db, IdNum());
    if (actual.recordCount() > 0) {
        const claims::Ticks paid = claims::paidByTicks(actual.text(QStringLiteral("PaidBy")));
        const claims::Ticks docPaid = claims::paidByTicks(actual.text(QStringLiteral("DocPaidBy")));
        for (int i = 0; i < 3; ++i) {
            if (paid[i])
                optPaidBy[i]->setChecked(true);
            if (docPaid[i])
                optDocPaidBy[i]->setChecked(true);
        }
        txtTotalDrugs->setText(
            ui::CStr(ui::Money::fromVariant(actual.value(QStringLiteral("DrugsOutside")))));
        txtTotalLab->setText(
            ui::CStr(ui::Money::fromVariant(actual.value(QStringLiteral("LabOutside")))));
    }
}

void frmEntryACR::LoadAPRInfo() {
    try {
        const data::RecordSet rs = claims::readConsent(data::connection(), IdNum());
        dtpConsentDateSigned->setDate(QDate::currentDate());
        if (rs.recordCount() == 0)
            return;
        const QDate signedOn = rs.isNull(QStringLiteral("AprDateSigned"))
                                   ? QDate()
                                   : rs.toDate(QStringLiteral("AprDateSigned"));
        dtpConsentDateSigned->setDate(
            signedOn.isValid() && signedOn != ui::NullDate ? signedOn : QDate::currentDate());
        const int rel = claims::consentRelationshipOption(rs.text(QStringLiteral("AprRelCode")));
        if (rel >= 0) {
            optRepresentativeRel[rel]->setChecked(true);
            if (rel == 4) {
                txtRelationshipDescription->setEnabled(true);
                txtRelationshipDescription->setText(rs.text(QStringLiteral("AprRelDesc")));
            }
        }
        const int reason = claims::consentReasonOption(rs.text(QStringLiteral("AprReasonCode")));
        if (reason >= 0) {
            optResonForSigning[reason]->setChecked(true);
            if (reason == 1) {
                txtReasonforSigning->setEnabled(true);
                txtReasonforSigning->setText(rs.text(QStringLiteral("AprReasonDesc")));
            }
        }
        const int thumb =
            claims::consentThumbmarkOption(rs.text(QStringLiteral("AprThumbmarkedBy")));
        if (thumb >= 0)
            optThumbMark[thumb]->setChecked(true);
        const int signedBy = claims::consentSignedByOption(rs.text(QStringLiteral("APRSignedBy")));
        if (signedBy >= 0)
            OptConsentSB[signedBy]->setChecked(true);
        txtConsentARName->setText(rs.text(QStringLiteral("APRAuthRep")));
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

}  // namespace entry

namespace entry {

int frmEntryACR::LoadPatientDays(const QString& idNum) {
    const data::RecordSet rs = claims::readPatientDays(data::connection(), idNum);
    if (rs.recordCount() == 0)
        return 0;
    const int days = rs.toInt(QStringLiteral("PatientDays"));
    return days == 0 ? 1 : days;
}

void frmEntryACR::LoadPatientBirthday() {
    const data::RecordSet rs = data::connection().call(
        QStringLiteral("Davrelon..Davre_GetForm1PatientInfo"), {txtPatInfo[0]->text().trimmed()});
    if (rs.recordCount() > 0 && !rs.isNull(QStringLiteral("BirthDate")))
        dpBDate5->setDate(rs.toDate(QStringLiteral("BirthDate")));
}

void frmEntryACR::LoadChecker() {
    try {
        const QString checker = claims::loadClaimChecker(data::connection(), txtPatInfo[0]->text());
        const QString magenta = QStringLiteral("color: #ff00ff;");
        {
            const QSignalBlocker quiet(chkChecker);
            chkChecker->setChecked(false);
        }
        if (checker.isEmpty()) {
            lblChecker->hide();
            chkChecker->setStyleSheet(magenta);
            chkChecker->setText(QStringLiteral("Set Me as the Checker"));
            chkChecker->show();
        } else {
            chkChecker->hide();
            lblChecker->setStyleSheet(magenta);
            lblChecker->setText(QStringLiteral("Checked By: ") + modTemp::GetUserName(checker));
            lblChecker->show();
        }
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

void frmEntryACR::LoadOwnPHICMemberNumber() {
    try {
        dtpConsentDateSigned->setDate(QDate::currentDate());
        const data::RecordSet rs =
            claims::readOwnMemberNumber(data::connection(), txtPatInfo[1]->text());
        if (rs.recordCount() > 0)
            txtPatInfo[10]->setText(rs.text(QStringLiteral("Own_PHICMemberNumber")));
        loadedOwnPin_ = txtPatInfo[10]->text();
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

}  // namespace entry

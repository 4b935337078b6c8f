#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <vector>

#include "app/frmSplash.h"
#include "main/frmDavrelon.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"

namespace mainwin {

namespace {
enum MenuFlags : int { kHidden = 1, kDisabled = 2 };
}  // namespace

// The menu bar in menu order: level (0 on the bar), name, caption ("-" a separator), shortcut,
// layout state, and the Click handler (leaf items; sub-menus only when opening one acts).
const QList<frmDavrelon::MenuDef>& frmDavrelon::menuTable() {
    static const QList<MenuDef> table{
        {0, "mnuDataEntry", "Data Entr&y", "", 0, nullptr},
        {1, "mnu_PMRF", "PMRF", "", 0, &frmDavrelon::mnu_PMRF_Click},
        {1, "mnuCF4Entry", "CF4 Entry", "F4", 0, &frmDavrelon::mnuCF4Entry_Click},
        {1, "mnu_ClaimProcessor", "Claim Processors", "", 0,
         &frmDavrelon::mnu_ClaimProcessor_Click},
        {1, "mnuDirect", "&Direct Filing", "Ctrl+N", 0, &frmDavrelon::mnuDirect_Click},
        {1, "mnuSep1", "-", "", 0, nullptr},
        {1, "mnuDavrelonDataEntry", "&Davrelon Data Entry", "", 0,
         &frmDavrelon::mnuDavrelonDataEntry_Click},
        {1, "mnuAutomaticComputation", "&Automatic Computation", "", 0,
         &frmDavrelon::mnuAutomaticComputation_Click},
        {1, "mnuMaternityEntry", "Maternity Data Entry", "", 0,
         &frmDavrelon::mnuMaternityEntry_Click},
        {1, "mnuSlashing", "Slashing for Pharmacy", "", 0, &frmDavrelon::mnuSlashing_Click},
        {1, "mnuForm1", "Davrelon Form 1 Entry", "F1", 0, &frmDavrelon::mnuForm1_Click},
        {1, "mnuF1Cancellation", "Form 1 Cancellation", "F2", 0,
         &frmDavrelon::mnuF1Cancellation_Click},
        {1, "mnuPHICClaimReceived", "PHIC Received Date of Claims", "", 0, nullptr},
        {2, "mnuPHICReceived", "Individual Tagging", "", kDisabled,
         &frmDavrelon::mnuPHICReceived_Click},
        {2, "mnuPHICBatchReceived", "By Batch", "", 0, &frmDavrelon::mnuPHICBatchReceived_Click},
        {1, "mnuFeeAdjustment", "Davrelon &Fee Adjustment", "", kHidden,
         &frmDavrelon::mnuFeeAdjustment_Click},
        {1, "mnuRTHClaims", "Returned to Hospital Claims", "", 0, &frmDavrelon::mnuRTHClaims_Click},
        {1, "mnuPurging", "P&urging", "", 0, &frmDavrelon::mnuPurging_Click},
        {1, "mnuViewResults", "View E&xam Results", "", kHidden,
         &frmDavrelon::mnuViewResults_Click},
        {1, "mnuDeleteMember", "Delete Member", "", 0, &frmDavrelon::mnuDeleteMember_Click},
        {1, "mnuDeleteEmployer", "Delete Employer", "", 0, &frmDavrelon::mnuDeleteEmployer_Click},
        {1, "mnuPettyCashVoucher", "Petty Cash Voucher", "", 0,
         &frmDavrelon::mnuPettyCashVoucher_Click},
        {1, "mnuSep2", "-", "", 0, nullptr},
        {1, "mnuBatchPayment", "&Batch Payment Entry", "", 0, &frmDavrelon::mnuBatchPayment_Click},
        {1, "mnuPaymentEntry", "&Payment Entry", "", 0, &frmDavrelon::mnuPaymentEntry_Click},
        {1, "mnuReprinting", "Reprinting Part 3 and 4", "", 0, nullptr},
        {2, "mnuBatchPrinting", "Computed Claims Only", "", 0,
         &frmDavrelon::mnuBatchPrinting_Click},
        {2, "mnuReprintP34", "With Form 2", "", 0, &frmDavrelon::mnuReprintP34_Click},
        {1, "mnuTransmittedClaims", "View Transmitted Claims", "", 0,
         &frmDavrelon::mnuTransmittedClaims_Click},
        {1, "mnuPreviousMemberAvailment", "View Previous Member Availment", "", 0,
         &frmDavrelon::mnuPreviousMemberAvailment_Click},
        {1, "mnuPreviousPatientAvailment", "View Previous Patient Availment", "", 0,
         &frmDavrelon::mnuPreviousPatientAvailment_Click},
        {1, "mnu_dx", "View Patient's Diagnosis", "", 0, &frmDavrelon::mnu_dx_Click},
        {1, "mnuSep3", "-", "", 0, nullptr},
        {1, "mnuReason", "&Reason for Underpayment", "", 0, &frmDavrelon::mnuReason_Click},
        {1, "mnuBatchUpdate", "&Batch Update Claims for Denial", "", kHidden,
         &frmDavrelon::mnuBatchUpdate_Click},
        {1, "Separator", "-", "", 0, nullptr},
        {1, "mnuExit", "E&xit", "", 0, &frmDavrelon::mnuExit_Click},
        {0, "mnuReports", "&Reports", "", 0, nullptr},
        {1, "mnuSOA", "&Statement of Accounts", "", 0, nullptr},
        {2, "mnuSOAComplete", "SOA Complete", "", 0, nullptr},
        {3, "mnu_SOACompleteVer1", "Version 1", "", 0, &frmDavrelon::mnu_SOACompleteVer1_Click},
        {3, "mnu_SOACompleteVer2", "Version 2 (Split Caserate)", "", 0,
         &frmDavrelon::mnu_SOACompleteVer2_Click},
        {3, "mnu_SOACompleteVerIII", "Version 3 (Split Caserate w/ VAT)", "", 0, nullptr},
        {4, "mnu_SOACompleteVer3_Preprinted", "Preprinted", "", 0,
         &frmDavrelon::mnu_SOACompleteVer3_Preprinted_Click},
        {4, "mnu_SOACompleteVer3", "Complete", "", 0, &frmDavrelon::mnu_SOACompleteVer3_Click},
        {3, "mnu_SOACompleteVerIII_NewFormat", "Version 3 - New Format", "", 0, nullptr},
        {4, "mnu_SOACompleteVerIII_NewFormat_Prepirint", "Preprinted", "F11", 0,
         &frmDavrelon::mnu_SOACompleteVerIII_NewFormat_Prepirint_Click},
        {4, "mnu_SOACompleteVerIII_NewFormat_Complete", "Complete", "F12", 0,
         &frmDavrelon::mnu_SOACompleteVerIII_NewFormat_Complete_Click},
        {3, "mnu_SOACompleteVerIV", "Version 4", "", 0, nullptr},
        {4, "mnu_SOACompleteVerIV_Preprint", "Preprinted", "F8", 0,
         &frmDavrelon::mnu_SOACompleteVerIV_Preprint_Click},
        {4, "mnu_SOACompleteVerIV_Complete", "Complete", "F9", 0,
         &frmDavrelon::mnu_SOACompleteVerIV_Complete_Click},
        {3, "mnu_SOACompleteVerIII_NewFormat_PNF", "Version 5 -  PNF", "", 0, nullptr},
        {4, "mnu_SOACompleteVerIII_NewFormat_PNF_Preprinted", "Preprinted", "Ctrl+F11", 0,
         &frmDavrelon::mnu_SOACompleteVerIII_NewFormat_PNF_Preprinted_Click},
        {4, "mnu_SOACompleteVerIII_NewFormat_PNF_Complete", "Complete", "Ctrl+F12", 0,
         &frmDavrelon::mnu_SOACompleteVerIII_NewFormat_PNF_Complete_Click},
        {2, "mnuPHIC", "PHIC Summary", "", 0, nullptr},
        {3, "mnuPHICSummaryVer1", "Version1", "", 0, &frmDavrelon::mnuPHICSummaryVer1_Click},
        {3, "mnuPHICSummaryVer2", "Version 2 (Split Caserate)", "", 0,
         &frmDavrelon::mnuPHICSummaryVer2_Click},
        {2, "mnuSOAMaternity", "Maternity SOA", "", kHidden, &frmDavrelon::mnuSOAMaternity_Click},
        {2, "mnu_SOAPreprinted", "SOA - Preprinted", "", 0, &frmDavrelon::mnu_SOAPreprinted_Click},
        {1, "mnuSep53", "-", "", 0, nullptr},
        {1, "mnuForm3", "&Form III and IV", "", 0, nullptr},
        {2, "mnuOldFormat", "&Old Format", "", 0, &frmDavrelon::mnuOldFormat_Click},
        {2, "mnuNewFormat", "&New Format", "", 0, &frmDavrelon::mnuNewFormat_Click},
        {2, "mnuACRFormat", "ACR Format", "", 0, &frmDavrelon::mnuACRFormat_Click},
        {2, "mnuACRFormat_2018Rev", "ACR Format - 2018 Rev", "", 0,
         &frmDavrelon::mnuACRFormat_2018Rev_Click},
        {2, "mnuACRFormat_2018Rev_Template", "ACR Format - 2018 Rev (Template)", "", 0,
         &frmDavrelon::mnuACRFormat_2018Rev_Template_Click},
        {2, "mnuACRFormat_2018Amnt_Disc", "ACR Format - 2018 Amnt Disc (Template)", "", 0,
         &frmDavrelon::mnuACRFormat_2018Amnt_Disc_Click},
        {1, "mnuSep4", "-", "", 0, nullptr},
        {1, "mnuDavrelonClaim", "Davrelon &Claim (Form II)", "", 0, nullptr},
        {2, "mnuPPFNew", "&Pre-printed Format (New)", "", 0, &frmDavrelon::mnuPPFNew_Click},
        {2, "mnuSFNew", "&Standard Format (New)", "", 0, &frmDavrelon::mnuSFNew_Click},
        {2, "mnuMaternity", "&Maternity Care Package", "", 0, &frmDavrelon::mnuMaternity_Click},
        {2, "mnuPPFormOld", "&Pre-printed Format (Old)", "", 0, &frmDavrelon::mnuPPFormOld_Click},
        {2, "mnuStandardForm2", "&Standard Format (Old)", "", 0,
         &frmDavrelon::mnuStandardForm2_Click},
        {1, "mnuPart4and5", "Part &4 and 5", "", 0, &frmDavrelon::mnuPart4and5_Click},
        {1, "mnuPart5", "&Part V", "", 0, nullptr},
        {2, "mnuPartVStandard", "Standard Format", "", 0, &frmDavrelon::mnuPartVStandard_Click},
        {2, "mnuPartVBlank", "Blank Form", "", 0, &frmDavrelon::mnuPartVBlank_Click},
        {1, "mnuTransmittalReport", "&Transmittal Report", "", 0,
         &frmDavrelon::mnuTransmittalReport_Click},
        {1, "mnuTBDotsTransmittalReport", "TB-DOTS Transmittal Report", "", 0,
         &frmDavrelon::mnuTBDotsTransmittalReport_Click},
        {1, "mnuMMHR", "Mandatory Monthly  Report Hospital", "", 0, &frmDavrelon::mnuMMHR_Click},
        {1, "mnuCF3", "Claim Form 3", "", 0, nullptr},
        {2, "mnuClaimForm3", "Claim Form 3 (Patient's Clinical Record)", "", 0, nullptr},
        {3, "mnuCF3MCP", "Maternity Care Package", "", 0, &frmDavrelon::mnuCF3MCP_Click},
        {3, "mnuCF3NonMCP", "Non-Maternity Care Package", "", 0, &frmDavrelon::mnuCF3NonMCP_Click},
        {2, "mnuClaimForm3_Rev2013", "Claim Form 3 - Rev 2013", "", 0, nullptr},
        {3, "mnuClaimForm3_NewPCR", "Prt I. Patient's Clinical Record", "", 0,
         &frmDavrelon::mnuClaimForm3_NewPCR_Click},
        {3, "mnuClaimForm3_NewMCP", "Prt II. Maternity Care Package", "", 0,
         &frmDavrelon::mnuClaimForm3_NewMCP_Click},
        {1, "mnuSep5", "-", "", 0, nullptr},
        {1, "mnuPatientLedger", "Patient Ledger", "", 0, nullptr},
        {2, "mnuHemoLedger", "Hemodialysis Ledger", "", 0, &frmDavrelon::mnuHemoLedger_Click},
        {2, "mnuChemoLedger", "Chemotherapy Ledger", "", 0, &frmDavrelon::mnuChemoLedger_Click},
        {2, "mnuRadioLedger", "Radiotherapy Ledger", "", 0, &frmDavrelon::mnuRadioLedger_Click},
        {1, "mnuCSF", "Claim Signature Form", "", 0, &frmDavrelon::mnuCSF_Click},
        {2, "mnuBlankCSF", "Template", "", 0, nullptr},
        {3, "mnuCSF_123", "Part I,II,III", "", 0, &frmDavrelon::mnuCSF_123_Click},
        {2, "mnuCSF_IVandV", "Part IV and V", "", 0, &frmDavrelon::mnuCSF_IVandV_Click},
        {2, "mnuCSF_IVandV_2018Rev", "Part IV and V - 2018 Rev", "", 0,
         &frmDavrelon::mnuCSF_IVandV_2018Rev_Click},
        {2, "mnu_CSFComplete", "Complete", "", 0, &frmDavrelon::mnu_CSFComplete_Click},
        {1, "mnuCF4", "Claim Form 4", "", 0, &frmDavrelon::mnuCF4_Click},
        {2, "mnuCF4Page1", "CF4 Page 1", "", 0, &frmDavrelon::mnuCF4Page1_Click},
        {2, "mnuCF4Page2", "CF4 Page 2", "", 0, &frmDavrelon::mnuCF4Page2_Click},
        {2, "mnu_CourseWard", "IV. Course In The Ward", "", 0, &frmDavrelon::mnu_CourseWard_Click},
        {2, "mnu_DrugsMeds", "V. Drugs and Medicines", "", 0, &frmDavrelon::mnu_DrugsMeds_Click},
        {0, "mnulist", "Li&st", "", 0, nullptr},
        {1, "mnuRefresh", "&Refresh", "", 0, &frmDavrelon::mnuRefresh_Click},
        {1, "mnuAutoSearch", "&Auto Search", "", 0, &frmDavrelon::mnuAutoSearch_Click},
        {0, "mnuOptions", "Op&tions", "", 0, nullptr},
        {1, "mnuBuildFile", "Build File", "", 0, nullptr},
        {2, "mnuBuildCaseRates", "Case &Rates", "", 0, &frmDavrelon::mnuBuildCaseRates_Click},
        {2, "mnuBuildFilesClassification", "Classification", "", 0,
         &frmDavrelon::mnuBuildFilesClassification_Click},
        {2, "mnu_Employer", "Employers", "", 0, &frmDavrelon::mnu_Employer_Click},
        {2, "mnuBF_PHICAccreOfDr", "PHIC Accreditation of Doctor", "", 0,
         &frmDavrelon::mnuBF_PHICAccreOfDr_Click},
        {2, "mnu_PDD", "Philhealth Dialysis Database", "", 0, &frmDavrelon::mnu_PDD_Click},
        {2, "mnuSignatories", "&Signatories", "", 0, &frmDavrelon::mnuSignatories_Click},
        {2, "mnuBuildFileLogs", "Logs", "", 0, &frmDavrelon::mnuBuildFileLogs_Click},
        {1, "mnu_CheckList", "Checklist", "", 0, nullptr},
        {2, "mnuCompenseMed", "Compensable Medicine", "", 0, &frmDavrelon::mnuCompenseMed_Click},
        {2, "mnuPHICCaseRates", "PHIC Case Rates", "", 0, &frmDavrelon::mnuPHICCaseRates_Click},
        {2, "mnu_RUVPoints", "RUV", "", 0, &frmDavrelon::mnu_RUVPoints_Click},
        {1, "mnu_ModuleSetting", "Module Setting", "", 0, nullptr},
        {2, "mnuHospitalInfo", "&Hospital Information", "", 0, &frmDavrelon::mnuHospitalInfo_Click},
        {2, "mnuPrinterSetup", "&Printer Setup", "", 0, &frmDavrelon::mnuPrinterSetup_Click},
        {1, "mnu_PatientLogs", "Patient Logs", "", 0, &frmDavrelon::mnu_PatientLogs_Click},
        {1, "mnuUserSetting", "&User Setting", "", 0, &frmDavrelon::mnuUserSetting_Click},
        {1, "mnuLock", "&Lock", "", 0, &frmDavrelon::mnuLock_Click},
        {1, "mnuSep12", "-", "", 0, nullptr},
        {0, "mnuReportAndLogBooks", "&Reports And Logbooks", "", 0,
         &frmDavrelon::mnuReportAndLogBooks_Click},
    };
    return table;
}

void frmDavrelon::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    const QList<MenuDef>& table = menuTable();
    std::vector<QMenu*> open(8, nullptr);  // the sub-menu being filled at each level
    for (qsizetype i = 0; i < table.size(); ++i) {
        const MenuDef& d = table[i];
        const QString name = QLatin1String(d.name);
        const QString caption = QString::fromLatin1(d.caption);
        const bool opensSubMenu = i + 1 < table.size() && table[i + 1].level > d.level;
        QMenu* parentMenu = d.level > 0 ? open[d.level - 1] : nullptr;
        QAction* item = nullptr;
        if (caption == QLatin1String("-")) {
            item = parentMenu->addSeparator();
        } else if (opensSubMenu) {
            auto* sub = new QMenu(caption, parentMenu != nullptr ? static_cast<QWidget*>(parentMenu)
                                                                 : static_cast<QWidget*>(bar));
            sub->setObjectName(name);
            item = parentMenu != nullptr ? parentMenu->addMenu(sub) : bar->addMenu(sub);
            open[d.level] = sub;
            menus_.insert(name, sub);
            if (d.handler != nullptr) {
                connect(sub, &QMenu::aboutToShow, this, [this, h = d.handler] { (this->*h)(); });
            }
        } else {
            item = new QAction(caption, parentMenu != nullptr ? static_cast<QObject*>(parentMenu)
                                                              : static_cast<QObject*>(bar));
            if (parentMenu != nullptr) {
                parentMenu->addAction(item);
            } else {
                bar->addAction(item);
            }
            if (*d.shortcut != '\0') {
                item->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut)));
            }
            connect(item, &QAction::triggered, this,
                    [this, item, h = d.handler] { runMenuItem(item, h); });
        }
        item->setObjectName(name);
        item->setVisible((d.flags & kHidden) == 0);
        item->setEnabled((d.flags & kDisabled) == 0);
        items_.insert(name, item);
        parentOf_.insert(name, parentMenu != nullptr ? parentMenu->objectName() : QString());
        menuOrder_.append(name);
    }
    menuItem(QStringLiteral("mnuAutoSearch"))->setCheckable(true);
}

QAction* frmDavrelon::menuItem(const QString& name) const {
    return items_.value(name);
}

QMenu* frmDavrelon::menu(const QString& name) const {
    return menus_.value(name);
}

bool frmDavrelon::autoSearch() const {
    return menuItem(QStringLiteral("mnuAutoSearch"))->isChecked();
}

// An item acts only while it and every menu above it are visible and enabled: a hidden or
// disabled menu cannot be opened, and its items' shortcuts do nothing.
bool frmDavrelon::reachable(const QAction* item) const {
    while (item != nullptr) {
        if (!item->isVisible() || !item->isEnabled()) {
            return false;
        }
        const QString parent = parentOf_.value(item->objectName());
        item = parent.isEmpty() ? nullptr : menuItem(parent);
    }
    return true;
}

void frmDavrelon::runMenuItem(QAction* item, void (frmDavrelon::*handler)()) {
    if (reachable(item)) {
        (this->*handler)();
    }
}

QString frmDavrelon::captionOf(const QString& itemName) const {
    const QAction* item = menuItem(itemName);
    if (item == nullptr) {
        return itemName;
    }
    QString caption = item->text();
    caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

void frmDavrelon::notAvailable(const QString& what) {
    setStatusPanelText(1, what + QStringLiteral(" is not available yet."));
}

// ---- the items of the window frame ----

void frmDavrelon::mnuLock_Click() {
    // The lock screen logs a user in again and unloads itself; nothing here is refreshed.
    auto& lockScreen = ui::Instances::get<app::frmSplash>();
    lockScreen.setFormType(QStringLiteral("StandBy"));
    ui::Dialogs::exec(lockScreen);
}

void frmDavrelon::mnuRefresh_Click() {
    LoadLists(ssTabMed_->currentIndex());
}

void frmDavrelon::mnuPrinterSetup_Click() {
    ui::Dialogs::current().printerSetup(printer_, this);
}

void frmDavrelon::mnuAutoSearch_Click() {
    const bool on = autoSearch();
    for (QPushButton* search : std::as_const(cmdSearch_)) {
        search->setEnabled(!on);
    }
}

void frmDavrelon::mnuExit_Click() {
    // The same close request as the window's close box.
    close();
}

void frmDavrelon::mnu_Employer_Click() {}

void frmDavrelon::mnu_PatientLogs_Click() {}

void frmDavrelon::mnuFeeAdjustment_Click() {}

void frmDavrelon::mnuCSF_Click() {
    // Opening the claim signature form menu does nothing of its own.
}

}  // namespace mainwin

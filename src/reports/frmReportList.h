#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "ui/MenuTree.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;

// Report-list items whose Click handler (the report dialog it opens) is still to be built.
// Until then choosing one writes "<caption> is not available yet." into the window's status
// line. A handler that gets built leaves this list and is declared and defined with the
// others of its concern.
#define DAVRELON_REPORT_MENU_PENDING(X)         \
    X(mnuDailyMedCensusIP)                      \
    X(mnuDailyMedCensusOP)                      \
    X(mnu_DailyCensusHemo)                      \
    X(mnuDedInpatient)                          \
    X(mnuDedOutPatient)                         \
    X(mnuMedDedClaims)                          \
    X(mnuDedSummaryInPatient)                   \
    X(mnuDedSummaryOutPatient)                  \
    X(mnuMedDedSummary)                         \
    X(mnuPaymentSummaryPHIC)                    \
    X(mnuWithHoldingTax)                        \
    X(mnuDifferenceOnPackage)                   \
    X(mnuPackagePayment)                        \
    X(mnuOverPayment)                           \
    X(mnuPaymentSum)                            \
    X(mnuPS)                                    \
    X(mnuPaymentSumByOR)                        \
    X(mnuPaymentCollection)                     \
    X(mnuPaymentRegister)                       \
    X(mnuClaimsRegisterSummary)                 \
    X(mnuSkedperOR)                             \
    X(mnuDMD)                                   \
    X(mnuUnderPaid)                             \
    X(mnuOverPaidClaims)                        \
    X(mnuFullyPaid)                             \
    X(mnuUnpaid)                                \
    X(mnuUnpaidClaimsNewFormat)                 \
    X(mnuUnderpaidUpdated)                      \
    X(mnuOverPaidUpdated)                       \
    X(mnuFullyPaidUpdated)                      \
    X(mnuUpaidUpdated)                          \
    X(mnuPMCUnpaid)                             \
    X(mnuPMCUnpaidbyYear)                       \
    X(mnuDavrepaymentUnpaid)                    \
    X(mnuDavrepaymentOverpaid)                  \
    X(mnuDavrepaymentFullypaid)                 \
    X(mnuDavrePaymentByPxIndividualUnderpaid)   \
    X(mnuDavrePaymentByPxIndividualOverpaid)    \
    X(mnuDavrePaymentByPxIndividualFullypaid)   \
    X(mnuDavrePaymentByPxCompanyUnderpaid)      \
    X(mnuDavrePaymentByPxCompanyOverpaid)       \
    X(mnuDavrePaymentByPxCompanyFullypaid)      \
    X(mnuDavrePaymentByPxUnpaid)                \
    X(mnuDavrePaymentByPxOverpaid)              \
    X(mnuDavrePaymentByPxFullypaid)             \
    X(mnuDavrepaymentbyIndividuaUnderpaid)      \
    X(mnuDavrepaymentbyIndividualOverpaid)      \
    X(mnuDavrepaymentbyIndividualFullypaid)     \
    X(mnuDavrepaymentbyCompanyUnderpaid)        \
    X(mnuDavrepaymentbyCompanyOverpaid)         \
    X(mnuDavrepaymentbyCompanyFullypaid)        \
    X(mnuAgingPFAR_Month)                       \
    X(mnuAgingPFAR_Yearly)                      \
    X(mnuARMTY)                                 \
    X(mnuARMTYORIG)                             \
    X(mnuARAPY)                                 \
    X(mnuYearlyGroupedAging)                    \
    X(mnuYearlyAgingSummary)                    \
    X(mnuARTDMemberType)                        \
    X(mnuARTDAPYearly)                          \
    X(mnuARTDAPYearlyGrouped)                   \
    X(mnuARTDAPYearlySummary)                   \
    X(mnuPHICLapsingSummary)                    \
    X(mnuPHICLapsingDetailed)                   \
    X(mnuDenied)                                \
    X(mnuRTHOld)                                \
    X(mnuRTHByrthDate)                          \
    X(mnuRTHDcrDate)                            \
    X(mnuExceed)                                \
    X(mnuRefund)                                \
    X(mnuBFNF)                                  \
    X(mnuBFOF)                                  \
    X(mnuHemoCF2)                               \
    X(mnuBlankForm4)                            \
    X(mnuBlankForm1)                            \
    X(mnuRefundCompany)                         \
    X(mnuSummPHICUnderpaid)                     \
    X(mnuDetailTransmittalRep)                  \
    X(mnuSummaryTransmittalRep)                 \
    X(mnuMonthlyTransmittalList)                \
    X(mnuClassDavrelonClaims)                   \
    X(mnuDMCIP)                                 \
    X(mnuDMCOP)                                 \
    X(mnuDMCHP)                                 \
    X(mnu_DMCovid)                              \
    X(mnu_DMRTPCR)                              \
    X(mnuDMCAll)                                \
    X(mnuDocIn)                                 \
    X(mnuDocOut)                                \
    X(mnuMachineFee)                            \
    X(mnuPFPackage)                             \
    X(mnuPFPackagePerDoctor)                    \
    X(mnuPaymentSumDoc)                         \
    X(mnuDoctorsAll)                            \
    X(mnuDoctorsFee)                            \
    X(mnuDetailedDoctorsFee)                    \
    X(mnu_PaymentsForUploadingWithDeduction)    \
    X(mnu_PaymentsForUploadingWithoutDeduction) \
    X(mnuSortedbyDay)                           \
    X(mnuSortedbyDayDirectFiler)                \
    X(mnuSortedbyDoctor)                        \
    X(mnuSummPhilhealth)                        \
    X(mnuTotalRec)                              \
    X(mnuTotalRec_inpatient)                    \
    X(mnuTotalRec_outpatient)                   \
    X(mnuTotalRec_hemopatient)                  \
    X(mnuTotalRec_covid)                        \
    X(mnuTotalRec_rtpcr)                        \
    X(mnuTotalRec_all)                          \
    X(mnuGeneralLedger)                         \
    X(mnuDOHYearly)                             \
    X(mnuPHICLicensing)                         \
    X(mnuDocPatientWithPhic)                    \
    X(mnuDocPatientWithPhicPerDoc)              \
    X(mnuMonthlyPHICReport)                     \
    X(mnuMonthlyPDPS)                           \
    X(mnuQaulity)                               \
    X(mnuClaimStatus)                           \
    X(mnuCEWSPatientList)                       \
    X(mnuCF2Tracking)                           \
    X(mnuClaimsWithoutPayments)                 \
    X(mnuCreditMemo)                            \
    X(mnuSPO)                                   \
    X(mnuDetailsPHIC)                           \
    X(mnuDetailsOnly)                           \
    X(mnuSummaryPHIC)                           \
    X(mnuRPA)                                   \
    X(mnuPaymentAPVPosted)                      \
    X(mnuServicePatientsList)                   \
    X(mnuServicePatients)                       \
    X(mnuACaseRate)                             \
    X(mnuADirectFiler)                          \
    X(mnuAZBenefit)                             \
    X(mnuAER)                                   \
    X(mnuAHemo)                                 \
    X(mnuOPDPayments)                           \
    X(mnuProcessPerformance1)                   \
    X(mnuProcessPerformance_New)                \
    X(mnuNewPHICAdm)                            \
    X(mnuERLogbook)                             \
    X(mnuDavrelonLogBook)                       \
    X(mnuDavrelonLogBookSum)                    \
    X(mnuLabLogbook)                            \
    X(mnuXrayLogBook)                           \
    X(mnuORLogbook)                             \
    X(mnuDailyClaims)                           \
    X(mnuDailyClaimsLogbook)                    \
    X(mnuHospConsultants)                       \
    X(mnuSummary)                               \
    X(mnuMonthlyOR)                             \
    X(mnulistHemo)                              \
    X(mnuListChemo)                             \
    X(mnulistRadio)                             \
    X(mnuFiledMedClaimsIn)                      \
    X(mnuFiledMedClaimsOut)                     \
    X(mnuDailyDischarge)                        \
    X(mnuUntaggedClaims)                        \
    X(mnuUnprintedClaimOut)                     \
    X(mnuUnprintedClaimIN)                      \
    X(mnuUntransmittedClaimsIN)                 \
    X(mnuUntransmittedClaimsOP)                 \
    X(mnuUnReceivedClaims)                      \
    X(mnuGenerateQO)                            \
    X(mnuMonthlyStatistical)                    \
    X(mnuBackLog)                               \
    X(mnuClaimsPayment)                         \
    X(mnuUnpaidRep)                             \
    X(mnuUnderPaidRep)                          \
    X(mnuUnderPaidRep_Format2)                  \
    X(mnuUnallocatedPayment)                    \
    X(mnuUnclaimRefunds)                        \
    X(mnu_ExpringPHICDoctors)                   \
    X(mnu_CensusReport_Monthly)                 \
    X(mnu_CensusReportDetails_MonthRange)       \
    X(mnu_PHICClaimsMonitoringReport_HB)        \
    X(mnu_PHICClaimsMonitoringReport_PF)        \
    X(mnu_PHICFiledClaimsPaymentMonitoring)     \
    X(mnuDcrTransAVGDaysDetailed)

namespace reports {

// The report list: the place from which every register, logbook, aging and payment report,
// monitoring list, statistic and blank claim form is chosen. It holds no data of its own: its
// menu bar ("Reports", "&Logbooks", "Special Reports") opens the report dialogs. Its load
// re-applies the menu rights of both windows; it is unloaded when the user closes it.
class frmReportList : public QDialog {
    Q_OBJECT
  public:
    explicit frmReportList(QWidget* parent = nullptr);
    ~frmReportList() override;

    // Runs the load once: at the first showing, or when the menu rights first reach the
    // window's items.
    void ensureLoaded();
    bool loaded() const { return loaded_; }

    // Menu items by name (a sub-menu by the name of its item); nullptr for an unknown name.
    QAction* menuItem(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // Every item name in menu order, separators included.
    const QStringList& menuItemNames() const { return menus_.names(); }
    // The name of the menu that holds an item ("" for a menu of the menu bar).
    QString parentOf(const QString& name) const { return menus_.parentOf(name); }

    // The menu of the menu bar that holds an item ("mnuReports", "mnuLogBooks",
    // "mnuSpecialReports"; "" for an unknown name). Needs no window.
    static QString topMenuOf(const QString& name);

    QMenuBar* menuBar() const { return menuBar_; }
    // The status line at the bottom of the window.
    QString statusText() const;

    // Menu handlers.
#define DAVRELON_DECLARE_CLICK(name) void name##_Click();
    DAVRELON_REPORT_MENU_PENDING(DAVRELON_DECLARE_CLICK)
#undef DAVRELON_DECLARE_CLICK
    // These open nothing.
    void mnuControlAndRefund_Click();
    void mnuARMTM_Click();
    void mnuARAPM_Click();

  public slots:
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct MenuDef {
        int level;  // 1: a menu of the menu bar
        const char* name;
        const char* caption;  // "-" for a separator line
        int flags;
        void (frmReportList::*handler)();
    };
    static constexpr int kHidden = 1;
    static const QList<MenuDef>& menuTable();

    void Form_Load();
    void buildMenus();
    void runMenuItem(QAction* item, void (frmReportList::*handler)());
    void notAvailable(const QString& itemName);

    bool loaded_ = false;
    QMenuBar* menuBar_ = nullptr;
    QStatusBar* sbReportList_ = nullptr;
    ui::MenuTree menus_;
};

}  // namespace reports

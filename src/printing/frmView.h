#pragma once

#include <QDateTime>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "claims/ClaimPartsForm.h"
#include "printing/ViewerCore.h"

namespace printing {

// The report viewer. A window that wants a report sets WhatReport and the properties its kind
// reads, then shows the viewer; the viewer opens the kind's template, fills its parameter
// fields, shows it, exports it where the site asks for it and prints it at once when Direct is
// set. Each print takes a new viewer (ui::Instances::fresh): what one print set never reaches
// the next. The window, the load, printing, export and release are the viewer core's.
//
// Report kinds are registered in the files of their topic with DAVRELON_VIEW_KIND(n) { ... },
// whose body sees the viewer as `v` and uses the steps below (standardOpening, openReport,
// bindByName, openSubreport, setReportParameter, claimParts, setLogOnDatabase).
class frmView : public ViewerCore {
    Q_OBJECT
    // Every property can be set by name (ui::Windows, the report list's hand-overs).
    Q_PROPERTY(int WhatReport READ WhatReport WRITE setWhatReport)
    Q_PROPERTY(int ReportType READ ReportType WRITE setReportType)
    Q_PROPERTY(QString ReportDate READ ReportDate WRITE setReportDate)
    Q_PROPERTY(QString StartDate READ StartDate WRITE setStartDate)
    Q_PROPERTY(QString EndDate READ EndDate WRITE setEndDate)
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString UserID READ UserID WRITE setUserID)
    Q_PROPERTY(QString Address1 READ Address1 WRITE setAddress1)
    Q_PROPERTY(QString Address2 READ Address2 WRITE setAddress2)
    Q_PROPERTY(QString DavreType READ DavreType WRITE setDavreType)
    Q_PROPERTY(QString CaseTypeName READ CaseTypeName WRITE setCaseTypeName)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(QString UserName READ UserName WRITE setUserName)
    Q_PROPERTY(QString Signatory READ Signatory WRITE setSignatory)
    Q_PROPERTY(QString OffCap READ OffCap WRITE setOffCap)
    Q_PROPERTY(QString DateSigned READ DateSigned WRITE setDateSigned)
    Q_PROPERTY(QString Agency READ Agency WRITE setAgency)
    Q_PROPERTY(QString StartCount READ StartCount WRITE setStartCount)
    Q_PROPERTY(QString PatientName READ PatientName WRITE setPatientName)
    Q_PROPERTY(QString TotalDeduction READ TotalDeduction WRITE setTotalDeduction)
    Q_PROPERTY(QString TotalPF READ TotalPF WRITE setTotalPF)
    Q_PROPERTY(int YearNumber READ YearNumber WRITE setYearNumber)
    Q_PROPERTY(int YearTo READ YearTo WRITE setYearTo)
    Q_PROPERTY(int Yearfrm READ Yearfrm WRITE setYearfrm)
    Q_PROPERTY(QString strYearNumber READ strYearNumber WRITE setstrYearNumber)
    Q_PROPERTY(QString Month READ Month WRITE setMonth)
    Q_PROPERTY(QString PrepareBy READ PrepareBy WRITE setPrepareBy)
    Q_PROPERTY(QString CheckedBy READ CheckedBy WRITE setCheckedBy)
    Q_PROPERTY(QString CompanyID READ CompanyID WRITE setCompanyID)
    Q_PROPERTY(QString Company READ Company WRITE setCompany)
    Q_PROPERTY(bool Direct READ Direct WRITE setDirect)
    Q_PROPERTY(bool isHemo READ isHemo WRITE setisHemo)
    Q_PROPERTY(bool isVoluntary READ isVoluntary WRITE setisVoluntary)
    Q_PROPERTY(QString ORNumber READ ORNumber WRITE setORNumber)
    Q_PROPERTY(int PreviousMonth READ PreviousMonth WRITE setPreviousMonth)
    Q_PROPERTY(QString PatientType READ PatientType WRITE setPatientType)
    Q_PROPERTY(QString TrackingNumber READ TrackingNumber WRITE setTrackingNumber)
    Q_PROPERTY(QString DoctorID READ DoctorID WRITE setDoctorID)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString DocCount READ DocCount WRITE setDocCount)
    Q_PROPERTY(QString SurCount READ SurCount WRITE setSurCount)
    Q_PROPERTY(QString Sur2Count READ Sur2Count WRITE setSur2Count)
    Q_PROPERTY(QString Anecount READ Anecount WRITE setAnecount)
    Q_PROPERTY(QString RoomID READ RoomID WRITE setRoomID)
    Q_PROPERTY(QString Category READ Category WRITE setCategory)
    Q_PROPERTY(QString PageCount READ PageCount WRITE setPageCount)
    Q_PROPERTY(QString RevenueID READ RevenueID WRITE setRevenueID)
    Q_PROPERTY(QString TransmittalNum READ TransmittalNum WRITE setTransmittalNum)
    Q_PROPERTY(double BenefitDrug READ BenefitDrug WRITE setBenefitDrug)
    Q_PROPERTY(double BenefitOthers READ BenefitOthers WRITE setBenefitOthers)
    Q_PROPERTY(bool PaymentRegisterByDate READ PaymentRegisterByDate WRITE setPaymentRegisterByDate)
    Q_PROPERTY(QString strOptType READ strOptType WRITE setstrOptType)
    Q_PROPERTY(int Opt READ Opt WRITE setOpt)
    Q_PROPERTY(int IntFormatType READ IntFormatType WRITE setIntFormatType)
    Q_PROPERTY(int ReportOption READ ReportOption WRITE setReportOption)
    Q_PROPERTY(QVariant CaptionName READ CaptionName WRITE setCaptionName)
    Q_PROPERTY(QVariant Refiled READ Refiled WRITE setRefiled)
    Q_PROPERTY(QString isPBEF READ isPBEF WRITE setisPBEF)
    Q_PROPERTY(bool PaymentByAPV READ PaymentByAPV WRITE setPaymentByAPV)
    Q_PROPERTY(QString APVNumber READ APVNumber WRITE setAPVNumber)
    Q_PROPERTY(QString strtype MEMBER strtype)
    // Kind 3: the letter formats the transmittal window's clerk ticked.
    Q_PROPERTY(bool OldFormat READ OldFormat WRITE setOldFormat)
    Q_PROPERTY(bool RtpcrFormat READ RtpcrFormat WRITE setRtpcrFormat)
    // Kind 65: the operating-room section chosen (its month is ReportDate).
    Q_PROPERTY(QString SectionID READ SectionID WRITE setSectionID)

  public:
    explicit frmView(QWidget* parent = nullptr);
    ~frmView() override;

    // ---- properties ----
    DAVRELON_VIEW_PROPERTY(int, WhatReport)
    DAVRELON_VIEW_PROPERTY(int, ReportType)
    DAVRELON_VIEW_PROPERTY(QString, ReportDate)
    DAVRELON_VIEW_PROPERTY(QString, StartDate)
    DAVRELON_VIEW_PROPERTY(QString, EndDate)
    DAVRELON_VIEW_PROPERTY(QString, IdNum)
    DAVRELON_VIEW_PROPERTY(QString, UserID)
    DAVRELON_VIEW_PROPERTY(QString, Address1)
    DAVRELON_VIEW_PROPERTY(QString, Address2)
    DAVRELON_VIEW_PROPERTY(QString, DavreType)
    DAVRELON_VIEW_PROPERTY(QString, CaseTypeName)
    DAVRELON_VIEW_PROPERTY(QString, Title)
    DAVRELON_VIEW_PROPERTY(QString, UserName)
    DAVRELON_VIEW_PROPERTY(QString, Signatory)
    DAVRELON_VIEW_PROPERTY(QString, OffCap)
    DAVRELON_VIEW_PROPERTY(QString, DateSigned)
    DAVRELON_VIEW_PROPERTY(QString, Agency)
    DAVRELON_VIEW_PROPERTY(QString, StartCount)
    DAVRELON_VIEW_PROPERTY(QString, PatientName)
    DAVRELON_VIEW_PROPERTY(QString, TotalDeduction)
    DAVRELON_VIEW_PROPERTY(QString, TotalPF)
    DAVRELON_VIEW_PROPERTY(int, YearNumber)
    DAVRELON_VIEW_PROPERTY(int, YearTo)
    DAVRELON_VIEW_PROPERTY(int, Yearfrm)
    DAVRELON_VIEW_PROPERTY(QString, strYearNumber)
    DAVRELON_VIEW_PROPERTY(QString, Month)
    DAVRELON_VIEW_PROPERTY(QString, PrepareBy)
    DAVRELON_VIEW_PROPERTY(QString, CheckedBy)
    DAVRELON_VIEW_PROPERTY(QString, CompanyID)
    DAVRELON_VIEW_PROPERTY(QString, Company)
    DAVRELON_VIEW_PROPERTY(bool, Direct)
    DAVRELON_VIEW_PROPERTY(bool, isHemo)
    DAVRELON_VIEW_PROPERTY(bool, isVoluntary)
    DAVRELON_VIEW_PROPERTY(QString, ORNumber)
    DAVRELON_VIEW_PROPERTY(int, PreviousMonth)
    DAVRELON_VIEW_PROPERTY(QString, PatientType)
    DAVRELON_VIEW_PROPERTY(QString, TrackingNumber)
    DAVRELON_VIEW_PROPERTY(QString, DoctorID)
    DAVRELON_VIEW_PROPERTY(QString, HospNum)
    DAVRELON_VIEW_PROPERTY(QString, DocCount)
    DAVRELON_VIEW_PROPERTY(QString, SurCount)
    DAVRELON_VIEW_PROPERTY(QString, Sur2Count)
    DAVRELON_VIEW_PROPERTY(QString, Anecount)
    DAVRELON_VIEW_PROPERTY(QString, RoomID)
    DAVRELON_VIEW_PROPERTY(QString, Category)
    DAVRELON_VIEW_PROPERTY(QString, PageCount)
    DAVRELON_VIEW_PROPERTY(QString, RevenueID)
    DAVRELON_VIEW_PROPERTY(QString, TransmittalNum)
    DAVRELON_VIEW_PROPERTY(double, BenefitDrug)
    DAVRELON_VIEW_PROPERTY(double, BenefitOthers)
    DAVRELON_VIEW_PROPERTY(bool, PaymentRegisterByDate)
    DAVRELON_VIEW_PROPERTY(QString, strOptType)
    DAVRELON_VIEW_PROPERTY(int, Opt)
    DAVRELON_VIEW_PROPERTY(int, IntFormatType)
    DAVRELON_VIEW_PROPERTY(bool, OldFormat)
    DAVRELON_VIEW_PROPERTY(bool, RtpcrFormat)
    DAVRELON_VIEW_PROPERTY(QString, SectionID)

  public:
    // Held as its decimal text; reading it before any caller set it is an error
    // (engine::ReportError "Type mismatch").
    int ReportOption() const;
    void setReportOption(int value) { reportOption_ = QString::number(value); }
    // Held as text, read back as a variant holding that text.
    QVariant CaptionName() const { return QVariant(captionName_); }
    void setCaptionName(const QVariant& value) { captionName_ = value.toString(); }
    // Held as a Boolean ("True"/"False" texts, numbers), read back as a variant holding it.
    QVariant Refiled() const { return QVariant(refiled_); }
    void setRefiled(const QVariant& value);
    // Held as an Integer, read back as its decimal text ("0" before any set).
    QString isPBEF() const { return QString::number(isPBEF_); }
    void setisPBEF(const QString& value);
    // Held as text ("True"/"False"); reading it before any caller set it is an error.
    bool PaymentByAPV() const;
    void setPaymentByAPV(bool value) {
        paymentByAPV_ = value ? QStringLiteral("True") : QStringLiteral("False");
    }
    // Held in a variant, read back as text.
    QString APVNumber() const { return apvNumber_.toString(); }
    void setAPVNumber(const QVariant& value) { apvNumber_ = value; }

    // The ledger and filed-claims type that some kinds and callers set (empty until set).
    QString strtype;

    // ---- public operations ----
    // The common parameter binder of the claim-form kinds: the viewer's values and the claim's
    // parts as the kind loaded them (strOldForm: the parts' names, else the doctors' positions).
    void setReportParameter(const claims::ClaimPartsForm& parts, bool strOldForm);
    // ---- the steps that report kinds use (with the viewer core's) ----
    // The sub-report holders, in the order the table log-on walks them.
    enum Holder {
        subReport,
        subReport2,
        subReport3,
        subReport4,
        subReport5,
        subReport10,
        subReport6,
        subReport7,
        HolderCount
    };
    static_assert(HolderCount <= SlotCount);
    engine::Report& openSubreport(Holder holder, const QString& name) {
        return openSubreportSlot(holder, name);
    }
    // The claim's parts of this viewer's admission (IdNum), as a kind prints them.
    claims::ClaimPartsForm claimParts(const claims::ClaimPartsNeeds& needs) const;

    engine::Report* heldSubreport(Holder h) const { return subreportSlot(h); }

    // ---- report kinds ----
    using Kind = std::function<void(frmView&)>;
    static bool addKind(int whatReport, Kind kind);
    static bool hasKind(int whatReport);
    // Every registered kind, in order.
    static QList<int> registeredKinds();

  public slots:
    void imgPDF_Click();
    void CRViewer1_PrintButtonClicked(bool& useDefault);

  public:
    // The automatic export into the user's documents folder.
    void ExportReport(const QString& baseName);
    // The clock the automatic export names its file by: the time set (a test fixes it, as a
    // report's print date is fixed), else the time of the export.
    void setExportClock(const QDateTime& at) { exportClock_ = at; }
    QDateTime exportClock() const {
        return exportClock_.isValid() ? exportClock_ : QDateTime::currentDateTime();
    }

  protected:
    void runKind() override;
    QString openFailureText(const std::exception& error) const override;
    void automaticExport() override;
    bool printsDirectly() const override { return Direct_; }
    bool exportFailsSilently() const override { return true; }

  private:
    bool automaticExportApplies() const;

    std::optional<QString> reportOption_;
    QString captionName_;
    bool refiled_ = false;
    int isPBEF_ = 0;
    std::optional<QString> paymentByAPV_;
    QVariant apvNumber_ = QString();
    QDateTime exportClock_;
};

}  // namespace printing

#define DAVRELON_VIEW_KIND_CONCAT_INNER(a, b) a##b
#define DAVRELON_VIEW_KIND_CONCAT(a, b) DAVRELON_VIEW_KIND_CONCAT_INNER(a, b)
// Registers report kind n of the viewer:  DAVRELON_VIEW_KIND(1) { v.standardOpening(...); }
#define DAVRELON_VIEW_KIND(n)                                                              \
    static void DAVRELON_VIEW_KIND_CONCAT(viewKind_, n)(printing::frmView & v);            \
    [[maybe_unused]] static const bool DAVRELON_VIEW_KIND_CONCAT(viewKindRegistered_, n) = \
        printing::frmView::addKind(n, &DAVRELON_VIEW_KIND_CONCAT(viewKind_, n));           \
    static void DAVRELON_VIEW_KIND_CONCAT(viewKind_, n)(printing::frmView & v)

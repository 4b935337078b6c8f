#pragma once

#include <QDateTime>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "printing/ViewerCore.h"

namespace printing {

// The report viewer. A window that wants a report sets WhatReport and the properties its kind
// reads, then shows the viewer; the viewer opens the kind's template, fills its parameter
// fields, shows it, exports it where the site asks for it and prints it at once when Direct is
// set. One instance for the whole run (ui::Instances): properties keep the value of the last
// use. The window, the load, printing, export and release are the viewer core's.
//
// Report kinds are registered in the files of their topic with DAVRELON_VIEW_KIND(n) { ... },
// whose body sees the viewer as `v` and uses the steps below (standardOpening, openReport,
// bindByName, openSubreport, setReportParameter, claimSupplement, setLogOnDatabase).
class frmView : public ViewerCore {
    Q_OBJECT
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

    // The public variable that some kinds and callers share.
    QString strtype;

    // ---- public operations ----
    // The common parameter binder of the claim-form kinds.
    void setReportParameter(const QString& strAdmDate, const QString& strTempConfinement,
                            const QString& strTempAdm, const QString& strTempDcr,
                            const QString& strTempCompany, bool strOldForm);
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
    // The four texts of the claim supplement look-up (empty when there is no row).
    struct ClaimSupplement {
        QString confinement;
        QString accountNumber;
        QString admDate;
        QString dcrDate;
    };
    ClaimSupplement claimSupplement() const;
    // The active signatory (name, capacity) that claim-form parts print.
    static QPair<QString, QString> activeSignatory();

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

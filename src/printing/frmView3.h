#pragma once

#include "printing/KindViewer.h"

namespace printing {

// The third report viewer: kinds 1 to 21 (report dialogs, the payment-receipt list, the
// patient-account window, the direct-filer window, the main window). Reached by name as
// "frmView3".
class frmView3 : public KindViewer {
    Q_OBJECT
    Q_PROPERTY(QString WaiverType READ WaiverType WRITE setWaiverType)
    Q_PROPERTY(QString TransDate READ TransDate WRITE setTransDate)
    Q_PROPERTY(QString CaseTypeName READ CaseTypeName WRITE setCaseTypeName)
    Q_PROPERTY(double AmountVariousOR READ AmountVariousOR WRITE setAmountVariousOR)
    Q_PROPERTY(double TotalORAmount READ TotalORAmount WRITE setTotalORAmount)
    Q_PROPERTY(QString ExamNameVarious READ ExamNameVarious WRITE setExamNameVarious)
    Q_PROPERTY(QString RefNum READ RefNum WRITE setRefNum)
    Q_PROPERTY(QString MemberType READ MemberType WRITE setMemberType)
    Q_PROPERTY(bool isSingleOR READ isSingleOR WRITE setisSingleOR)
    Q_PROPERTY(QString APVNum READ APVNum WRITE setAPVNum)
    Q_PROPERTY(QString APVType READ APVType WRITE setAPVType)
    Q_PROPERTY(QString Session READ Session WRITE setSession)
    Q_PROPERTY(QString PatientType READ PatientType WRITE setPatientType)
    // Kind 1: the patient type chosen ("Inpatient", "Outpatient", "Dialysis"; any other: all).
    Q_PROPERTY(QString PatientTypeName READ PatientTypeName WRITE setPatientTypeName)

    DAVRELON_VIEW_PROPERTY(QString, WaiverType)
    DAVRELON_VIEW_PROPERTY(QString, TransDate)
    DAVRELON_VIEW_PROPERTY(QString, CaseTypeName)
    DAVRELON_VIEW_PROPERTY(double, AmountVariousOR)
    DAVRELON_VIEW_PROPERTY(double, TotalORAmount)
    DAVRELON_VIEW_PROPERTY(QString, ExamNameVarious)
    DAVRELON_VIEW_PROPERTY(QString, RefNum)
    DAVRELON_VIEW_PROPERTY(QString, MemberType)
    DAVRELON_VIEW_PROPERTY(bool, isSingleOR)
    DAVRELON_VIEW_PROPERTY(QString, APVNum)
    DAVRELON_VIEW_PROPERTY(QString, APVType)
    DAVRELON_VIEW_PROPERTY(QString, Session)
    DAVRELON_VIEW_PROPERTY(QString, PatientType)
    DAVRELON_VIEW_PROPERTY(QString, PatientTypeName)

  public:
    explicit frmView3(QWidget* parent = nullptr);

    using Kind = std::function<void(frmView3&)>;

  protected:
    void runKind() override;
    QString openFailureText(const std::exception& error) const override;
    void automaticExport() override;
};

}  // namespace printing

// Registers kind n of the third viewer:  DAVRELON_VIEW3_KIND(2) { v.standardOpening(...); }
#define DAVRELON_VIEW3_KIND(n) DAVRELON_VIEWER_KIND(frmView3, n)

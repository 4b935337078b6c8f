#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "printing/ViewerCore.h"
#include "printing/ViewerWindow.h"

namespace printing {

// The second and third report viewers: twins around their numbered kinds. A caller sets the
// properties its kind reads (directly, or by name through ui::Windows), sets WhatReport and
// shows the window modally. One instance each for the whole run (ui::Instances): the
// properties keep their values from one showing to the next. What differs between the two
// windows (their kinds, the message of a report that does not open, the automatic export) is
// theirs.
class KindViewer : public ViewerCore {
    Q_OBJECT
    Q_PROPERTY(int WhatReport READ WhatReport WRITE setWhatReport)
    Q_PROPERTY(QString ReportDate READ ReportDate WRITE setReportDate)
    Q_PROPERTY(QString StartDate READ StartDate WRITE setStartDate)
    Q_PROPERTY(QString EndDate READ EndDate WRITE setEndDate)
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString UserID READ UserID WRITE setUserID)
    Q_PROPERTY(QString Address1 READ Address1 WRITE setAddress1)
    Q_PROPERTY(QString Address2 READ Address2 WRITE setAddress2)
    Q_PROPERTY(QString DavreType READ DavreType WRITE setDavreType)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(QString UserName READ UserName WRITE setUserName)
    Q_PROPERTY(QString Signatory READ Signatory WRITE setSignatory)
    Q_PROPERTY(QString OffCap READ OffCap WRITE setOffCap)
    Q_PROPERTY(QString DateSigned READ DateSigned WRITE setDateSigned)
    Q_PROPERTY(QString Agency READ Agency WRITE setAgency)
    Q_PROPERTY(int ReportType READ ReportType WRITE setReportType)
    Q_PROPERTY(QString StartCount READ StartCount WRITE setStartCount)
    Q_PROPERTY(QString PatientName READ PatientName WRITE setPatientName)
    Q_PROPERTY(QString TotalDeduction READ TotalDeduction WRITE setTotalDeduction)
    Q_PROPERTY(QString TotalPF READ TotalPF WRITE setTotalPF)
    Q_PROPERTY(int YearNumber READ YearNumber WRITE setYearNumber)
    Q_PROPERTY(QString Month READ Month WRITE setMonth)
    Q_PROPERTY(QString PrepareBy READ PrepareBy WRITE setPrepareBy)
    Q_PROPERTY(QString CheckedBy READ CheckedBy WRITE setCheckedBy)
    Q_PROPERTY(QString CompanyID READ CompanyID WRITE setCompanyID)
    Q_PROPERTY(QString Company READ Company WRITE setCompany)
    Q_PROPERTY(bool Direct READ Direct WRITE setDirect)
    Q_PROPERTY(QString ORNumber READ ORNumber WRITE setORNumber)
    Q_PROPERTY(int PreviousMonth READ PreviousMonth WRITE setPreviousMonth)
    Q_PROPERTY(QString DoctorID READ DoctorID WRITE setDoctorID)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString RoomID READ RoomID WRITE setRoomID)
    Q_PROPERTY(QString Category READ Category WRITE setCategory)
    Q_PROPERTY(QString PageCount READ PageCount WRITE setPageCount)
    Q_PROPERTY(QString RevenueID READ RevenueID WRITE setRevenueID)
    Q_PROPERTY(QString TransmittalNum READ TransmittalNum WRITE setTransmittalNum)
    Q_PROPERTY(double BenefitDrug READ BenefitDrug WRITE setBenefitDrug)
    Q_PROPERTY(double BenefitOthers READ BenefitOthers WRITE setBenefitOthers)

    DAVRELON_VIEW_PROPERTY(int, WhatReport)
    DAVRELON_VIEW_PROPERTY(QString, ReportDate)
    DAVRELON_VIEW_PROPERTY(QString, StartDate)
    DAVRELON_VIEW_PROPERTY(QString, EndDate)
    DAVRELON_VIEW_PROPERTY(QString, IdNum)
    DAVRELON_VIEW_PROPERTY(QString, UserID)
    DAVRELON_VIEW_PROPERTY(QString, Address1)
    DAVRELON_VIEW_PROPERTY(QString, Address2)
    DAVRELON_VIEW_PROPERTY(QString, DavreType)
    DAVRELON_VIEW_PROPERTY(QString, Title)
    DAVRELON_VIEW_PROPERTY(QString, UserName)
    DAVRELON_VIEW_PROPERTY(QString, Signatory)
    DAVRELON_VIEW_PROPERTY(QString, OffCap)
    DAVRELON_VIEW_PROPERTY(QString, DateSigned)
    DAVRELON_VIEW_PROPERTY(QString, Agency)
    DAVRELON_VIEW_PROPERTY(int, ReportType)
    DAVRELON_VIEW_PROPERTY(QString, StartCount)
    DAVRELON_VIEW_PROPERTY(QString, PatientName)
    DAVRELON_VIEW_PROPERTY(QString, TotalDeduction)
    DAVRELON_VIEW_PROPERTY(QString, TotalPF)
    DAVRELON_VIEW_PROPERTY(int, YearNumber)
    DAVRELON_VIEW_PROPERTY(QString, Month)
    DAVRELON_VIEW_PROPERTY(QString, PrepareBy)
    DAVRELON_VIEW_PROPERTY(QString, CheckedBy)
    DAVRELON_VIEW_PROPERTY(QString, CompanyID)
    DAVRELON_VIEW_PROPERTY(QString, Company)
    DAVRELON_VIEW_PROPERTY(bool, Direct)
    DAVRELON_VIEW_PROPERTY(QString, ORNumber)
    DAVRELON_VIEW_PROPERTY(int, PreviousMonth)
    DAVRELON_VIEW_PROPERTY(QString, DoctorID)
    DAVRELON_VIEW_PROPERTY(QString, HospNum)
    DAVRELON_VIEW_PROPERTY(QString, RoomID)
    DAVRELON_VIEW_PROPERTY(QString, Category)
    DAVRELON_VIEW_PROPERTY(QString, PageCount)
    DAVRELON_VIEW_PROPERTY(QString, RevenueID)
    DAVRELON_VIEW_PROPERTY(QString, TransmittalNum)
    DAVRELON_VIEW_PROPERTY(double, BenefitDrug)
    DAVRELON_VIEW_PROPERTY(double, BenefitOthers)

    Q_PROPERTY(int ReportOption READ ReportOption WRITE setReportOption)
    Q_PROPERTY(QVariant CaptionName READ CaptionName WRITE setCaptionName)
    Q_PROPERTY(QVariant Refiled READ Refiled WRITE setRefiled)

  public:
    // Held as its decimal text; reading it before any caller set it fails ("Type mismatch").
    int ReportOption() const;
    void setReportOption(int value) { reportOption_ = QString::number(value); }
    // Held as text, read back as a variant holding that text.
    QVariant CaptionName() const { return QVariant(captionName_); }
    void setCaptionName(const QVariant& value);
    // Held as a Boolean, read back as a variant holding it. A value with no Boolean form fails
    // ("Type mismatch") and the stored value stays.
    QVariant Refiled() const { return QVariant(refiled_); }
    void setRefiled(const QVariant& value);

    // Which of the report's two header texts a kind sets: hospital name and address, the
    // name only, or neither.
    enum class Headers { Both, NameOnly, None };
    // One kind's opening: the caption (none keeps the window's), the template (a file name of
    // the report folder, the site's folder first), the header texts, the parameters by name.
    engine::Report& openKind(const std::optional<QString>& caption, const QString& file,
                             Headers headers, const Bindings& names);
    // The same, the caption always set.
    engine::Report& openKind(const QString& caption, const QString& file, Headers headers,
                             const Bindings& names) {
        return openKind(std::optional<QString>(caption), file, headers, names);
    }

  protected:
    KindViewer(const QString& name, const QString& designCaption, QWidget* parent);

    bool printsDirectly() const override { return Direct_; }
    // The automatic spreadsheet export: offers it and writes it into folder, the file named
    // after the caption (characters a file name cannot hold become "_") and today's date
    // (MMddyyyy).
    void exportToDisk(const QString& folder, const QString& baseName);

  public:
    // The file the automatic export writes for that caption on that date, in folder.
    static QString exportFileName(const QString& folder, const QString& baseName,
                                  const QDate& date);

  private:
    std::optional<QString> reportOption_;
    QString captionName_;
    bool refiled_ = false;
};

}  // namespace printing

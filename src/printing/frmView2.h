#pragma once

#include "printing/KindViewer.h"

namespace printing {

// The second report viewer: kinds 1 to 35 (claim forms, letters, the petty-cash voucher and
// the period reports). Reached by name as "frmView2".
class frmView2 : public KindViewer {
    Q_OBJECT
    Q_PROPERTY(QString strtype MEMBER strtype)
    // Kind 30: the petty-cash voucher as its window hands it over.
    Q_PROPERTY(QString Patient READ Patient WRITE setPatient)
    Q_PROPERTY(QString PayFor READ PayFor WRITE setPayFor)
    Q_PROPERTY(QString DateNow READ DateNow WRITE setDateNow)
    Q_PROPERTY(double Amount READ Amount WRITE setAmount)
    Q_PROPERTY(QString Entry READ Entry WRITE setEntry)
    Q_PROPERTY(QString ORandDate READ ORandDate WRITE setORandDate)
    Q_PROPERTY(QString DatePrint READ DatePrint WRITE setDatePrint)

    DAVRELON_VIEW_PROPERTY(QString, Patient)
    DAVRELON_VIEW_PROPERTY(QString, PayFor)
    DAVRELON_VIEW_PROPERTY(QString, DateNow)
    DAVRELON_VIEW_PROPERTY(double, Amount)
    DAVRELON_VIEW_PROPERTY(QString, Entry)
    DAVRELON_VIEW_PROPERTY(QString, ORandDate)
    DAVRELON_VIEW_PROPERTY(QString, DatePrint)

  public:
    explicit frmView2(QWidget* parent = nullptr);

    // Kind 19 reads it and writes it back ("1", "2" or "3").
    QString strtype;

    using Kind = std::function<void(frmView2&)>;

  protected:
    void runKind() override;
    QString openFailureText(const std::exception& error) const override;
    void automaticExport() override;
};

}  // namespace printing

// Registers kind n of the second viewer:  DAVRELON_VIEW2_KIND(13) { v.standardOpening(...); }
#define DAVRELON_VIEW2_KIND(n) DAVRELON_VIEWER_KIND(frmView2, n)

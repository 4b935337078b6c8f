#pragma once

#include <QList>
#include <QString>

#include "reports/ReportDialog.h"
#include "reports/ViewerValues.h"

namespace reports {

// What the user chose in the payment and receivable dialog (frmReport), and where it runs.
struct ReceivableChoice {
    int reportType = 0;
    bool isUpdated = false;
    // "All" ticked: every membership type.
    bool viewAll = false;
    QString start;
    QString end;
    // The membership entry's code ("1" for the first) and its description.
    QString code;
    QString description;
    QString patientType;
    int formatType = 0;
    bool perDoctor = false;
    bool tbDots = false;
    // The hospital sends each report to its own viewer and kind.
    bool routed = false;
    // The user may see the doctors' receivable of TB-DOTS patients.
    bool tbDotsDoctorsRight = false;
    QString employeeCode;
};

// The report that goes to the viewer: the statements before and after it, the viewer by name
// (frmView or frmView2) and its values in the order they are set. `refused`: the user may not
// see it (nothing runs).
struct ReceivableHandOver {
    bool refused = false;
    QList<Statement> prepare;
    QString viewer;
    ViewerValues values;
    QList<Statement> cleanUp;
};

ReceivableHandOver receivableHandOver(const ReceivableChoice& choice);

}  // namespace reports

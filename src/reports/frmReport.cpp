/*
 * Serves many receivable reports with one dialog, told apart by the number from ReportType().
 * design builds the controls, and loadOwn then sets the title and decides which of them can be
 * used, so design has to run first. Generate packs the clerk's choices, the site's setting and the
 * user's right into a ReceivableChoice. receivableHandOver answers with a refusal or with a
 * viewer's name and its values, and Generate only carries that answer out.
 */
#include "reports/frmReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "data/Session.h"
#include "printing/frmView.h"
#include "reports/ReceivableHandOver.h"
#include "state/RightFlags.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"

namespace reports {

namespace {

// Caption of each report type at load; "" keeps the design caption.
QString receivableCaption(int type) {
    switch (type) {
        case 1:
            return QStringLiteral("UnderPaid Report");
        case 2:
            return QStringLiteral("OverPaid Report");
        case 3:
            return QStringLiteral("FullyPaid Report");
        case 6:
            return QStringLiteral("Denied Claims");
        case 9:
            return QStringLiteral("Receivable Reports");
        case 11:
            return QStringLiteral("Doctors Receivable Reports");
        case 15:
            return QStringLiteral("Claims in Progress Report");
        case 16:
            return QStringLiteral("Patient List With Tracking Number");
        // These types are listed so that they do not fall into the default: the empty text makes
        // loadOwn leave the title alone.
        case 4:
        case 14:
        case 22:
        case 25:
        case 26:
        case 27:
            return QString();
        // Any type not named above, such as 5 or 7, gets the general title.
        default:
            return QStringLiteral("PhilHealth Reports");
    }
}

}  // namespace

frmReport::frmReport(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReport"), {QStringLiteral("PhilHealth"), 5625, 3330, true},
                   parent) {}

void frmReport::design(QWidget& window) {
    frame1_ = new QGroupBox(QStringLiteral("Membership Type"), &window);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* typeRow = new QHBoxLayout(frame1_);
    typeRow->addWidget(membershipList(frame1_, true), 1);
    typeRow->addWidget(viewAllBox(frame1_, QStringLiteral("All")));

    reportOption_ = new QGroupBox(QStringLiteral("Report Option"), &window);
    reportOption_->setObjectName(QStringLiteral("ReportOption"));
    chkTBdots_ = new QCheckBox(QStringLiteral("TBDOTS"), reportOption_);
    chkTBdots_->setObjectName(QStringLiteral("chkTBdots"));
    chkPerDoctor_ = new QCheckBox(QStringLiteral("Per Doctor"), reportOption_);
    chkPerDoctor_->setObjectName(QStringLiteral("chkPerDoctor"));
    auto* optionRow = new QHBoxLayout(reportOption_);
    optionRow->addWidget(chkTBdots_);
    optionRow->addWidget(chkPerDoctor_);

    auto* opd = new QLabel(QStringLiteral("OPD"), &window);
    opd->setObjectName(QStringLiteral("Label3"));
    // Hidden by its own call, the label does not appear when the window is shown with its other
    // children.
    opd->setVisible(false);

    auto* grid = new QGridLayout(&window);
    grid->addWidget(periodFrame(&window, QStringLiteral("Period")), 0, 0, 1, 2);
    grid->addWidget(frame1_, 1, 0, 1, 2);
    grid->addWidget(reportOption_, 2, 0, 1, 2);
    grid->addWidget(opd, 3, 0);
    grid->addWidget(
        generateButton(&window, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate Report")),
        3, 1);
}

// Turns the optional controls off and then enables what the type needs, so nothing carries over
// from an earlier type. In Qt a box disabled by its own call stays off when its frame is enabled,
// so a box needs its own setEnabled(true): type 9 enables the option frame but chkPerDoctor_ stays
// off.
void frmReport::loadOwn() {
    const int type = ReportType();
    for (QWidget* control :
         {static_cast<QWidget*>(reportOption_), static_cast<QWidget*>(chkPerDoctor_),
          static_cast<QWidget*>(chkTBdots_), static_cast<QWidget*>(frame1_),
          static_cast<QWidget*>(chkViewAll())}) {
        control->setEnabled(false);
    }
    const QString caption = receivableCaption(type);
    if (!caption.isEmpty()) {
        setWindowTitle(caption);
    }
    // Types 16, 22, 25, 26 and 27 take no membership choice, so the frame with the list and the
    // "All" box stays off.
    const bool nothing = type == 16 || type == 22 || (type >= 25 && type <= 27);
    if (!nothing) {
        frame1_->setEnabled(true);
        chkViewAll()->setEnabled(true);
    }
    const state::RightFlags& rights = state::rightFlags();
    if (type == 4 || type == 14 || type == 15) {
        reportOption_->setEnabled(true);
    } else if (type == 9) {
        reportOption_->setEnabled(true);
        chkTBdots_->setEnabled(rights.blnRightTBDotsReceivable);
        // For formats 1 to 6 disabling the two frames is enough: the boxes inside go off with
        // them, chkTBdots_ and "All" included, whatever was set on them just above.
        if (intFormatType_ >= 1 && intFormatType_ <= 6) {
            reportOption_->setEnabled(false);
            frame1_->setEnabled(false);
        }
    } else if (type == 11) {
        reportOption_->setEnabled(true);
        chkPerDoctor_->setEnabled(true);
        // Each patient type has its own right: "I" needs blnRightTBDotsDoctorsIn and "O" needs
        // blnRightTBDotsDoctorsOut. With any other patient type the box stays off.
        chkTBdots_->setEnabled(
            (patientType_ == QLatin1String("I") && rights.blnRightTBDotsDoctorsIn) ||
            (patientType_ == QLatin1String("O") && rights.blnRightTBDotsDoctorsOut));
    }
}

// Gathers the input into one value before deciding anything, so receivableHandOver gets the site's
// setting, the right and the employee code along with the clerk's choices. A new condition for
// choosing a report needs a field in ReceivableChoice that is filled here.
void frmReport::Generate() {
    ReceivableChoice choice;
    choice.reportType = ReportType();
    choice.isUpdated = isUpdated_;
    choice.viewAll = chkViewAll()->isChecked();
    choice.start = periodStart();
    choice.end = periodEnd();
    choice.code = membershipCode();
    choice.description = membershipDescription();
    choice.patientType = patientType_;
    choice.formatType = intFormatType_;
    choice.perDoctor = chkPerDoctor_->isChecked();
    choice.tbDots = chkTBdots_->isChecked();
    choice.routed = state::site().receivableReportsRoutedByKind;
    choice.tbDotsDoctorsRight = state::rightFlags().blnRightTBDotsDoctorsReceivable;
    choice.employeeCode = data::employeeCode();
    const ReceivableHandOver handOver = receivableHandOver(choice);
    // A refusal returns before prepare or cleanUp is handed on, so no report window is opened.
    if (handOver.refused) {
        ui::MsgBox(QStringLiteral("Report Not Available! Contact EDP Personnel."));
        return;
    }
    if (handOver.viewer == QLatin1String("frmView")) {
        // The lambda refers to the local handOver, so showReport must run it before Generate
        // returns; kept for later it would need a copy.
        showReport(
            handOver.prepare,
            [&handOver](printing::frmView& v) { setViewerValues(v, handOver.values); },
            handOver.cleanUp);
        return;
    }
    // Other viewers are opened by name and receive the values as named arguments instead of
    // through setViewerValues. prepare and cleanUp go along on both ways.
    ui::WindowArgs args;
    for (const auto& [name, value] : handOver.values) {
        args.insert(name, value);
    }
    showReportIn(handOver.viewer, handOver.prepare, args, handOver.cleanUp);
}

}  // namespace reports

DAVRELON_WINDOW(frmReport) {
    return reports::reportDialogWindow<reports::frmReport>();
}

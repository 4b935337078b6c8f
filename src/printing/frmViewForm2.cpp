/*
 * Runs the modal window that previews and prints a claim form page or a blank form. A caller sets
 * the properties and the report, then calls Show; the first real show event loads the report into
 * the viewer and hiding drops it, so the next showing needs setReport again. The print button is
 * handled here: the slot decides whether a copy may be made, prints it, and marks the page only
 * after printing succeeded. printedList_ carries the claim's printed pages between the check and
 * the mark.
 */
#include "printing/frmViewForm2.h"

#include <QApplication>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/AuditLog.h"
#include "data/ClaimPrintStore.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/mdlMembers_People.h"
#include "printing/ViewerCore.h"
#include "printing/engine/Report.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/ReportViewer.h"
#include "rights/frmPassword.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/ScreenFit.h"

namespace printing {

namespace {

const QString kDesignCaption = QStringLiteral("Form II Printing");

// A type outside 1 to 4, including the initial 0, gets the neutral caption.
QString captionOf(int form2Type) {
    switch (form2Type) {
        case 1:
            return QStringLiteral("PHIC Form 2 ( Old )");
        case 2:
            return QStringLiteral("Blank PHIC Form 2 ( Old )");
        case 3:
            return QStringLiteral("PHIC Form 2 ( New )");
        case 4:
            return QStringLiteral("Blank PHIC Form 2 ( New )");
        default:
            return kDesignCaption;
    }
}

}  // namespace

frmViewForm2::frmViewForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmViewForm2"));
    setWindowTitle(kDesignCaption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    viewer_ = new engine::ReportViewer(this);
    viewer_->setObjectName(QStringLiteral("CRViewer1"));
    layout->addWidget(viewer_);
    // The slot answers through a bool reference, so it has to finish before the signal returns;
    // the default connection does that within one thread.
    connect(viewer_, &engine::ReportViewer::PrintButtonClicked, this,
            &frmViewForm2::CRViewer1_PrintButtonClicked);
}

frmViewForm2::~frmViewForm2() = default;

void frmViewForm2::setReport(std::shared_ptr<engine::Report> report) {
    report_ = std::move(report);
}

void frmViewForm2::Show() {
    ui::Dialogs::exec(*this);
}

void frmViewForm2::showEvent(QShowEvent* event) {
    // Spontaneous events, such as a restore by the window system, must neither resize the window
    // nor load the report again.
    if (!loaded_ && !event->spontaneous()) {
        // A readable page within the office's small screen.
        ui::fitToScreen(*this, ui::SmallScreenArea);
    }
    QDialog::showEvent(event);
    if (loaded_ || event->spontaneous()) {
        return;
    }
    // Set before loading, so that hideEvent still clears the viewer and releases the report after
    // a failed load.
    loaded_ = true;
    setWindowTitle(captionOf(form2Type_));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        viewer_->setReportSource(report_);
        viewer_->setDisplayToolbar(true);
        viewer_->setDisplayBorder(true);
        viewer_->ViewReport();
    } catch (const engine::ReportError& e) {
        QApplication::restoreOverrideCursor();
        ui::MsgBox(e.description(), ui::vbExclamation);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmViewForm2::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous hide, such as minimising, keeps the report for when the window comes back.
    if (loaded_ && !event->spontaneous()) {
        // The next page or form starts with new report objects.
        loaded_ = false;
        viewer_->clear();
        report_.reset();
    }
}

bool frmViewForm2::WithForm2Printed() {
    if (const auto pages = data::claimPrints::form2PrintedPages(data::connection(), idNum_)) {
        printedList_ = *pages;
    }
    // The list is one text of indexes run together, hence the substring search. The empty index is
    // ruled out first because QString::contains finds an empty text in any string.
    return !index_.isEmpty() && printedList_.contains(index_);
}

bool frmViewForm2::printPage() {
    try {
        // A false from PrintReport passes on without a message; the callers then neither mark the
        // page nor close the window.
        return viewer_->PrintReport();
    } catch (const engine::ReportError& e) {
        ui::MsgBox(QStringLiteral("The form was not printed: ") + e.description(),
                   ui::vbExclamation);
        return false;
    }
}

void frmViewForm2::markPrinted() {
    data::Db& db = data::connection();
    try {
        data::Transaction transaction(db);
        // The list is read again inside the transaction so that a page printed at another
        // workstation meanwhile stays in it.
        WithForm2Printed();
        // With the list AB, index C gives ABC and index B leaves AB, so marking a page twice does
        // not repeat it.
        const QString list = printedList_.contains(index_) ? printedList_ : printedList_ + index_;
        data::claimPrints::markForm2Printed(db, idNum_, list);
        data::writeAuditRow(db, ViewerCore::employeeCode(),
                            QStringLiteral("Printed CF2 - Front ") + idNum_.trimmed(),
                            std::nullopt);
        transaction.commit();
        // Taken over after the commit, so a failed save does not leave the new page in the list
        // held here.
        printedList_ = list;
    } catch (const data::DbError& e) {
        ui::MsgBox(QStringLiteral("The form was printed but could not be marked printed: ") +
                       e.description(),
                   ui::vbExclamation);
    }
}

void frmViewForm2::CRViewer1_PrintButtonClicked(bool& useDefault) {
    // The window prints the page itself, so that a refused reprint prints nothing.
    useDefault = false;
    const state::Settings& g = state::settings();
    if (whatReport_ != 1) {
        if (printPage()) {
            close();
        }
        return;
    }
    // With this setting on, a page already printed needs a confirmation and the pass; with it off,
    // no reprint check is made.
    if (g.blnAllowLockedFormsPrinting) {
        const bool inList = WithForm2Printed();
        if (inList && mdlMembers::IsForm2Printed(idNum_)) {
            if (ui::MsgBox(QStringLiteral("You have already printed this form! \nAre you sure do "
                                          "you want to print another copy?"),
                           ui::vbYesNo, QStringLiteral("MESSAGES")) != ui::vbYes) {
                return;
            }
            ui::MsgBox(QStringLiteral("Please ask assistance to Billing head for the security "
                                      "pass. Thank you."),
                       ui::vbOKOnly, QStringLiteral("MESSAGES"));
            rights::frmPassword& prompt = ui::Instances::fresh<rights::frmPassword>();
            ui::Dialogs::exec(prompt);
            if (!prompt.OKCharge()) {
                ui::MsgBox(QStringLiteral("Access Denied"), ui::vbInformation,
                           QStringLiteral("Message"));
                return;
            }
            // A permitted extra copy writes no mark and no audit row.
            if (printPage()) {
                close();
            }
            return;
        }
        if (printPage()) {
            markPrinted();
            close();
        }
        return;
    }
    if (printPage()) {
        if (state::site().form2PrintMarksClaimPrinted) {
            markPrinted();
        }
        close();
    }
}

}  // namespace printing

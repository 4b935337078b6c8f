/*
 * Reports on one company's account, one patient found by hospital number, or all companies, with
 * the names of who prepared and who checked it. ReportType 1 and 2 share the window: loadOwn fills
 * the lists and shows the controls that fit the type, and the click handlers keep the alternatives
 * apart. Generate turns the controls into a company name, an id and a report kind before it opens
 * the viewer. The company list can be read again for another period with Load.
 */
#include "reports/frmReportCompany.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/Db.h"
#include "data/Session.h"
#include "printing/frmView.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"

namespace reports {

namespace {

// A company entry: the name in its first 100 characters, the account code in its last 10.
QString companyEntryName(const QString& entry) {
    // An entry is cut by position, so the list's texts must keep their fixed layout. A name padded
    // to 100 characters and followed by a ten-character code splits cleanly; an entry of ten
    // characters or fewer would come back whole as both name and code, and an empty one gives two
    // empty texts.
    return entry.left(100).trimmed();
}
QString companyEntryCode(const QString& entry) {
    return entry.right(10).trimmed();
}

}  // namespace

frmReportCompany::frmReportCompany(QWidget* parent)
    : ReportDialog(QStringLiteral("frmReportCompany"),
                   {QStringLiteral("Report Company"), 5130, 3945, true}, parent) {}

void frmReportCompany::design(QWidget& window) {
    auto* frame2 = new QGroupBox(&window);
    frame2->setObjectName(QStringLiteral("Frame2"));
    chkAll_ = new QCheckBox(QStringLiteral("All"), frame2);
    chkAll_->setObjectName(QStringLiteral("chkAll"));
    chkPersonal_ = new QCheckBox(QStringLiteral("Personal    Hospital #"), frame2);
    chkPersonal_->setObjectName(QStringLiteral("chkPersonal"));
    txtHospNum_ = new QLineEdit(frame2);
    txtHospNum_->setObjectName(QStringLiteral("txtHospNum"));
    // Matches the unticked Personal box; chkPersonal_Click enables the field later.
    txtHospNum_->setEnabled(false);
    cboCompany_ = new QComboBox(frame2);
    cboCompany_->setObjectName(QStringLiteral("cboCompany"));
    auto* company = new QLabel(QStringLiteral("Company"), frame2);
    company->setObjectName(QStringLiteral("Label4"));
    auto* frameGrid = new QGridLayout(frame2);
    frameGrid->addWidget(chkAll_, 0, 0);
    frameGrid->addWidget(chkPersonal_, 0, 1);
    frameGrid->addWidget(txtHospNum_, 0, 2);
    frameGrid->addWidget(company, 1, 0);
    frameGrid->addWidget(cboCompany_, 1, 1, 1, 2);
    // clicked is emitted for the user's clicks but not for setChecked, so code that ticks a box
    // has to call the handler itself, as loadOwn does.
    connect(chkAll_, &QCheckBox::clicked, this, &frmReportCompany::chkAll_Click);
    connect(chkPersonal_, &QCheckBox::clicked, this, &frmReportCompany::chkPersonal_Click);

    chkRefunded_ = new QCheckBox(QStringLiteral("&Refunded"), &window);
    chkRefunded_->setObjectName(QStringLiteral("chkRefunded"));
    cboPrepared_ = new QComboBox(&window);
    cboPrepared_->setObjectName(QStringLiteral("cboPrepared"));
    cboChecked_ = new QComboBox(&window);
    cboChecked_->setObjectName(QStringLiteral("cboChecked"));

    auto* start = new QGroupBox(QStringLiteral("&Starting Number"), &window);
    start->setObjectName(QStringLiteral("Frame1"));
    (new QHBoxLayout(start))->addWidget(numberBox(start));

    QGroupBox* period = periodFrame(&window, QStringLiteral("&Report Period"));
    auto* load = new QPushButton(QStringLiteral("Load"), period);
    load->setObjectName(QStringLiteral("cmdLoad"));
    // In a dialog, Qt makes push buttons auto-default, and Enter could then trigger Load; this
    // turns that off.
    load->setAutoDefault(false);
    period->layout()->addWidget(load);
    connect(load, &QPushButton::clicked, this, [this] {
        // An exception must not escape from a slot into Qt's event loop, so a failed query is
        // reported here.
        try {
            LoadCompanyCombo(periodStart(), periodEnd());
        } catch (const std::exception& e) {
            reportFailure(e);
        }
    });

    auto* grid = new QGridLayout(&window);
    grid->addWidget(frame2, 0, 0, 1, 4);
    grid->addWidget(chkRefunded_, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Prepared By"), &window), 2, 0);
    grid->addWidget(cboPrepared_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Checked By"), &window), 2, 2);
    grid->addWidget(cboChecked_, 2, 3);
    grid->addWidget(period, 3, 0, 1, 3);
    grid->addWidget(start, 3, 3);
    grid->addWidget(
        generateButton(&window, QStringLiteral("cmdGenerate(0)"), QStringLiteral("&Generate")), 4,
        1);
    grid->addWidget(generateButton(&window, QStringLiteral("cmdGenerate(1)"),
                                   QStringLiteral("Generate Part &2")),
                    4, 2);
    grid->addWidget(closeButton(&window), 4, 3);
}

// One pass fills both lists, so they hold the same names in the same order. Neither is cleared
// first: a second call would add every name again.
void frmReportCompany::LoadUsersCombo() {
    data::RecordSet users = data::connection().call(QStringLiteral("Davre_GetDavrelonUser"));
    for (users.moveFirst(); !users.eof(); users.moveNext()) {
        const QString name = users.text(QStringLiteral("UserName"));
        cboPrepared_->addItem(name);
        cboChecked_->addItem(name);
    }
}

void frmReportCompany::LoadCompanyCombo(const QString& start, const QString& end) {
    const ui::HourGlass busy;
    // Type 1 lists companies regardless of the dates; the other types pass the period to the query
    // for underpaid ones.
    data::RecordSet companies =
        ReportType() == 1
            ? data::connection().call(QStringLiteral("Davre_GetDavrelonCompany"))
            : data::connection().call(QStringLiteral("Davre_GetDavrelonCompanyWithPHICUnderPaid"),
                                      {start, end});
    // Cleared only after the query has returned, so if the call throws, the previous list stays
    // usable. A successful reload drops the user's earlier selection.
    cboCompany_->clear();
    for (companies.moveFirst(); !companies.eof(); companies.moveNext()) {
        cboCompany_->addItem(companies.text(QStringLiteral("Company")));
    }
}

// Returns an empty text when no row is found. Generate takes an empty result as an unknown
// patient, so a row with a blank name counts as not found too.
QString frmReportCompany::GetPatientName(const QString& hospitalNumber) {
    const data::RecordSet rows =
        data::connection().call(QStringLiteral("Davre_GetMasterPatientName"), {hospitalNumber});
    return rows.recordCount() > 0 ? rows.text(QStringLiteral("PatientName")) : QString();
}

void frmReportCompany::loadOwn() {
    // The users come first, so if they fail the company list is not loaded either. The failure is
    // reported and the set-up below still runs, leaving the window in the right shape for its
    // type. No period is passed at this point; Load supplies one.
    try {
        LoadUsersCombo();
        LoadCompanyCombo(QString(), QString());
    } catch (const std::exception& e) {
        reportFailure(e);
    }
    if (ReportType() == 1) {
        setWindowTitle(QStringLiteral("ReportCompany"));
        chkAll_->setVisible(false);
        chkPersonal_->setVisible(true);
        txtHospNum_->setVisible(true);
    } else if (ReportType() == 2) {
        setWindowTitle(QStringLiteral("PHIC Underpayment"));
        chkAll_->setVisible(true);
        chkPersonal_->setVisible(false);
        txtHospNum_->setVisible(false);
        cboCompany_->setEnabled(false);
        chkAll_->setChecked(true);
        // setChecked does not emit clicked, so the handler is called directly to bring the other
        // controls in line with the tick.
        chkAll_Click();
        chkRefunded_->setVisible(false);
    }
}

// Ticking All takes away both ways of naming one account, the company list and the hospital
// number; unticking brings them back. Type 1 hides the All box, so this handler serves type 2.
void frmReportCompany::chkAll_Click() {
    const bool all = chkAll_->isChecked();
    cboCompany_->setEnabled(!all);
    chkPersonal_->setVisible(!all);
    txtHospNum_->setVisible(!all);
}

// The company list and the hospital number exclude each other. Enabling comes before the focus
// change, because a disabled widget cannot take the focus.
void frmReportCompany::chkPersonal_Click() {
    const bool personal = chkPersonal_->isChecked();
    cboCompany_->setEnabled(!personal);
    txtHospNum_->setEnabled(personal);
    if (personal) {
        txtHospNum_->setFocus();
    } else {
        cboCompany_->setFocus();
    }
}

// Kind 17 reports a company, 18 a patient, both for type 1; type 2 always uses 22. An early return
// leaves the dialog open for correction without opening a viewer.
void frmReportCompany::Generate() {
    const QString entry = cboCompany_->currentText();
    const QString prepared = cboPrepared_->currentText().trimmed();
    const QString checked = cboChecked_->currentText().trimmed();
    const bool personal = chkPersonal_->isChecked();
    QString company;
    QString companyId;
    int kind = 0;
    int subKind = 0;
    if (ReportType() == 1) {
        // Only type 1 sets a sub-kind, 2 for refunded and 1 otherwise; the 0 it starts with means
        // that none is sent.
        subKind = chkRefunded_->isChecked() ? 2 : 1;
        if (personal) {
            const QString number = txtHospNum_->text().trimmed();
            // The lookup serves two ends: it proves that the number exists and supplies the name
            // printed as the company.
            company = GetPatientName(number);
            if (company.isEmpty()) {
                ui::MsgBox(QStringLiteral("Patient not found! Pls enter valid hospital number."));
                txtHospNum_->setFocus();
                return;
            }
            companyId = txtHospNum_->text();
            kind = 18;
        } else {
            company = companyEntryName(entry);
            companyId = companyEntryCode(entry);
            kind = 17;
        }
    } else if (ReportType() == 2) {
        if (personal) {
            // A number of blanks is no number.
            if (txtHospNum_->text().trimmed().isEmpty()) {
                ui::MsgBox(QStringLiteral("Pls type hospital number."), ui::vbInformation,
                           QStringLiteral("Message"));
                txtHospNum_->setFocus();
                return;
            }
            companyId = txtHospNum_->text();
        } else if (!chkAll_->isChecked()) {
            // Reached only with All unticked. With All ticked, both texts stay empty, and that is
            // how the viewer is asked for every company.
            company = companyEntryName(entry);
            companyId = companyEntryCode(entry);
        }
        kind = 22;
    } else {
        return;
    }
    showReport([&](printing::frmView& v) {
        v.setCompany(company);
        v.setCompanyID(companyId);
        v.setPrepareBy(prepared);
        v.setCheckedBy(checked);
        v.setStartDate(periodStart());
        v.setEndDate(periodEnd());
        // For type 2 the viewer's own ReportType is left as it is, rather than being overwritten
        // with 0.
        if (subKind != 0) {
            v.setReportType(subKind);
        }
        v.setWhatReport(kind);
    });
}

}  // namespace reports

DAVRELON_WINDOW(frmReportCompany) {
    return reports::reportDialogWindow<reports::frmReportCompany>();
}

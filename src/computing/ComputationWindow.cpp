#include "computing/ComputationWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <iterator>
#include <utility>

#include "computing/DoctorFeePanel.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/mdlMembers_Receipts.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/controls/EntryGrid.h"
#include "rights/SupervisorPass.h"
#include "state/Lifetime.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"

namespace computing {

ComputationWindow::ComputationWindow(QWidget* parent) : QDialog(parent) {}

QGroupBox* ComputationWindow::buildCaseTypeOptions(const QString& caption) {
    fraCaseType = named(new QGroupBox(caption, this), QStringLiteral("fraCompute(0)"));
    auto* layout = new QHBoxLayout(fraCaseType);
    const std::pair<QRadioButton**, const char*> options[] = {{&optOrdinary, "optOrdinary"},
                                                              {&optIntensive, "optIntensive"},
                                                              {&optCatastrophic, "optCatastrophic"},
                                                              {&optD, "optD"}};
    const QString captions = QStringLiteral("ABCD");
    for (std::size_t i = 0; i < std::size(options); ++i) {
        *options[i].first =
            named(new QRadioButton(captions.mid(static_cast<qsizetype>(i), 1), fraCaseType),
                  QString::fromLatin1(options[i].second));
        layout->addWidget(*options[i].first);
    }
    return fraCaseType;
}

QHBoxLayout* ComputationWindow::buildNoticeBands() {
    auto* notices = new QHBoxLayout;
    Picture1 = named(
        new QLabel(QStringLiteral("This patient has previous confinement w/in 90 days"), this),
        QStringLiteral("Picture1"));
    Picture2 = named(new QWidget(this), QStringLiteral("Picture2"));
    auto* band = new QHBoxLayout(Picture2);
    band->setContentsMargins(0, 0, 0, 0);
    band->addWidget(new QLabel(
        QStringLiteral("This patient has previous confinement in other hospital"), Picture2));
    auto* cmdlist =
        named(new QPushButton(QStringLiteral("List"), Picture2), QStringLiteral("cmdlist"));
    cmdlist->setAutoDefault(false);
    band->addWidget(cmdlist);
    connect(cmdlist, &QPushButton::clicked, this,
            [this] { guarded([this] { openOtherWindow(OtherHospitalWindow, strIdNum); }); });
    for (QWidget* w : {Picture1, Picture2}) {
        w->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
        w->setVisible(false);
        notices->addWidget(w);
    }
    return notices;
}

QString ComputationWindow::GetCase() const {
    return caseOfOptions({optOrdinary, optIntensive, optCatastrophic, optD});
}

void ComputationWindow::selectCaseType(const QString& code) {
    QRadioButton* byCode[4] = {optOrdinary, optIntensive, optCatastrophic, optD};
    const qsizetype at = code.size() == 1 ? QStringLiteral("OICD").indexOf(code) : -1;
    if (at >= 0) {
        byCode[at]->setChecked(true);
    }
}

bool ComputationWindow::exitConfirmed() {
    if (ui::MsgBox(QStringLiteral("Are you sure to exit this window?"),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes) {
        return false;
    }
    forgetOnExit();
    return true;
}

void ComputationWindow::askToRemoveRUV() {
    if (ui::MsgBox(QStringLiteral("Are you sure to delete RUV?"), ui::vbYesNo + ui::vbQuestion) ==
        ui::vbYes) {
        lblRUV->clear();
        lblRVS->clear();
        lblAmt->clear();
    }
}

void ComputationWindow::showDoctorSpecialization() {
    const int row = geDoctor->Row();
    if (geDoctor->Col() != 0 || row < 1 || row >= geDoctor->Rows() ||
        geDoctor->TextMatrix(row, 0).trimmed().isEmpty()) {
        fraDocSpec->setVisible(false);
        return;
    }
    const QString specialization =
        mdlMembers::GetDoctorPMCC(geDoctor->TextMatrix(row, 0).trimmed());
    QFont font = lblDocSpec->font();
    font.setPointSize(specialization.isEmpty() ? 9 : 12);
    lblDocSpec->setFont(font);
    lblDocSpec->setText(
        specialization.isEmpty()
            ? QStringLiteral("No Doctor's Specialization! Contact EDP for more assistance!")
            : QStringLiteral("Specialization Code: ") + specialization);
    fraDocSpec->setVisible(true);
}

bool ComputationWindow::creditMemoConfirmed() {
    if (ui::MsgBox(QStringLiteral("Are you sure to issue CREDIT MEMO for this patient?"),
                   ui::vbYesNo + ui::vbQuestion, QStringLiteral("MESSAGE")) == ui::vbYes) {
        return true;
    }
    chkCM->setChecked(false);
    return false;
}

void ComputationWindow::loadMemberTypes() {
    auto& catalogue = state::ensure(outside::components().objMemberTypeCatalog);
    cmbType->clear();
    const outside::MemberTypeList& types = catalogue.MemberTypes();
    for (int i = 1; i <= types.Count(); ++i) {
        cmbType->addItem(types.Item(i).Description());
    }
}

void ComputationWindow::showSaveFailure(const std::exception& e) {
    blnSaveFailed = true;
    if (const auto* changed = dynamic_cast<const data::RowChanged*>(&e)) {
        ui::MsgBox(changed->description(), ui::vbExclamation + ui::vbOKOnly);
        return;
    }
    ui::MsgBox(QStringLiteral("Unable to save. Please check ") + data::errorDescription(e),
               ui::vbCritical + ui::vbOKOnly);
}

void ComputationWindow::openComputationVersion() {
    openedComputationVersion =
        data::rowVersions::read(data::connection(), data::rowVersions::Table::Computation, strIdNum)
            .number;
}

void ComputationWindow::dumpTentative(TentativeAmounts amounts) const {
    amounts.idNum = strIdNum;
    amounts.caseType = GetCase();
    amounts.rvs = lblRVS->text();
    amounts.ruv = ui::Val(lblRUV->text());
    amounts.memberType = cmbType->currentIndex() + 1;
    amounts.maximize = chkMaximize->isChecked();
    dumpActualAmounts(amounts);
}

void ComputationWindow::closeEvent(QCloseEvent* event) {
    if (Form_QueryUnload()) {
        event->accept();
        QDialog::reject();
    } else {
        event->ignore();
    }
}

void ComputationWindow::reject() {
    close();
}

void ComputationWindow::keyPressEvent(QKeyEvent* event) {
    if (!computationWindowKey(*this, event, {cmdPrint34, cmdSave, cmdCancel, cmdSlashing})) {
        QDialog::keyPressEvent(event);
    }
}

void ComputationWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!blnNoticesPlaced) {
        blnNoticesPlaced = true;
        guarded([this] { placeNotices(); });
    }
}

void ComputationWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !blnActivating) {
        blnActivating = true;
        guarded([this] { Form_Activate(); });
        blnActivating = false;
    }
}

std::optional<computation::SaveOutcome> ComputationWindow::checkedSave(
    const std::function<computation::SaveOutcome()>& refusal,
    const std::function<computation::SaveOutcome()>& save, const QString& remark,
    const QString& progress, bool askSupervisor) {
    computation::SaveOutcome outcome = computation::SaveOutcome::Saved;
    try {
        outcome = refusal();
    } catch (const std::exception& e) {
        showSaveFailure(e);
        return std::nullopt;
    }
    if (outcome == computation::SaveOutcome::Saved && askSupervisor &&
        !rights::supervisorPasses(QStringLiteral("save the computation"), remark)) {
        return std::nullopt;
    }
    const auto say = [&progress](const QString& text) {
        if (!progress.isEmpty()) {
            showProgress(text);
        }
    };
    say(progress);
    try {
        outcome = save();
    } catch (const std::exception& e) {
        say(QString());
        showSaveFailure(e);
        return std::nullopt;
    }
    say(QString());
    return outcome;
}

std::optional<computation::SaveOutcome> ComputationWindow::savedByPolicy(
    const computation::CaseRateSavePolicy& policy, const computation::CaseRateSaveInput& in,
    const QString& remark, bool askSupervisor, const QString& progress) {
    data::Db& db = data::connection();
    computation::ComputationSavePolicy save = computation::caseRateSavePolicy(policy, in);
    save.opened = data::rowVersions::Opened{in.idNum, openedComputationVersion};
    save.user = in.employeeCode;
    const std::optional<computation::SaveOutcome> outcome = checkedSave(
        [&] { return computation::caseRateSaveRefusal(db, policy, in); },
        [&] { return computation::saveComputation(db, save); }, remark, progress, askSupervisor);
    if (outcome == computation::SaveOutcome::Saved) {
        ++openedComputationVersion;
    }
    return outcome;
}

}  // namespace computing

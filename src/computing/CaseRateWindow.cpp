#include "computing/CaseRateWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <iterator>
#include <utility>

#include "computation/CaseRateSave.h"
#include "computing/ComputationKit.h"
#include "computing/DoctorFeePanel.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Receipts.h"
#include "data/modTemp_CFAmount.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/controls/EntryGrid.h"
#include "rights/SupervisorPass.h"
#include "state/Globals.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

CaseRateWindow::CaseRateWindow(QWidget* parent) : QDialog(parent) {}

QGroupBox* CaseRateWindow::buildCaseRateFrame(QGridLayout*& grid) {
    auto* rates =
        named(new QGroupBox(QStringLiteral("Case Rate"), this), QStringLiteral("fraCompute(5)"));
    grid = new QGridLayout(rates);
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(
            new QLabel(i == 0 ? QStringLiteral("First : ") : QStringLiteral("Second : "), rates), i,
            0);
        lblCaseRates[i] = named(new QLabel(QStringLiteral("NONE"), rates),
                                QStringLiteral("lblCaseRates(%1)").arg(i));
        cmdLookPackage[i] = named(new QPushButton(QStringLiteral("..."), rates),
                                  QStringLiteral("cmdLookPackage(%1)").arg(i));
        cmdLookPackage[i]->setAutoDefault(false);
        const std::pair<std::array<QLineEdit*, 2>*, const char*> holders[] = {
            {&cmbPackageID, "cmbPackageID"},
            {&txtTotalPackageAmount, "txtTotalPackageAmount"},
            {&txtPF, "txtPF"}};
        for (const auto& [array, name] : holders) {
            QLineEdit* box = named(
                new QLineEdit(array == &cmbPackageID ? QStringLiteral("1") : QStringLiteral("0"),
                              rates),
                QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
            box->setReadOnly(true);
            box->setVisible(false);
            (*array)[static_cast<std::size_t>(i)] = box;
        }
        grid->addWidget(lblCaseRates[i], i, 1);
        grid->addWidget(cmdLookPackage[i], i, 2);
        connect(cmdLookPackage[i], &QPushButton::clicked, this,
                [this, i] { guarded([this, i] { cmdLookPackage_Click(i); }); });
    }
    cmdLookPackage[1]->setEnabled(false);
    return rates;
}

QGroupBox* CaseRateWindow::buildCaseTypeOptions(const QString& caption) {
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

QHBoxLayout* CaseRateWindow::buildNoticeBands() {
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

QString CaseRateWindow::firstPackageId() const {
    return cmbPackageID[0]->text();
}
QString CaseRateWindow::caseRateCaption(int index) const {
    return lblCaseRates[index == 0 ? 0 : 1]->text();
}
void CaseRateWindow::setCaseRateCaption(int index, const QString& caption) {
    lblCaseRates[index == 0 ? 0 : 1]->setText(caption);
}
void CaseRateWindow::setProcMultiplier(int index, int value) {
    (index == 0 ? intFirstMultiplier : intSecondMultiplier) = value;
}
QString CaseRateWindow::pfText(int index) const {
    return txtPF[index == 0 ? 0 : 1]->text();
}
void CaseRateWindow::setPfText(int index, const QString& text) {
    txtPF[index == 0 ? 0 : 1]->setText(text);
}
void CaseRateWindow::setTotalPf(const QString& text) {
    lblPF->setText(text);
}
void CaseRateWindow::setSecondCaseRateEnabled(bool enabled) {
    cmdLookPackage[1]->setEnabled(enabled);
}
void CaseRateWindow::setManualAllocationEnabled(bool enabled) {
    cmdManual->setEnabled(enabled);
}

QString CaseRateWindow::GetCase() const {
    return caseOfOptions({optOrdinary, optIntensive, optCatastrophic, optD});
}

void CaseRateWindow::selectCaseType(const QString& code) {
    QRadioButton* byCode[4] = {optOrdinary, optIntensive, optCatastrophic, optD};
    const qsizetype at = code.size() == 1 ? QStringLiteral("OICD").indexOf(code) : -1;
    if (at >= 0) {
        byCode[at]->setChecked(true);
    }
}

bool CaseRateWindow::exitConfirmed() {
    if (ui::MsgBox(QStringLiteral("Are you sure to exit this window?"),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes) {
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        lblCaseRates[i]->clear();
        cmbPackageID[i]->clear();
    }
    strFirstICDRVS.clear();
    strSecondICDRVS.clear();
    return true;
}

void CaseRateWindow::askToRemoveRUV() {
    if (ui::MsgBox(QStringLiteral("Are you sure to delete RUV?"), ui::vbYesNo + ui::vbQuestion) ==
        ui::vbYes) {
        lblRUV->clear();
        lblRVS->clear();
        lblAmt->clear();
    }
}

void CaseRateWindow::showDoctorSpecialization() {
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

bool CaseRateWindow::creditMemoConfirmed() {
    if (ui::MsgBox(QStringLiteral("Are you sure to issue CREDIT MEMO for this patient?"),
                   ui::vbYesNo + ui::vbQuestion, QStringLiteral("MESSAGE")) == ui::vbYes) {
        return true;
    }
    chkCM->setChecked(false);
    return false;
}

void CaseRateWindow::fillSaveInput(computation::CaseRateSaveInput& in) const {
    in.ruvPoints = ui::Val(lblRUV->text());
    in.rvsCaption = lblRVS->text();
    in.maximize = chkMaximize->isChecked();
    in.packageId1 = cmbPackageID[0]->text().trimmed();
    in.packageId2 = cmbPackageID[1]->text().trimmed();
    in.firstMultiplier = intFirstMultiplier;
    in.secondMultiplier = intSecondMultiplier;
    in.firstICDRVS = strFirstICDRVS;
    in.secondICDRVS = strSecondICDRVS;
    in.firstCaseAmount = txtTotalPackageAmount[0]->text().trimmed();
    in.secondCaseAmount = txtTotalPackageAmount[1]->text().trimmed();
    in.caseType = GetCase();
    in.creditMemo = chkCM->isChecked();
    in.creditMemoNumber = txtCM->text();
    in.memberType = cmbType->currentIndex() + 1;
    in.late = chkLate->isChecked();
    in.doctors = doctors->saveRows();
    in.totalActualPF = txtTotalActualPF->text();
    in.firstPF = txtPF[0]->text();
    in.secondPF = txtPF[1]->text();
}

void CaseRateWindow::fillCategoryInput(computation::CaseRateSaveInput& in, int categories,
                                       std::size_t offset) const {
    const bool split = state::globals().blnAllowSplitCaseRate;
    for (std::size_t i = 0; i < offset; ++i) {
        in.actual[i] = in.insurer[i] = in.patient[i] = QStringLiteral("0");
        in.packageActual[i] = in.packageFirst[i] = in.packageSecond[i] = in.packagePatient[i] =
            QStringLiteral("0");
    }
    const std::array<std::array<QString, 4>*, 3> charges{&in.actual, &in.insurer, &in.patient};
    const std::array<std::array<QString, 4>*, 4> package{&in.packageActual, &in.packageFirst,
                                                         &in.packageSecond, &in.packagePatient};
    for (int r = 1; r <= categories; ++r) {
        const std::size_t i = static_cast<std::size_t>(r - 1) + offset;
        for (int c = 1; c <= 3; ++c) {
            (*charges[static_cast<std::size_t>(c - 1)])[i] = geCompute->TextMatrix(r, c);
        }
        for (int c = 1; split && c <= 4; ++c) {
            (*package[static_cast<std::size_t>(c - 1)])[i] = geCompute_Package->TextMatrix(r, c);
        }
    }
    in.insurerTotal = geCompute->TextMatrix(categories + 1, 2);
}

void CaseRateWindow::loadMemberTypes() {
    auto& catalogue = state::ensure(outside::components().objMemberTypeCatalog);
    cmbType->clear();
    const outside::MemberTypeList& types = catalogue.MemberTypes();
    for (int i = 1; i <= types.Count(); ++i) {
        cmbType->addItem(types.Item(i).Description());
    }
}

computation::CaseRateSavePolicy CaseRateWindow::savePolicy(bool outPatient) {
    const state::Globals& g = state::globals();
    computation::CaseRateSavePolicy policy;
    policy.siteCode = g.strSiteCode;
    policy.allowSplitCaseRate = g.blnAllowSplitCaseRate;
    policy.allowMaximize = g.blnAllowMaximize;
    policy.allowSlashing = g.blnAllowSlashing;
    policy.slashingForm = g.strSlashingForm;
    policy.outPatient = outPatient;
    return policy;
}

void CaseRateWindow::showSaveFailure(const std::exception& e) {
    blnSaveFailed = true;
    ui::MsgBox(QStringLiteral("Unable to save. Please check ") + data::errorDescription(e),
               ui::vbCritical + ui::vbOKOnly);
}

std::optional<computation::SaveOutcome> CaseRateWindow::checkedSave(
    const computation::CaseRateSaveInput& in, bool outPatient, const QString& remark,
    const QString& progress) {
    const computation::CaseRateSavePolicy policy = savePolicy(outPatient);
    data::Db& db = data::connection();
    computation::SaveOutcome outcome = computation::SaveOutcome::Saved;
    try {
        outcome = computation::caseRateSaveRefusal(db, policy, in);
    } catch (const std::exception& e) {
        showSaveFailure(e);
        return std::nullopt;
    }
    if (outcome == computation::SaveOutcome::Saved &&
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
        outcome = computation::saveCaseRateComputation(db, policy, in);
    } catch (const std::exception& e) {
        say(QString());
        showSaveFailure(e);
        return std::nullopt;
    }
    say(QString());
    return outcome;
}

void CaseRateWindow::dumpTentative(TentativeAmounts amounts) const {
    amounts.idNum = strIdNum;
    amounts.caseType = GetCase();
    amounts.rvs = lblRVS->text();
    amounts.ruv = ui::Val(lblRUV->text());
    amounts.memberType = cmbType->currentIndex() + 1;
    amounts.maximize = chkMaximize->isChecked();
    dumpActualAmounts(amounts);
}

void CaseRateWindow::showTotalPackageAmount() {
    lblPackageAmount->setText(ui::Format(
        ui::Val(txtTotalPackageAmount[0]->text()) + ui::Val(txtTotalPackageAmount[1]->text()),
        ui::AmountDisplayFormat));
}

void CaseRateWindow::closeEvent(QCloseEvent* event) {
    if (Form_QueryUnload()) {
        event->accept();
        QDialog::reject();
    } else {
        event->ignore();
    }
}

void CaseRateWindow::reject() {
    close();
}

void CaseRateWindow::keyPressEvent(QKeyEvent* event) {
    if (!computationWindowKey(*this, event, {cmdPrint34, cmdSave, cmdCancel, cmdSlashing})) {
        QDialog::keyPressEvent(event);
    }
}

void CaseRateWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!blnNoticesPlaced) {
        blnNoticesPlaced = true;
        guarded([this] { placeNotices(); });
    }
}

void CaseRateWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !blnActivating) {
        blnActivating = true;
        guarded([this] { Form_Activate(); });
        blnActivating = false;
    }
}

}  // namespace computing

namespace computing {

// ---- Package lists

void CaseRateWindow::buildPackageLists(QGroupBox* rates, QGridLayout* grid, int column) {
    for (int i = 0; i < 2; ++i) {
        cmbpackage[i] = named(new QComboBox(rates), QStringLiteral("cmbpackage(%1)").arg(i));
        cmbPackageSlashing[i] =
            named(new QLineEdit(rates), QStringLiteral("cmbPackageSlashing(%1)").arg(i));
        cmbPackageSlashing[i]->setVisible(false);
        grid->addWidget(cmbpackage[i], i, column);
        connect(cmbpackage[i], &QComboBox::activated, this,
                [this, i] { guarded([this, i] { cmbpackage_Click(i); }); });
    }
    cmbpackage[1]->setEnabled(false);
}

void CaseRateWindow::buildPackageMasks(QWidget* parent, int categories) {
    for (int j = 0; j < categories; ++j) {
        auto* box = named(new QLineEdit(QStringLiteral("0.00"), parent),
                          QStringLiteral("txtHidePackage(%1)").arg(j));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setVisible(false);
        txtHidePackage.push_back(box);
    }
}

void CaseRateWindow::LoadPackageList(int index) {
    auto& list = packageLists[static_cast<std::size_t>(index)];
    list = computation::casePackageList(data::connection(), index == 1);
    const QSignalBlocker block(cmbpackage[index]);
    cmbpackage[index]->clear();
    for (const computation::PackageEntry& e : list) {
        cmbpackage[index]->addItem(e.name);
    }
    cmbpackage[index]->setCurrentIndex(-1);
}

void CaseRateWindow::movePackageList(int index, const QString& packageId) {
    const auto& list = packageLists[static_cast<std::size_t>(index)];
    int at = -1;
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (packageKey(list[k].packageId) == packageKey(packageId)) {
            at = static_cast<int>(k);
            break;
        }
    }
    const QSignalBlocker block(cmbpackage[index]);
    cmbpackage[index]->setCurrentIndex(at);
    if (at >= 0) {
        cmbPackageSlashing[index]->setText(list[static_cast<std::size_t>(at)].allowSlashing);
        cmbzbenefit->setText(list[static_cast<std::size_t>(at)].zBenefit);
    }
}

void CaseRateWindow::takePackageListEntry(int index) {
    int& multiplier = index == 0 ? intFirstMultiplier : intSecondMultiplier;
    if (multiplier == 0) {
        multiplier = 1;
    }
    const auto& list = packageLists[static_cast<std::size_t>(index)];
    const int at = cmbpackage[index]->currentIndex();
    if (at < 0 || at >= static_cast<int>(list.size())) {
        return;
    }
    const computation::PackageEntry& e = list[static_cast<std::size_t>(at)];
    cmbPackageSlashing[index]->setText(e.allowSlashing);
    cmbPackageID[index]->setText(e.packageId);
    txtTotalPackageAmount[index]->setText(ui::CStr(e.hospitalAmount).trimmed());
    cmbzbenefit->setText(e.zBenefit);
}

void CaseRateWindow::PlacePackageMasks() {
    geCompute->setCol(2);
    if (cmbPackageID[0]->text() == QLatin1String("1")) {
        for (QLineEdit* box : txtHidePackage) {
            box->setVisible(false);
        }
        return;
    }
    for (std::size_t j = 0; j < txtHidePackage.size(); ++j) {
        QLineEdit* box = txtHidePackage[j];
        const int row = static_cast<int>(j) + 1;
        geCompute->setRow(row);
        const QRect cell = geCompute->cellRect(row, 2);
        box->setGeometry(
            QRect(geCompute->viewport()->mapTo(box->parentWidget(), cell.topLeft()), cell.size()));
        box->raise();
        box->setVisible(true);
    }
}

bool CaseRateWindow::slashingAllowed(int index) const {
    const QString t = cmbPackageSlashing[index]->text().trimmed();
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           (!t.isEmpty() && ui::Val(t) != 0);
}

void CaseRateWindow::applyListedPackage(int index, bool clearAtQtb, int slashingIndex) {
    const state::Globals& g = state::globals();
    const QDate admitted = ui::DateValue(mdlMembers::GetAdmDate(strIdNum.trimmed()));
    if (admitted.isValid() && admitted > g.datBenefitsImplementationDate.date()) {
        const bool qtb = g.strSiteCode == QLatin1String("QTB");
        if (cmbPackageID[index]->text() != QLatin1String("1")) {
            fraCaseType->setEnabled(false);
            if (!qtb) {
                DistributeCaseRate();
            } else if (clearAtQtb) {
                ClearInsurerShare();
            }
        } else {
            if ((qtb || g.strSiteCode == QLatin1String("KORVAN")) &&
                modTemp::GetCFAmount(strIdNum) > 0 && !g.blnDistributeWholeCaseRate) {
                ClearInsurerShare();
            }
            fraCaseType->setEnabled(true);
            LoadSavedCategoryAmounts(strIdNum);
        }
        RecomputeCharges();
    }
    if (g.strSiteCode != QLatin1String("ZOPH")) {
        const bool slashing = slashingAllowed(slashingIndex);
        cmdSlashing->setEnabled(slashing);
        cmdPrint34->setEnabled(!slashing);
        cmdSave->setEnabled(!slashing);
    }
}

}  // namespace computing

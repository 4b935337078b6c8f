/*
 * Shows a claim's header, membership type and case type, and starts the pharmacy's slashing from
 * them. IdNum must be set before Form_Load(), which fills the header first because the membership
 * type is looked up by the admission number shown there. SLASHING then takes its values from the
 * controls, has the start of the slashing stored, and hands the same choices to frmSlashingNew as
 * properties.
 */
#include "adjustments/frmSlashingInfo.h"
#include "adjustments/AdjustmentWindow.h"
#include "adjustments/SlashingGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "adjustments/AdjustmentHeader.h"
#include "computation/PharmacySlashing.h"
#include "data/Session.h"
#include "data/mdlMembers_Membership.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "state/Lifetime.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

namespace adjustments {

frmSlashingInfo::frmSlashingInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSlashingInfo"));
    setWindowTitle(QStringLiteral("Pharmacy's Slashing "));
    auto* root = new QVBoxLayout(this);
    auto* info = new QGroupBox(QStringLiteral("&Patient Information"), this);
    auto* il = new QGridLayout(info);
    // The captions and the values are numbered differently: caption 1 is the discharge date and
    // caption 2 the admission date, while value 1 holds the admission date and value 2 the
    // discharge date.
    const char* captions[5] = {"Name", "Disch. Date", "Adm. Date", "Adm. #", "Account #"};
    std::array<QLabel*, 5> label1{};
    for (int i = 0; i < 5; ++i) {
        label1[static_cast<std::size_t>(i)] = new QLabel(QString::fromLatin1(captions[i]), info);
        label1[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        auto* value = new QLabel(info);
        value->setObjectName(QStringLiteral("lblPatInfo(%1)").arg(i));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(160);
        lblPatInfo[static_cast<std::size_t>(i)] = value;
    }
    // The name; "Account #" and "Adm. Date"; "Adm. #" and "Disch. Date".
    il->addWidget(label1[0], 0, 0);
    il->addWidget(lblPatInfo[0], 0, 1, 1, 3);
    il->addWidget(label1[4], 1, 0);
    il->addWidget(lblPatInfo[4], 1, 1);
    il->addWidget(label1[2], 1, 2);
    // Caption 2 goes with value 1 here, and caption 1 with value 2 in the next row. Pairing them
    // by equal index would show the two dates under each other's captions.
    il->addWidget(lblPatInfo[1], 1, 3);
    il->addWidget(label1[3], 2, 0);
    il->addWidget(lblPatInfo[3], 2, 1);
    il->addWidget(label1[1], 2, 2);
    il->addWidget(lblPatInfo[2], 2, 3);
    root->addWidget(info);

    auto* choices = new QHBoxLayout;
    auto* type = new QGroupBox(QStringLiteral("Ty&pe"), this);
    auto* tl = new QVBoxLayout(type);
    cmbType = new QComboBox(type);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    tl->addWidget(cmbType);
    choices->addWidget(type, 1);
    auto* caseType = new QGroupBox(QStringLiteral("Case Type"), this);
    auto* cl = new QHBoxLayout(caseType);
    // All four buttons share the group box as parent, which makes them exclusive: checking one
    // unchecks the others, so LoadCaseType() has nothing to clear first.
    const auto option = [&](const char* caption, const char* name) {
        auto* o = new QRadioButton(QString::fromLatin1(caption), caseType);
        o->setObjectName(QString::fromLatin1(name));
        cl->addWidget(o);
        return o;
    };
    optOrdinary = option("A", "optOrdinary");
    optIntensive = option("B", "optIntensive");
    optCatastrophic = option("C", "optCatastrophic");
    optD = option("D", "optD");
    choices->addWidget(caseType);
    root->addLayout(choices);

    auto* commands = new QHBoxLayout;
    chkRecompute = new QCheckBox(QStringLiteral("&Refresh Slashed Item"), this);
    chkRecompute->setObjectName(QStringLiteral("chkRecompute"));
    commands->addWidget(chkRecompute);
    commands->addStretch(1);
    cmdSlashing = new QPushButton(QStringLiteral("SLASHING"), this);
    cmdSlashing->setObjectName(QStringLiteral("cmdSlashing"));
    cmdSlashing->setToolTip(QStringLiteral("Slashing of Items"));
    cmdExit = new QPushButton(QStringLiteral("EXIT"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit"));
    commands->addWidget(cmdSlashing);
    commands->addWidget(cmdExit);
    root->addLayout(commands);
    // The size is fixed after the layout is filled, since the hint depends on its contents; a hint
    // narrower than 520 is widened to 520 and the height is kept.
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));

    connect(cmdSlashing, &QPushButton::clicked, this, [this] { cmdSlashing_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { reject(); });
}

void frmSlashingInfo::Form_Load() {
    chkRecompute->setChecked(false);
    LoadInfo();
    auto& catalogue = state::ensure(outside::components().objMemberTypeCatalog);
    cmbType->clear();
    const outside::MemberTypeList& types = catalogue.MemberTypes();
    // The catalogue counts from 1 and the combo box from 0, so item 1 becomes entry 0. The
    // membership type read below is lowered by one for the same reason.
    for (int i = 1; i <= types.Count(); ++i) {
        cmbType->addItem(types.Item(i).Description());
    }
    const int index = mdlMembers::GetMemberType(lblPatInfo[3]->text().trimmed()) - 1;
    // A type of 3 selects entry 2. A type of 0, or one beyond the list, falls back to the first
    // entry, and an empty list leaves nothing selected.
    cmbType->setCurrentIndex(
        index >= 0 && index < cmbType->count() ? index : (cmbType->count() > 0 ? 0 : -1));
    LoadCaseType();
}

// The labels are cleared before the lookup, so a claim that is not found shows blanks and not the
// header of the claim before it. The blank number is also what makes cmdSlashing_Click() refuse to
// go on.
void frmSlashingInfo::LoadInfo() {
    for (QLabel* l : lblPatInfo) {
        l->clear();
    }
    const AdjustmentHeader h = adjustmentHeaderOf(strIdNum);
    if (!h.found) {
        return;
    }
    lblPatInfo[0]->setText(h.name);
    lblPatInfo[1]->setText(h.admitted);
    lblPatInfo[2]->setText(h.discharged);
    lblPatInfo[3]->setText(h.number);
    lblPatInfo[4]->setText(h.account);
}

// The codes are not the captions: A stands for "O", B for "I", while C and D keep their letters.
// An unknown or empty code selects A, and selectedCaseType() is the reverse mapping, so a new case
// type has to be added to both.
void frmSlashingInfo::LoadCaseType() {
    const QString code = computation::pharmacyCaseType(data::connection(), strIdNum);
    if (code == QLatin1String("I")) {
        optIntensive->setChecked(true);
    } else if (code == QLatin1String("C")) {
        optCatastrophic->setChecked(true);
    } else if (code == QLatin1String("D")) {
        optD->setChecked(true);
    } else {
        optOrdinary->setChecked(true);
    }
}

QString frmSlashingInfo::selectedCaseType() const {
    if (optIntensive->isChecked()) {
        return QStringLiteral("I");
    }
    if (optCatastrophic->isChecked()) {
        return QStringLiteral("C");
    }
    if (optD->isChecked()) {
        return QStringLiteral("D");
    }
    return QStringLiteral("O");
}

// The claim is identified by the number from the header, not by strIdNum, so the header must have
// been found. The case type is stored before the window opens; if that fails the error is shown
// and no slashing window opens.
void frmSlashingInfo::cmdSlashing_Click() {
    const QString id = lblPatInfo[3]->text().trimmed();
    if (id.isEmpty()) {
        ui::MsgBox(QStringLiteral("Patient not found."), ui::vbInformation);
        return;
    }
    try {
        computation::startPharmacySlashing(data::connection(), id, selectedCaseType(),
                                           chkRecompute->isChecked(), data::employeeCode());
    } catch (const std::exception& e) {
        sayUnableToSave(e);
        return;
    }
    ui::Windows::open(
        QStringLiteral("frmSlashingNew"),
        {{QStringLiteral("IdNum"), id},
         {QStringLiteral("CaseType"), selectedCaseType()},
         {QStringLiteral("MedType"),
          QStringLiteral(" ") + QString::number(cmbType->currentIndex() + 1)},
         {QStringLiteral("PatientType"),
          ui::IsNumeric(strIdNum) ? QStringLiteral("INPATIENT") : QStringLiteral("OUTPATIENT")},
         {QStringLiteral("Department"), QStringLiteral("PHARMA")},
         {QStringLiteral("Refreshed"), chkRecompute->isChecked()}});
}

}  // namespace adjustments

DAVRELON_WINDOW(frmSlashingInfo) {
    return adjustments::adjustmentWindowEntry<adjustments::frmSlashingInfo>();
}

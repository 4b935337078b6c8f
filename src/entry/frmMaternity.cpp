#include "entry/frmMaternity.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "ui/Commands.h"
#include "ui/DateBox.h"
#include "ui/MainSelection.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace entry {

namespace {

const QString kDate = QStringLiteral("MM/dd/yyyy");
const QString kStamp = QStringLiteral("MM/dd/yyyy HH:mm:ss");
const QString kBlankVisit = QStringLiteral("  /  /  ");
constexpr int kVisits = 11;

QString flag(const QCheckBox* box) {
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QString flags(const QList<QCheckBox*>& boxes) {
    QString s;
    for (const QCheckBox* box : boxes) {
        s += flag(box);
    }
    return s;
}

QString joined(const QList<QLineEdit*>& boxes) {
    QStringList parts;
    for (const QLineEdit* box : boxes) {
        parts << box->text().trimmed();
    }
    return parts.join(QLatin1Char(';'));
}

// A stored list split into its slots: each slot the text before the next ";", the last slot
// the rest; a short list fills the slots it has and leaves the others empty.
QStringList splitSlots(const QString& stored, int count) {
    QStringList parts;
    QString rest = stored;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = rest.indexOf(QLatin1Char(';'));
        if (i == count - 1 || at < 0) {
            parts << rest;
            rest.clear();
        } else {
            parts << rest.left(at);
            rest = rest.mid(at + 1);
        }
    }
    return parts;
}

void putSlots(const QList<QLineEdit*>& boxes, const QString& stored) {
    const QStringList parts = splitSlots(stored, static_cast<int>(boxes.size()));
    for (int i = 0; i < boxes.size(); ++i) {
        boxes.at(i)->setText(parts.at(i).trimmed());
    }
}

void putFlags(const QList<QCheckBox*>& boxes, const QString& stored) {
    for (int i = 0; i < boxes.size(); ++i) {
        boxes.at(i)->setChecked(i < stored.size() && stored.at(i) == QLatin1Char('1'));
    }
}

void putDate(QDateEdit* picker, const QString& text) {
    const QDate d = QDate::fromString(text.left(10), kDate);
    if (d.isValid()) {
        picker->setDate(d);
    }
}

void putTime(QTimeEdit* picker, const QString& stamp) {
    const QDateTime d = QDateTime::fromString(stamp, kStamp);
    if (d.isValid()) {
        picker->setTime(d.time());
    }
}

// A stored answer that reads as true: a number other than 0, or "True"; anything else (empty,
// text) is false.
bool isTrue(const QString& stored) {
    const QString t = stored.trimmed();
    bool number = false;
    const double value = t.toDouble(&number);
    return number ? value != 0 : t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QStringList letters(char first, int count) {
    QStringList l;
    for (int i = 0; i < count; ++i) {
        l << QString(QLatin1Char(static_cast<char>(first + i)));
    }
    return l;
}

}  // namespace

frmMaternity::frmMaternity(QWidget* parent) : ClaimDialog(QStringLiteral("frmMaternity"), parent) {
    setWindowTitle(QStringLiteral("Maternity Care Package"));

    auto* header = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto* headerGrid = new QGridLayout(header);
    const char* headings[] = {"Name", "Admission Date", "Discharge Date", "Adm. #"};
    const int positions[][2] = {{0, 0}, {1, 0}, {1, 2}, {0, 2}};
    for (int i = 0; i < 4; ++i) {
        lblPatInfo_[i] = new QLabel(header);
        lblPatInfo_[i]->setObjectName(QStringLiteral("lblPatInfo(%1)").arg(i));
        lblPatInfo_[i]->setFrameShape(QFrame::Panel);
        lblPatInfo_[i]->setFrameShadow(QFrame::Sunken);
        headerGrid->addWidget(new QLabel(QString::fromLatin1(headings[i]), header), positions[i][0],
                              positions[i][1]);
        headerGrid->addWidget(lblPatInfo_[i], positions[i][0], positions[i][1] + 1);
    }
    headerGrid->setColumnStretch(1, 3);
    headerGrid->setColumnStretch(3, 1);

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));

    // PRENATAL CONSULTATION
    auto* tab1 = new QWidget;
    auto* g1 = new QGridLayout(tab1);
    int r = 0;
    dtpPrenatalDate_ = datePicker(tab1, QStringLiteral("dtpPrenatalDate"));
    g1->addWidget(new QLabel(QStringLiteral("1. Initial Prenatal Consultation"), tab1), r, 0);
    g1->addWidget(dtpPrenatalDate_, r++, 1);
    g1->addWidget(new QLabel(QStringLiteral("2. Clinical History and Physical Examiniation"), tab1),
                  r++, 0);
    chkVitalSigns_ = new QCheckBox(QStringLiteral("a. Vital signs are normal"), tab1);
    chkVitalSigns_->setObjectName(QStringLiteral("chkVitalSigns"));
    chkAscertain_ =
        new QCheckBox(QStringLiteral("b. Ascertain the present Pregnancy is low-Risk"), tab1);
    chkAscertain_->setObjectName(QStringLiteral("chkAscertain"));
    g1->addWidget(chkVitalSigns_, r++, 0, 1, 2);
    g1->addWidget(chkAscertain_, r++, 0, 1, 2);
    auto* menstrual = new QHBoxLayout;
    dtpLMPDate_ = datePicker(tab1, QStringLiteral("dtpLMPDate"));
    txtMenarcheAge_ = textBox(tab1, QStringLiteral("txtMenarcheAge"), false);
    menstrual->addWidget(new QLabel(QStringLiteral("LMP"), tab1));
    menstrual->addWidget(dtpLMPDate_);
    menstrual->addWidget(new QLabel(QStringLiteral("(mm/dd/yyyy)"), tab1));
    menstrual->addWidget(new QLabel(QStringLiteral("Age of Menarche"), tab1));
    menstrual->addWidget(txtMenarcheAge_);
    menstrual->addStretch(1);
    g1->addWidget(new QLabel(QStringLiteral("c. Menstrual History"), tab1), r, 0);
    g1->addLayout(menstrual, r++, 1);
    txtObstetricHist_ = boxArray(tab1, QStringLiteral("txtObstetricHist"), 6, true);
    auto* obstetric = new QHBoxLayout;
    const char* obstetricLabels[] = {"G", "P", "(T", ", P", ", A", ", L"};
    for (int i = 0; i < 6; ++i) {
        obstetric->addWidget(new QLabel(QString::fromLatin1(obstetricLabels[i]), tab1));
        txtObstetricHist_.at(i)->setAlignment(Qt::AlignCenter);
        txtObstetricHist_.at(i)->setFixedWidth(40);
        obstetric->addWidget(txtObstetricHist_.at(i));
    }
    obstetric->addWidget(new QLabel(QStringLiteral(")"), tab1));
    obstetric->addStretch(1);
    g1->addWidget(new QLabel(QStringLiteral("d. Obstetric History"), tab1), r, 0);
    g1->addLayout(obstetric, r++, 1);

    const QStringList obstetricRisks{"Multiple pregnancy",
                                     "Ovarian cyst",
                                     "Myoma uteri",
                                     "Placenta previa",
                                     "History of 3 miscarriages",
                                     "History of stillbirth",
                                     "History of pre-eclampsia",
                                     "History of eclampsia",
                                     "Premature contraction"};
    const QStringList medSurgRisks{"Hypertension",
                                   "Heart Disease",
                                   "Diabetes",
                                   "Thyroid Disorder",
                                   "Obesity",
                                   "Moderate to severe asthma",
                                   "History of pre-eclampsia",
                                   "History of eclampsia",
                                   "Premature contraction",
                                   "History of previous cesarian section",
                                   "History of uterine myomectomy"};
    const auto lettered = [](const QStringList& captions) {
        QStringList out;
        const QStringList l = letters('a', static_cast<int>(captions.size()));
        for (int i = 0; i < captions.size(); ++i) {
            out << l.at(i) + QStringLiteral(". ") + captions.at(i);
        }
        return out;
    };
    const auto riskFrame = [&](const QString& caption, const QString& name,
                               const QStringList& captions, QList<QCheckBox*>& boxes) {
        auto* frame = new QGroupBox(caption, tab1);
        auto* grid = new QGridLayout(frame);
        boxes = checkArray(frame, name, lettered(captions));
        for (int i = 0; i < boxes.size(); ++i) {
            grid->addWidget(boxes.at(i), i % 3, i / 3);
        }
        g1->addWidget(frame, r++, 0, 1, 2);
    };
    riskFrame(QStringLiteral("3. Obstetric risk factors"), QStringLiteral("chkObstetric"),
              obstetricRisks, chkObstetric_);
    riskFrame(QStringLiteral("4. Medical/Surgical risk factors"), QStringLiteral("chkMedSurg"),
              medSurgRisks, chkMedSurg_);
    txtAdmDiagnosis_ = new QPlainTextEdit(tab1);
    txtAdmDiagnosis_->setObjectName(QStringLiteral("txtAdmDiagnosis"));
    txtAdmDiagnosis_->setFixedHeight(50);
    txtAdmDiagnosis_->installEventFilter(this);
    g1->addWidget(new QLabel(QStringLiteral("5. Admitting Diagnosis"), tab1), r, 0);
    g1->addWidget(txtAdmDiagnosis_, r++, 1);
    g1->addWidget(new QLabel(QStringLiteral("6. Delivery Plan"), tab1), r++, 0);
    auto* yesNo = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optYesNo_[i] =
            new QRadioButton(i == 0 ? QStringLiteral("Yes") : QStringLiteral("No"), tab1);
        optYesNo_[i]->setObjectName(QStringLiteral("optYesNo(%1)").arg(i));
        group->addButton(optYesNo_[i]);
        yesNo->addWidget(optYesNo_[i]);
    }
    yesNo->addStretch(1);
    g1->addWidget(new QLabel(QStringLiteral("a. Orientation to MCP/Availment of Benefits"), tab1),
                  r, 0);
    g1->addLayout(yesNo, r++, 1);
    dtpExpectedDeliveryDate_ = datePicker(tab1, QStringLiteral("dtpExpectedDeliveryDate"));
    g1->addWidget(new QLabel(QStringLiteral("b. Expected Date of delivery"), tab1), r, 0);
    g1->addWidget(dtpExpectedDeliveryDate_, r++, 1, Qt::AlignLeft);
    g1->setRowStretch(r, 1);
    SSTab1_->addTab(tab1, QStringLiteral("PRENATAL CONSULTATION"));

    // PRENATAL CONSULTATION II
    auto* tab2 = new QWidget;
    auto* tab2Layout = new QVBoxLayout(tab2);
    auto* followUp = new QGroupBox(QStringLiteral("Follow-up Prenatal Consultation"), tab2);
    tab2Layout->addWidget(followUp);
    tab2Layout->addStretch(1);
    auto* g2 = new QGridLayout(followUp);
    g2->addWidget(new QLabel(QStringLiteral("a. Prenatal Consultation No."), followUp), 0, 0);
    for (int i = 0; i < kVisits; ++i) {
        const int n = i + 2;
        const QString suffix = n == 2   ? QStringLiteral("nd")
                               : n == 3 ? QStringLiteral("rd")
                                        : QStringLiteral("th");
        auto* heading = new QLabel(QString::number(n) + suffix, followUp);
        heading->setAlignment(Qt::AlignCenter);
        g2->addWidget(heading, 0, i + 1);
    }
    txtVisitDate_ = boxArray(followUp, QStringLiteral("txtVisitDate"), kVisits, true);
    for (QLineEdit* box : txtVisitDate_) {
        box->setInputMask(QStringLiteral("99/99/99; "));
    }
    txtAOG_ = boxArray(followUp, QStringLiteral("txtAOG"), kVisits, true);
    txtWeight_ = boxArray(followUp, QStringLiteral("txtWeight"), kVisits, true);
    txtCR_ = boxArray(followUp, QStringLiteral("txtCR"), kVisits, true);
    txtRR_ = boxArray(followUp, QStringLiteral("txtRR"), kVisits, true);
    txtBP_ = boxArray(followUp, QStringLiteral("txtBP"), kVisits, true);
    txtTemperature_ = boxArray(followUp, QStringLiteral("txtTemperature"), kVisits, true);
    const QList<std::pair<QString, QList<QLineEdit*>*>> grid2{
        {QStringLiteral("b. Date of visit "), &txtVisitDate_},
        {QStringLiteral("c. AOG in weeks"), &txtAOG_},
        {QStringLiteral("d. Weight & Vital signs:"), nullptr},
        {QStringLiteral("d.1. Weight"), &txtWeight_},
        {QStringLiteral("d.2. Cardiac Rate"), &txtCR_},
        {QStringLiteral("d.3. Respiratory Rate"), &txtRR_},
        {QStringLiteral("d.4. Blood Pressure"), &txtBP_},
        {QStringLiteral("d.5. Temperature"), &txtTemperature_}};
    int row2 = 1;
    for (const auto& [caption, boxes] : grid2) {
        g2->addWidget(new QLabel(caption, followUp), row2, 0);
        if (boxes != nullptr) {
            for (int i = 0; i < kVisits; ++i) {
                boxes->at(i)->setAlignment(Qt::AlignCenter);
                boxes->at(i)->setMinimumWidth(60);
                g2->addWidget(boxes->at(i), row2, i + 1);
            }
        }
        ++row2;
    }
    g2->addWidget(new QLabel(QStringLiteral("(mm/dd/yy)"), followUp), row2, 0);
    SSTab1_->addTab(tab2, QStringLiteral("PRENATAL CONSULTATION II"));

    // DELIVERY OUTCOME
    auto* tab3 = new QWidget;
    auto* g3 = new QGridLayout(tab3);
    dtpDeliveryDate_ = datePicker(tab3, QStringLiteral("dtpDeliveryDate"));
    dtpDeliveryTime_ = timePicker(tab3, QStringLiteral("dtpDeliveryTime"));
    const auto dateTimeRow = [&](int row, const QString& caption, QDateEdit* date,
                                 QTimeEdit* time) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(QStringLiteral("Date"), tab3));
        line->addWidget(date);
        if (time != nullptr) {
            line->addWidget(new QLabel(QStringLiteral("Time"), tab3));
            line->addWidget(time);
            line->addWidget(new QLabel(QStringLiteral("(hh:mm)"), tab3));
        }
        line->addStretch(1);
        g3->addWidget(new QLabel(caption, tab3), row, 0);
        g3->addLayout(line, row, 1);
    };
    dateTimeRow(0, QStringLiteral("8. Date and Time of Delivery"), dtpDeliveryDate_,
                dtpDeliveryTime_);
    const auto captioned = [&](QLayout* line, QLineEdit* box, const QString& caption) {
        auto* cell = new QVBoxLayout;
        cell->addWidget(box);
        cell->addWidget(new QLabel(caption, tab3));
        static_cast<QHBoxLayout*>(line)->addLayout(cell);
    };
    txtObstetricIndex_ = textBox(tab3, QStringLiteral("txtObstetricIndex"), false);
    txtAOGbyLMP_ = textBox(tab3, QStringLiteral("txtAOGbyLMP"), false);
    txtDeliveryManner_ = textBox(tab3, QStringLiteral("txtDeliveryManner"), false);
    txtPresentation_ = textBox(tab3, QStringLiteral("txtPresentation"), false);
    auto* maternal = new QHBoxLayout;
    captioned(maternal, txtObstetricIndex_, QStringLiteral("Obstetric Index"));
    maternal->addWidget(new QLabel(QStringLiteral("Pregnancy Uterine,"), tab3), 0, Qt::AlignTop);
    captioned(maternal, txtAOGbyLMP_, QStringLiteral("AOG by LMP"));
    captioned(maternal, txtDeliveryManner_, QStringLiteral("Manner of Delivery"));
    captioned(maternal, txtPresentation_, QStringLiteral("Presentation"));
    g3->addWidget(new QLabel(QStringLiteral("9. Maternal Outcome:"), tab3), 1, 0, Qt::AlignTop);
    g3->addLayout(maternal, 1, 1);
    txtfetalOutcome_ = textBox(tab3, QStringLiteral("txtfetalOutcome"), false);
    txtSex_ = textBox(tab3, QStringLiteral("txtSex"), false);
    txtBirthWeight_ = textBox(tab3, QStringLiteral("txtBirthWeight"), false);
    txtAPGARScore_ = textBox(tab3, QStringLiteral("txtAPGARScore"), false);
    auto* birth = new QHBoxLayout;
    captioned(birth, txtfetalOutcome_, QStringLiteral("Fetal Outcome"));
    captioned(birth, txtSex_, QStringLiteral("Sex"));
    captioned(birth, txtBirthWeight_, QStringLiteral("Birth Weight (gms)"));
    captioned(birth, txtAPGARScore_, QStringLiteral("APGAR Score"));
    g3->addWidget(new QLabel(QStringLiteral("10. Birth Outcome:"), tab3), 2, 0, Qt::AlignTop);
    g3->addLayout(birth, 2, 1);
    dtpPostpartumDate_ = datePicker(tab3, QStringLiteral("dtpPostpartumDate"));
    dateTimeRow(
        3, QStringLiteral("11. Scheduled Postpartum follow-up consultation 1 week after delivery"),
        dtpPostpartumDate_, nullptr);
    dtpDcrDate_ = datePicker(tab3, QStringLiteral("dtpDcrDate"));
    dtpDcrTime_ = timePicker(tab3, QStringLiteral("dtpDcrTime"));
    dateTimeRow(4, QStringLiteral("12. Date and Time of Discharge"), dtpDcrDate_, dtpDcrTime_);
    g3->setRowStretch(5, 1);
    SSTab1_->addTab(tab3, QStringLiteral("DELIVERY OUTCOME"));

    // POSTPARTUM CARE
    auto* tab4 = new QWidget;
    auto* g4 = new QGridLayout(tab4);
    g4->addWidget(new QLabel(QStringLiteral("done"), tab4), 0, 1);
    g4->addWidget(new QLabel(QStringLiteral("Remarks"), tab4), 0, 2);
    const QStringList care{QStringLiteral("13. Perineal wound care"),
                           QStringLiteral("14. Signs of Maternal Postpartum Complications"),
                           QStringLiteral("a. Breastfeeding and Nutrition"),
                           QStringLiteral("b. Family Planning"),
                           QStringLiteral("16. Provided family planning service to patient"),
                           QStringLiteral("17. Referred to partner physician for Voluntary "
                                          "Surgical Sterilization"),
                           QStringLiteral("18. Schedule the next postartum follow-up")};
    chkPostPartum_ = checkArray(tab4, QStringLiteral("chkPostPartum"), QStringList(7, QString()));
    txtPostPartumRemarks_ = boxArray(tab4, QStringLiteral("txtPostPartumRemarks"), 7, true);
    int row4 = 1;
    for (int i = 0; i < 7; ++i) {
        if (i == 2) {
            g4->addWidget(new QLabel(QStringLiteral("15. Counselling and Education"), tab4), row4++,
                          0);
        }
        g4->addWidget(new QLabel(care.at(i), tab4), row4, 0);
        g4->addWidget(chkPostPartum_.at(i), row4, 1);
        g4->addWidget(txtPostPartumRemarks_.at(i), row4, 2);
        ++row4;
    }
    g4->setColumnStretch(2, 1);
    g4->setRowStretch(row4, 1);
    SSTab1_->addTab(tab4, QStringLiteral("POSTPARTUM CARE"));

    QPushButton* save = button(QStringLiteral("Save And Print"), QStringLiteral("cmdSave"));
    QPushButton* exitButton = button(QStringLiteral("Exit"), QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(SSTab1_, 1);
    layout->addLayout(buttons);
    resize(ui::twipsSize(14500, 10000));
    connect(save, &QPushButton::clicked, this, &frmMaternity::cmdSave_Click);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* frmMaternity::textBox(QWidget* parent, const QString& name, bool list) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(5000);
    box->installEventFilter(this);
    if (list) {
        listBoxes_ << box;
    }
    return box;
}

QList<QLineEdit*> frmMaternity::boxArray(QWidget* parent, const QString& name, int count,
                                         bool list) {
    QList<QLineEdit*> boxes;
    for (int i = 0; i < count; ++i) {
        boxes << textBox(parent, QStringLiteral("%1(%2)").arg(name).arg(i), list);
    }
    return boxes;
}

QList<QCheckBox*> frmMaternity::checkArray(QWidget* parent, const QString& name,
                                           const QStringList& captions) {
    QList<QCheckBox*> boxes;
    for (int i = 0; i < captions.size(); ++i) {
        auto* box = new QCheckBox(captions.at(i), parent);
        box->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        boxes << box;
    }
    return boxes;
}

QDateEdit* frmMaternity::datePicker(QWidget* parent, const QString& name) {
    auto* picker = new ui::DateBox(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QTimeEdit* frmMaternity::timePicker(QWidget* parent, const QString& name) {
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("hh:mm AP"));
    return picker;
}

bool frmMaternity::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        const QString text = key->text();
        // A ";" inside a list value would split it into two on the next load.
        if (text.contains(QLatin1Char(';')) && listBoxes_.contains(watched)) {
            return true;
        }
        if (!text.isEmpty() && text != text.toUpper()) {
            if (auto* line = qobject_cast<QLineEdit*>(watched)) {
                line->insert(text.toUpper());
                return true;
            }
            if (auto* plain = qobject_cast<QPlainTextEdit*>(watched)) {
                plain->insertPlainText(text.toUpper());
                return true;
            }
        }
    }
    return ClaimDialog::eventFilter(watched, event);
}

void frmMaternity::clearControls() {
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (box->parent() != nullptr && qobject_cast<QAbstractSpinBox*>(box->parent()) == nullptr) {
            box->clear();
        }
    }
    txtAdmDiagnosis_->clear();
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        box->setChecked(false);
    }
    for (QRadioButton* option : optYesNo_) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    for (QLabel* label : lblPatInfo_) {
        label->clear();
    }
    SSTab1_->setCurrentIndex(0);
}

void frmMaternity::fillHeader() {
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    bool numeric = false;
    IdNum().toLongLong(&numeric);
    const auto name = [](const outside::PatientVisit& visit) {
        const outside::PatientPerson& p = visit.Patient();
        return p.LastName().trimmed() + QStringLiteral(", ") + p.FirstName().trimmed() +
               QStringLiteral(" ") + p.MiddleName().trimmed();
    };
    if (numeric && store.clsAdmission().OpenAdmission(IdNum())) {
        const outside::PatientVisit& visit = store.clsAdmission();
        lblPatInfo_[0]->setText(QStringLiteral(" ") + name(visit));
        if (visit.AdmissionDate().date() > QDate(1899, 12, 30)) {
            lblPatInfo_[1]->setText(QStringLiteral(" ") + visit.AdmissionDate().toString(kDate));
        }
        const QString discharged = mdlMembers::GetValidDischargeDate(IdNum());
        if (!discharged.isEmpty()) {
            lblPatInfo_[2]->setText(QStringLiteral(" ") + discharged);
        }
        lblPatInfo_[3]->setText(QStringLiteral(" ") + visit.IDNumber());
    } else if (!numeric && store.clsOutPatient().OpenOutPatient(IdNum())) {
        const outside::PatientVisit& visit = store.clsOutPatient();
        lblPatInfo_[0]->setText(QStringLiteral(" ") + name(visit));
        lblPatInfo_[3]->setText(visit.IDNumber());
        lblPatInfo_[1]->setText(visit.AdmissionDate().toString(kDate));
        lblPatInfo_[2]->setText(visit.AdmissionDate().toString(kDate));
    }
}

void frmMaternity::Form_Load() {
    clearControls();
    fillHeader();
    if (!LoadMaternityInfo()) {
        const QDateTime now = QDateTime::currentDateTime();
        for (QDateEdit* picker : {dtpPrenatalDate_, dtpLMPDate_, dtpExpectedDeliveryDate_,
                                  dtpDeliveryDate_, dtpPostpartumDate_, dtpDcrDate_}) {
            picker->setDate(now.date());
        }
        dtpDeliveryTime_->setTime(QTime(now.time().hour(), now.time().minute()));
        dtpDcrTime_->setTime(QTime(now.time().hour(), now.time().minute()));
    }
}

bool frmMaternity::LoadMaternityInfo() {
    try {
        const data::RecordSet rs = data::connection().call(
            QStringLiteral("Davrelon..Davre_GetMaternityInfo"), {IdNum().trimmed()});
        if (rs.recordCount() == 0) {
            return false;
        }
        const auto text = [&rs](const char* column) {
            return rs.text(QString::fromLatin1(column));
        };
        putDate(dtpPrenatalDate_, text("PrenatalDate"));
        chkVitalSigns_->setChecked(rs.toBool(QStringLiteral("PrenatalVitalSigns")));
        chkAscertain_->setChecked(rs.toBool(QStringLiteral("PrenatalAscertain")));
        putDate(dtpLMPDate_, text("MenstrualHistLMP"));
        txtMenarcheAge_->setText(text("MenarcheAge").trimmed());
        txtAdmDiagnosis_->setPlainText(text("AdmDiagnosis").trimmed());
        optYesNo_[isTrue(text("BenefitsAvailment")) ? 0 : 1]->setChecked(true);
        putDate(dtpExpectedDeliveryDate_, text("ExpectedDeliveryDate"));
        putDate(dtpDeliveryDate_, text("DeliveryDate"));
        putTime(dtpDeliveryTime_, text("DeliveryDate"));
        const QList<std::pair<QLineEdit*, const char*>> texts{
            {txtObstetricIndex_, "ObstetricIndex"}, {txtAOGbyLMP_, "AOGbyLMP"},
            {txtDeliveryManner_, "DeliveryManner"}, {txtPresentation_, "Presentation"},
            {txtfetalOutcome_, "FetalOutcome"},     {txtSex_, "Sex"},
            {txtBirthWeight_, "BirthWeight"},       {txtAPGARScore_, "APGARScore"}};
        for (const auto& [box, column] : texts) {
            box->setText(text(column).trimmed());
        }
        putDate(dtpPostpartumDate_, text("PostpartumDate"));
        putDate(dtpDcrDate_, text("DCRDate"));
        putTime(dtpDcrTime_, text("DCRDate"));
        putSlots(txtObstetricHist_, text("ObstetricHist"));
        putFlags(chkObstetric_, text("ObstetricRisk"));
        putFlags(chkMedSurg_, text("MedSurgRisk"));
        putSlots(txtVisitDate_, text("VisitDate"));
        putSlots(txtAOG_, text("AOG"));
        putSlots(txtWeight_, text("Weight"));
        putSlots(txtCR_, text("CR"));
        putSlots(txtRR_, text("RR"));
        putSlots(txtBP_, text("BP"));
        putSlots(txtTemperature_, text("Temperature"));
        putFlags(chkPostPartum_, text("PostpartumCare"));
        putSlots(txtPostPartumRemarks_, text("PospartumRemarks"));
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbOKOnly, QStringLiteral("ERROR"));
        return false;
    }
}

QStringList frmMaternity::saveValues() const {
    const auto date = [](const QDateEdit* picker) { return picker->date().toString(kDate); };
    const auto stamp = [](const QDateEdit* d, const QTimeEdit* t) {
        return d->date().toString(kDate) + QStringLiteral(" ") +
               t->time().toString(QStringLiteral("HH:mm:ss"));
    };
    QStringList visits;
    for (const QLineEdit* box : txtVisitDate_) {
        const QString shown = box->displayText();
        visits << (shown == kBlankVisit ? QString() : shown);
    }
    return {date(dtpPrenatalDate_),
            flag(chkVitalSigns_),
            flag(chkAscertain_),
            date(dtpLMPDate_),
            txtMenarcheAge_->text().trimmed(),
            joined(txtObstetricHist_),
            flags(chkObstetric_),
            flags(chkMedSurg_),
            txtAdmDiagnosis_->toPlainText().trimmed(),
            optYesNo_[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
            date(dtpExpectedDeliveryDate_),
            visits.join(QLatin1Char(';')),
            joined(txtAOG_),
            joined(txtWeight_),
            joined(txtCR_),
            joined(txtRR_),
            joined(txtBP_),
            joined(txtTemperature_),
            stamp(dtpDeliveryDate_, dtpDeliveryTime_),
            txtObstetricIndex_->text().trimmed(),
            txtAOGbyLMP_->text().trimmed(),
            txtDeliveryManner_->text().trimmed(),
            txtPresentation_->text().trimmed(),
            txtfetalOutcome_->text().trimmed(),
            txtSex_->text().trimmed(),
            txtBirthWeight_->text().trimmed(),
            txtAPGARScore_->text().trimmed(),
            date(dtpPostpartumDate_),
            stamp(dtpDcrDate_, dtpDcrTime_),
            flags(chkPostPartum_),
            joined(txtPostPartumRemarks_)};
}

bool frmMaternity::SaveMaternity() {
    QVariantList args{IdNum()};
    for (const QString& value : saveValues()) {
        args << value;
    }
    try {
        data::connection().call(QStringLiteral("Davrelon..Davre_SaveMaternity"), args);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbOKOnly, QStringLiteral("ERROR"));
        return false;
    }
    return true;
}

void frmMaternity::cmdSave_Click() {
    state::Hospital& g = state::hospital();
    if (g.blnAllowUserVerification) {
        auto& prompt = ui::Instances::get<rights::frmTransaction_UserValidation>();
        prompt.setRemarks(QStringLiteral("Maternity Data Entry- Save, Adm.No ") + IdNum());
        ui::Dialogs::exec(prompt);
    }
    if (!g.blnUserValidated || !SaveMaternity()) {
        return;
    }
    ui::MsgBox(QStringLiteral("Saved successfully!"), ui::vbOKOnly);
    if (ui::Windows::has(QStringLiteral("frmView2"))) {
        ui::Windows::open(QStringLiteral("frmView2"),
                          {{QStringLiteral("WhatReport"), 4}, {QStringLiteral("IdNum"), IdNum()}});
    } else {
        ui::MsgBox(QStringLiteral("Maternity record printing is not available yet."), ui::vbOKOnly);
    }
}

DAVRELON_WINDOW(frmMaternity) {
    return claimDialogWindow<frmMaternity>();
}

// The record of the selected row of the computed (column 1) or posted list (column 4).
DAVRELON_COMMAND(frmDavrelon, mnuMaternityEntry) {
    ui::MainSelection* selection = ui::MainSelection::of(host);
    if (selection == nullptr) {
        return;
    }
    const int tab = selection->selectedTab();
    const QString id = tab == 3   ? mainListCell(host, 3, 1)
                       : tab == 4 ? mainListCell(host, 4, 4)
                                  : QString();
    if (id.isEmpty()) {
        return;
    }
    ui::Windows::open(QStringLiteral("frmMaternity"), {{QStringLiteral("IdNum"), id}});
}

}  // namespace entry

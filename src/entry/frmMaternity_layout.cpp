/*
 * Builds the dialog's controls once, in the constructor, and keeps those that carry data in
 * members, so that they exist before anything loads or saves a record. Each tab has a build
 * function that creates its page and returns it to the constructor, which hands it to the tab
 * widget. The pages get their controls from small factories that set the object name and the
 * common settings. In the control arrays the list index is also the number in the object name, so
 * the order of captions and boxes is what ties a control to its meaning.
 */
#include "entry/frmMaternity.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "ui/DateBox.h"
#include "ui/TimeBox.h"
#include "ui/values/Twips.h"

// The maternity record's layout: the patient header, the four tabs and the commands.

namespace entry {

namespace {

// Follow-up visits run from the 2nd to the 12th consultation, so index i stands for consultation i
// + 2 and the last index, 10, for the 12th. The column headings and the box arrays of the
// follow-up tab share this count, because the grid loop reads each array up to it.
constexpr int kMaternityVisits = 11;

// "a", "b", ... before each caption.
QStringList maternityLettered(const QStringList& captions) {
    // The letter is 'a' plus the index, so 9 captions run from "a. " to "i. " and 11 captions to
    // "k. ". Only 26 captions have a letter; index 26 would already give the character after 'z'.
    QStringList out;
    for (int i = 0; i < captions.size(); ++i) {
        out << QString(QLatin1Char(static_cast<char>('a' + i))) + QStringLiteral(". ") +
                   captions.at(i);
    }
    return out;
}

}  // namespace

// The control pointers have no initial values in the class, so all four pages must be built here
// before any other method touches them. The header is built first but placed only at the end, when
// the outer layout is made.
frmMaternity::frmMaternity(QWidget* parent) : ClaimDialog(QStringLiteral("frmMaternity"), parent) {
    setWindowTitle(QStringLiteral("Maternity Care Package"));
    QGroupBox* header = buildHeader();
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));

    // The pages are created without a parent; addTab makes the tab widget their owner, so they are
    // deleted with the dialog. The order of these calls is the order of the tabs.
    SSTab1_->addTab(buildPrenatalTab(), QStringLiteral("PRENATAL CONSULTATION"));
    SSTab1_->addTab(buildFollowUpTab(), QStringLiteral("PRENATAL CONSULTATION II"));
    SSTab1_->addTab(buildDeliveryTab(), QStringLiteral("DELIVERY OUTCOME"));
    SSTab1_->addTab(buildPostpartumTab(), QStringLiteral("POSTPARTUM CARE"));

    QPushButton* save = button(QStringLiteral("Save And Print"), QStringLiteral("cmdSave"));
    QPushButton* exitButton = button(QStringLiteral("Exit"), QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    // The stretch factor gives the spare height to the tabs, while the header and the button row
    // keep their natural height.
    layout->addWidget(SSTab1_, 1);
    layout->addLayout(buttons);
    resize(ui::twipsSize(14500, 10000));
    connect(save, &QPushButton::clicked, this, &frmMaternity::cmdSave_Click);
    // Exit goes straight to reject and does not pass through the save slot, so edits in the
    // controls are not written.
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

QGroupBox* frmMaternity::buildHeader() {
    auto* header = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto* headerGrid = new QGridLayout(header);
    const char* headings[] = {"Name", "Admission Date", "Discharge Date", "Adm. #"};
    // Each pair is the grid row and column of a heading; its value label goes one column to the
    // right. "Adm. #" at {0, 2}, for example, has its value at row 0, column 3. The order must
    // match headings, since both are read with the same index as lblPatInfo_.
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
    // Columns 1 and 3 hold the value labels. The name and admission date column takes three parts
    // of the spare width, the other one part.
    headerGrid->setColumnStretch(1, 3);
    headerGrid->setColumnStretch(3, 1);

    return header;
}

QWidget* frmMaternity::buildPrenatalTab() {
    auto* tab1 = new QWidget;
    auto* g1 = new QGridLayout(tab1);
    // r is passed by reference through the three helpers, and each leaves it on the next free row.
    // The history takes rows 0 to 5, the two risk frames rows 6 and 7, and the delivery plan rows
    // 8 to 11, so a row added in one helper moves the later ones down by itself.
    int r = 0;
    addPrenatalHistoryRows(tab1, g1, r);
    addRiskFactorFrames(tab1, g1, r);
    addDeliveryPlanRows(tab1, g1, r);
    // r is now the empty row below the last item (12). Giving it the stretch keeps the items
    // together at the top when the tab is taller than its content.
    g1->setRowStretch(r, 1);
    return tab1;
}

// Items 1 and 2 of the prenatal tab: the initial consultation, vital signs and risk, the
// menstrual and the obstetric history; r is the grid's next row.
void frmMaternity::addPrenatalHistoryRows(QWidget* tab1, QGridLayout* g1, int& r) {
    dtpPrenatalDate_ = datePicker(tab1, QStringLiteral("dtpPrenatalDate"));
    // Where a caption and a control share a row, the caption uses r as it is and only the last
    // item placed advances it. Advancing it at the caption would put the control one row lower.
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
    // The index follows obstetricLabels: 0 is G, 1 is P, and 2 to 5 are the T, P, A and L inside
    // the brackets. Two boxes are labelled P, so only the index (1 or 3) tells them apart.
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
}

// Items 3 and 4: the obstetric and the medical or surgical risk factors, three to a column.
void frmMaternity::addRiskFactorFrames(QWidget* tab1, QGridLayout* g1, int& r) {
    // The position in this list is the index of the check box in chkObstetric_, so inserting or
    // reordering a caption changes which risk a given index means. The same holds for medSurgRisks
    // and chkMedSurg_. Both lists have the same captions at indexes 6 to 8, and there only the
    // array tells the two boxes apart.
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
    // Builds one framed group and stores its check boxes in the member passed as boxes. It
    // captures r by reference, so each call takes the next row of the page. The references stay
    // valid because the lambda is used only inside this function.
    const auto riskFrame = [&](const QString& caption, const QString& name,
                               const QStringList& captions, QList<QCheckBox*>& boxes) {
        auto* frame = new QGroupBox(caption, tab1);
        auto* grid = new QGridLayout(frame);
        // The letter goes into the visible caption only; the object names are numbered from 0, so
        // "b. Ovarian cyst" is chkObstetric(1).
        boxes = checkArray(frame, name, maternityLettered(captions));
        for (int i = 0; i < boxes.size(); ++i) {
            // Fills downwards, three boxes to a column: index 7 lands in row 7 % 3 = 1 and column
            // 7 / 3 = 2. The 9 obstetric boxes fill three columns, and the 11 others need a fourth
            // that holds two.
            grid->addWidget(boxes.at(i), i % 3, i / 3);
        }
        g1->addWidget(frame, r++, 0, 1, 2);
    };
    riskFrame(QStringLiteral("3. Obstetric risk factors"), QStringLiteral("chkObstetric"),
              obstetricRisks, chkObstetric_);
    riskFrame(QStringLiteral("4. Medical/Surgical risk factors"), QStringLiteral("chkMedSurg"),
              medSurgRisks, chkMedSurg_);
}

// Items 5 and 6: the admitting diagnosis and the delivery plan.
void frmMaternity::addDeliveryPlanRows(QWidget* tab1, QGridLayout* g1, int& r) {
    txtAdmDiagnosis_ = new QPlainTextEdit(tab1);
    txtAdmDiagnosis_->setObjectName(QStringLiteral("txtAdmDiagnosis"));
    txtAdmDiagnosis_->setFixedHeight(50);
    // textBox makes single-line boxes only, so this multi-line one gets its name and event filter
    // by hand. It also lacks the length limit that textBox sets.
    txtAdmDiagnosis_->installEventFilter(this);
    g1->addWidget(new QLabel(QStringLiteral("5. Admitting Diagnosis"), tab1), r, 0);
    g1->addWidget(txtAdmDiagnosis_, r++, 1);
    g1->addWidget(new QLabel(QStringLiteral("6. Delivery Plan"), tab1), r++, 0);
    auto* yesNo = new QHBoxLayout;
    // The group makes Yes and No exclude each other independently of any other radio button on the
    // page. The buttons are added without ids, so Qt assigns negative ones; use the index in
    // optYesNo_ (0 is Yes, 1 is No) to tell them apart. Neither is checked here.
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
    // The left alignment keeps the picker at its own width; without it the picker would fill the
    // whole column.
    g1->addWidget(dtpExpectedDeliveryDate_, r++, 1, Qt::AlignLeft);
}

QWidget* frmMaternity::buildFollowUpTab() {
    auto* tab2 = new QWidget;
    auto* tab2Layout = new QVBoxLayout(tab2);
    auto* followUp = new QGroupBox(QStringLiteral("Follow-up Prenatal Consultation"), tab2);
    tab2Layout->addWidget(followUp);
    tab2Layout->addStretch(1);
    auto* g2 = new QGridLayout(followUp);
    g2->addWidget(new QLabel(QStringLiteral("a. Prenatal Consultation No."), followUp), 0, 0);
    for (int i = 0; i < kMaternityVisits; ++i) {
        // The first consultation is on the prenatal tab, so the columns here start at 2. Only 2
        // and 3 need their own suffix, as the numbers end at 12.
        const int n = i + 2;
        const QString suffix = n == 2   ? QStringLiteral("nd")
                               : n == 3 ? QStringLiteral("rd")
                                        : QStringLiteral("th");
        auto* heading = new QLabel(QString::number(n) + suffix, followUp);
        heading->setAlignment(Qt::AlignCenter);
        // Column 0 holds the row captions, so visit i sits in column i + 1, both here and in the
        // box rows below.
        g2->addWidget(heading, 0, i + 1);
    }
    txtVisitDate_ = boxArray(followUp, QStringLiteral("txtVisitDate"), kMaternityVisits, true);
    for (QLineEdit* box : txtVisitDate_) {
        // The mask requires six digits and keeps the slashes in place, with a space as the blank
        // character. Because the separators belong to the text, text() on an untouched box gives
        // "//" and not an empty string, so a test for a missing date must allow for that.
        box->setInputMask(QStringLiteral("99/99/99; "));
    }
    txtAOG_ = boxArray(followUp, QStringLiteral("txtAOG"), kMaternityVisits, true);
    txtWeight_ = boxArray(followUp, QStringLiteral("txtWeight"), kMaternityVisits, true);
    txtCR_ = boxArray(followUp, QStringLiteral("txtCR"), kMaternityVisits, true);
    txtRR_ = boxArray(followUp, QStringLiteral("txtRR"), kMaternityVisits, true);
    txtBP_ = boxArray(followUp, QStringLiteral("txtBP"), kMaternityVisits, true);
    txtTemperature_ = boxArray(followUp, QStringLiteral("txtTemperature"), kMaternityVisits, true);
    // Each entry is one grid row: a caption and the box array that fills it, or a null pointer for
    // a row that is a heading only. The pointers refer to the member lists, which must already be
    // filled when the loop below reads them.
    const QList<std::pair<QString, QList<QLineEdit*>*>> grid2{
        {QStringLiteral("b. Date of visit "), &txtVisitDate_},
        {QStringLiteral("c. AOG in weeks"), &txtAOG_},
        {QStringLiteral("d. Weight & Vital signs:"), nullptr},
        {QStringLiteral("d.1. Weight"), &txtWeight_},
        {QStringLiteral("d.2. Cardiac Rate"), &txtCR_},
        {QStringLiteral("d.3. Respiratory Rate"), &txtRR_},
        {QStringLiteral("d.4. Blood Pressure"), &txtBP_},
        {QStringLiteral("d.5. Temperature"), &txtTemperature_}};
    // Row 0 holds the consultation numbers. The eight entries take rows 1 to 8, which leaves row2
    // at 9 for the date format hint.
    int row2 = 1;
    for (const auto& [caption, boxes] : grid2) {
        g2->addWidget(new QLabel(caption, followUp), row2, 0);
        if (boxes != nullptr) {
            for (int i = 0; i < kMaternityVisits; ++i) {
                boxes->at(i)->setAlignment(Qt::AlignCenter);
                boxes->at(i)->setMinimumWidth(60);
                g2->addWidget(boxes->at(i), row2, i + 1);
            }
        }
        ++row2;
    }
    g2->addWidget(new QLabel(QStringLiteral("(mm/dd/yy)"), followUp), row2, 0);
    return tab2;
}

QWidget* frmMaternity::buildDeliveryTab() {
    auto* tab3 = new QWidget;
    auto* g3 = new QGridLayout(tab3);
    dtpDeliveryDate_ = datePicker(tab3, QStringLiteral("dtpDeliveryDate"));
    dtpDeliveryTime_ = timePicker(tab3, QStringLiteral("dtpDeliveryTime"));
    // Puts a caption in column 0 and a line of pickers in column 1. A null time leaves out the
    // time part, as the scheduled follow-up in row 3 needs a date only.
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
    // Stacks a caption under its box and appends the pair to the line. The cast is unchecked, so
    // the caller must pass a QHBoxLayout, as both outcome rows do.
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
    // This text has no box of its own. Aligning it to the top puts it level with the boxes rather
    // than between them and their captions.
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
    // Rows 0 to 4 are taken; the empty row 5 takes the spare height so that they stay at the top.
    g3->setRowStretch(5, 1);
    return tab3;
}

QWidget* frmMaternity::buildPostpartumTab() {
    auto* tab4 = new QWidget;
    auto* g4 = new QGridLayout(tab4);
    g4->addWidget(new QLabel(QStringLiteral("done"), tab4), 0, 1);
    g4->addWidget(new QLabel(QStringLiteral("Remarks"), tab4), 0, 2);
    // The index in this list is shared by the check box and the remarks box but is not the printed
    // item number: indexes 2 and 3 are items 15a and 15b, and index 4 is item 16.
    const QStringList care{QStringLiteral("13. Perineal wound care"),
                           QStringLiteral("14. Signs of Maternal Postpartum Complications"),
                           QStringLiteral("a. Breastfeeding and Nutrition"),
                           QStringLiteral("b. Family Planning"),
                           QStringLiteral("16. Provided family planning service to patient"),
                           QStringLiteral("17. Referred to partner physician for Voluntary "
                                          "Surgical Sterilization"),
                           QStringLiteral("18. Schedule the next postartum follow-up")};
    // Seven empty captions still create seven check boxes. They stand bare under "done" because
    // the text of each item is a label in column 0.
    chkPostPartum_ = checkArray(tab4, QStringLiteral("chkPostPartum"), QStringList(7, QString()));
    txtPostPartumRemarks_ = boxArray(tab4, QStringLiteral("txtPostPartumRemarks"), 7, true);
    int row4 = 1;
    for (int i = 0; i < 7; ++i) {
        // Item 15 is a heading without a check box or remarks, so it takes a row but no index.
        // Indexes 0 and 1 are in rows 1 and 2, the heading in row 3, index 2 in row 4 and index 6
        // in row 8.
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
    return tab4;
}

// Makes a named single-line box whose events pass through this dialog's eventFilter first. With
// list set, the box is also collected in listBoxes_; the arrays pass true and the single boxes
// false.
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

// Makes count boxes named like "txtAOG(0)", "txtAOG(1)" and so on, in index order. The parent owns
// the boxes; the returned list only points to them.
QList<QLineEdit*> frmMaternity::boxArray(QWidget* parent, const QString& name, int count,
                                         bool list) {
    QList<QLineEdit*> boxes;
    for (int i = 0; i < count; ++i) {
        boxes << textBox(parent, QStringLiteral("%1(%2)").arg(name).arg(i), list);
    }
    return boxes;
}

// The number of captions decides the number of boxes, and an empty caption counts too. Unlike the
// text boxes, these get no event filter.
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

// The result is handed on as a plain QDateEdit, so the other code does not depend on the DateBox
// type. The year has four digits here, while the typed visit dates of the follow-up tab have two.
QDateEdit* frmMaternity::datePicker(QWidget* parent, const QString& name) {
    auto* picker = new ui::DateBox(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QTimeEdit* frmMaternity::timePicker(QWidget* parent, const QString& name) {
    auto* picker = new ui::TimeBox(parent);
    picker->setObjectName(name);
    // With AP in the format, hh counts in twelve hours, so 14:05 shows as "02:05 PM".
    picker->setDisplayFormat(QStringLiteral("hh:mm AP"));
    return picker;
}

}  // namespace entry

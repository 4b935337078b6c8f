/*
 * Builds the member registration form, a header above six tab pages, and ties its controls to the
 * handler methods. The constructor runs the page builders first, and they store the controls in
 * member pointers; limitTextLengths and wire then work on those controls, so both must come after
 * the builders. Most controls carry an object name with an index in brackets, and text limits are
 * matched to boxes by that name. The membership options are kept out of Qt's own exclusive
 * handling: wire tags each with its group and number, and clicks and double clicks on them go to
 * categoryClicked and categoryDoubleClicked.
 */
#include "members/frmPMRF.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "claims/PmrfChecks.h"
#include "ui/DateBox.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace members {

namespace {

// Forms the object name of one control in a numbered set: "optSex" and 1 give "optSex(1)". Lookups
// by object name need exactly this form, with no space before the bracket.
QString pmrfIndexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i);
}

// The parent owns the new box, as with the other small builders below, so the pointers kept by the
// form must not be deleted. The object name is what limitTextLengths searches for later.
QLineEdit* pmrfBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

QCheckBox* pmrfCheck(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QRadioButton* pmrfRadio(QWidget* parent, const QString& name, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

QPushButton* pmrfButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog an auto-default button can be pressed by Enter typed in a text box. Turning this
    // off leaves Enter in txtPIN to returnPressed, which runs pinEntered.
    b->setAutoDefault(false);
    return b;
}

QDateEdit* pmrfDatePicker(QWidget* parent, const QString& name) {
    auto* d = new ui::DateBox(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    // noDate() is both the lower bound and the starting value, so an untouched picker holds
    // noDate() and nothing earlier can be entered. QDateEdit keeps its date inside its range,
    // which is why the bound is set before the value.
    d->setMinimumDate(claims::pmrf::noDate());
    d->setDate(claims::pmrf::noDate());
    return d;
}

// An exclusive group of options in a frame, in a row or a column.
QButtonGroup* pmrfOptions(QWidget* frame, QBoxLayout* layout, const char* name,
                          const QStringList& captions) {
    // The id of a button is its place in captions, so checkedId() gives 0 for the first caption
    // and -1 while nothing is chosen, which is the state after building. The frame owns the group
    // as well as the buttons.
    auto* group = new QButtonGroup(frame);
    for (int i = 0; i < captions.size(); ++i) {
        QRadioButton* o = pmrfRadio(frame, pmrfIndexed(name, i), captions.at(i));
        group->addButton(o, i);
        layout->addWidget(o);
    }
    return group;
}

QLabel* pmrfLabel(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    // Lets long headings break into several lines instead of forcing their grid column to the
    // width of the whole text.
    l->setWordWrap(true);
    return l;
}

// The 24 membership categories: caption and whether the page shows it.
struct PmrfCategoryCaption {
    const char* caption;
    // True places the option in the DIRECT CONTRIBUTOR frame, false in the INDIRECT CONTRIBUTOR
    // frame.
    bool direct;
    // False still creates the button, so that optContributor is filled at every index, but hides
    // it and leaves it out of the layout.
    bool shown;
};
// The position of a row is the option's number: it becomes the index in optContributor, the number
// in the object name and the value given to categoryClicked. Rows therefore must not be moved,
// even to bring the two frames together; "Family Driver" is number 17 and direct although it
// follows indirect entries. buildMemberTypePage also tests for numbers 2, 5, 7 and 11 to add their
// extra boxes and sub-options.
constexpr PmrfCategoryCaption kPmrfCategories[24] = {
    {"Employed Private", true, true},
    {"Employed Government", true, true},
    {"Self-Earning Individual", true, true},
    {"Professional Practitioner", true, true},
    {"Kasambahay", true, true},
    {"Migrant Worker", true, true},
    {"Filipinos with Dual Citizenship/Living Abroad", true, true},
    {"Foreign National", true, true},
    {"Lifetime Member", true, true},
    {"Indigent", false, false},
    {"4Ps/MCCT", false, true},
    {"Person with Disability", false, true},
    {"KIA/KIPO", false, true},
    {"Sangguniang Kabataan Official", false, false},
    {"Point of Service/Financially Incapable", false, false},
    {"Others:", false, false},
    {"Senior Citizen", false, true},
    {"Family Driver", true, true},
    {"PAMANA", false, true},
    {"Bangsamoro/Normalization", false, true},
    {"LGU-sponsored", false, true},
    {"NGA-sponsored", false, true},
    {"Private Sponsored", false, true},
    {"Listahanan", false, true},
};

}  // namespace

frmPMRF::frmPMRF(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmPMRF"));
    setWindowTitle(QStringLiteral("PhilHealth Member Registration Form"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    // The page builders create their pages with SSTab1 as parent, so it has to exist before the
    // first of them is called.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildPersonalPage(), QStringLiteral("PERSONAL DETAILS"));
    SSTab1->addTab(buildAddressPage(), QStringLiteral("ADDRESS and  CONTACT "));
    SSTab1->addTab(buildUpdatePage(), QStringLiteral("UPDATING/AMENDMENT"));
    SSTab1->addTab(buildMemberTypePage(), QStringLiteral("MEMBER TYPE"));
    SSTab1->addTab(buildDependentsPage(), QStringLiteral("DECLARATION OF DEPENDENTS"));
    SSTab1->addTab(buildOtherInfoPage(), QStringLiteral("Other Info"));
    layout->addWidget(SSTab1, 1);
    resize(ui::twipsSize(15000, 9600));
    // Both calls need the finished pages: the first finds boxes by object name, and the second
    // dereferences pointers that only the builders set. A page added after this point would get
    // neither text limits nor connections.
    limitTextLengths();
    wire();
}

// Each box takes no more than its field holds.
void frmPMRF::limitTextLengths() {
    // Only the control name and the maximum length of each entry are used here, not its text, so
    // an empty record and an empty dependent are enough to get the lists.
    QList<claims::pmrf::FieldText> texts =
        claims::pmrf::formTexts(QString(), claims::pmrf::PmrfRecord());
    texts += claims::pmrf::dependentTexts(claims::pmrf::Dependent(), QString());
    for (const claims::pmrf::FieldText& t : texts) {
        // The search covers the whole window, nested frames included. An entry whose name matches
        // no line edit is passed over silently, so renaming a box on only one side leaves it at
        // QLineEdit's default limit of 32767 characters.
        if (auto* box = findChild<QLineEdit*>(t.control)) {
            box->setMaxLength(t.maxLength);
        }
    }
}

QWidget* frmPMRF::buildHeader() {
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    auto* big = new QLabel(QStringLiteral("PMRF"), header);
    QFont bigFont = big->font();
    bigFont.setPointSize(28);
    bigFont.setWeight(QFont::Black);
    big->setFont(bigFont);
    grid->addWidget(big, 0, 0, 2, 1);
    auto* title = new QLabel(QStringLiteral("PHILHEALTH MEMBER REGISTRATION FORM"), header);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    grid->addWidget(title, 0, 1);
    auto* reminders = pmrfLabel(
        header,
        QStringLiteral(
            "REMINDERS:\n1. Your PhilHealth Identification Number (PIN) is your unique and "
            "permanent number.\n2. Always use your PIN in all transactions with PhilHealth.\n"
            "3. For Updating/Amendment check the appropriate nox and provide details to be "
            "accomplished and submit corresponding supporting     documents.\n4. Please read "
            "instructions at the back before filling-out this form."));
    grid->addWidget(reminders, 1, 1, 2, 1);
    auto* pinFrame =
        new QGroupBox(QStringLiteral("PHILHEALTH IDENTIFICATION NUMBER (PIN)"), header);
    pinFrame->setObjectName(QStringLiteral("fraPIN"));
    auto* pinLayout = new QVBoxLayout(pinFrame);
    txtPIN = pmrfBox(pinFrame, QStringLiteral("txtPIN"));
    // The starting size of 10 points repeats the size that wire's textChanged handler sets for an
    // empty box, because that handler does not run until the text first changes. Change the two
    // together.
    QFont pinFont(QStringLiteral("Arial"));
    pinFont.setPointSize(10);
    txtPIN->setFont(pinFont);
    pinLayout->addWidget(txtPIN);
    auto* purposeRow = new QHBoxLayout;
    purposeGroup =
        pmrfOptions(pinFrame, purposeRow, "optPurpose",
                    {QStringLiteral("REGISTRATION"), QStringLiteral("UPDATING/AMENDMENT")});
    for (int i = 0; i < 2; ++i) {
        // button() returns a QAbstractButton pointer; the cast holds because pmrfOptions puts only
        // radio buttons into the group, with ids 0 and 1 for the two captions. optPurpose and
        // purposeGroup thus refer to the same buttons.
        optPurpose[static_cast<size_t>(i)] = static_cast<QRadioButton*>(purposeGroup->button(i));
    }
    pinLayout->addLayout(purposeRow);
    grid->addWidget(pinFrame, 0, 2, 2, 1);
    auto* buttons = new QHBoxLayout;
    lblInstructions =
        pmrfButton(header, QStringLiteral("lblInstructions"), QStringLiteral("See Instructions.."));
    // Drawn without a raised border, the button looks like a line of text but still sends clicked,
    // which wire uses.
    lblInstructions->setFlat(true);
    cmdPrint = pmrfButton(header, QStringLiteral("cmdPrint"), QStringLiteral("Save/Print"));
    buttons->addWidget(lblInstructions);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    grid->addLayout(buttons, 2, 2);
    // The middle column with the title and reminders takes all spare width, while the PMRF mark
    // and the PIN frame keep their natural width.
    grid->setColumnStretch(1, 1);
    return header;
}

QWidget* frmPMRF::buildPersonalPage() {
    auto* page = new QWidget(SSTab1);
    auto* v = new QVBoxLayout(page);
    auto* names = new QGridLayout;
    const QStringList headings{QStringLiteral("LAST NAME"),
                               QStringLiteral("FIRST NAME"),
                               QStringLiteral("NAME EXTENSION\n(Jr./Sr./III)"),
                               QStringLiteral("MIDDLE NAME"),
                               QStringLiteral("NO MIDDLE NAME\n(Check if applicable only)"),
                               QStringLiteral("MONONYM")};
    for (int c = 0; c < headings.size(); ++c) {
        names->addWidget(pmrfLabel(page, headings.at(c)), 0, c + 1);
    }
    const QStringList rows{QStringLiteral("MEMBER"), QStringLiteral("MOTHER'S MAIDEN NAME"),
                           QStringLiteral("SPOUSE\n(If Married)")};
    // Index 0 is the member, 1 the mother and 2 the spouse, in all six arrays alike. Grid row 0
    // holds the headings and column 0 the row names, so both are shifted by one: txtFirstName(2),
    // the spouse's first name, stands in row 3, column 2.
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<size_t>(i);
        names->addWidget(pmrfLabel(page, rows.at(i)), i + 1, 0);
        txtLastName[k] = pmrfBox(page, pmrfIndexed("txtLastName", i));
        txtFirstName[k] = pmrfBox(page, pmrfIndexed("txtFirstName", i));
        txtExtName[k] = pmrfBox(page, pmrfIndexed("txtExtName", i));
        txtMiddleName[k] = pmrfBox(page, pmrfIndexed("txtMiddleName", i));
        chkNoMN[k] = pmrfCheck(page, pmrfIndexed("chkNoMN", i), QString());
        chkMononym[k] = pmrfCheck(page, pmrfIndexed("chkMononym", i), QString());
        names->addWidget(txtLastName[k], i + 1, 1);
        names->addWidget(txtFirstName[k], i + 1, 2);
        names->addWidget(txtExtName[k], i + 1, 3);
        names->addWidget(txtMiddleName[k], i + 1, 4);
        names->addWidget(chkNoMN[k], i + 1, 5, Qt::AlignCenter);
        names->addWidget(chkMononym[k], i + 1, 6, Qt::AlignCenter);
    }
    v->addLayout(names);
    auto* details = new QGridLayout;
    dpBDate = pmrfDatePicker(page, QStringLiteral("dpBDate"));
    txtBirthPlace = pmrfBox(page, QStringLiteral("txtBirthPlace"));
    txtPHILSYS_IDNum = pmrfBox(page, QStringLiteral("txtPHILSYS_IDNum"));
    txtTIN = pmrfBox(page, QStringLiteral("txtTIN"));
    details->addWidget(pmrfLabel(page, QStringLiteral("DATE OF BIRTH")), 0, 0);
    details->addWidget(dpBDate, 1, 0);
    details->addWidget(
        pmrfLabel(page,
                  QStringLiteral("PLACE OF BIRTH (City/Municipality/Province/Country)\n(Please "
                                 "indicate country if born outside the Philippines)")),
        0, 1);
    details->addWidget(txtBirthPlace, 1, 1);
    details->addWidget(pmrfLabel(page, QStringLiteral("PHILSYS ID NUMBER  (Optional)")), 0, 2);
    details->addWidget(txtPHILSYS_IDNum, 1, 2);
    details->addWidget(pmrfLabel(page, QStringLiteral("TAX PAYER IDENTIFICATION NO.  (Optional)")),
                       0, 3);
    details->addWidget(txtTIN, 1, 3);
    v->addLayout(details);
    auto* codes = new QHBoxLayout;
    // Sex, civil status and citizenship each get a frame and a button group of their own, so a
    // choice in one leaves the others alone. Ids follow the order of the captions: in statusGroup,
    // Single is 0 and Widow/er is 4.
    auto* fraSex = new QGroupBox(QStringLiteral("SEX"), page);
    auto* sexLayout = new QVBoxLayout(fraSex);
    sexGroup = pmrfOptions(fraSex, sexLayout, "optSex",
                           {QStringLiteral("Male"), QStringLiteral("Female")});
    auto* fraStatus = new QGroupBox(QStringLiteral("CIVIL STATUS"), page);
    auto* statusLayout = new QVBoxLayout(fraStatus);
    statusGroup = pmrfOptions(
        fraStatus, statusLayout, "optStatus",
        {QStringLiteral("Single"), QStringLiteral("Married"), QStringLiteral("Legally Separated"),
         QStringLiteral("Annulled"), QStringLiteral("Widow/er")});
    auto* fraCitizenship = new QGroupBox(QStringLiteral("CITIZENSHIP"), page);
    auto* citizenshipLayout = new QVBoxLayout(fraCitizenship);
    citizenshipGroup = pmrfOptions(fraCitizenship, citizenshipLayout, "optCitizenship",
                                   {QStringLiteral("FILIPINO"), QStringLiteral("FOREIGN NATIONAL"),
                                    QStringLiteral("DUAL CITIZEN")});
    codes->addWidget(fraSex);
    codes->addWidget(fraStatus);
    codes->addWidget(fraCitizenship);
    codes->addStretch(1);
    v->addLayout(codes);
    v->addStretch(1);
    return page;
}

QWidget* frmPMRF::buildAddressPage() {
    auto* page = new QWidget(SSTab1);
    auto* v = new QVBoxLayout(page);
    const QStringList labels{QStringLiteral("Unit/Room No./Floor  Building Name  Lot/Block/Phase/"
                                            "House No.  Street Name  Subdivision"),
                             QStringLiteral("Barangay"), QStringLiteral("Municipality/City"),
                             QStringLiteral("Province/State/Country(If abroad)"),
                             QStringLiteral("ZIP Code")};
    // Builds one address block and is called once for the home and once for the mailing address.
    // The boxes and the ZIP button come in by reference, so each call fills the form's own
    // members. In both arrays the order is street, barangay, town, province, ZIP code, matching
    // labels and fields.
    auto address = [&](const QString& heading, const char* prefix, std::array<QLineEdit*, 5>& boxes,
                       QPushButton*& zipButton, const char* zipName) {
        auto* frame = new QGroupBox(heading, page);
        auto* g = new QGridLayout(frame);
        const char* fields[5] = {"HouseStreet", "Barangay", "Town", "Province", "ZipCode"};
        for (int f = 0; f < 5; ++f) {
            const auto k = static_cast<size_t>(f);
            // The prefix and the field name make the object name: "PH" and "Town" give
            // "txtPHTown", "MA" and "Town" give "txtMATown".
            boxes[k] =
                pmrfBox(frame, QStringLiteral("txt%1%2").arg(QString::fromLatin1(prefix),
                                                             QString::fromLatin1(fields[f])));
            // The street label has row 0 to itself, and the other four share row 2 from column 0
            // on. The ZIP code, f = 4, thus lands in column 3, with its box below it in row 3.
            g->addWidget(pmrfLabel(frame, labels.at(f)), f == 0 ? 0 : 2, f == 0 ? 0 : f - 1);
        }
        // Spans five columns, the four of the smaller boxes and the one that holds the "..."
        // button, so the street box is as wide as the whole block.
        g->addWidget(boxes[0], 1, 0, 1, 5);
        for (int f = 1; f < 5; ++f) {
            g->addWidget(boxes[static_cast<size_t>(f)], 3, f - 1);
        }
        zipButton = pmrfButton(frame, QString::fromLatin1(zipName), QStringLiteral("..."));
        zipButton->setMaximumWidth(32);
        g->addWidget(zipButton, 3, 4);
        // Town and province cannot be typed in. The "..." button beside the ZIP code is the one
        // that wire connects to findZip.
        boxes[2]->setEnabled(false);
        boxes[3]->setEnabled(false);
        v->addWidget(frame);
    };
    address(QStringLiteral("PERMANENT HOME ADDRESS"), "PH", homeBoxes, cmdMemFindZipPHome,
            "cmdMemFindZipPHome");
    chkSameAsAbove =
        pmrfCheck(page, QStringLiteral("chkSameAsAbove"), QStringLiteral("SAME AS ABOVE"));
    // Each call of address appends its frame to the page, so the check box has to be added between
    // the two calls to stand between the two blocks.
    v->addWidget(chkSameAsAbove);
    address(QStringLiteral("MAILING ADDRESS"), "MA", mailBoxes, cmdMemFindZipMailingAdd,
            "cmdMemFindZipMailingAdd");
    auto* contacts = new QGroupBox(
        QStringLiteral("COUNTRY + AREA CODE + TELEPHONE NUMBER  (Indicate country code if abroad)"),
        page);
    auto* cg = new QGridLayout(contacts);
    const QStringList contactLabels{QStringLiteral("Home"),
                                    QStringLiteral("Mobile Number (Required)"),
                                    QStringLiteral("Business (Direct Line)"),
                                    QStringLiteral("E-mail Address  (Required for OFW)")};
    for (int i = 0; i < 4; ++i) {
        txtIfAbroadContact[static_cast<size_t>(i)] =
            pmrfBox(contacts, pmrfIndexed("txtIfAbroadContact", i));
        cg->addWidget(pmrfLabel(contacts, contactLabels.at(i)), 0, i);
        cg->addWidget(txtIfAbroadContact[static_cast<size_t>(i)], 1, i);
    }
    v->addWidget(contacts);
    v->addStretch(1);
    return page;
}

QWidget* frmPMRF::buildUpdatePage() {
    auto* page = new QWidget(SSTab1);
    auto* g = new QGridLayout(page);
    const QStringList captions{
        QStringLiteral(
            "Change/Correction of Name of Registrant or Dependent (Last Name, Firstname , "
            "Name Extension(Jr./Sr./III) Middle Name)"),
        QStringLiteral("Correction of Date of Birth"), QStringLiteral("Correction of Sex"),
        QStringLiteral("Change of Civil Status"),
        QStringLiteral("Updating of Personal Information/Adress/Telephone Number/Mobile "
                       "Number/E-mail Address")};
    // Each change on a line of its own, its old and new values below it.
    g->addWidget(pmrfLabel(page, QStringLiteral("FROM")), 0, 0);
    g->addWidget(pmrfLabel(page, QStringLiteral("TO")), 0, 1);
    // Row 0 holds the FROM and TO headings, and change k takes the two rows 2k + 1 and 2k + 2: the
    // check box over both columns, then the old and new values. The last one, k = 4, uses rows 9
    // and 10, so the stretch below goes to row 11. A sixth change would need that row moved too.
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<size_t>(k);
        chkUpdate[i] = pmrfCheck(page, pmrfIndexed("chkUpdate", k), captions.at(k));
        txtUpdateFrom[i] = pmrfBox(page, pmrfIndexed("txtUpdateFrom", k));
        txtUpdateTo[i] = pmrfBox(page, pmrfIndexed("txtUpdateTo", k));
        g->addWidget(chkUpdate[i], 2 * k + 1, 0, 1, 2);
        g->addWidget(txtUpdateFrom[i], 2 * k + 2, 0);
        g->addWidget(txtUpdateTo[i], 2 * k + 2, 1);
    }
    g->setRowStretch(11, 1);
    return page;
}

QWidget* frmPMRF::buildMemberTypePage() {
    auto* page = new QWidget(SSTab1);
    auto* h = new QHBoxLayout(page);
    auto* direct = new QGroupBox(QStringLiteral("DIRECT CONTRIBUTOR"), page);
    auto* indirect = new QGroupBox(QStringLiteral("INDIRECT CONTRIBUTOR"), page);
    auto* dv = new QVBoxLayout(direct);
    auto* iv = new QVBoxLayout(indirect);
    // Lays out indented sub-options under the category added just before. The type of buttons is
    // left open so that arrays of different sizes can be passed; the array must have at least as
    // many places as there are captions.
    auto subOptions = [](QWidget* parent, QBoxLayout* into, const char* name,
                         const QStringList& captions, auto& buttons) {
        auto* row = new QHBoxLayout;
        row->addSpacing(24);
        for (int i = 0; i < captions.size(); ++i) {
            QRadioButton* o = pmrfRadio(parent, pmrfIndexed(name, i), captions.at(i));
            // Sub-options share their parent frame with the categories. Were auto-exclusion left
            // on, Qt would treat all auto-exclusive radio buttons of one parent as a single set,
            // and checking "Land-Based" could clear "Migrant Worker".
            o->setAutoExclusive(false);
            buttons[static_cast<size_t>(i)] = o;
            row->addWidget(o);
        }
        row->addStretch(1);
        into->addLayout(row);
    };
    for (int i = 0; i < 24; ++i) {
        const PmrfCategoryCaption& c = kPmrfCategories[i];
        QWidget* parent = c.direct ? direct : indirect;
        QBoxLayout* into = c.direct ? dv : iv;
        QRadioButton* o =
            pmrfRadio(parent, pmrfIndexed("optContributor", i), QString::fromLatin1(c.caption));
        // Qt's automatic exclusion reaches only buttons with the same parent, while the categories
        // are split over two frames. With it off, a click on a checked option also unchecks it,
        // and what the other options do is left to categoryClicked.
        o->setAutoExclusive(false);
        optContributor[static_cast<size_t>(i)] = o;
        if (!c.shown) {
            // A hidden category is still a child of its frame but never joins the layout; without
            // hide() it would appear in the frame's top left corner. The continue also skips the
            // extra boxes below.
            o->hide();
            continue;
        }
        // Numbers 7 and 11 have text boxes on the same line as the option. These boxes are created
        // only here, so marking either category as not shown in kPmrfCategories would leave txtPRA
        // and txtACR, or txtPWDNo, without a control.
        if (i == 7) {
            auto* row = new QHBoxLayout;
            row->addWidget(o);
            txtPRA = pmrfBox(parent, QStringLiteral("txtPRA"));
            txtACR = pmrfBox(parent, QStringLiteral("txtACR"));
            row->addWidget(pmrfLabel(parent, QStringLiteral("PRA SRRV No.")));
            row->addWidget(txtPRA);
            row->addWidget(pmrfLabel(parent, QStringLiteral("ACR I-Card No. ")));
            row->addWidget(txtACR);
            into->addLayout(row);
        } else if (i == 11) {
            auto* row = new QHBoxLayout;
            row->addWidget(o);
            txtPWDNo = pmrfBox(parent, QStringLiteral("txtPWDNo"));
            row->addWidget(pmrfLabel(parent, QStringLiteral("PWD ID No.")));
            row->addWidget(txtPWDNo);
            into->addLayout(row);
        } else {
            into->addWidget(o);
        }
        // Sub-options must be added right after their category, because the layout keeps the order
        // of insertion. Like the boxes above, they exist only if the category is shown, and wire
        // goes through every entry of optSelfEI and optMW.
        if (i == 2) {
            subOptions(parent, into, "optSelfEI",
                       {QStringLiteral("Individual"), QStringLiteral("Group Enrollment"),
                        QStringLiteral("Sole Proprietor")},
                       optSelfEI);
            txtGroupEnrollment = pmrfBox(parent, QStringLiteral("txtGroupEnrollment"));
            auto* row = new QHBoxLayout;
            row->addSpacing(48);
            row->addWidget(txtGroupEnrollment);
            into->addLayout(row);
        } else if (i == 5) {
            subOptions(parent, into, "optMW",
                       {QStringLiteral("Land-Based"), QStringLiteral("Sea-Based")}, optMW);
        }
    }
    // Kept out of view: the survivorship sub-options and the "Others:" text.
    for (int i = 0; i < 2; ++i) {
        // These two are created although they stay hidden, since wire installs a filter and a
        // connection on each entry of optSurvivorship and would otherwise use pointers that were
        // not set.
        QRadioButton* o = pmrfRadio(indirect, pmrfIndexed("optSurvivorship", i),
                                    i == 0 ? QStringLiteral("KIA/KIPO") : QStringLiteral("WIA"));
        o->setAutoExclusive(false);
        o->hide();
        optSurvivorship[static_cast<size_t>(i)] = o;
    }
    txtICOthers = pmrfBox(indirect, QStringLiteral("txtICOthers"));
    txtICOthers->hide();
    // The stretch takes up the spare height, which pushes the income frame, added after it, to the
    // foot of the column. The right-hand column does the same with its own frame.
    dv->addStretch(1);
    auto* income = new QGroupBox(
        QStringLiteral("(Except Employed and Lifetime Members and Sea-based Mirgant Worker)"),
        page);
    auto* ig = new QGridLayout(income);
    const QStringList incomeLabels{QStringLiteral("PROOF OF INCOME:"),
                                   QStringLiteral("PROFESSION:"),
                                   QStringLiteral("MONTHLY INCOME:")};
    for (int i = 0; i < 3; ++i) {
        txtIncome[static_cast<size_t>(i)] = pmrfBox(income, pmrfIndexed("txtIncome", i));
        ig->addWidget(pmrfLabel(income, incomeLabels.at(i)), i, 0);
        ig->addWidget(txtIncome[static_cast<size_t>(i)], i, 1);
    }
    dv->addWidget(income);
    auto* fpu = new QGroupBox(QStringLiteral("For PhilHealth Use only:"), page);
    auto* fv = new QVBoxLayout(fpu);
    // Unlike the categories, these two belong to an exclusive button group: Qt allows one at most,
    // and once one is chosen a further click on it does not clear it.
    fpuGroup = pmrfOptions(fpu, fv, "optFPU",
                           {QStringLiteral("Point of Sale(POS) Financially Incapable"),
                            QStringLiteral("Financially Incapable")});
    iv->addStretch(1);
    iv->addWidget(fpu);
    h->addWidget(direct, 1);
    h->addWidget(indirect, 1);
    return page;
}

QWidget* frmPMRF::buildDependentsPage() {
    auto* page = new QWidget(SSTab1);
    auto* v = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("List of Dependents"), page);
    auto* fv = new QVBoxLayout(frame);
    flxDependentList = new ui::FlexGrid(frame);
    flxDependentList->setObjectName(QStringLiteral("flxDependentList"));
    flxDependentList->setToolTip(QStringLiteral("Double-click to Update the Dependent's Info."));
    fv->addWidget(flxDependentList);
    v->addWidget(frame, 1);
    auto* entry = new QGridLayout;
    const QStringList headings{
        QStringLiteral("ID"),          QStringLiteral("LAST NAME"),
        QStringLiteral("FIRST NAME"),  QStringLiteral("NAME EXTENSION\n(Jr./Sr./III)"),
        QStringLiteral("MIDDLE NAME"), QStringLiteral("RELATIONSHIP"),
        QStringLiteral("CITIZENSHIP"), QStringLiteral("DATE OF BIRTH (mm-dd-yyyy)")};
    for (int c = 0; c < headings.size(); ++c) {
        entry->addWidget(pmrfLabel(page, headings.at(c)), 0, c);
    }
    lblIDDependent = new QLabel(page);
    lblIDDependent->setObjectName(QStringLiteral("lblIDDependent"));
    // Keeps the ID column visible while the label has no text; an empty label would otherwise
    // shrink to almost nothing.
    lblIDDependent->setMinimumWidth(ui::twipsToPixels(400));
    entry->addWidget(lblIDDependent, 1, 0);
    // The names are written out because they do not follow one pattern, and a lookup by object
    // name needs each spelling exactly as it stands. Box i goes to column i + 1, since column 0
    // holds the ID, so the citizenship, i = 5, is in column 6 and the date of birth follows in
    // column 7.
    const char* names[6] = {"txDDtLastName(0)",   "txtDDFirstName(0)",    "txtDDExtName(0)",
                            "txtDDMiddleName(0)", "txtDDRelationship(0)", "txtDDCitizenship(0)"};
    for (int i = 0; i < 6; ++i) {
        dependentBoxes[static_cast<size_t>(i)] = pmrfBox(page, QString::fromLatin1(names[i]));
        entry->addWidget(dependentBoxes[static_cast<size_t>(i)], 1, i + 1);
    }
    dpDDBdate = pmrfDatePicker(page, QStringLiteral("dpDDBdate(0)"));
    entry->addWidget(dpDDBdate, 1, 7);
    v->addLayout(entry);
    auto* flags = new QHBoxLayout;
    chkDDNoMidName =
        pmrfCheck(page, QStringLiteral("chkDDNoMidName(0)"), QStringLiteral("NO MIDDLE NAME"));
    chkDDMononym = pmrfCheck(page, QStringLiteral("chkDDMononym(0)"), QStringLiteral("MONONYM"));
    chkDDDisabled = pmrfCheck(page, QStringLiteral("chkDDDisabled"),
                              QStringLiteral("Check if with permanent disability"));
    flags->addWidget(chkDDNoMidName);
    flags->addWidget(chkDDMononym);
    flags->addWidget(chkDDDisabled);
    flags->addStretch(1);
    cmdAdd = pmrfButton(page, QStringLiteral("cmdAdd"), QStringLiteral("Add"));
    cmdUpdate = pmrfButton(page, QStringLiteral("cmdUpdate"), QStringLiteral("Update"));
    cmdRemove = pmrfButton(page, QStringLiteral("cmdRemove"), QStringLiteral("Remove"));
    // The ampersand makes Alt+S the shortcut for this button and is not shown as part of its
    // caption.
    cmdSaveDependents =
        pmrfButton(page, QStringLiteral("cmdSaveDependents"), QStringLiteral("&Save"));
    for (QPushButton* b : {cmdAdd, cmdUpdate, cmdRemove, cmdSaveDependents}) {
        flags->addWidget(b);
    }
    v->addLayout(flags);
    return page;
}

QWidget* frmPMRF::buildOtherInfoPage() {
    auto* page = new QWidget(SSTab1);
    auto* g = new QGridLayout(page);
    g->addWidget(
        pmrfLabel(page, QStringLiteral("(To be filled-out by the Guardian (For registration "
                                       "of Minor and Orphan's Enrollees):")),
        0, 0, 1, 2);
    // The rows from 1 to 4 read as one sentence with the controls as its blanks: "I", name, "born
    // on", date, "and residing at", address, "will take full responsibilty". Moving a row breaks
    // the wording of the declaration.
    txtGName = pmrfBox(page, QStringLiteral("txtGName"));
    dpGBDate = pmrfDatePicker(page, QStringLiteral("dpGBDate"));
    txtGPAddress = pmrfBox(page, QStringLiteral("txtGPAddress"));
    txtGuardian = pmrfBox(page, QStringLiteral("txtGuardian(0)"));
    g->addWidget(
        pmrfLabel(page,
                  QStringLiteral("By virtue  of a Judicial Order/affidavit of Guardianship, I")),
        1, 0);
    g->addWidget(txtGName, 1, 1);
    g->addWidget(pmrfLabel(page, QStringLiteral("born on ")), 2, 0);
    // Left alignment keeps the picker at its natural width; without it the picker would stretch
    // over column 1, which takes all the spare width of the page.
    g->addWidget(dpGBDate, 2, 1, Qt::AlignLeft);
    g->addWidget(pmrfLabel(page, QStringLiteral("and residing at ")), 3, 0);
    g->addWidget(txtGPAddress, 3, 1);
    g->addWidget(
        pmrfLabel(page, QStringLiteral("will take full responsibilty for the member's data "
                                       "indicated herein as well as decisions relating to "
                                       "the member's PhilHealth interest.")),
        4, 0, 1, 2);
    g->addWidget(
        pmrfLabel(page, QStringLiteral("PhilHealth Identification Number (PIN) of Guardian")), 5,
        0);
    g->addWidget(txtGuardian, 5, 1);
    g->setRowStretch(6, 1);
    g->setColumnStretch(1, 1);
    return page;
}

// Meant to run once, from the constructor: connect does not filter out repeated lambdas, so a
// second call would make each handler run twice for one signal.
void frmPMRF::wire() {
    connect(txtPIN, &QLineEdit::returnPressed, this, [this] { pinEntered(); });
    // textEdited comes only from the user's own editing, not from setText, so filling the box from
    // code does not run pinEdited. The font handler below uses textChanged instead, as the size
    // has to follow the text whichever way it was set.
    connect(txtPIN, &QLineEdit::textEdited, this, [this] { pinEdited(); });
    // A typed PIN stands large; the instruction of the empty box small.
    connect(txtPIN, &QLineEdit::textChanged, this, [this] {
        QFont f = txtPIN->font();
        f.setPointSize(txtPIN->text().isEmpty() ? 10 : 18);
        txtPIN->setFont(f);
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(lblInstructions, &QPushButton::clicked, this, [this] { showViewer(90, 1); });
    // clicked, unlike toggled, is not sent when code calls setChecked, so the handler runs for the
    // user's action alone.
    connect(chkSameAsAbove, &QCheckBox::clicked, this, [this] { chkSameAsAbove_Click(); });
    // The argument tells the two address blocks apart: true for the permanent home address, false
    // for the mailing address.
    connect(cmdMemFindZipPHome, &QPushButton::clicked, this, [this] { findZip(true); });
    connect(cmdMemFindZipMailingAdd, &QPushButton::clicked, this, [this] { findZip(false); });
    // Connects one set of options and marks each button with its group and index, so that
    // eventFilter can tell which was hit. For "Sea-Based" these are Group::Migrant and 1. The
    // inner lambda copies group and i because it lives on after this loop has ended.
    auto options = [this](auto& buttons, claims::pmrf::Group group) {
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
            QRadioButton* o = buttons[static_cast<size_t>(i)];
            o->installEventFilter(this);
            // Stored as an int and cast back to Group in eventFilter; the two property names must
            // be spelled the same in both places.
            o->setProperty("pmrfGroup", static_cast<int>(group));
            o->setProperty("pmrfOption", i);
            connect(o, &QRadioButton::clicked, this,
                    [this, group, i] { categoryClicked(group, i); });
        }
    };
    options(optContributor, claims::pmrf::Group::Category);
    options(optSelfEI, claims::pmrf::Group::SelfEarning);
    options(optMW, claims::pmrf::Group::Migrant);
    options(optSurvivorship, claims::pmrf::Group::Survivorship);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdSaveDependents, &QPushButton::clicked, this, [this] { cmdSaveDependents_Click(); });
    // A double click in the list does the same as the Update button, as the tooltip of the list
    // promises.
    connect(flxDependentList, &ui::FlexGrid::DblClick, this, [this] { cmdUpdate_Click(); });
    connect(flxDependentList, &ui::FlexGrid::Click, this, [this] {
        cmdUpdate->setEnabled(true);
        cmdRemove->setEnabled(true);
    });
}

// Radio buttons have no double-click signal of their own, so it is caught here. A double click
// first sends an ordinary click, so categoryClicked has already run for the option when
// categoryDoubleClicked is called. The property test lets through double clicks on objects that
// wire did not tag.
bool frmPMRF::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched->property("pmrfGroup").isValid()) {
        categoryDoubleClicked(
            static_cast<claims::pmrf::Group>(watched->property("pmrfGroup").toInt()),
            watched->property("pmrfOption").toInt());
        // Stops the event before the button sees it. Otherwise Qt would take the double click as a
        // second press, and its release would send clicked again and flip the option once more.
        return true;
    }
    return ui::LoadedWindow::eventFilter(watched, event);
}

DAVRELON_WINDOW(frmPMRF) {
    return ui::loadedWindow<frmPMRF>();
}

}  // namespace members

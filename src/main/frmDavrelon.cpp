/*
 * Builds and runs the main window: a toolbar, five tabs of patient lists and a status bar. The
 * constructor creates the parts, Form_Load fills them from settings and rights, and Form_Resize
 * lays them out. A change of tab goes through ssTabMed_Click, which enables that tab's frame and
 * options and may reload its list, while toolbar buttons pass to named commands through
 * runCommand. An event filter on the application watches keys and close requests, and an agreed
 * close ends in Form_Unload, which closes the connections and ends the program. Tabs count from 0,
 * toolbar positions and status panels from 1.
 */
#include "main/frmDavrelon.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <cmath>

#include "data/ClaimNotices.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/mdlMembers_Settings.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/PatientStore.h"
#include "outside/UserSession.h"
#include "printing/engine/ProgramFonts.h"
#include "state/Lifetime.h"
#include "state/RightFlags.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/ScreenFit.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace mainwin {

namespace {

// The designed title: the maker's name and the insurer's name.
const char* const kDesignedTitle = "KORVAN PhilHealth Claims System";

// A size the layout computes (a fraction of twips is dropped to the nearest twip first).
int toPixels(double twips) {
    return ui::twipsToPixels(qRound(twips));
}

int toTwips(int pixels) {
    return ui::pixelsToTwips(pixels);
}

// Each size of the layout is set by itself; a negative size (a very small window) is skipped
// and the control keeps its last valid size.
void setWidthTwips(QWidget* w, double twips) {
    // A missing widget is skipped too. Only the width changes, so width, height and top can each
    // be set without disturbing the others.
    if (w != nullptr && twips >= 0) {
        w->resize(toPixels(twips), w->height());
    }
}

void setHeightTwips(QWidget* w, double twips) {
    if (w != nullptr && twips >= 0) {
        w->resize(w->width(), toPixels(twips));
    }
}

void setTopTwips(QWidget* w, double twips) {
    if (w != nullptr && twips >= 0) {
        w->move(w->x(), toPixels(twips));
    }
}

QString arrayName(const char* name, int index) {
    // Gives array-style object names, for example "fraList(5)" for index 5.
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Positions inside a tab's frame, in twips.
constexpr int kFrameLeft = 45;
// Leaves room above the list for the search button, which ends at 150 + 375 = 525.
constexpr int kListFrameTop = 650;
constexpr int kGridLeft = 150;
constexpr int kGridTop = 300;

}  // namespace

// The order matters: Form_Load uses menu items, toolbar buttons, the tabs and a status panel, so
// the four build steps come first. The event filter is installed last, when the widgets and panels
// it works with exist.
frmDavrelon::frmDavrelon(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmDavrelon"));
    resize(1024, 720);
    buildMenus();
    buildToolbar();
    buildTabs();
    buildStatusBar();

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setObjectName(QStringLiteral("EscapeKey"));
    // Escape goes through close() and so meets the same question in closeEvent as the close box.
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    Form_Load();
    Form_Resize();
    // The window watches every event of the program: the lock keys for its key-state panels,
    // and the close requests that reach its native handle.
    qApp->installEventFilter(this);
}

frmDavrelon::~frmDavrelon() {
    // Stops the filter while the members it reads, such as the search boxes and panels, still
    // exist.
    qApp->removeEventFilter(this);
}

// ---- construction ----

void frmDavrelon::buildToolbar() {
    tbDavrelon_ = new QToolBar(this);
    tbDavrelon_->setObjectName(QStringLiteral("tbDavrelon"));
    tbDavrelon_->setMovable(false);
    tbDavrelon_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, tbDavrelon_);
    // The index plus one is the button's position, the number that tbDavrelon_ButtonClick and
    // EnableDisableOptions go by; a null entry makes a separator. Inserting an entry shifts the
    // positions after it, and both methods must then follow.
    static const char* const tips[kToolbarPositions] = {"Manual Posting",
                                                        nullptr,
                                                        "Data Entry",
                                                        "Automatic Computation",
                                                        "Davrelon Fee Update",
                                                        nullptr,
                                                        "Payment Entry",
                                                        nullptr,
                                                        "Statement of Accounts",
                                                        "Form III and IV",
                                                        "Davrelon Claim ( Form II )",
                                                        "Transmittal Report"};
    for (int position = 1; position <= kToolbarPositions; ++position) {
        QAction* button = nullptr;
        if (tips[position - 1] == nullptr) {
            button = tbDavrelon_->addSeparator();
        } else {
            const QString tip = QString::fromLatin1(tips[position - 1]);
            button = tbDavrelon_->addAction(tip);
            button->setToolTip(tip);
            connect(button, &QAction::triggered, this,
                    [this, position] { tbDavrelon_ButtonClick(position); });
        }
        button->setObjectName(arrayName("tbDavrelon.Buttons", position));
        // Separators are stored as well, so that position 9 stays at index 8.
        toolbarButtons_.append(button);
    }

    // The notices and the therapy check boxes sit on the toolbar in one box, so that each can
    // be shown and hidden by itself.
    auto* box = new QWidget(tbDavrelon_);
    box->setObjectName(QStringLiteral("tbDavrelonNotices"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(6, 0, 0, 0);
    auto noticeButton = [box, row](const char* name, const QString& tip) {
        auto* b = new QPushButton(box);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setFixedSize(30, 26);
        b->setIconSize(QSize(20, 20));
        row->addWidget(b);
        return b;
    };
    btnNotification_ = noticeButton("btnNotification", QString());
    btnNotification_->hide();
    btnRTH_ = noticeButton("btnRTH", QStringLiteral("List of RTH"));
    btnRTH_->setStyleSheet(QStringLiteral("background-color: palette(highlight);"));
    btnRTH_->hide();
    cmdNoticeToPhilhealth_ =
        noticeButton("cmdNoticeToPhilhealth", QStringLiteral("Notice to Philhealth"));
    // The notice lists are registered by their windows; until then a click says so.
    connect(btnNotification_, &QPushButton::clicked, this, &frmDavrelon::btnNotification_Click);
    connect(btnRTH_, &QPushButton::clicked, this,
            [this] { runCommand(QStringLiteral("btnRTH"), QStringLiteral("List of RTH")); });
    connect(cmdNoticeToPhilhealth_, &QPushButton::clicked, this, [this] {
        runCommand(QStringLiteral("cmdNoticeToPhilhealth"), QStringLiteral("Notice to Philhealth"));
    });

    auto therapyBox = [box, row](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, box);
        c->setObjectName(QLatin1String(name));
        QFont f = engine::ProgramFonts::font(QStringLiteral("Arial"));
        f.setBold(true);
        c->setFont(f);
        c->setStyleSheet(QStringLiteral("color: blue;"));
        c->setEnabled(false);
        row->addWidget(c);
        return c;
    };
    chkHemo_ = therapyBox("chkHemo", QStringLiteral("Hemodialysis"));
    chkRT_ = therapyBox("chkRT", QStringLiteral("Radiotherapy"));
    chkChemo_ = therapyBox("chkChemo", QStringLiteral("Chemo"));
    for (QCheckBox* c : {chkHemo_, chkRT_, chkChemo_}) {
        // Only the user's own click writes a mark.
        connect(c, &QCheckBox::clicked, this, [this, c] { therapyBox_Click(c); });
    }
    tbDavrelon_->addWidget(box);

    noticePictures_ = {speechBubble(QColor(0x2e, 0xa0, 0x43)),
                       speechBubble(QColor(0x9a, 0x9a, 0x9a))};

    TimerRTH_ = new QTimer(this);
    TimerRTH_->setObjectName(QStringLiteral("TimerRTH"));
    // One minute. The timer is only prepared here; Form_Load starts it when the setting allows.
    TimerRTH_->setInterval(60000);
    connect(TimerRTH_, &QTimer::timeout, this, &frmDavrelon::TimerRTH_Timer);
    TimerImg2_ = new QTimer(this);
    TimerImg2_->setObjectName(QStringLiteral("TimerImg2"));
    TimerImg2_->setInterval(500);
    connect(TimerImg2_, &QTimer::timeout, this, &frmDavrelon::TimerImg2_Timer);
}

// Draws a 20 by 20 pixel bubble on a transparent ground. The body reaches from y 1 to y 14 and the
// tail starts at y 13; the overlap lets united() join them, so the outline shows no line between
// body and tail.
QPixmap frmDavrelon::speechBubble(const QColor& colour) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1, 1, 18, 13), 4, 4);
    QPainterPath tail;
    tail.moveTo(5, 13);
    tail.lineTo(4, 19);
    tail.lineTo(10, 13);
    tail.closeSubpath();
    p.fillPath(bubble.united(tail), colour);
    p.setPen(QPen(colour.darker(150), 1));
    p.drawPath(bubble.united(tail));
    p.fillRect(QRectF(5, 5, 10, 1.5), Qt::white);
    p.fillRect(QRectF(5, 8.5, 7, 1.5), Qt::white);
    return pixmap;
}

// Creates five pages, each with a frame, a search button and a list, and one extra list for the
// third page. The widgets are appended to fraList_, frmMain_ and flexMSHList_ in tab order, and
// the other methods use the tab number as index into them.
void frmDavrelon::buildTabs() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);
    ssTabMed_ = new QTabWidget(central);
    ssTabMed_->setObjectName(QStringLiteral("ssTabMed"));
    ssTabMed_->move(4, 4);

    static const char* const tabCaptions[kTabCount] = {
        "&1. In-Patient", "&2. Out-Patient", "&3. Discharge", "&4. Computed", "&5. Posted"};
    static const char* const listCaptions[kTabCount + 1] = {
        "&B. List of currently confined patients",
        "&F. List of patients registered as out-patient",
        "&I. List of discharged / billed patients",
        "&N. List of patients with computed Davrelon",
        "&R. List of patients with computed Davrelon",
        "&J. List of Confinements"};

    auto makeListFrame = [this](QWidget* parentFrame, int index) {
        auto* fra = new QGroupBox(QString::fromLatin1(listCaptions[index]), parentFrame);
        fra->setObjectName(arrayName("fraList", index));
        fra->move(toPixels(kFrameLeft), toPixels(kListFrameTop));
        auto* grid = new ui::FlexGrid(fra);
        grid->setFixedCols(0);
        grid->move(toPixels(kGridLeft), toPixels(kGridTop));
        // Appended in call order: the five tabs fill indexes 0 to 4, and the confinements frame,
        // made after the loop, becomes index 5, where Form_Resize expects it.
        fraList_.append(fra);
        return grid;
    };

    for (int i = 0; i < kTabCount; ++i) {
        auto* page = new QWidget();
        page->setObjectName(arrayName("ssTabMedPage", i));
        auto* frame = new QFrame(page);
        frame->setObjectName(arrayName("frmMain", i));
        frame->setFrameShape(QFrame::NoFrame);
        frame->move(3, 3);
        frmMain_.append(frame);

        auto* search = new QPushButton(QStringLiteral("Search"), frame);
        search->setObjectName(arrayName("cmdSearch", i));
        search->setGeometry(toPixels(6000), toPixels(150), toPixels(1200), toPixels(375));
        cmdSearch_.append(search);

        ui::FlexGrid* grid = makeListFrame(frame, i);
        grid->setObjectName(arrayName("flexMSHList", i));
        flexMSHList_.append(grid);
        ssTabMed_->addTab(page, QString::fromLatin1(tabCaptions[i]));
    }
    // The confinements of one patient, below the discharged list.
    flexMSHSubList_ = makeListFrame(frmMain_[2], 5);
    flexMSHSubList_->setObjectName(QStringLiteral("flexMSHSubList"));

    cmdPrintCM_ = new QPushButton(QStringLiteral("&Print CM"), frmMain_[3]);
    cmdPrintCM_->setObjectName(QStringLiteral("cmdPrintCM"));
    cmdPrintCM_->setGeometry(toPixels(7500), toPixels(150), toPixels(1200), toPixels(375));
    connect(cmdPrintCM_, &QPushButton::clicked, this,
            [this] { runCommand(QStringLiteral("cmdPrintCM"), QStringLiteral("Print CM")); });

    cmbType_ = new QComboBox(frmMain_[4]);
    cmbType_->setObjectName(QStringLiteral("cmbType"));
    cmbType_->setEditable(false);
    cmbType_->setGeometry(toPixels(7500), toPixels(150), toPixels(3000), toPixels(375));

    buildSearchAndFilters();
    connectLists();

    // Set before the signal is connected, so building the window does not run ssTabMed_Click.
    ssTabMed_->setCurrentIndex(0);
    connect(ssTabMed_, &QTabWidget::currentChanged, this, [this](int tab) {
        // The signal gives only the new tab, so the one being left is remembered in currentTab_.
        const int previous = currentTab_;
        currentTab_ = tab;
        ssTabMed_Click(previous);
    });
}

// Makes six panels, kept in panels_ at their number minus one. Panel 1 stretches and takes
// progress messages, panel 2 the user's initials, panels 3 to 5 the key states and panel 6 the
// date.
void frmDavrelon::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("sbDavrelon"));
    bar->setSizeGripEnabled(true);
    setStatusBar(bar);
    for (int panel = 1; panel <= 6; ++panel) {
        auto* label = new QLabel(bar);
        label->setObjectName(arrayName("Panels", panel));
        if (panel == 1) {
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            bar->addWidget(label, 1);
        } else {
            label->setAlignment(Qt::AlignCenter);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setMinimumWidth(panel == 6 ? 80 : 40);
            label->setContentsMargins(4, 0, 4, 0);
            bar->addPermanentWidget(label, 0);
        }
        panels_.append(label);
    }
    // Index 2 is panel 3, the first of the key panels.
    panels_[2]->setText(QStringLiteral("CAPS"));
    panels_[3]->setText(QStringLiteral("NUM"));
    panels_[4]->setText(QStringLiteral("INS"));
    refreshKeyPanels();

    // The date panel follows the clock.
    auto showDate = [this] {
        panels_[5]->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    };
    // Shown at once, as the timer first fires after a minute. From then on the date is renewed
    // each minute, so a change at midnight appears within about that time.
    showDate();
    dateTimer_ = new QTimer(this);
    dateTimer_->setInterval(60000);
    connect(dateTimer_, &QTimer::timeout, this, showDate);
    dateTimer_->start();
}

// The captions stay in place; a state that is off is shown by disabling its label, which greys it.
void frmDavrelon::refreshKeyPanels() {
    panels_[2]->setEnabled(capsLock_);
    panels_[3]->setEnabled(numLock_);
    panels_[4]->setEnabled(insertMode_);
}

// ---- loading ----

void frmDavrelon::Form_Load() {
    // Sets the window up for the current user and site. It relies on the menus, toolbar, tabs and
    // status bar being built, and it queries the notices only when their settings are on.
    state::Settings& g = state::settings();
    // Makes the first change of tab leave the focus where it is; see ssTabMed_Click.
    blnFirstTabClick = true;
    ShowUserInitials();
    EnableDisableOptions(ssTabMed_->currentIndex());

    // The position of an entry is the membership-type code the lists send to the server.
    cmbType_->clear();
    cmbType_->addItem(QStringLiteral("ALL"));
    const outside::MemberTypeList& types =
        state::ensure(outside::components().objMemberTypeCatalog).MemberTypes();
    // The catalogue counts from 1 and "ALL" holds position 0, so type i lands exactly at position
    // i. With four types the positions run from 0 to 4. Sorting the box or leaving out an entry
    // would send wrong codes.
    for (int i = 1; i <= types.Count(); ++i) {
        cmbType_->addItem(types.Item(i).Description());
    }
    cmbType_->setCurrentIndex(0);

    enableFramesForTab(ssTabMed_->currentIndex());
    if (g.blnAllowShowElapsedClaims) {
        RefreshElapsedClaimsNotice();
    }
    if (g.blnAllowShowRTHClaims) {
        TimerRTH_->start();
    }
    if (g.blnAllowShowAdmittedPHICPx) {
        RefreshAdmittedPhicNotice();
    }
    // Stays off until ssTabMed_Click finds the Posted tab open and the user holding the right.
    menuItem(QStringLiteral("mnuReason"))->setEnabled(false);
    blnJustLoaded = true;
    setWindowTitle(QStringLiteral("%1 v.%2.%3.%4")
                       .arg(QLatin1String(kDesignedTitle))
                       .arg(DAVRELON_VERSION_MAJOR)
                       .arg(DAVRELON_VERSION_MINOR)
                       .arg(DAVRELON_VERSION_PATCH));
    cmdPrintCM_->setVisible(state::site().mainWindowPrintsCreditMemo);
    // The therapy boxes wait for a selected row.
    disableTherapyBoxes();
}

// Leaves only the given tab's frame enabled, so the controls on the other pages take no input. An
// index outside the list disables them all.
void frmDavrelon::enableFramesForTab(int tab) {
    for (int i = 0; i < frmMain_.size(); ++i) {
        frmMain_[i]->setEnabled(i == tab);
    }
}

void frmDavrelon::RefreshElapsedClaimsNotice() {
    data::Db& db = data::connection();
    // The button is shown only while at least one claim is close to elapsing by the server's date,
    // not by this computer's clock.
    btnNotification_->setVisible(data::notices::any(
        db, data::notices::nearlyElapsedClaims(db.serverNow().date(), QStringLiteral("0"))));
    mdlMembers::LoadServerDate();
}

void frmDavrelon::RefreshAdmittedPhicNotice() {
    data::Db& db = data::connection();
    cmdNoticeToPhilhealth_->setVisible(true);
    // This button remains visible either way; the picture carries the answer, 1 when some admitted
    // member awaits a notice and 2 when none does. The number is also kept as a property, since an
    // icon cannot be asked which picture it shows.
    const int picture =
        data::notices::any(db, data::notices::admittedMembersAwaitingNotice(db)) ? 1 : 2;
    cmdNoticeToPhilhealth_->setIcon(QIcon(ImgListNoticeAdmPHICPx(picture)));
    cmdNoticeToPhilhealth_->setProperty("Picture", picture);
    mdlMembers::LoadServerDate();
}

// ---- properties and public procedures ----

void frmDavrelon::EnableDisableOptions(int intTab) {
    // Works out which toolbar buttons and menu items are usable on a tab, from the user's rights
    // and the site profile. With all rights, tab 4 offers data entry, payment, Claim Form II and
    // the transmittal report but not computation, statement or Form III. It must run again after a
    // change of tab or user, as nothing here follows those by itself.
    const state::RightFlags& g = state::rightFlags();
    const bool computedTabs = intTab <= 3;
    struct Option {
        int position;
        const char* item;
        bool button;
        bool menu;
    };
    // On tabs 0 to 2 the site alone decides about data entry; the user's right counts only on tabs
    // 3 and 4.
    const bool dataEntry =
        intTab <= 2 ? state::site().claimEntryFromAdmissionTabs : g.blnRightDataEntry;
    const bool autoComputation = computedTabs && g.blnRightAutomaticComputation;
    const bool payment = intTab == 4 && g.blnRightPaymentEntry;
    const bool soa = computedTabs && g.blnRightSOAComplete;
    const bool form3 = computedTabs && g.blnRightForm3And4;
    const bool transmittal = g.blnRightTransmittalReport;
    // On the Posted tab the Claim Form II button is there for everyone, its menu item only for
    // holders of the right.
    const Option options[] = {
        {3, "mnuDavrelonDataEntry", dataEntry, dataEntry},
        {4, "mnuAutomaticComputation", autoComputation, autoComputation},
        {5, "mnuFeeAdjustment", false, false},
        {7, "mnuPaymentEntry", payment, payment},
        {9, "mnuSOAComplete", soa, soa},
        {10, "mnuForm3", form3, form3},
        {11, "mnuDavrelonClaim", intTab == 4, intTab == 4 && g.blnRightForm2},
        {12, "mnuTransmittalReport", transmittal, transmittal},
    };
    for (const Option& o : options) {
        toolbarButton(o.position)->setEnabled(o.button);
    }
    for (const Option& o : options) {
        menuItem(QLatin1String(o.item))->setEnabled(o.menu);
    }
}

QAction* frmDavrelon::toolbarButton(int position) const {
    // Positions count from 1. One outside the toolbar gives a null pointer, because value()
    // returns a default for a bad index.
    return toolbarButtons_.value(position - 1);
}

void frmDavrelon::setStatusPanelText(int panel, const QString& text) {
    // A panel number outside 1 to 6 finds no label and the text is dropped.
    if (QLabel* label = panels_.value(panel - 1)) {
        label->setText(text);
    }
}

void frmDavrelon::ShowUserInitials() {
    const auto& session = outside::components().objUserSession;
    // Without a user session the panel is cleared, so no earlier user's initials remain.
    setStatusPanelText(2, session ? session->Initial() : QString());
}

// Applies the new user's rights to the tab that is already open, without a change of tab. The
// therapy boxes are disabled again as after loading, and the initials are replaced.
void frmDavrelon::followNewUser() {
    EnableDisableOptions(ssTabMed_->currentIndex());
    disableTherapyBoxes();
    ShowUserInitials();
}

QString frmDavrelon::statusPanelText(int panel) const {
    const QLabel* label = panels_.value(panel - 1);
    return label != nullptr ? label->text() : QString();
}

// ---- events ----

void frmDavrelon::tbDavrelon_ButtonClick(int position) {
    // Maps positions to command names. Buttons 10 and 11 run mnuNewFormat and mnuPPFNew, although
    // EnableDisableOptions pairs them with the menu items mnuForm3 and mnuDavrelonClaim.
    // Separators at 2, 6 and 8 are not connected and do not arrive here.
    switch (position) {
        case 3:
            runCommand(QStringLiteral("mnuDavrelonDataEntry"));
            break;
        case 4:
            runCommand(QStringLiteral("mnuAutomaticComputation"));
            break;
        case 7:
            runCommand(QStringLiteral("mnuPaymentEntry"));
            break;
        case 9:
            runCommand(QStringLiteral("PrintChargesStatement"),
                       QStringLiteral("Statement of Accounts"));
            break;
        case 10:
            runCommand(QStringLiteral("mnuNewFormat"));
            break;
        case 11:
            runCommand(QStringLiteral("mnuPPFNew"));
            break;
        case 12:
            runCommand(QStringLiteral("mnuTransmittalReport"));
            break;
        default:
            break;  // 1 "Manual Posting" and 5 "Davrelon Fee Update" have no action
    }
}

// Brings the window into line with the newly opened tab: frame, options, list, focus and the menu
// items that depend on it. The frame is enabled first, because a search box inside a disabled
// frame could not take the focus.
void frmDavrelon::ssTabMed_Click(int previousTab) {
    Q_UNUSED(previousTab);
    const state::RightFlags& g = state::rightFlags();
    const int tab = ssTabMed_->currentIndex();
    enableFramesForTab(tab);
    EnableDisableOptions(tab);
    // With automatic search off, the tab keeps whatever its list held before.
    if (autoSearch()) {
        LoadLists(tab);
    }
    if (blnFirstTabClick) {
        blnFirstTabClick = false;
    } else {
        txtSearch_[tab]->setFocus();
    }
    // Both the tab and the right are needed; leaving the Posted tab switches these two items off
    // again.
    menuItem(QStringLiteral("mnuReason"))->setEnabled(tab == 4 && g.blnRightReason);
    menuItem(QStringLiteral("mnuPHICReceived"))
        ->setEnabled(tab == 4 && g.blnRightIndividualTagging);
    menuItem(QStringLiteral("mnuForm1"))->setEnabled(g.blnRightForm1);
    // Display only: clearing the boxes writes no mark.
    for (QCheckBox* box : {chkHemo_, chkRT_, chkChemo_}) {
        box->setChecked(false);
    }
}

void frmDavrelon::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmDavrelon::Form_Resize() {
    // There is nothing to lay out before buildTabs has run.
    if (ssTabMed_ == nullptr) {
        return;
    }
    // Sizes are worked out in twips from the whole window, frame included, and turned back into
    // pixels by the setters. The tab control comes first, as the frames take their size from it
    // and the lists theirs from the frames.
    const QRect outer = frameGeometry();
    const int tabTop = toTwips(centralWidget()->y() + ssTabMed_->y());
    setWidthTwips(ssTabMed_, toTwips(outer.width()) - 200);
    setHeightTwips(ssTabMed_, toTwips(outer.height()) - tabTop - 1200);
    // The room left inside the tab control for a page's frame; every size below is derived from w
    // and h.
    const double w = std::round(toTwips(ssTabMed_->width()) - 150.0);
    const double h = std::round(toTwips(ssTabMed_->height()) - 540.0);
    for (int i = 0; i < kTabCount; ++i) {
        setWidthTwips(frmMain_[i], w);
        setHeightTwips(frmMain_[i], h);
        setWidthTwips(fraList_[i], w - 90);
        if (i == 2) {
            // The third tab holds two lists, one above the other. With h = 7700 each frame is
            // (7700 - 700) / 2 = 3500 high; the upper one runs from 650 to 4150 and the lower one
            // starts at 3500 + 795 = 4295, which leaves a gap of 145.
            const double half = (h - 700) / 2;
            setHeightTwips(fraList_[2], half);
            setHeightTwips(fraList_[5], half);
            setTopTwips(fraList_[5], half + 795);
            // With h = 7700 this is 6500 / 2.15, about 3023. Starting at 300 inside its frame, the
            // list ends near 3323 and stays within the 3500 of the frame.
            const double listHeight = (h - 1200) / 2.15;
            setHeightTwips(flexMSHList_[2], listHeight);
            setHeightTwips(flexMSHSubList_, listHeight);
        } else {
            // With h = 7700 the frame is 7000 high and the list 6500. The list starts at 300 and
            // ends at 6800, 200 short of the frame's lower edge.
            setHeightTwips(fraList_[i], h - 700);
            setHeightTwips(flexMSHList_[i], h - 1200);
        }
        // The list starts 150 from the left and its frame is w - 90 wide, so 160 remain on the
        // right.
        setWidthTwips(flexMSHList_[i], w - 400);
    }
    // Done after the loop, since these copy widths that the loop has just set.
    setWidthTwips(fraList_[5], toTwips(fraList_[4]->width()));
    setWidthTwips(flexMSHSubList_, toTwips(flexMSHList_[2]->width()));
}

bool frmDavrelon::event(QEvent* event) {
    // Asks for one repaint at the first activation after loading; later activations pass straight
    // to the base class.
    if (event->type() == QEvent::WindowActivate && blnJustLoaded) {
        blnJustLoaded = false;
        update();
    }
    return QMainWindow::event(event);
}

bool frmDavrelon::eventFilter(QObject* watched, QEvent* event) {
    // The window system's close request (the close box, Alt+F4) reaches the window's native
    // handle first; while the closing question waits it is dropped here, or the handle would
    // take it as already granted and the program would end unanswered.
    if (event->type() == QEvent::Close && closeQuestionOpen_ && watched == windowHandle()) {
        event->ignore();
        return true;
    }
    // The search boxes' keys, and the lists' arrow keys and right mouse button.
    if (event->type() == QEvent::KeyPress) {
        // The filter sees keys for the whole program, so only boxes listed in txtSearch_ are
        // treated as search boxes. A key that searchBoxKey handles stops here.
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && txtSearch_.contains(box)) {
            if (searchBoxKey(box, static_cast<QKeyEvent*>(event))) {
                return true;
            }
        }
    }
    if ((event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonPress) &&
        listEvent(watched, event)) {
        return true;
    }
    // The key-state panels follow the lock keys typed while the program runs.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        // Each press flips the remembered state, since the event tells of a key and not of the
        // lock. Repeats from a held key are left out above, and so are objects that are not
        // widgets: the native window handle receives the same press, and counting both would
        // cancel the change.
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_CapsLock:
                capsLock_ = !capsLock_;
                break;
            case Qt::Key_NumLock:
                numLock_ = !numLock_;
                break;
            case Qt::Key_Insert:
                insertMode_ = !insertMode_;
                break;
            default:
                // Other keys leave before the panels are refreshed.
                return QMainWindow::eventFilter(watched, event);
        }
        refreshKeyPanels();
    }
    // The lock keys are only observed; the event still goes on to its receiver.
    return QMainWindow::eventFilter(watched, event);
}

// ---- closing ----

void frmDavrelon::closeEvent(QCloseEvent* event) {
    // A close that was already agreed to passes without a second question, for instance when
    // ending the program closes the window again.
    if (unloading_) {
        event->accept();
        return;
    }
    if (closeQuestionOpen_) {
        // One question at a time: its answer decides.
        event->ignore();
        return;
    }
    // Set while the message box is open, because events keep arriving during it and another close
    // request could otherwise open a second question.
    closeQuestionOpen_ = true;
    const int answer = ui::MsgBox(QStringLiteral("Are you sure you want to close the program?"),
                                  ui::vbYesNo + ui::vbQuestion, QStringLiteral("MESSAGE"));
    // Cleared before the answer is examined, so after a "No" the next close request asks again.
    closeQuestionOpen_ = false;
    if (answer != ui::vbYes) {
        event->ignore();
        return;
    }
    // Set before Form_Unload, so that a close request raised during the unloading is accepted at
    // the top of this method.
    unloading_ = true;
    event->accept();
    Form_Unload();
}

// Releases what the program holds, from the inside out: open record sets first, then the
// connections, then the shared components, and the end of the program last. Closing a connection
// before its record sets would leave them open on nothing.
void frmDavrelon::Form_Unload() {
    for (std::shared_ptr<data::RecordSet>* rec : {&recMainList, &recSubList}) {
        if (*rec && (*rec)->isOpen()) {
            (*rec)->close();
        }
        rec->reset();
    }
    outside::Components& c = outside::components();
    // Closed only when the store exists and has a connection, as the program may end before either
    // was made.
    if (c.objPatientStore && c.objPatientStore->ActiveConnection()) {
        c.objPatientStore->CloseConnection();
    }
    if (c.objUserSession) {
        // The connection is reached through the user session, so it has to be closed before
        // objUserSession is reset below.
        const std::shared_ptr<data::Db> connection = c.objUserSession->connection();
        if (connection && connection->State() == 1) {
            connection->Close();
        }
    }
    c.objUserSession.reset();
    c.objClaimRecord.reset();
    c.objDoctorPicker.reset();
    c.objDoctorStore.reset();
    c.objZipCodeRecords.reset();
    c.objZipCodePicker.reset();
    c.objMemberTypeCatalog.reset();
    c.objPatientStore.reset();
    c.objMemberPicker.reset();
    c.objEmployerPicker.reset();
    c.objMasterFileStore.reset();
    // Comes last, when no component holds anything open.
    state::endProgram();
}

// The main window by name: shown (not modal) by opening it; created and loaded on first use.
DAVRELON_WINDOW(frmDavrelon) {
    return ui::WindowEntry{
        [](const ui::WindowArgs&) {
            auto& w = ui::Instances::get<frmDavrelon>();
            ui::fillScreen(w);
            w.showMaximized();
            return QVariant();
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<frmDavrelon>()); },
    };
}

}  // namespace mainwin

#include "app/frmSplash.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "data/Db.h"
#include "data/widgets/SaveFailure.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "rights/UserSetting.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"
#include "ui/Commands.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/MainSelection.h"
#include "ui/Messages.h"

namespace app {

namespace {
constexpr int kWidth = 275;
constexpr int kHeight = 170;

// The user who unlocks works as themselves, not as the user who locked: the menu rights are
// applied again for the new session (the main window that locked then follows the new user,
// see mnuLock below).
void applyNewUsersRights() {
    try {
        rights::applyMenuRights();
    } catch (const data::DbError& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
    }
}
}  // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(kWidth, kHeight);
    background_ = builtInPicture();

    pb_ = new QProgressBar(this);
    pb_->setObjectName(QStringLiteral("pb"));
    pb_->setGeometry(12, 128, kWidth - 24, 14);
    pb_->setTextVisible(false);

    lblLoad_ = new QLabel(QStringLiteral("               Loading..."), this);
    lblLoad_->setObjectName(QStringLiteral("lblLoad"));
    lblLoad_->setGeometry(12, 104, kWidth - 24, 20);
    lblLoad_->setWordWrap(true);

    cmdExit_ = new QPushButton(QStringLiteral("EXIT"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setGeometry(kWidth - 92, kHeight - 26, 80, 22);
    cmdExit_->hide();
    connect(cmdExit_, &QPushButton::clicked, this, &frmSplash::cmdExit_Click);
}

QPixmap frmSplash::builtInPicture() {
    QPixmap pixmap(kWidth, kHeight);
    QPainter p(&pixmap);
    QLinearGradient gradient(0, 0, 0, kHeight);
    gradient.setColorAt(0.0, QColor(0x1f, 0x5f, 0x3f));
    gradient.setColorAt(1.0, QColor(0x0d, 0x2b, 0x1c));
    p.fillRect(pixmap.rect(), gradient);
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPointSize(18);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 20, kWidth, 40), Qt::AlignCenter, QStringLiteral("DAVRELON"));
    QFont sub = p.font();
    sub.setPointSize(9);
    sub.setBold(false);
    p.setFont(sub);
    p.drawText(QRect(0, 58, kWidth, 24), Qt::AlignCenter,
               QStringLiteral("PhilHealth Claims and Billing"));
    return pixmap;
}

void frmSplash::Form_Load() {
    loaded_ = true;
    if (state::site().lockScreenShowsOwnLogo) {
        // The site's own logo; an unreadable or missing file keeps the built-in picture.
        QPixmap logo(QDir(state::programFolder()).filePath(QStringLiteral("STARTLOGO.JPG")));
        if (!logo.isNull()) {
            background_ = logo;
        }
    }
    if (!isLockFace()) {
        pb_->setMinimum(0);
        pb_->setMaximum(12);
        pb_->setValue(0);
    } else {
        lblLoad_->hide();
        pb_->hide();
        cmdExit_->setText(QStringLiteral("UNLOCK"));
        cmdExit_->show();
    }
    update();
}

void frmSplash::showEvent(QShowEvent* event) {
    if (!loaded_) {
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmSplash::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter p(this);
    p.drawPixmap(rect(), background_);
}

void frmSplash::cmdExit_Click() {
    if (!isLockFace()) {
        // Start-up face: no other window is open, so the program ends with it.
        ui::Instances::unloadLater<frmSplash>();
        state::endProgram();
        return;
    }
    outside::components().objUserSession.reset();
    auto session = std::make_shared<outside::UserSession>();
    outside::components().objUserSession = session;
    session->setPasswordDeptCode(QStringLiteral("8"));
    session->ShowMain();
    if (session->Connected()) {
        data::Db& db = session->SQLConnection();
        db.setDefaultDatabase(QStringLiteral("DAVRELON"));
        db.setCommandTimeout(120);
        db.setCursorLocation(3);
        applyNewUsersRights();
        accept();
        ui::Instances::unloadLater<frmSplash>();
    }
    // Otherwise the screen stays locked and UNLOCK can be pressed again.
}

void frmSplash::reject() {
    // Esc does not get past the lock screen or the start-up splash: only UNLOCK and EXIT do.
}

void frmSplash::closeEvent(QCloseEvent* event) {
    if (!isLockFace() && cmdExit_->isVisible()) {
        event->accept();
        cmdExit_Click();
        return;
    }
    event->ignore();
}

// "&Lock" of the main window: the lock screen logs a user in again and unloads itself; once
// unlocked, the main window sets its options from the new user's flags, disables its therapy
// check boxes until the new user selects a row and shows the new user's initials.
DAVRELON_COMMAND(frmDavrelon, mnuLock) {
    frmSplash& lockScreen = ui::Instances::fresh<frmSplash>();
    lockScreen.setFormType(QStringLiteral("StandBy"));
    if (ui::Dialogs::exec(lockScreen) != QDialog::Accepted) {
        return;
    }
    if (ui::MainSelection* main = ui::MainSelection::of(host)) {
        main->followNewUser();
    }
}

}  // namespace app

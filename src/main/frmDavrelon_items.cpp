// The notices, the therapy check boxes, the exam results and the navigation items of the main
// window: each opens its window by name (ui::Windows) after the checks it makes.
#include <QAction>
#include <QCheckBox>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "data/ClaimNotices.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/TherapyMarks.h"
#include "data/mdlMembers_Charges.h"
#include "data/mdlMembers_People.h"
#include "data/modTemp_SettingsRights.h"
#include "main/frmDavrelon.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "outside/controls/ResultsViewer.h"
#include "state/RightFlags.h"
#include "state/Settings.h"
#include "ui/Commands.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace mainwin {

namespace {

const QString kItemsIdNum = QStringLiteral("IdNum");

// The animation frames of the returned-claims notice: a small flat star, a large shaded star
// and a page with a star.
QPixmap starPicture(int frame) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    auto star = [](QPointF centre, double outer) {
        QPainterPath path;
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 == 0 ? outer : outer * 0.45;
            const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
            if (i == 0) {
                path.moveTo(pt);
            } else {
                path.lineTo(pt);
            }
        }
        path.closeSubpath();
        return path;
    };
    if (frame == 1) {
        p.fillPath(star(QPointF(16, 17), 9), QColor(0xf2, 0xc1, 0x2e));
    } else if (frame == 2) {
        QRadialGradient shade(QPointF(13, 12), 16);
        shade.setColorAt(0, QColor(0xff, 0xf1, 0x9c));
        shade.setColorAt(1, QColor(0xd9, 0x8c, 0x10));
        const QPainterPath big = star(QPointF(16, 17), 15);
        p.fillPath(big, shade);
        p.setPen(QPen(QColor(0x9a, 0x5b, 0x00), 1));
        p.drawPath(big);
    } else {
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 2.5, 19, 27));
        p.fillPath(star(QPointF(16, 16), 7), QColor(0xf2, 0xc1, 0x2e));
    }
    return pixmap;
}

}  // namespace

// ---- notices ----

void frmDavrelon::TimerRTH_Timer() {
    guarded([this] {
        const bool returned =
            data::notices::any(data::connection(), data::notices::returnedClaims());
        btnRTH_->setVisible(returned);
        if (returned) {
            if (!TimerImg2_->isActive()) {
                TimerImg2_->start();
            }
        } else {
            TimerImg2_->stop();
        }
    });
}

// The next animation frame: pictures 1 and 2 in turn (the index wraps to 1 when it reaches the
// picture count, so the third picture is never shown).
void frmDavrelon::TimerImg2_Timer() {
    if (rthPictures_.isEmpty()) {
        rthPictures_ = {starPicture(1), starPicture(2), starPicture(3)};
    }
    const int count = static_cast<int>(rthPictures_.size());
    if (intRTHImageIndex == 0 || intRTHImageIndex >= count) {
        intRTHImageIndex = 1;
    }
    rthPicture_ = intRTHImageIndex;
    btnRTH_->setIcon(QIcon(rthPictures_[intRTHImageIndex - 1]));
    btnRTH_->setIconSize(QSize(22, 22));
    ++intRTHImageIndex;
}

void frmDavrelon::btnNotification_Click() {
    runCommand(QStringLiteral("btnNotification"),
               QLatin1String(targets::NearlyElapsedClaims.caption));
    guarded([this] { RefreshElapsedClaimsNotice(); });
}

// "Returned to Hospital Claims": tags or untags the selected transmitted claim.
void frmDavrelon::mnuRTHClaims_Click() {
    guarded([this] {
        const int tab = selectedTab();
        if (tab != 3 && tab != 4) {
            return;
        }
        const QString id = cellAt(tab, ListOf::Tab, tab == 3 ? 1 : 4, Trim::AsShown);
        if (id.isEmpty()) {
            return;
        }
        if (mdlMembers::IsTransmitted(id.trimmed())) {
            openTarget(targets::DeferredClaims, {{kItemsIdNum, id}});
        } else {
            ui::MsgBox(QStringLiteral("Patient claim was not yet transmitted!"));
        }
    });
}

// ---- therapy tags ----

void frmDavrelon::disableTherapyBoxes() {
    for (QCheckBox* box : {chkHemo_, chkRT_, chkChemo_}) {
        box->setEnabled(false);
    }
}

// Shows the stored marks of the selection (writing nothing) and enables the boxes the user may
// tick; a selection without marks of its own leaves them disabled.
void frmDavrelon::showTherapyMarks(const QString& selected) {
    if (!data::therapy::keepsMarks(selected)) {
        disableTherapyBoxes();
        return;
    }
    const state::RightFlags& g = state::rightFlags();
    chkHemo_->setEnabled(g.blnAllowTagHemo);
    chkRT_->setEnabled(g.blnAllowTagRT);
    chkChemo_->setEnabled(g.blnAllowTagChemo);
    data::therapy::Marks marks;
    if (!data::therapy::readMarks(data::connection(), selected, marks)) {
        return;
    }
    chkHemo_->setChecked(marks.hemodialysis);
    chkChemo_->setChecked(marks.chemotherapy);
    chkRT_->setChecked(marks.radiotherapy);
}

// A box ticked or unticked by the user marks the selected admission in its own registration
// table.
void frmDavrelon::therapyBox_Click(QCheckBox* box) {
    guarded([this, box] {
        using data::therapy::Mark;
        const Mark mark = box == chkHemo_ ? Mark::Hemodialysis
                          : box == chkRT_ ? Mark::Radiotherapy
                                          : Mark::Chemotherapy;
        data::therapy::setMark(data::connection(), GetIDNUM(), mark, box->isChecked());
    });
}

// ---- exam results ----

void frmDavrelon::mnuViewResults_Click() {
    guarded([this] {
        outside::ResultsViewer viewer;
        const int tab = selectedTab();
        const QString current =
            tab == 2 ? cellAt(2, ListOf::Confinements, 3, Trim::Trimmed) : GetIDNUM().trimmed();
        if (!current.isEmpty()) {
            strSelectedIdNum = current;
        }
        viewer.setmvarIDNum(strSelectedIdNum);
        viewer.setuser(outside::components().objUserSession.get());
        viewer.setmvarHospNum(GetSelectedHospNum());
        if (!cellAt(tab, ListOf::Tab, 1, Trim::AsShown).isEmpty()) {
            viewer.ShowForm();
        }
    });
}

DAVRELON_COMMAND(frmDavrelon, mnuViewResults) {
    static_cast<frmDavrelon&>(host).mnuViewResults_Click();
}

// ---- navigation ----

// The items that open a window of another area. Each area may register its own handler for
// an item (DAVRELON_COMMAND); until it does, the window serves the item here: it makes the
// item's checks, gives the window its values and opens it by name, or says the window is not
// available yet.
bool frmDavrelon::runNavigation(const QString& name) {
    struct Plain {
        const char* item;
        const char* window;
    };
    static const Plain plain[] = {
        {"mnu_PMRF", "frmPMRF"},
        {"mnuF1Cancellation", "frmCancellation"},
        {"mnuPurging", "frmPurging"},
        {"mnuPettyCashVoucher", "frmPettyCash"},
        {"mnuBatchPayment", "frmPaymentBatchEntry"},
        {"mnuBatchUpdate", "frmBatchUpdateDeniedClaims"},
        {"mnuTransmittalReport", "frmTransmittalReport"},
        {"mnuTBDotsTransmittalReport", "frmTransmittalTBDots"},
        {"mnuMMHR", "frmMandatory"},
        {"mnuBuildCaseRates", "frmBuildICD"},
        {"mnuBF_PHICAccreOfDr", "frmBuildFilePHICDoc"},
        {"mnu_PDD", "frmPDD"},
        {"mnuSignatories", "frmSignatory"},
        {"mnuBuildFileLogs", "frmBuildFileLogs"},
        {"mnuCompenseMed", "frmVwCompenseMed"},
        {"mnuHospitalInfo", "frmHospInfo"},
        {"mnuReportAndLogBooks", "frmReportList"},
    };
    const QString caption = captionOf(name);
    auto open = [this, &caption](const char* window, const ui::WindowArgs& args = {}) {
        return openTarget(TargetWindow{window, ""}, args, caption);
    };
    for (const Plain& p : plain) {
        if (name == QLatin1String(p.item)) {
            open(p.window);
            return true;
        }
    }
    // The availment windows warn at the limit of the claim in work (a dialysis patient's is
    // higher).
    if (name == QLatin1String("mnuPreviousMemberAvailment")) {
        open("frmMemberAccount", {{kItemsIdNum, IdNum()}});
        return true;
    }
    const int tab = selectedTab();
    const state::Settings& g = state::settings();
    // The claim of the Posted list, only while that tab shows; refused silently when empty.
    auto postedClaim = [this, tab] {
        return tab == 4 ? cellAt(4, ListOf::Tab, 4, Trim::Trimmed) : QString();
    };
    if (name == QLatin1String("mnuPreviousPatientAvailment")) {
        // The selected patient's previous confinements; none selected: an empty search.
        open("frmPatientAccount",
             {{QStringLiteral("HospNum"), GetSelectedHospNum()}, {kItemsIdNum, IdNum()}});
    } else if (name == QLatin1String("mnuDeleteMember") ||
               name == QLatin1String("mnuDeleteEmployer")) {
        open("frmDeleteMember",
             {{QStringLiteral("DeleteType"), name == QLatin1String("mnuDeleteMember")}});
    } else if (name == QLatin1String("mnuTransmittedClaims") ||
               name == QLatin1String("mnuPHICBatchReceived")) {
        open("frmViewTransmittal",
             {{QStringLiteral("ViewType"), name == QLatin1String("mnuTransmittedClaims")
                                               ? QStringLiteral("View")
                                               : QStringLiteral("Tagging")}});
    } else if (name == QLatin1String("mnuBuildFilesClassification")) {
        open(g.blnAllowBuildFileNew ? "frmBuildFilesNew" : "frmBuildFiles");
    } else if (name == QLatin1String("mnu_RUVPoints")) {
        // Browsing only: the scale shows without its OK button.
        open("frmRVS", {{QStringLiteral("Browse"), true}});
    } else if (name == QLatin1String("mnuPHICCaseRates")) {
        // Browsing the first case rates: no Select button, "Close" for Cancel. No computation
        // window is told of a pick: the patient type is cleared first.
        open("frmLookUp", {{QStringLiteral("strPatType"), QString()},
                           {QStringLiteral("strCase"), QStringLiteral("5")},
                           {QStringLiteral("Browse"), true}});
    } else if (name == QLatin1String("mnu_ClaimProcessor")) {
        // The Posted tab reads its admission-number column as the other tabs do.
        const ListOf list = tab == 2 ? ListOf::Confinements : ListOf::Tab;
        const QString id = GetIDNUM();
        if (id.isEmpty()) {
            ui::MsgBox(QStringLiteral("Please select a patient."));
            return true;
        }
        const QString patient = cellAt(tab, list, 0, Trim::AsShown);
        open(
            "frmClaimProcessors",
            {{kItemsIdNum, id}, {QStringLiteral("Caption"), id + QStringLiteral(" - ") + patient}});
    } else if (name == QLatin1String("mnuSlashing")) {
        const QString id = GetIDNUM();
        if (!id.isEmpty()) {
            open("frmSlashingInfo", {{kItemsIdNum, id}});
        }
    } else if (name == QLatin1String("mnuPHICReceived")) {
        const QString id = cellAt(4, ListOf::Tab, 4, Trim::AsShown);
        if (!id.isEmpty()) {
            open("frmPHICReceived", {{kItemsIdNum, id}});
        }
    } else if (name == QLatin1String("mnuPaymentEntry")) {
        const QString id = postedClaim();
        if (id.isEmpty()) {
            return true;
        }
        if (id.endsWith(QLatin1Char('D')) && !modTemp::GetModuleSetting(QStringLiteral("22"))) {
            ui::MsgBox(QStringLiteral("Posting payments for direct filers is not available."));
            return true;
        }
        open(modTemp::GetModuleSetting(QStringLiteral("21")) ? "frmPaymentListNew"
                                                             : "frmPaymentList",
             {{kItemsIdNum, id}});
    } else if (name == QLatin1String("mnuReason")) {
        const QString id = postedClaim();
        if (id.isEmpty()) {
            return true;
        }
        if (id.endsWith(QLatin1Char('D'))) {
            ui::MsgBox(QStringLiteral("You can't post reason for direct filers."));
            return true;
        }
        open("frmReason", {{kItemsIdNum, id}});
    } else if (name == QLatin1String("mnuRTHClaims")) {
        mnuRTHClaims_Click();
    } else if (name == QLatin1String("btnNotification")) {
        openTarget(targets::NearlyElapsedClaims);
    } else if (name == QLatin1String("btnRTH")) {
        openTarget(targets::RTHList);
    } else if (name == QLatin1String("cmdNoticeToPhilhealth")) {
        openTarget(targets::NoticeAdmittedPHICPx);
    } else {
        return false;
    }
    return true;
}

}  // namespace mainwin

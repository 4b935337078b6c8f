/*
 * Shows one patient's doctors with their roles and lets the clerk change a role by typing an order
 * number. Form_Load fills the header and the grid, and a line edit over the order column writes
 * into the grid when an edit ends. cmdUpdate_Click turns the orders into roles, checks them, asks
 * the supervisor and saves in one transaction; the changes then go to the opener as the window's
 * result. Entry i of the rows built for the update is grid row i + 1, and the messages and the
 * saved orders rely on that.
 */
#include "doctors/frmDoctorType.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "computation/DoctorTables.h"
#include "data/Db.h"
#include "data/DoctorRoleOrder.h"
#include "data/RaisedError.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/mdlMembers.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "state/Lifetime.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace doctors {

namespace {

constexpr int kTypeColCode = 1;
constexpr int kColName = 2;
constexpr int kColAmount = 3;
constexpr int kColDavrelon = 4;
constexpr int kColOrder = 5;
constexpr int kColRole = 6;  // the row's role as listed, kept out of sight
constexpr int kCols = 7;

QLineEdit* headerBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

}  // namespace

frmDoctorType::frmDoctorType(QWidget* parent) : DoctorsWindow(parent) {
    setObjectName(QStringLiteral("frmDoctorType"));
    setWindowTitle(QStringLiteral("Update Doctor Type"));
    txtIDNum_ = headerBox(this, "txtIDNum");
    txtPatientName_ = headerBox(this, "txtPatientName");
    txtAdmDate_ = headerBox(this, "txtAdmDate");
    txtDcrDate_ = headerBox(this, "txtDcrDate");
    grdOrder_ = new ui::FlexGrid(this);
    grdOrder_->setObjectName(QStringLiteral("grdOrder"));
    grdOrder_->setEnabled(false);
    txtEntry_ = new QLineEdit(grdOrder_);
    txtEntry_->setObjectName(QStringLiteral("txtEntry"));
    txtEntry_->hide();
    txtEntry_->installEventFilter(this);
    ui::commitsWhenEditEnds(*txtEntry_, [this] { return orderCommitted(); });
    cmdUpdate_ = new QPushButton(QStringLiteral("UPDATE"), this);
    cmdUpdate_->setObjectName(QStringLiteral("cmdUpdate"));
    cmdUpdate_->setAutoDefault(false);

    auto* header = new QFormLayout;
    header->addRow(QStringLiteral("Adm #"), txtIDNum_);
    header->addRow(QStringLiteral("Patient Name"), txtPatientName_);
    header->addRow(QStringLiteral("Adm. Date"), txtAdmDate_);
    header->addRow(QStringLiteral("Dcr. Date"), txtDcrDate_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(grdOrder_, 1);
    layout->addWidget(cmdUpdate_, 0, Qt::AlignRight);
    resize(ui::twipsSize(8200, 5200));

    connect(grdOrder_, &ui::FlexGrid::EnterCell, this, &frmDoctorType::grdOrder_EnterCell);
    connect(cmdUpdate_, &QPushButton::clicked, this, &frmDoctorType::cmdUpdate_Click);
}

// Compares text and converts nothing: 1 gives P, 5 gives S2, 12 gives A4. Entries such as 05 or 13
// match nothing and give an empty string, which cmdUpdate_Click refuses.
QString frmDoctorType::roleOfOrder(const QString& order) {
    static const QStringList roles{
        QStringLiteral("P"),  QStringLiteral("S"),  QStringLiteral("A"),  QStringLiteral("P2"),
        QStringLiteral("S2"), QStringLiteral("A2"), QStringLiteral("P3"), QStringLiteral("S3"),
        QStringLiteral("A3"), QStringLiteral("P4"), QStringLiteral("S4"), QStringLiteral("A4")};
    for (int i = 0; i < roles.size(); ++i) {
        if (order == QString::number(i + 1)) {
            return roles[i];
        }
    }
    return QString();
}

// Grid_Init comes last because it keeps the row count that Load_Grid leaves. roleMoves_ goes back
// to null, so closing without an update does not return an earlier list.
void frmDoctorType::Form_Load() {
    txtEntry_->hide();
    roleMoves_ = QVariant();
    LoadInfo();
    // Read before the doctors are: an update refuses when they were saved elsewhere since.
    try {
        openedDoctors_ =
            data::rowVersions::read(data::connection(), data::rowVersions::Table::Doctors, idNum_)
                .number;
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
    }
    Load_Grid();
    Grid_Init();
}

// A numeric number is opened as an admission, any other as an out-patient visit. The boxes are
// cleared first, so a patient who is not found leaves a blank header.
void frmDoctorType::LoadInfo() {
    for (QLineEdit* box : {txtIDNum_, txtPatientName_, txtAdmDate_, txtDcrDate_}) {
        box->clear();
    }
    try {
        outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
        const bool inPatient = ui::IsNumeric(idNum_);
        outside::PatientVisit& visit = inPatient ? store.clsAdmission() : store.clsOutPatient();
        const bool found = inPatient ? visit.OpenAdmission(idNum_) : visit.OpenOutPatient(idNum_);
        if (!found) {
            return;
        }
        const outside::PatientPerson& p = visit.Patient();
        txtPatientName_->setText(QStringLiteral(" ") + p.LastName().trimmed() +
                                 QStringLiteral(", ") + p.FirstName().trimmed() +
                                 QStringLiteral(" ") + p.MiddleName().trimmed());
        // A date no later than the zero date counts as missing, and its box stays blank.
        const bool hasDate = visit.AdmissionDate().date() > state::zeroDateTime().date();
        if (inPatient) {
            if (hasDate) {
                txtAdmDate_->setText(QStringLiteral(" ") + ui::DateText(visit.AdmissionDate()));
            }
            const QString discharged = mdlMembers::GetValidDischargeDate(idNum_);
            if (!discharged.isEmpty()) {
                txtDcrDate_->setText(QStringLiteral(" ") + discharged);
            }
            txtIDNum_->setText(QStringLiteral(" ") + visit.IDNumber());
        } else {
            txtIDNum_->setText(visit.IDNumber());
            // An out-patient's one visit date serves as both admission and discharge.
            const QString visitDate = hasDate ? ui::DateText(visit.AdmissionDate()) : QString();
            txtAdmDate_->setText(visitDate);
            txtDcrDate_->setText(visitDate);
        }
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
    }
}

// The grid stays disabled unless the procedure returns rows. The two amount columns are put back
// as formatted text; cmdUpdate_Click does not read them.
void frmDoctorType::Load_Grid() {
    grdOrder_->setEnabled(false);
    grdOrder_->setFixedCols(1);
    grdOrder_->setRows(2);
    grdOrder_->Clear();
    try {
        const data::RecordSet rs =
            data::connection().call(QStringLiteral("Davrelon..Davre_GetDoctorType"), {idNum_});
        if (rs.recordCount() > 0) {
            grdOrder_->setEnabled(true);
            data::setDataSource(*grdOrder_, rs);
            for (int r = 1; r < grdOrder_->Rows(); ++r) {
                for (int c : {kColAmount, kColDavrelon}) {
                    grdOrder_->setTextMatrix(
                        r, c,
                        ui::Format(ui::CCur(grdOrder_->TextMatrix(r, c)), ui::AmountDisplayFormat));
                }
            }
        }
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
    }
}

// Locks columns 0 to 4 and lays out the grid. The row count is read before the format string is
// set and put back afterwards, with at least one row below the header.
void frmDoctorType::Grid_Init() {
    blnColumnLocked_.fill(false);
    for (int c = 0; c <= kColDavrelon; ++c) {
        blnColumnLocked_[static_cast<size_t>(c)] = true;
    }
    const int rows = grdOrder_->Rows();
    grdOrder_->setFormatString(
        QStringLiteral("^# |^Doctor ID |<Doctor Name |<Amount |<Davrelon |<Order|"));
    grdOrder_->setCols(kCols);
    grdOrder_->setRows(std::max(rows, 2));
    const int widths[kCols] = {300, 800, 2950, 1000, 1000, 800, 50};
    for (int c = 0; c < kCols; ++c) {
        grdOrder_->setColWidth(c, widths[c]);
    }
    for (int r = 1; r < grdOrder_->Rows(); ++r) {
        grdOrder_->setTextMatrix(r, 0, QString::number(r));
    }
}

// A column outside the array counts as locked; testing that first keeps the array from being read
// out of range.
bool frmDoctorType::columnLocked(int col) const {
    return col < 0 || col >= static_cast<int>(blnColumnLocked_.size()) ||
           blnColumnLocked_[static_cast<size_t>(col)];
}

// Gives no editor to a row without height or to a locked column. The cell is noted because
// writeOrder writes to the cell where the edit began, not to the grid's current one.
void frmDoctorType::grdOrder_EnterCell() {
    if (grdOrder_->RowHeight(grdOrder_->Row()) < 1 || columnLocked(grdOrder_->Col())) {
        return;
    }
    editRow_ = grdOrder_->Row();
    editCol_ = grdOrder_->Col();
    placeEditor(*txtEntry_, *grdOrder_, 1);
}

// Text is stored for the order column alone, so typing cannot overwrite the listed role. Clearing
// the modified flag keeps a second end of the same edit from writing again.
void frmDoctorType::writeOrder() {
    if (editCol_ == kColOrder) {
        grdOrder_->setTextMatrix(editRow_, kColOrder, txtEntry_->text());
    }
    txtEntry_->setModified(false);
}

// setText resets a line edit's modified flag, so text merely loaded into the box does not count as
// typed. The result is true whatever was typed: a wrong order is refused in cmdUpdate_Click, not
// on leaving the cell.
bool frmDoctorType::orderCommitted() {
    if (!txtEntry_->isHidden() && txtEntry_->isModified()) {
        writeOrder();
    }
    return true;
}

// From the last column it returns to column 0. Otherwise it takes the next unlocked one: from
// column 1 it passes 2, 3 and 4 and stops at 5.
void frmDoctorType::MoveToNextEditableColumn() {
    const int col = grdOrder_->Col();
    if (col >= grdOrder_->Cols() - 1) {
        grdOrder_->setCol(0);
        return;
    }
    for (int c = col + 1; c < grdOrder_->Cols(); ++c) {
        if (!columnLocked(c)) {
            grdOrder_->setCol(c);
            return;
        }
    }
}

// An arrow commits the edit before the grid moves, while the editor still belongs to the old cell.
// Left and Right change the column instead of moving the text cursor, and Left stops at column 1,
// short of the row number.
bool frmDoctorType::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtEntry_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = grdOrder_->Row();
        const int col = grdOrder_->Col();
        switch (key) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                writeOrder();
                MoveToNextEditableColumn();
                grdOrder_EnterCell();
                return true;
            case Qt::Key_Up:
                orderCommitted();  // an arrow ends the edit too
                if (row > 1) {
                    grdOrder_->setRow(row - 1);
                }
                return true;
            case Qt::Key_Down:
                orderCommitted();
                if (row < grdOrder_->Rows() - 1) {
                    grdOrder_->setRow(row + 1);
                }
                return true;
            case Qt::Key_Right:
                orderCommitted();
                if (col < grdOrder_->Cols() - 1) {
                    grdOrder_->setCol(col + 1);
                }
                return true;
            case Qt::Key_Left:
                orderCommitted();
                if (col > 1) {
                    grdOrder_->setCol(col - 1);
                }
                return true;
            default:
                break;
        }
    }
    return DoctorsWindow::eventFilter(watched, event);
}

// Nothing is written until the orders, the doubled roles, the claim form and the supervisor have
// all passed. A refusal returns with the window open and the typed orders still in the grid.
void frmDoctorType::cmdUpdate_Click() {
    // The order still being typed first.
    if (!ui::cellEditsCommitted(this)) {
        return;
    }
    // Every order is checked before anything is asked or written. A row is the doctor's row of
    // the role it was listed with (hidden column): a doctor in two roles has a row for each.
    std::vector<data::doctorRoles::RoleChange> rows;
    for (int r = 1; r < grdOrder_->Rows(); ++r) {
        const QString code = grdOrder_->TextMatrix(r, kTypeColCode).trimmed();
        const QString order = grdOrder_->TextMatrix(r, kColOrder).trimmed();
        // A blank order is allowed and gives an empty new role; a filled one that roleOfOrder does
        // not know is refused if the row has a doctor.
        const QString role = order.isEmpty() ? QString() : roleOfOrder(order);
        if (!code.isEmpty() && !order.isEmpty() && role.isEmpty()) {
            ui::MsgBox(QStringLiteral("The order of Doctor ") + code + QStringLiteral(" ") +
                           grdOrder_->TextMatrix(r, kColName).trimmed() +
                           QStringLiteral(" must be a number from 1 to 12."),
                       ui::vbExclamation);
            return;
        }
        // Rows without a doctor code go in too, with no new role: leaving them out would shift the
        // index that is turned back into a grid row below.
        rows.push_back({code, grdOrder_->TextMatrix(r, kColRole).trimmed(),
                        code.isEmpty() ? QString() : role});
    }
    // A negative result means no clash; otherwise it is an index, so entry 2 is grid row 3. If
    // that row has no new role, the message names the role it was listed with.
    if (const int twice = data::doctorRoles::roleHeldTwice(rows); twice >= 0) {
        const QString role = rows[static_cast<size_t>(twice)].newRole.isEmpty()
                                 ? rows[static_cast<size_t>(twice)].role
                                 : rows[static_cast<size_t>(twice)].newRole;
        ui::MsgBox(QStringLiteral("Doctor ") + rows[static_cast<size_t>(twice)].code +
                       QStringLiteral(" ") + grdOrder_->TextMatrix(twice + 1, kColName).trimmed() +
                       QStringLiteral(" would hold the role ") + role +
                       QStringLiteral(" twice: give each of the doctor's rows its own order."),
                   ui::vbExclamation);
        return;
    }
    // The claim form's doctor rows follow the computation's: a role it would hold twice refuses
    // the update before the supervisor is asked.
    QString claimForm;
    try {
        // Returns the text of the refusal, empty when there is none. A check that fails to run
        // stops the update as well.
        claimForm = data::doctorRoles::claimFormRoleRefusal(data::connection(), idNum_, rows);
    } catch (const std::exception& e) {
        ui::showSaveFailure(e);
        return;
    }
    if (!claimForm.isEmpty()) {
        ui::MsgBox(claimForm, ui::vbExclamation);
        return;
    }
    if (!supervisorValidates(QStringLiteral("Update Doctor Type"))) {
        return;
    }
    // openedDoctors_ is the version number read at load, before the doctors were listed. The
    // orders follow as typed, one per grid row, parallel to rows.
    data::doctorRoles::RoleUpdate update{idNum_, rows, {}, openedDoctors_, data::employeeCode()};
    for (int r = 1; r < grdOrder_->Rows(); ++r) {
        update.orders.push_back(grdOrder_->TextMatrix(r, kColOrder).trimmed());
    }
    strSQL_ = QStringLiteral("Davrelon..Davre_UpdateDoctorType");
    if (!writeInOneTransaction(
            [&update](data::Db& db) { computation::saveRoleOrder(db, update); })) {
        return;
    }
    // What the opener's doctors grid follows: the rows' roles as they were and as they are.
    const std::vector<QString> after = data::doctorRoles::rolesAfter(rows);
    QVariantList moves;
    // Both roles are compared in upper case, so a difference in case alone is no move. A doctor
    // going from P to S2 gives one entry with From P and To S2; rows without a doctor or a
    // resulting role give none.
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString from = rows[i].role.trimmed().toUpper();
        const QString to = after[i].trimmed().toUpper();
        if (!rows[i].code.isEmpty() && !to.isEmpty() && to != from) {
            moves.append(QVariantMap{{QStringLiteral("DoctorID"), rows[i].code},
                                     {QStringLiteral("From"), from},
                                     {QStringLiteral("To"), to}});
        }
    }
    // Set before accept, because the window entry reads RoleMoves once showModal returns. An
    // update that changes no role gives an empty list, not the null of a window closed without
    // one.
    roleMoves_ = moves;
    accept();
}

// The arguments are set before the fresh window is shown, since loading needs the patient's
// number. The second function hands out the instance without showing it.
DAVRELON_WINDOW(frmDoctorType) {
    return ui::WindowEntry{
        [](const ui::WindowArgs& args) {
            frmDoctorType& window = ui::Instances::fresh<frmDoctorType>();
            ui::setArguments(window, args);
            window.showModal();
            return window.RoleMoves();
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<frmDoctorType>()); },
    };
}

}  // namespace doctors

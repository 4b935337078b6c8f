#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "computation/CaseRateSave.h"
#include "computation/DoctorFeeGrid.h"
#include "ui/values/Money.h"

class QLineEdit;
class QMenu;
class QWidget;

namespace outside {
class EntryGrid;
}

namespace computing {

// The doctors' grid of a computation window (columns Code, Doctor's Name, Actual, PhilHealth,
// 1st Case, 2nd Case, Spec): its layout and the doctors of a saved computation, a doctor put on
// a row by code or from the doctor list, the accreditation reminder, a row added at the end,
// each row's insurer fee from its case-rate parts and the total, and the role menu of a right
// click. What differs between the windows are its rules.
class DoctorFeePanel : public QObject {
  public:
    struct Rules {
        QString heading;  // the grid's format text
        // The admission whose doctors' fees are looked up.
        std::function<QString()> admission;
        // The role menu: object name and role code of each item, in order ("" the blank item).
        std::vector<std::pair<const char*, const char*>> roleItems;
        // Whether a role may go on a row (1-based) of the grid's roles, and why not.
        std::function<computation::RoleChoice(const QStringList& roles, int row,
                                              const QString& role)>
            chooseRole;
        // The fee a chosen role brings where the site fixes it by rule; nothing otherwise.
        std::function<std::optional<QString>(const QString& role)> fixedFee;
        // The window's fees of the relative units, after a role is chosen.
        std::function<void()> computeByRelativeUnits;
        // Enter in any column reminds of the current doctor's accreditation (else only after a
        // doctor was put on the row by code).
        bool remindOnEveryEnter = false;
        // A doctor put on the row also keeps the actual fee as found in the hidden column of
        // the doctor's own fee (the oldest rules' in-patient window).
        bool actualAsOwnFee = false;
        // Whether the claim has a second case rate; with one, a fee typed or brought by a doctor
        // is the first case's part. Not set: both parts as the grid holds them.
        std::function<bool()> secondCaseRate;
        // After the role menu, a blank actual fee counts as 0 (takes the insurer's fee).
        bool blankActualIsZero = false;
        // The window's own look-up of the code column, instead of the panel's.
        std::function<void()> lookUp;
        // The window's own step after the role menu closed (a role chosen or not), with the row
        // it was opened on, instead of the panel's step after a chosen role.
        std::function<void(int row)> afterRoleMenu;
        // The professional fee of the claim's case rates as the window shows it (none while no
        // case rate is chosen, and in the windows without case rates): a doctor new to the claim
        // starts with no more of the insurer's fee than it leaves after the other doctors.
        std::function<std::optional<ui::Money>()> caseRatesFee;
        // The grid's columns. CaseParts: the two case-rate parts (columns 4 and 5, the role in
        // 6). NoCaseParts (claims before case rates): the role in column 4, column 5 hidden.
        // Oldest (the oldest rules): six columns (Code, Doctor's Name, Actual, the insurer's fee,
        // the role, the doctor's own fee hidden), no case-rate parts, no accreditation reminder;
        // `ownFeeColumn` false drops the hidden sixth column (out-patient).
        enum class Shape { CaseParts, NoCaseParts, Oldest };
        Shape shape = Shape::CaseParts;
        bool ownFeeColumn = true;
    };

    DoctorFeePanel(QWidget& owner, outside::EntryGrid& grid, QLineEdit& total, Rules rules);

    // The role menu of the in-patient windows: the blank item, then physician, surgeon,
    // cardiologist and anesthesiologist by number (up to five of each, four cardiologists).
    static std::vector<std::pair<const char*, const char*>> inPatientRoleItems();

    outside::EntryGrid& grid() const { return grid_; }
    QMenu* menu() const { return menu_; }

    // Columns, widths and entry settings; a header row and one empty row; the code column
    // typed into and looked up.
    void layOut(bool actualEditable);
    // The doctors of the admission's saved computation (Davre_GetDoctorPF), one row each; the
    // empty row stays when there are none. A doctor's fees stand within what his fee lines bill
    // now (computation::doctorFeesWithinBill): a role billing lowered since the claim was
    // computed shows its Actual fee and its insurer's fee lowered, the clerk to be told of it
    // (tellFeesWithinBill).
    void load(const QString& idNum);
    // The clerk told of each role whose fees the bill lowered as the doctors were loaded, with its
    // fee lines and its fees before and now (once; nothing when none was).
    void tellFeesWithinBill();
    // A row's insurer fee: its first and second case parts.
    void recomputeRow(int row);
    // The total of the insurer fees into the total box.
    void showTotal();
    // Enter in the code column: the doctor of the typed code (or of the doctor list when the
    // code is not found) fills the row; a blank code clears the row. False when the doctor list
    // was closed without a choice: nothing changed but the typed code.
    bool enterCode();
    // The look-up of the code column: clears a row whose code was erased, else the doctor list
    // fills the row; then the fees of the relative units of that row. The doctor list closed
    // without a choice changes nothing.
    void lookUp();
    // The fees of the doctor whose code and name stand on a row, by the doctors' fee rule of
    // every window (computation::addedRoleFees, roleInsurerFee): a further role of a doctor on
    // the grid takes the actual fee his fee on the admission leaves after the parts of his other
    // roles (a doctor billed once is counted once) and no insurer's fee; a doctor new to the
    // grid his actual fee and the insurer's fee recorded for him on the admission (0.00 for a
    // doctor new to it), never above his actual fee nor what the case rates leave. The case-rate
    // parts follow the insurer's fee. The actual cells of a doctor of several roles, and in the
    // case-rate windows of a doctor without a bill line, open to the clerk.
    void fillFees(int row);
    // A doctor taken off a row (Enter or the look-up on an erased code): the row emptied, the
    // code column current; his other roles take back his billed fee.
    void clearRow(int row);
    // A role's part of a doctor's billed fee written into the actual cell of one of his rows
    // (typed, or copied from the insurer's fee): his other roles share what it leaves, the part
    // kept within the fee. Nothing for a doctor of one row or without a bill line.
    void shareActual(int row);
    // The reminder of a doctor's accreditation that ended or ends soon.
    void remindAccreditation(int row);
    // "&Add": a row at the end when the last one has a doctor.
    void add();
    // Enter on a row: a doctor without an actual fee takes the insurer's fee as the actual one
    // when the hospital lets the fees be changed (where fees are ruled by days the hidden column 5
    // keeps it and the actual fee becomes the sum of both).
    void fillZeroActualOnEnter(int row);
    // The role menu's item.
    void giveRole(const QString& role);
    // The rows as the fee rules read them.
    std::vector<computation::DoctorFeeCells> cells() const;
    void writeInsurerFees(const std::vector<computation::DoctorFeeCells>& rows);
    // The fees of the relative units (`compute`) for the rows that have no insurer's fee yet:
    // a fee the row holds (stored with the computation, or entered) stays as it is, 0 included,
    // and a further role of a doctor keeps his (none unless typed).
    void feesOfUnitsWhereNone(const std::function<void()>& compute);
    // After a save: the insurer's fee of every row is the stored one, kept as it is by the fees
    // of the relative units.
    void feesStored();
    // The fees of the relative units (`compute`) for one row, where a doctor was put, taken off
    // or given a role: every other row keeps its insurer's fee, and so does a further role of a
    // doctor.
    void feesOfUnitsForRow(int row, const std::function<void()>& compute);
    // The role on a row (its DocType, "" when none).
    QString roleOf(int row) const;
    // The rows as the save sends them (code, actual, insurer's fee, case parts, role).
    std::vector<computation::DoctorFeeRow> saveRows() const;

  private:
    // The loaded rows within what each doctor's fee lines bill now; what the clerk is to be told.
    void keepFeesWithinBill(const QString& idNum);
    int roleColumn() const { return rules_.shape == Rules::Shape::CaseParts ? 6 : 4; }
    // False, nothing written, when no doctor has the code ("" for a list closed without a
    // choice).
    bool fillDoctor(int row, const QString& code);
    // The row's case-rate parts after its insurer's fee was typed.
    void partsFollowFee(int row);
    bool oneCaseRate() const { return rules_.secondCaseRate && !rules_.secondCaseRate(); }
    // A key on the grid; Enter on a code whose doctor list was closed without a choice is taken
    // (`key` 0): the window's own steps of Enter and the move to the next cell do not follow.
    void keyPressed(int& key);
    void buildMenu();
    // The rows of a doctor's code (trimmed), in grid order.
    std::vector<int> rowsOfDoctor(const QString& code) const;
    QString doctorOfRow(int row) const;
    // The actual cells open to the clerk: those of the doctors who stand on several rows (each
    // role's part of his fee) and, in the case-rate windows, those of a doctor without a bill
    // line, whose Actual fee no bill sets (so that his insurer's share has a fee to stand in).
    void openActualCells();
    // The doctor of a row has no bill line on the admission (the case-rate windows only).
    bool unbilledDoctor(int row) const;
    // Why a fee typed into a cell of a row is not kept ("" when it is).
    QString feeRefusal(int row, int col, const QString& text) const;
    // The bill's fee of the doctor on a row, where he stands on other rows too.
    std::optional<ui::Money> sharedFee(int row) const;
    // What the case rates' professional fee leaves after the insurer's fees of the other rows;
    // none without a case rate.
    std::optional<ui::Money> caseRatesLeft(int row) const;
    // A row of a doctor who stands on an earlier row too: a further role, which takes no
    // insurer's fee by any rule of the window.
    bool furtherRole(int row) const;
    // The insurer's fees of the further roles put back as they were before a fee rule ran.
    void keepFurtherRoles(const std::vector<computation::DoctorFeeCells>& before);
    // The doctor's rows share his billed fee, the row `fixed` keeping its part.
    void shareFee(const QString& code, std::optional<int> fixed);
    QStringList roles() const;
    void layOutOneFee(bool actualEditable, bool hiddenColumn);
    void layOutCaseParts(bool actualEditable);

    QWidget& owner_;
    outside::EntryGrid& grid_;
    QLineEdit& total_;
    Rules rules_;
    QMenu* menu_ = nullptr;
    // The row the role menu was opened on (-1 while it is closed).
    int menuRow_ = -1;
    // The doctor whose fees each row holds (by row; "" for none): a code erased by the clerk is
    // gone from its cell before the row is emptied.
    QStringList rowDoctors_;
    // The rows (by row) whose insurer's fee is a figure set: stored with the computation or
    // typed by the clerk. The fees of the relative units never fill them, whatever they hold.
    QList<bool> setFees_;
    // The roles the bill lowered as the doctors were loaded, in the clerk's words, until told.
    QString feesLoweredTold_;
    void setFee(int row, bool set);
    bool feeSet(int row) const { return row >= 0 && row < setFees_.size() && setFees_[row]; }
};

}  // namespace computing

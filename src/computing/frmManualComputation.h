#pragma once

#include <QDialog>
#include <QString>

#include "computation/BillSeen.h"
#include "ui/values/Money.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ui {
class FlexGrid;
}

namespace computing {

// The manual allocation window ("Manual Computation"): the amount a case rate gives the
// hospital allocated by hand over the admission's charge items, centre by centre. Each
// allocation is a work row of the admission (Davre_DumpCompensable); no allocation may take
// the total past the allocatable amount. An amount typed is kept (its allocation stored) whatever
// ends its edit: Enter, Tab, an arrow, a click on another item or centre, or Save. Reached by name
// (ui::Windows "frmManualComputation") with IdNum, PatientType, PackageID, PackageIDSecondary,
// Package and PackageAmount; Exit keeps the current item's amount first. The computation window
// that opened it takes the allocated totals back once it closes.
class frmManualComputation : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString PatientType READ PatientType WRITE setPatientType)
    Q_PROPERTY(QString PackageID READ PackageID WRITE setPackageID)
    Q_PROPERTY(QString PackageIDSecondary READ PackageIDSecondary WRITE setPackageIDSecondary)
    Q_PROPERTY(QString Package READ Package WRITE setPackage)
    Q_PROPERTY(double PackageAmount READ PackageAmount WRITE setPackageAmount)

  public:
    explicit frmManualComputation(QWidget* parent = nullptr);

    QString IdNum() const { return strIdNum; }
    void setIdNum(const QString& v) { strIdNum = v; }
    QString PatientType() const { return strPatientType; }
    void setPatientType(const QString& v) { strPatientType = v; }
    QString PackageID() const { return strPackageID; }
    void setPackageID(const QString& v) { strPackageID = v; }
    QString PackageIDSecondary() const { return strPackageIDSecondary; }
    void setPackageIDSecondary(const QString& v) { strPackageIDSecondary = v; }
    QString Package() const { return strPackage; }
    void setPackage(const QString& v) { strPackage = v; }
    double PackageAmount() const { return dblPackageAmount; }
    void setPackageAmount(double v) { dblPackageAmount = v; }

    // The opening: the revenue centres, the package check, the first centre's items.
    void Form_Load();
    // The sum of the item grid's "PHIC Amount" column, empty cells counting 0.
    ui::Money SumAllocationGrid() const;
    // Amounts already allocated for the admission: "1" under every other item code, "2" under
    // the other revenue centres, any other mode the current item's own allocation.
    ui::Money GetAllocatedAmount(const QString& mode) const;
    // Checks and writes the current item row; false (after saying so) when it would take the
    // allocations past the allocatable amount.
    bool SaveAllocationRow();

  public slots:
    void cmdAutoAllocate_Click();
    void cmdSave_Click();
    void cmdRecompute_Click();
    void cmdExit_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildLayout();
    // The parts of buildLayout, in its order.
    QGridLayout* buildPackageRow();
    QHBoxLayout* buildAllocationGrids();
    QHBoxLayout* buildLegendRow();
    QHBoxLayout* buildCommandRow();
    void connectLayoutHandlers();
    void loadRevenueCenters();
    void InitAllocationGrids();
    void CheckPackageChange();
    void ShowAllocatableAmount();
    void LoadRevenueItems(const QString& revenueId);
    void ShowAmountEditor();
    void grdRevenueCenters_Click();
    void grdManualAllocation_Click();
    void grdManualAllocation_DblClick();
    void grdManualAllocation_LeaveCell();
    // The amount typed into the item's editor checked as its edit's end checks it: true when it is
    // kept (or nothing was typed); false when refused (said once, the focus back in the editor,
    // no total shown).
    bool phicAmountAccepted();
    // The item's amount as Enter keeps it: written into its cell (empty: 0.00; beyond the charge
    // by more than 1.00: the charge), the item's allocation stored (SaveAllocationRow), the total
    // shown. False when the allocation was refused (said, the cell back to what is stored).
    bool keepPhicAmount();
    // The edit ended by anything but Enter (Tab, an arrow, a click elsewhere, a save): an amount
    // typed kept as Enter keeps it; false when refused (said once, the focus back in the editor
    // with the text, nothing stored).
    bool phicAmountCommitted();
    void txtPHICAmount_Enter();
    void moveEditor(int step);
    void showTotal();
    void markRow(int row);
    void alert(const QString& text);
    QString revenueId() const;
    QString itemCode() const;
    int itemRow() const;
    ui::Money cellAmount(int row, int col) const;

    QString strIdNum, strPatientType, strPackageID, strPackageIDSecondary, strPackage;
    // The claim's bill as the window opened it: an allocation refuses when billing changed it
    // since.
    computation::BillSeen billSeen;
    double dblPackageAmount = 0;
    // The version of the claim's work rows as the window read them, followed through its own
    // saves: a save after another workstation's is refused.
    qint64 openedAllocation = 0;

    ui::FlexGrid* grdRevenueCenters = nullptr;
    ui::FlexGrid* grdManualAllocation = nullptr;
    QLineEdit* txtPHICAmount = nullptr;
    // The amount the cell held when its editor opened: kept while what is typed is no amount.
    QString phicBeforeEdit_;
    // The text refused last (cleared when the editor's text changes).
    QString phicRefusalSaid_;
    QLabel* lblPackageName = nullptr;
    QLabel* lblPackageAmount = nullptr;
    QLabel* lblAllocatableAmount = nullptr;
    QLineEdit* txtcopytext = nullptr;
    QLabel* lblTotalAmount = nullptr;
    QLabel* lblSenior = nullptr;
    QLabel* lblAlert = nullptr;
    QTimer* tmrSave = nullptr;
    QPushButton* cmdAutoAllocate = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdRecompute = nullptr;
    QPushButton* cmdExit = nullptr;
};

}  // namespace computing

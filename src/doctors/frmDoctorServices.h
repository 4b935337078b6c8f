#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <array>

#include "doctors/DoctorsWindow.h"
#include "outside/controls/EntryGrid.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class FlexGrid;
}

namespace doctors {

// "LIST OF DAILY DISCHARGES": the dates of the daily discharges of an out-patient series
// (hemodialysis, chemotherapy, others), one list per doctor of the claim. The opener hands over
// its doctors' grid (slots 1 to 10, the doctor code in column 1), which the window copies and
// never writes; the first nine doctors get a tab each. The dates are kept by doctor: a doctor in
// two roles (two slots) has a tab for each, both showing his one list, so that what is typed or
// deleted on one of them is what the other shows once the clerk goes to it. Save replaces each
// doctor's stored dates by his list, once a doctor, in one transaction, and closes the window;
// Delete removes the stored date the list row came from at once. Reached by name (ui::Windows
// "frmDoctorServices") with IdNum and GrdDoctors.
class frmDoctorServices : public DoctorsWindow {
    Q_OBJECT
    Q_PROPERTY(QVariant IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QObject* GrdDoctors READ GrdDoctors WRITE setGrdDoctors)

  public:
    static constexpr int kTabs = 9;
    static constexpr int kSlots = 10;

    explicit frmDoctorServices(QWidget* parent = nullptr);

    QVariant IdNum() const { return strIdNum_; }
    void setIdNum(const QVariant& value) { strIdNum_ = value.toString(); }
    QObject* GrdDoctors() const;
    void setGrdDoctors(QObject* grid);

    void geDoctor_Init();
    void SetGrid();
    void CheckGrdDoctor();
    void LoadPatientType();
    void GridInit(int index);
    void LoadDataGrid();
    void GetDrName(const QString& code, int index);
    void RemoveRow(int row, int index);

  public slots:
    void cmdSave_Click();
    void cmdDelete_Click(int index);

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void grdDoctor_EnterCell(int index);
    void txtDate_Change(int index);
    void txtDate_KeyDown(int index, int key);
    int doctorRows() const;
    QString doctorLabel(int index) const;
    // The doctor's other tabs (a doctor in two roles) take the list of tab `index` as it stands.
    void keepDoctorTabsAlike(int index);

    QString strIdNum_;
    QPointer<outside::EntryGrid> objGrdDoctors_;
    int intMaxDates_ = 40;
    std::array<QString, kTabs + 1> strDocIDs_;
    // For each tab, the stored place (OrderNum) of each list row, 0 for a row typed since.
    std::array<QList<int>, kTabs> storedOrder_;
    bool placing_ = false;
    // The tab shown last: the one the clerk may have changed since.
    int shownTab_ = 0;

    outside::EntryGrid* geDoctors1_;
    QTabWidget* SSTab_;
    std::array<QGroupBox*, kTabs> fraDrName_{};
    std::array<QLabel*, kTabs> lblDrName_{};
    std::array<ui::FlexGrid*, kTabs> grdDoctor_{};
    std::array<QLineEdit*, kTabs> txtDate_{};
    std::array<QPushButton*, kTabs> cmdDelete_{};
    QGroupBox* Frame1_;
    QComboBox* cmbPatientType_;
    QFrame* pic1_;
    QLabel* Label1_;
    QPushButton* cmdSave_;
};

}  // namespace doctors

#pragma once

#include <QDialog>
#include <array>

#include "claims/MandatoryReport.h"

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace outside {
class EntryGrid;
}

namespace reports {

// The older four-section form of the mandatory report ("Mandatory Report "): deliveries,
// caesarean cases, adverse drug reactions and referrals of a period, all typed by hand, stored
// per period (sections A to D) and printed as the report's front and back parts. The grids
// always show what is stored for the period on the pickers.
class frmStatistics : public QDialog {
    Q_OBJECT
  public:
    enum Section { Delivery, Ceasarian, AdverseDrug, Referrals, SectionCount };

    explicit frmStatistics(QWidget* parent = nullptr);
    ~frmStatistics() override;

    outside::EntryGrid* grid(Section section) const { return grids_[section]; }

    void Form_Load();
    // Fills the grids with the figures stored for the period; on a failure they stay.
    void LoadMandatoryData();
    // Replaces the period's stored figures by the grids' 16 lines; false after the message
    // when nothing could be stored.
    bool SaveStatisticsReport();

  public slots:
    void cmdFront_Click();
    void cmdBack_Click();

  private:
    void printPart(bool front);

    QDateEdit* dpStart_ = nullptr;
    QDateEdit* dpEndDate_ = nullptr;
    QCheckBox* chkNewFormat_ = nullptr;
    QPushButton* cmdFront_ = nullptr;
    QPushButton* cmdBack_ = nullptr;
    std::array<outside::EntryGrid*, SectionCount> grids_{};
    // The period shown, as its figures were computed or loaded, which the store checks.
    claims::mandatory::OpenedPeriod opened_;
};

}  // namespace reports

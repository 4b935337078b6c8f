#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "claims/MandatoryReport.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

namespace data {
class RecordSet;
}

namespace outside {
class EntryGrid;
}

namespace reports {

// The mandatory monthly hospital report ("MANDATORY REPORT"): a report period, nine section
// grids computed on the server for it and corrected by hand, and the two buttons that store
// the period's figures and print the report's front and back parts. Nothing is stored until a
// part is printed; closing the window drops the grids.
class frmMandatory : public QDialog {
    Q_OBJECT
  public:
    // The section grids, in the order the window lays them out.
    enum Section {
        Confinement,
        Surgical,
        AdverseDrug,
        Sterilization,
        Obstetrical,
        Ceasarian,
        Mortality,
        Referrals,
        Newborn,
        SectionCount
    };

    explicit frmMandatory(QWidget* parent = nullptr);
    ~frmMandatory() override;

    outside::EntryGrid* grid(Section section) const { return grids_[section]; }

    // Lays the grids out, sets the period to today and computes it.
    void Form_Load();

    // Computes the period's sections on the server; the typed sections come from the figures
    // stored for the period. On a failure the grids stay as they were.
    void LoadMandatoryData();
    // Reloads the period's stored figures over the recomputed confinement and mortality
    // sections, with the newborn figures of the period's month.
    void LoadMandatoryData_Exists();
    // Replaces the period's stored figures by the grids' lines; false (after the message) when
    // nothing could be stored.
    bool SaveStatisticsReport();

  public slots:
    void cmdSearch_Click();
    void cmdFront_Click();
    void cmdBack_Click();

  private:
    void buildControls();
    void layoutGrid(Section section);
    void printPart(bool front);
    void writeComputed(Section section, const data::RecordSet& rows, const QString& column,
                       bool apostrophes);
    void blankRows(Section section, int rows, int firstCol);
    void writeRow(Section section, int row, int firstCol, const QStringList& texts);

    QDateEdit* dpStart_ = nullptr;
    QDateEdit* dpEndDate_ = nullptr;
    QPushButton* cmdSearch_ = nullptr;
    QCheckBox* chkNewFormat_ = nullptr;
    QPushButton* cmdFront_ = nullptr;
    QPushButton* cmdBack_ = nullptr;
    std::array<outside::EntryGrid*, SectionCount> grids_{};
    // The period shown, as its figures were computed or loaded, which the store checks.
    claims::mandatory::OpenedPeriod opened_;
};

}  // namespace reports

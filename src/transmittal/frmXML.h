#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QCheckBox;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace transmittal {

// The eClaims file of one transmittal ("XML"): lists the transmittal numbers of a date and
// member type, shows the claims of the chosen one, and writes its eClaims file, named after its
// eClaims number, into the eClaims folder. Reached by name (ui::Windows "frmXML") with
// DavreType (member type position from 0), TransDate (date text) and PBEF (1 yes, 0 no,
// 2 none, 3 not set).
class frmXML : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(int DavreType READ DavreType WRITE setDavreType)
    Q_PROPERTY(QString TransDate READ TransDate WRITE setTransDate)
    Q_PROPERTY(int PBEF READ PBEF WRITE setPBEF)
    Q_PROPERTY(QString TransmittalNum READ TransmittalNum WRITE setTransmittalNum)
    Q_PROPERTY(QString XMLNum READ XMLNum WRITE setXMLNum)

  public:
    explicit frmXML(QWidget* parent = nullptr);

    int DavreType() const { return davreType_; }
    void setDavreType(int type) { davreType_ = type; }
    QString TransDate() const { return transDate_; }
    void setTransDate(const QString& date) { transDate_ = date; }
    int PBEF() const { return pbef_; }
    void setPBEF(int pbef) { pbef_ = pbef; }
    QString TransmittalNum() const { return transmittalNum_; }
    void setTransmittalNum(const QString& num) { transmittalNum_ = num; }
    QString XMLNum() const { return xmlNum_; }
    void setXMLNum(const QString& num) { xmlNum_ = num; }

    void Form_Load() override;
    void LoadTransmittalPatients();
    void GenerateXMLFile();

  private:
    void grdBatch_Click();

    int davreType_ = 0;
    QString transDate_;
    int pbef_ = 3;
    QString transmittalNum_;
    QString xmlNum_;

    ui::FlexGrid* grdBatch_;
    ui::FlexGrid* grdPatient_;
    QCheckBox* chkShowAll_;
    QCheckBox* chkSelectAll_;
    QPushButton* cmdGenerateXML_;
    QPushButton* Command1_;
};

}  // namespace transmittal

/*
 * Holds the choices made in the transmittal window and works on the batches they select, with
 * FlexGrid pairs for batches and claims spread over the pages of a tab widget. The choices come in
 * through properties whose setters only store the value, so changing one starts no reload by
 * itself. Form_Load and the other load methods are public, which lets the opener set the
 * properties first and load afterwards. The click handlers are public slots and take no arguments,
 * so whatever they need comes from the members.
 */
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <array>

// Forward declarations are enough here, since the class uses these types only through pointers and
// references; the widget headers are needed just where the members are used.
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class FlexGrid;
}

namespace transmittal {

// The batches of a transmittal date that holds several transmittals of one group: the claims of
// each batch, its letter, the exclusion of a claim, and the allocation of a batch number to
// claims that have none.
class frmTransmittalByBatch : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int DavreType READ DavreType WRITE setDavreType)
    Q_PROPERTY(int CaseType READ CaseType WRITE setCaseType)
    Q_PROPERTY(QDate TransDate READ TransDate WRITE setTransDate)
    Q_PROPERTY(QDate AdmDate READ AdmDate WRITE setAdmDate)
    Q_PROPERTY(int PatientType READ PatientType WRITE setPatientType)
    Q_PROPERTY(QString BatchType READ BatchType WRITE setBatchType)
    Q_PROPERTY(int DirectFile READ DirectFile WRITE setDirectFile)
    Q_PROPERTY(int Refiled READ Refiled WRITE setRefiled)
    Q_PROPERTY(QString TransMemType READ TransMemType WRITE setTransMemType)
    Q_PROPERTY(int intPBEF READ intPBEF WRITE setintPBEF)
    // The transmittal window's choices the lists and the letter follow: claims chosen by
    // admission date, its membership list's text and option choices (-1: none), the letter's
    // formats.
    Q_PROPERTY(bool ByAdmDate READ ByAdmDate WRITE setByAdmDate)
    Q_PROPERTY(QString TypeName READ TypeName WRITE setTypeName)
    Q_PROPERTY(int Employment READ Employment WRITE setEmployment)
    Q_PROPERTY(int Indigent READ Indigent WRITE setIndigent)
    Q_PROPERTY(bool OldFormat READ OldFormat WRITE setOldFormat)
    Q_PROPERTY(bool RtpcrFormat READ RtpcrFormat WRITE setRtpcrFormat)
  public:
    explicit frmTransmittalByBatch(QWidget* parent = nullptr);

    // The accessor names must match the READ and WRITE entries of the properties above, because
    // moc generates calls to them; renaming one side alone breaks the build.
    int DavreType() const { return davreType_; }
    void setDavreType(int v) { davreType_ = v; }
    int CaseType() const { return caseType_; }
    void setCaseType(int v) { caseType_ = v; }
    QDate TransDate() const { return transDate_; }
    void setTransDate(const QDate& v) { transDate_ = v; }
    QDate AdmDate() const { return admDate_; }
    void setAdmDate(const QDate& v) { admDate_ = v; }
    int PatientType() const { return patientType_; }
    void setPatientType(int v) { patientType_ = v; }
    QString BatchType() const { return batchType_; }
    void setBatchType(const QString& v) { batchType_ = v; }
    int DirectFile() const { return directFile_; }
    void setDirectFile(int v) { directFile_ = v; }
    int Refiled() const { return refiled_; }
    void setRefiled(int v) { refiled_ = v; }
    QString TransMemType() const { return transMemType_; }
    void setTransMemType(const QString& v) { transMemType_ = v; }
    int intPBEF() const { return intPBEF_; }
    void setintPBEF(int v) { intPBEF_ = v; }
    bool ByAdmDate() const { return byAdmDate_; }
    void setByAdmDate(bool v) { byAdmDate_ = v; }
    QString TypeName() const { return typeName_; }
    void setTypeName(const QString& v) { typeName_ = v; }
    int Employment() const { return employment_; }
    void setEmployment(int v) { employment_ = v; }
    int Indigent() const { return indigent_; }
    void setIndigent(int v) { indigent_ = v; }
    bool OldFormat() const { return oldFormat_; }
    void setOldFormat(bool v) { oldFormat_ = v; }
    bool RtpcrFormat() const { return rtpcrFormat_; }
    void setRtpcrFormat(bool v) { rtpcrFormat_ = v; }

    void Form_Load();
    void LoadGrid();
    void Init_Grid();
    void LoadTransmittalList();
    void Grid_InitTransmittal();
    void LoadTransmittalList2();
    void Init_Grid2();

  public slots:
    void cmdGenerate_Click();
    void cmdUpdate_Click();
    void grdBatch_Click();
    void grdBatch2_Click();
    void grdTransmittalList_Click();
    void grdTransmittalList2_Click();

  private:
    // The layout's parts, made in this order by the constructor.
    void buildPatientKindBoxes();
    QWidget* buildForTransmittalTab();
    QWidget* buildAllocationTab();
    void buildPatientTypeFrame();
    QGroupBox* buildSelectionFrame();
    QHBoxLayout* buildCommandRow();

    void loadAll();
    void cmbType_Click();
    // The values of a QVariantList have no names, only positions, so adding or moving one shifts
    // the meaning of those behind it.
    QVariantList listArguments(bool allocation) const;
    QString memberCode() const;
    int listKind() const;
    bool admissionMode() const;
    bool pbefEra() const;
    void mark(ui::FlexGrid& grid, int row, int markColumn, bool marked);
    void layoutClaims(ui::FlexGrid& grid, const QString& format, bool marked);
    void layoutBatches(ui::FlexGrid& grid, bool markFirst);

    int davreType_ = 0;
    int caseType_ = 0;
    // A default QDate is null and its isValid() is false, so both dates hold no day until their
    // setters run.
    QDate transDate_;
    QDate admDate_;
    // Unlike the other codes, which start at 0 or -1, this one starts at 1, so a dialog whose
    // opener sets no patient type works with 1.
    int patientType_ = 1;
    QString batchType_;
    int directFile_ = 0;
    int refiled_ = 0;
    QString transMemType_;
    int intPBEF_ = 0;
    bool byAdmDate_ = false;
    QString typeName_;
    // -1 is also what QButtonGroup::checkedId() gives when no button is checked, so an unset
    // member and an empty group read alike. 0 is a real choice, such as "Employed" in the
    // transmittal window.
    int employment_ = -1;
    int indigent_ = -1;
    bool oldFormat_ = false;
    bool rtpcrFormat_ = false;

    // These are raw pointers and the class declares no destructor, so a widget stored here needs a
    // Qt parent to be freed. They are null until the widget is made.
    QGroupBox* fraZOPH_ = nullptr;
    QCheckBox* chkHemo_ = nullptr;
    QCheckBox* chkVoluntary_ = nullptr;
    QCheckBox* chkEClaims_ = nullptr;
    QTabWidget* tabTransmittal_ = nullptr;
    ui::FlexGrid* grdBatch_ = nullptr;
    ui::FlexGrid* grdTransmittalList_ = nullptr;
    ui::FlexGrid* grdBatch2_ = nullptr;
    ui::FlexGrid* grdTransmittalList2_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    QGroupBox* Frame3_ = nullptr;
    // The empty braces set each slot to null; without them the arrays would start with
    // indeterminate pointers.
    std::array<QRadioButton*, 4> optAll_{};
    std::array<QRadioButton*, 5> OptCancer_{};
    QComboBox* cmbType_ = nullptr;
    QDateEdit* dpTransDate_ = nullptr;
    bool loading_ = false;
};

}  // namespace transmittal

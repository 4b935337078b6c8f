#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "adjustments/SlashingGrid.h"
#include "adjustments/SlashingLayout.h"
#include "computation/SlashingHandBack.h"
#include "computation/SlashingWork.h"

namespace data {
class RecordSet;
}

namespace adjustments {

// What the slashing windows have in common: the opener's arguments, the controls (Layout), the
// modes (saving, editing, viewing another user's posted items), the item grid with its tags and
// totals, tagging by a double click or Space, and the closing: the hand-back to the computation
// window that opened it (computation::SlashingHandBack: the categories posted while tagging and
// the closing) is made once per opening, whether the window is left by its Close button, Esc or
// the title-bar close box, and is the window's answer (adjustmentWindowEntry) for its opener to
// apply.
class SlashingDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString PatientType READ PatientType WRITE setPatientType)
    Q_PROPERTY(QString CaseType READ CaseType WRITE setCaseType)
    Q_PROPERTY(QString MedType READ MedType WRITE setMedType)
    Q_PROPERTY(bool NewCircularPatient READ NewCircularPatient WRITE setNewCircularPatient)

  public:
    // `columns`: of the item grid (14 with the pharmacy user, else 13); `extra`: the buttons
    // beside "Close" (SlashingLayout).
    SlashingDialog(const QString& name, const QString& caption, const QString& slashedTotalName,
                   const QStringList& extra, int columns, bool coloured, QWidget* parent = nullptr);

    QString IdNum() const { return strIdNum; }
    void setIdNum(const QString& v) { strIdNum = v; }
    QString PatientType() const { return strPatientType; }
    void setPatientType(const QString& v) { strPatientType = v; }
    QString CaseType() const { return strCaseType; }
    void setCaseType(const QString& v) { strCaseType = v; }
    QString MedType() const { return strMedType; }
    void setMedType(const QString& v) { strMedType = v; }
    bool NewCircularPatient() const { return blnNewCircularPatient; }
    void setNewCircularPatient(bool v) { blnNewCircularPatient = v; }

    // What the last opening hands back to its opener: none until the window closed.
    const std::optional<computation::SlashingHandBack>& handBack() const { return handBack_; }

  protected:
    // What the closing window knows of itself.
    virtual computation::SlashingClose closing() const = 0;
    // The tag of an item into the work rows (with what follows it on the server); throws when
    // it fails.
    virtual void storeTag(const computation::SlashingItem& item, bool slash) = 0;
    // After a stored tag (the department window posts the item's category).
    virtual void afterTag(const computation::SlashingItem&) {}
    // Before the hand-back of a closing window (the window that saves when asked offers its
    // save).
    virtual void beforeHandBack() {}
    virtual void cmdActivate_Click() = 0;
    virtual void cmbSearch_Click() = 0;

    // A category's insurer amount posted for the opener (handed back as the window closes).
    void post(const computation::SlashingPost& post);
    // The start of an opening: the status bar, the locked controls (`extraVisible` of the extra
    // buttons hidden) and the mode, asked of the user when another one posted the computation.
    SlashingOpening beginOpening();
    // Viewing mode: ACTIVATE gone, the grid and the search open for reading, Close enabled.
    void openForViewing();
    // After ACTIVATE: the grid and the search open, Close enabled; the items are stored.
    void unlockAfterActivation();
    // After a save of the user's items (ACTIVATE, the tags, the over-medication): the status
    // line leaves "Saving Mode..." for "Editing Mode...", the mode of items the user has stored
    // (viewing mode keeps its text).
    void showItemsStored();

    // After ACTIVATE: the clerk told of each line billing deleted, changed or added since the
    // claim was computed, with the share it took or lost (computation::billChangesMessage).
    void tellUnbilled(const computation::BillReading& reading);

    QString loginUser() const;
    // The posting user while viewing, else the login user.
    QString workUser() const;
    computation::SlashingWork work() const;
    // The list into the grid; answers whether it had items.
    bool showItems(const data::RecordSet& list);
    void paintTags();
    void computeTotals();
    // The Close button.
    void closeWithHandBack();
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    QString strIdNum, strPatientType, strCaseType, strMedType;
    // The version of the claim's work rows the list shows (below 0: none shown yet).
    mutable qint64 seenWork_ = -1;
    // The claim's bill as the window opened it: a write refuses when billing changed it since.
    computation::BillSeen billSeen_;
    bool blnNewCircularPatient = false;
    QString strPostedBy;
    bool blnViewingMode = false;
    std::vector<computation::SlashingItem> items;
    SlashingLayout controls;

  private:
    void tagCurrentItem();
    void handBackOnce();
    int columns_;
    bool coloured_;
    std::vector<computation::SlashingPost> posts_;
    std::optional<computation::SlashingHandBack> handBack_;
};

}  // namespace adjustments

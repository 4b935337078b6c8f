#pragma once

#include <QString>
#include <QStringList>

#include "ui/PickerDialog.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;

namespace outside {
class FlatButton;
}
namespace ui {
class FlexGrid;
}

namespace entry {

// The patient list: the discharged patients whose name or number begins with the search text,
// discharged within a period, optionally only those without payment; hands back the admission
// number of the row the user confirms. Reached by name (ui::Windows "frmListPatients"): the
// arguments Caption, Search, ListOptions and TypeName, the result MemberNumber.
class frmListPatients : public ui::PickerDialog {
    Q_OBJECT
    Q_PROPERTY(QString Search READ Search WRITE setSearch)
    Q_PROPERTY(QString ListOptions READ ListOptions WRITE setListOptions)
    Q_PROPERTY(QString TypeName READ TypeName WRITE setTypeName)
    Q_PROPERTY(QString MemberNumber READ MemberNumber)

  public:
    explicit frmListPatients(QWidget* parent = nullptr);

    // The caption the window shows when no caller gives one.
    static QString ownCaption() { return QStringLiteral("List of Patients"); }

    QString Search() const { return search_; }
    void setSearch(const QString& search) { search_ = search; }
    // Kept for the caller; the list does not depend on it.
    QString ListOptions() const { return listOptions_; }
    void setListOptions(const QString& options) { listOptions_ = options; }
    QString TypeName() const { return typeName_; }
    void setTypeName(const QString& typeName) { typeName_ = typeName; }
    // The admission number the user confirmed; "" after Cancel.
    QString MemberNumber() const { return memberNumber_; }

    QVariant choice() const override { return memberNumber_; }

    // The window's load: today's period, both boxes checked, the search text, the list.
    void Form_Load() override;
    // Rebuilds the list from the search text, the two dates and "Without Payment".
    void LoadList();

  public slots:
    void cmdOK_Click();

  protected:
    void Form_Unload() override;
    void choose() override { cmdOK_Click(); }
    void clearChoice() override { memberNumber_.clear(); }
    // Enter and a double-click in the list take its current row even when the list is empty.
    bool listChooses() const override { return true; }
    bool searchBoxKeyDown(int key) override;

  private:
    void chkRange_Click();
    void flexMSHList_EnterCell();
    void flexMSHList_LeaveCell();
    QStringList headings() const;
    void setHeadingsAndWidths();

    QString search_;
    QString listOptions_;
    QString typeName_;
    QString memberNumber_;

    QLineEdit* txtSearch_;
    QCheckBox* chkRange_;
    QGroupBox* fraRange_;
    QDateEdit* DTstart_;
    QDateEdit* DTend_;
    QCheckBox* chkWithOutPayment_;
    ui::FlexGrid* flexMSHList_;
    outside::FlatButton* cmdOK_;
    outside::FlatButton* cmdCancel_;
};

}  // namespace entry

#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "data/ListPatients.h"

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
// number of the row the user confirms.
class frmListPatients : public QDialog, public data::PatientListWindow {
    Q_OBJECT
  public:
    explicit frmListPatients(QWidget* parent = nullptr);

    // The caption the window shows when no caller gives one.
    static QString ownCaption() { return QStringLiteral("List of Patients"); }

    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    QString Search() const { return search_; }
    void setSearch(const QString& search) override { search_ = search; }
    // Kept for the caller; the list does not depend on it.
    QString ListOptions() const { return listOptions_; }
    void setListOptions(const QString& options) override { listOptions_ = options; }
    QString TypeName() const { return typeName_; }
    void setTypeName(const QString& typeName) override { typeName_ = typeName; }
    QString MemberNumber() const override { return memberNumber_; }

    // Loads the window, shows it modally and returns when it has closed.
    void showModal() override;

    // The window's load: today's period, both boxes checked, the search text, the list.
    void Form_Load();
    // Rebuilds the list from the search text, the two dates and "Without Payment".
    void LoadList();

  public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void chkRange_Click();
    void flexMSHList_KeyPress(int keyAscii);
    void flexMSHList_EnterCell();
    void flexMSHList_LeaveCell();
    bool txtSearch_KeyDown(int key);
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

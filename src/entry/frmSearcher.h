#pragma once

#include <QDialog>
#include <QString>

#include "data/ListPatients.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace data {
class RecordSet;
}
namespace outside {
class FlatButton;
}
namespace ui {
class FlexGrid;
}

namespace entry {

// The generic code picker: runs the caller's search for the criterion, lists description and
// code, and hands back the row the user chose. The search is a stored procedure written as
// "<procedure> '##'"; the criterion goes to the procedure as its one argument. Any other form
// of query is refused with a message and an empty list.
class frmSearcher : public QDialog, public data::CodeSearcherWindow {
    Q_OBJECT
  public:
    explicit frmSearcher(QWidget* parent = nullptr);

    QString Query() const { return query_; }
    void setQuery(const QString& query) override { query_ = query; }
    QString Criteria() const { return criteria_; }
    void setCriteria(const QString& criteria) override { criteria_ = criteria; }
    QString SearchCaption() const { return searchCaption_; }
    void setSearchCaption(const QString& caption) override { searchCaption_ = caption; }

    bool Valid() const override { return valid_; }
    QString code() const override { return code_; }
    QString Description() const override { return description_; }

    // Loads the list, shows the window modally and returns when it has closed.
    void showModal() override;

    // The window's load: runs the search and fills the list, the caption and the labels.
    void Form_Load();

  public slots:
    void cmdSelect_Click();
    void cmdCancel_Click();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Form_Activate();
    void grdDispWindow_RowColChange();
    void grdDispWindow_DblClick();
    void grdDispWindow_KeyPress(int keyAscii);
    bool txtSearchStr_KeyDown(int key);
    data::RecordSet runQuery() const;
    bool hasRows() const { return dataRows_ > 0; }

    QString query_;
    QString criteria_;
    QString searchCaption_;
    bool valid_ = false;
    QString code_;
    QString description_;
    int dataRows_ = 0;

    QLabel* lblSTitle_;
    QLabel* lblTitle_;
    QLabel* lblHospital_;
    QLineEdit* txtSearchStr_;
    QGroupBox* fraList_;
    ui::FlexGrid* grdDispWindow_;
    outside::FlatButton* cmdSelect_;
    outside::FlatButton* cmdCancel_;
};

}  // namespace entry

#pragma once

#include <QString>

#include "ui/PickerDialog.h"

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
// of query is refused with a message and an empty list. Reached by name (ui::Windows
// "frmSearcher"): the arguments SearchCaption, Criteria and Query; the result a map of Valid,
// code and Description.
class frmSearcher : public ui::PickerDialog {
    Q_OBJECT
    Q_PROPERTY(QString Query READ Query WRITE setQuery)
    Q_PROPERTY(QString Criteria READ Criteria WRITE setCriteria)
    Q_PROPERTY(QString SearchCaption READ SearchCaption WRITE setSearchCaption)
    Q_PROPERTY(bool Valid READ Valid)
    Q_PROPERTY(QString code READ code)
    Q_PROPERTY(QString Description READ Description)

  public:
    explicit frmSearcher(QWidget* parent = nullptr);

    QString Query() const { return query_; }
    void setQuery(const QString& query) { query_ = query; }
    QString Criteria() const { return criteria_; }
    void setCriteria(const QString& criteria) { criteria_ = criteria; }
    QString SearchCaption() const { return searchCaption_; }
    void setSearchCaption(const QString& caption) { searchCaption_ = caption; }

    bool Valid() const { return valid_; }
    QString code() const { return code_; }
    QString Description() const { return description_; }

    QVariant choice() const override;

    // The window's load: runs the search and fills the list, the caption and the labels.
    void Form_Load() override;

  public slots:
    void cmdSelect_Click();

  protected:
    bool event(QEvent* event) override;
    void choose() override { cmdSelect_Click(); }
    void clearChoice() override { valid_ = false; }
    bool searchBoxKeyDown(int key) override;

  private:
    void Form_Activate();
    void grdDispWindow_RowColChange();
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
    ui::FlexGrid* grdDispWindow_;
    outside::FlatButton* cmdSelect_;
    outside::FlatButton* cmdCancel_;
};

}  // namespace entry

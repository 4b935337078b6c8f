#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include "ui/LoadedWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace masters {

// "Relative Value Scale New Version": the relative value scale as a tree of categories and
// codes, searched by text; OK hands back the chosen code with its points. With Browse (the main
// window's reference of the scale) the OK button is hidden for that showing.
class frmRVS : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(bool Browse READ Browse WRITE setBrowse)
    Q_PROPERTY(QString RVSCode READ RVSCode)
    Q_PROPERTY(double RVSPoints READ RVSPoints)
    Q_PROPERTY(QString RVSClassification READ RVSClassification)
    Q_PROPERTY(QString RVSDescription READ RVSDescription)
    Q_PROPERTY(bool TheresSelection READ TheresSelection)

  public:
    explicit frmRVS(QWidget* parent = nullptr);

    void Form_Load() override;
    void LoadRVS();
    // The points of a code: its units, or an invalid value when the scale has no row for it.
    QVariant GetRVSPoints(const QString& code);

    const QString& RVSCode() const { return rvsCode_; }
    double RVSPoints() const { return rvsPoints_; }
    const QString& RVSClassification() const { return rvsClassification_; }
    const QString& RVSDescription() const { return rvsDescription_; }
    bool TheresSelection() const { return theresSelection_; }
    bool Browse() const { return browse_; }
    void setBrowse(bool browse);

    // The RVS code of a code node's key ("|" + code + category key).
    static QString codeOfKey(const QString& key);
    // The points as the picker shows them: a whole number, a half away from zero; "" for 0 or
    // none.
    static QString pointsText(const QVariant& units);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTreeWidgetItem* addNode(const QString& parentKey, const QString& key, const QString& text);
    void showSelected();
    void cmdOK_Click();
    void cmdSearch_Click();
    void collapsed(QTreeWidgetItem* item);
    bool rootSelected() const;

    QString rvsCode_;
    double rvsPoints_ = 0;
    QString rvsClassification_;
    QString rvsDescription_;
    bool theresSelection_ = false;
    bool browse_ = false;

    QTreeWidget* tvRVS_;
    QLineEdit* txtSearch_;
    QPushButton* cmdSearch_;
    QLabel* lblRVSCode_;
    QLineEdit* txtDescription_;
    QLabel* lblRUV_;
    QPushButton* cmdOK_;
    QPushButton* cmdExit_;
    QTreeWidgetItem* shownNode_ = nullptr;  // the node whose values the read-outs show
    QHash<QString, QTreeWidgetItem*> nodes_;
    QList<QTreeWidgetItem*> added_;  // in the order added
};

}  // namespace masters

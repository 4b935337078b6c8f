/*
 * Lists the admitting categories in a grid and hands back the code and description of the chosen
 * row. Opening and searching both go through fill, which queries with the current search text and
 * then restores the column layout. cmdSelect_Click copies the current row into the two fields that
 * choice returns.
 */
#include "entry/frmMedType.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "claims/ClaimDialogsData.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "ui/FlexGrid.h"
#include "ui/SearchBoxTyping.h"
#include "ui/values/Twips.h"

namespace entry {

namespace {
const QString kFormat = QStringLiteral(
    "|<CODE             |<DESCRIPTION                                                 ");
}

frmMedType::frmMedType(QWidget* parent) : ui::PickerDialog(QStringLiteral("frmMedType"), parent) {
    setWindowTitle(QStringLiteral("Davrelon Type"));
    auto* label = new QLabel(QStringLiteral("Search"), this);
    txtSearch_ = makeSearchBox(this, QStringLiteral("txtSearch"));
    GridMedType_ = makeList(QString(), QStringLiteral("GridMedType"));
    cmdSelect_ = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect_->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(txtSearch_);
    layout->addWidget(GridMedType_->parentWidget(), 1);
    layout->addLayout(makeButtonRow(cmdSelect_, cmdCancel_));
    resize(ui::twipsSize(7000, 5500));
    connect(txtSearch_, &QLineEdit::textChanged, this, [this] {
        // Text changes made while the window is not visible do not start a query.
        if (isVisible()) {
            fill(true);
        }
    });
}

QVariant frmMedType::choice() const {
    return QVariantMap{{QStringLiteral("PHICCode"), code_},
                       {QStringLiteral("PHICDescription"), description_}};
}

void frmMedType::clearChoice() {
    code_.clear();
    description_.clear();
}

data::RecordSet frmMedType::LoadDavrelonType(const QString& search) {
    return claims::readAdmittingTypes(data::connection(), search);
}

void frmMedType::fill(bool search) {
    if (search) {
        // A result without rows skips setDataSource below, so without this clearing the matches of
        // the previous search would stay in the list.
        GridMedType_->Clear();
        GridMedType_->setRows(2);
    }
    const data::RecordSet rows = LoadDavrelonType(txtSearch_->text());
    if (rows.recordCount() > 0) {
        data::setDataSource(*GridMedType_, rows);
    }
    // Column 0 is a narrow blank one; code and description are in columns 1 and 2, where
    // cmdSelect_Click reads them.
    GridMedType_->setFormatString(kFormat);
    GridMedType_->setColWidth(0, 200);
    GridMedType_->setColWidth(1, 1500);
    GridMedType_->setColWidth(2, 5000);
    // Row 0 is the heading. The two rows set before the query keep row 1 available here even when
    // nothing matches.
    GridMedType_->setRow(1);
}

void frmMedType::Form_Load() {
    clearChoice();
    ui::SearchBoxTyping::setText(*txtSearch_, QString());
    GridMedType_->Clear();
    GridMedType_->setCols(3);
    GridMedType_->setRows(2);
    fill(false);
    txtSearch_->setFocus();
}

bool frmMedType::searchBoxKeyDown(int key) {
    if (key == Qt::Key_Down) {
        GridMedType_->setRow(1);
        GridMedType_->setFocus();
        return true;
    }
    // Enter in the search box runs the search again; it does not choose a row.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        fill(true);
        return true;
    }
    return false;
}

void frmMedType::cmdSelect_Click() {
    const int row = GridMedType_->Row();
    code_ = GridMedType_->TextMatrix(row, 1).trimmed();
    description_ = GridMedType_->TextMatrix(row, 2).trimmed();
    accept();
}

DAVRELON_WINDOW(frmMedType) {
    return ui::pickerWindow<frmMedType>();
}

}  // namespace entry

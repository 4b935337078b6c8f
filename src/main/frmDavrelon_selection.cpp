#include <QTabWidget>

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "main/frmDavrelon.h"
#include "ui/FlexGrid.h"

namespace mainwin {

int frmDavrelon::selectedTab() const {
    return ssTabMed_ ? ssTabMed_->currentIndex() : 0;
}

QString frmDavrelon::GetIDNUM() const {
    const ui::FlexGrid* list = nullptr;
    int column = 0;
    switch (selectedTab()) {
        case 0:
        case 4:
            list = flexMSHList(selectedTab());
            column = 4;
            break;
        case 1:
        case 3:
            list = flexMSHList(selectedTab());
            column = 1;
            break;
        case 2:
            list = flexMSHSubList_;
            column = 3;
            break;
        default:
            return {};
    }
    if (!list || list->Row() < list->FixedRows() || list->Row() >= list->Rows() ||
        column >= list->Cols())
        return {};
    return list->TextMatrix(list->Row(), column);
}

QString frmDavrelon::GetSelectedHospNum() const {
    const QString idNum = strSelectedIdNum.trimmed();
    if (idNum.isEmpty())
        return {};
    bool numeric = false;
    idNum.toLongLong(&numeric);
    const QString sql =
        numeric ? QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?")
                : QStringLiteral("SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?");
    const data::RecordSet rs = data::connection().open(sql, {idNum});
    return rs.eof() ? QString() : rs.text(QStringLiteral("HospNum"));
}

}  // namespace mainwin

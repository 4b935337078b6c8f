/*
 * Lists an admission's billed examinations in a modal window. ShowForm reads the lines from the
 * admission's bill table, copies them into a second record set with display headings and
 * ready-made texts, and binds that set to a grid. The admission number must be set before the
 * call.
 */
#include "outside/controls/ResultsViewer.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"

namespace outside {

void ResultsViewer::ShowForm() {
    // One key both picks the bill table and fills the query's placeholder, so the two cannot
    // disagree.
    const QString id = data::lookup::key(idNum_);
    // The examinations' revenue centres: laboratory, X-ray, ultrasound, CT scan, nuclear
    // medicine and heart station.
    data::RecordSet lines = data::connection().open(
        QStringLiteral("SELECT b.TransDate, b.ItemID, b.Description, b.RevenueID, r.ItemName "
                       "FROM ") +
            data::lookup::billTable(id) +
            QStringLiteral(" b LEFT JOIN Build_File.tbcoRevenueCode r ON r.RevenueID = "
                           "b.RevenueID WHERE b.IDNum = ? AND b.RevenueID IN "
                           "('LB', 'XR', 'US', 'CT', 'NU', 'HS') "
                           "ORDER BY b.TransDate, b.ItemID LIMIT 1000"),
        {id});
    data::RecordSet shown({QStringLiteral("Date"), QStringLiteral("Code"),
                           QStringLiteral("Examination"), QStringLiteral("Section")});
    for (; !lines.eof(); lines.moveNext()) {
        const QDateTime when = lines.toDateTime(QStringLiteral("TransDate"));
        QString section = lines.text(QStringLiteral("ItemName"));
        // The LEFT JOIN keeps a line whose revenue centre has no row in the code table; with no
        // name to show, the code itself, such as "LB", stands in.
        if (section.isEmpty()) {
            section = lines.text(QStringLiteral("RevenueID"));
        }
        shown.addRow(
            {when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy hh:mm")) : QString(),
             lines.text(QStringLiteral("ItemID")), lines.text(QStringLiteral("Description")),
             section});
    }

    // The dialog lives on the stack and owns its layout, grid and button as children, so they go
    // with it when ShowForm returns.
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmResults"));
    dialog.setWindowTitle(QStringLiteral("Exam Results - %1").arg(id));
    dialog.resize(720, 420);
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new ui::FlexGrid(&dialog);
    grid->setObjectName(QStringLiteral("grdResults"));
    // With no fixed columns the date is column 0, and the widths below follow the order of the
    // headings in the shown set.
    grid->setFixedCols(0);
    data::setDataSource(*grid, shown);
    grid->setColWidth(0, 1900);
    grid->setColWidth(1, 1300);
    grid->setColWidth(2, 4800);
    grid->setColWidth(3, 2200);
    layout->addWidget(grid);
    auto* close = new QPushButton(QStringLiteral("&Close"), &dialog);
    close->setObjectName(QStringLiteral("cmdClose"));
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);
    ui::Dialogs::exec(dialog);
}

}  // namespace outside

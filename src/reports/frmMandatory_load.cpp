// The mandatory report's sections: computing a period, reloading its stored figures, storing
// them and printing the two parts.
#include <QCheckBox>
#include <QDateEdit>
#include <QHash>
#include <iterator>
#include <optional>

#include "claims/MandatoryReport.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "outside/controls/EntryGrid.h"
#include "reports/frmMandatory.h"
#include "reports/frmMandatoryShared.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"

namespace reports {

namespace {

namespace mandatory = claims::mandatory;

void mandatoryFailure(const std::exception& e) {
    mandatory_windows::reportFailure(e);
}

QString mandatoryDate(const QDateEdit* picker, const char* format) {
    return picker->date().toString(QString::fromLatin1(format));
}

// The computed sections: their procedure, the column of their descriptions and how many rows
// an empty result blanks.
struct MandatoryComputed {
    frmMandatory::Section section;
    const char* procedure;
    const char* column;
    int blanked;
};

// LoadMandatoryData keeps its results in the order of this table and finds section and column by
// the same index. Rows may be moved or added here without touching that loop, as long as both
// loops run over the whole table.
const MandatoryComputed kMandatoryComputed[] = {
    {frmMandatory::Confinement, "Davre_GetCausesOfConfinement", "ICDDiagnosis", 10},
    {frmMandatory::Surgical, "Davre_GetSurgicalOutput", "SurgicalDesc", 10},
    {frmMandatory::Mortality, "Davre_GetMortalityCensus", "ICDDiagnosis", 5},
    {frmMandatory::Sterilization, "Davre_GetSurgicalSterilization", "Description", 2},
    {frmMandatory::Obstetrical, "Davre_GetObstetricalProcedures", "Description", 2},
    {frmMandatory::Ceasarian, "Davre_GetCesarianCasesIndications", "Description", 5},
};

// The stored sections, in the order a store writes them: code and numbered lines.
struct MandatoryStored {
    frmMandatory::Section section;
    char code;
    int lines;
};

// The position in this table serves twice: SaveStatisticsReport writes the lines in this order,
// and LoadMandatoryData_Exists keeps one row counter per position. A code must stay unique, since
// mandatoryStoredIndex returns the first match.
const MandatoryStored kMandatoryStored[] = {
    {frmMandatory::Confinement, 'A', 10},  {frmMandatory::Surgical, 'B', 10},
    {frmMandatory::Sterilization, 'H', 2}, {frmMandatory::Obstetrical, 'I', 2},
    {frmMandatory::Ceasarian, 'E', 5},     {frmMandatory::Mortality, 'F', 5},
    {frmMandatory::Referrals, 'G', 5},     {frmMandatory::AdverseDrug, 'C', 5},
};

// Returns the position rather than the section, because the caller needs it for its row counter as
// well. The whole text must equal the one-letter code: an empty or longer text gives -1.
int mandatoryStoredIndex(const QString& code) {
    for (int i = 0; i < static_cast<int>(std::size(kMandatoryStored)); ++i) {
        if (code == QLatin1Char(kMandatoryStored[i].code)) {
            return i;
        }
    }
    return -1;
}

}  // namespace

// Clears from firstCol to column 3 and starts at row 1, so row 0 is left as it is. With 2 rows and
// firstCol 2, the cells in columns 2 and 3 of rows 1 and 2 are emptied and column 1 keeps its
// text.
void frmMandatory::blankRows(Section section, int rows, int firstCol) {
    for (int r = 1; r <= rows && r < grids_[section]->Rows(); ++r) {
        QStringList empty;
        for (int c = firstCol; c <= 3; ++c) {
            empty << QString();
        }
        writeRow(section, r, firstCol, empty);
    }
}

void frmMandatory::writeRow(Section section, int row, int firstCol, const QStringList& texts) {
    outside::EntryGrid& g = *grids_[section];
    if (row >= g.Rows()) {
        return;  // rows beyond the grid are left out
    }
    // Editing is ended before the cells change, so that an open editor does not stand over a cell
    // that is being rewritten.
    g.StopEditing(false);
    for (int i = 0; i < texts.size(); ++i) {
        g.setTextMatrix(row, firstCol + i, texts.at(i));
    }
}

// Shows one computed result in its grid. The number of rows to clear is looked up by section in
// kMandatoryComputed; a section not listed there would have nothing cleared.
void frmMandatory::writeComputed(Section section, const data::RecordSet& rows,
                                 const QString& column, bool apostrophes) {
    int blanked = 0;
    for (const MandatoryComputed& c : kMandatoryComputed) {
        if (c.section == section) {
            blanked = c.blanked;
        }
    }
    // Clearing comes first so that a short result leaves no rows of the earlier period: with 3
    // mortality records, rows 1 to 3 are filled and rows 4 and 5 stay empty.
    blankRows(section, blanked, 1);
    for (int r = 0; r < rows.recordCount(); ++r) {
        QString description = data::variantText(rows.at(r, column));
        if (apostrophes) {
            description = mandatory::withApostrophes(description);
        }
        // Records count from 0 and the grid's lines from 1, so record 0 goes to row 1. Records
        // past the last grid row are dropped by writeRow.
        writeRow(section, r + 1, 1,
                 {description, data::variantText(rows.at(r, QStringLiteral("PHIC"))),
                  data::variantText(rows.at(r, QStringLiteral("NONPHIC")))});
    }
}

// Fills the grids with newly computed figures. The queries all run before the first cell is
// written, so a failure leaves the grids as they were. Both dates are read once at the start,
// which keeps the queries on the same period.
void frmMandatory::LoadMandatoryData() {
    const QDate start = dpStart_->date();
    const QDate end = dpEndDate_->date();
    QList<data::RecordSet> computed;
    data::RecordSet stored;
    try {
        ui::HourGlass hourglass;
        data::Db& db = data::connection();
        for (const MandatoryComputed& c : kMandatoryComputed) {
            computed << mandatory::computedSection(db, QString::fromLatin1(c.procedure), start,
                                                   end);
        }
        stored = mandatory::storedLines(db, start, end);
        // SaveStatisticsReport hands this value to storeLines. It is set last in the block, so a
        // failed load keeps the value that belongs to the figures still shown.
        opened_ = mandatory::openPeriod(db, start, end);
    } catch (const std::exception& e) {
        mandatoryFailure(e);
        return;
    }
    for (int i = 0; i < computed.size(); ++i) {
        writeComputed(kMandatoryComputed[i].section, computed.at(i),
                      QString::fromLatin1(kMandatoryComputed[i].column), true);
    }
    // These two sections have no entry in kMandatoryComputed, so writeComputed does not clear
    // them. Their lines come from the stored ones alone.
    blankRows(AdverseDrug, 5, 1);
    blankRows(Referrals, 5, 1);
    int adverse = 0;
    int referrals = 0;
    // Only the codes C and G are taken from the stored lines here, since the other grids have just
    // been given computed figures. Each counter numbers its own section: the codes G, A, C, G fill
    // referral rows 1 and 2 and adverse drug row 1.
    for (int r = 0; r < stored.recordCount(); ++r) {
        const QString code = stored.at(r, QStringLiteral("TransType")).toString().trimmed();
        QString description = data::variantText(stored.at(r, QStringLiteral("Description")));
        const QStringList figures{
            mandatory::storedFigureText(stored.at(r, QStringLiteral("NHIP"))),
            mandatory::storedFigureText(stored.at(r, QStringLiteral("NONNHIP")))};
        if (code == QLatin1String("C")) {
            writeRow(AdverseDrug, ++adverse, 1, QStringList{description} + figures);
        } else if (code == QLatin1String("G")) {
            writeRow(Referrals, ++referrals, 1,
                     QStringList{mandatory::withApostrophes(description)} + figures);
        }
    }
}

// Fills the grids from the stored lines, with confinement and mortality computed first. As in
// LoadMandatoryData, everything is fetched before a cell changes, so a failure leaves the display
// alone.
void frmMandatory::LoadMandatoryData_Exists() {
    const QDate start = dpStart_->date();
    const QDate end = dpEndDate_->date();
    data::RecordSet confinement;
    data::RecordSet mortality;
    data::RecordSet stored;
    std::optional<mandatory::Newborns> newborns;
    try {
        ui::HourGlass hourglass;
        data::Db& db = data::connection();
        confinement = mandatory::computedSection(db, QStringLiteral("Davre_GetCausesOfConfinement"),
                                                 start, end);
        mortality =
            mandatory::computedSection(db, QStringLiteral("Davre_GetMortalityCensus"), start, end);
        stored = mandatory::storedLines(db, start, end);
        newborns = mandatory::newbornsOf(db, start);
        opened_ = mandatory::openPeriod(db, start, end);
    } catch (const std::exception& e) {
        mandatoryFailure(e);
        return;
    }
    // These two must be written before the loop over the stored lines. A stored line with code A
    // or F goes to the same grid and replaces the computed row of its number.
    writeComputed(Confinement, confinement, QStringLiteral("ICDDiagnosis"), false);
    writeComputed(Mortality, mortality, QStringLiteral("ICDDiagnosis"), false);
    // The stored lines of the other sections replace what the grids held; the labels of the
    // sterilization and obstetrical lines stay.
    blankRows(Surgical, 10, 1);
    blankRows(AdverseDrug, 5, 1);
    blankRows(Ceasarian, 5, 1);
    blankRows(Referrals, 5, 1);
    blankRows(Sterilization, 2, 2);
    blankRows(Obstetrical, 2, 2);
    // One counter for each entry of kMandatoryStored, starting at 0. The codes A, H, A give
    // confinement row 1, sterilization row 1 and confinement row 2, so lines of different sections
    // may come mixed, but within a section the record order decides the row.
    int counters[std::size(kMandatoryStored)] = {};
    for (int r = 0; r < stored.recordCount(); ++r) {
        const int index =
            mandatoryStoredIndex(stored.at(r, QStringLiteral("TransType")).toString().trimmed());
        if (index < 0) {
            continue;  // a code of no section of this window
        }
        const MandatoryStored& section = kMandatoryStored[index];
        const QStringList figures{
            mandatory::storedFigureText(stored.at(r, QStringLiteral("NHIP"))),
            mandatory::storedFigureText(stored.at(r, QStringLiteral("NONNHIP")))};
        const int row = ++counters[index];
        if (section.section == Sterilization || section.section == Obstetrical) {
            writeRow(section.section, row, 2, figures);
        } else {
            writeRow(section.section, row, 1,
                     QStringList{data::variantText(stored.at(r, QStringLiteral("Description")))} +
                         figures);
        }
    }
    outside::EntryGrid& newborn = *grids_[Newborn];
    // The newborn figures have no code among the stored lines and come from newbornsOf, which is
    // asked with the first day only. Without a result both cells become empty, not zero.
    newborn.setTextMatrix(1, 2, newborns ? newborns->nhip : QString());
    newborn.setTextMatrix(1, 3, newborns ? newborns->nonNhip : QString());
}

// Chooses between computing the period and showing what was stored. Without a stored record it
// computes at once; otherwise the clerk is asked, and any answer but Yes loads the stored lines.
// Neither way calls storeLines, so answering Yes does not by itself replace the stored record.
void frmMandatory::cmdSearch_Click() {
    const QDate start = dpStart_->date();
    const QDate end = dpEndDate_->date();
    bool stored = false;
    try {
        ui::HourGlass hourglass;
        stored = mandatory::hasStoredProcedures(data::connection(), start, end);
    } catch (const std::exception& e) {
        mandatoryFailure(e);
        return;
    }
    if (!stored) {
        LoadMandatoryData();
        return;
    }
    const QString startText = mandatoryDate(dpStart_, "MM/dd/yyyy");
    const QString endText = mandatoryDate(dpEndDate_, "MM/dd/yyyy");
    const int answer = ui::MsgBox(
        QStringLiteral("A previous record for Top 10 Procedures has already been generated for ") +
            startText + QStringLiteral(" - ") + endText +
            QStringLiteral(". Do you want to generate a new record?"),
        ui::vbYesNo, QStringLiteral("MESSAGE"));
    if (answer == ui::vbYes) {
        LoadMandatoryData();
    } else {
        LoadMandatoryData_Exists();
    }
}

// Gathers the numbered lines of the eight stored sections and stores them as one set. That is 10 +
// 10 + 2 + 2 + 5 + 5 + 5 + 5 = 44 lines, because empty rows are sent too. The newborn grid has no
// entry in the table and is not included.
bool frmMandatory::SaveStatisticsReport() {
    QList<mandatory::Line> lines;
    for (const MandatoryStored& section : kMandatoryStored) {
        const outside::EntryGrid& g = *grids_[section.section];
        for (int i = 1; i <= section.lines; ++i) {
            lines.append({QLatin1Char(section.code), i, g.TextMatrix(i, 1), g.TextMatrix(i, 2),
                          g.TextMatrix(i, 3)});
        }
    }
    try {
        ui::HourGlass hourglass;
        // opened_ tells the store which state of the period the figures were loaded from. Once
        // stored it has to be read again, or a second print would hand over the state from before
        // this store. A failure in either call returns false, which keeps the viewer closed.
        mandatory::storeLines(data::connection(), dpStart_->date(), dpEndDate_->date(), lines, true,
                              opened_, data::employeeCode());
        // Stored: the period shown is the one stored now.
        opened_ = mandatory::openPeriod(data::connection(), dpStart_->date(), dpEndDate_->date());
    } catch (const std::exception& e) {
        mandatoryFailure(e);
        return false;
    }
    return true;
}

void frmMandatory::printPart(bool front) {
    // Editing must end in the grids before the store, because SaveStatisticsReport reads the cells
    // and not an open editor.
    for (outside::EntryGrid* g : grids_) {
        g->StopEditing(true);
    }
    // The lambda runs only once the supervisor has agreed. The dates and the tick for the viewer
    // are read now, before that question.
    mandatory_windows::printPart(
        front ? QStringLiteral("Mandatory Report - Generate Front Part")
              : QStringLiteral("Mandatory Report - Generate Back Part"),
        [this] { return SaveStatisticsReport(); },
        mandatory_windows::partOf(front, dpStart_->date(), dpEndDate_->date(),
                                  chkNewFormat_->isChecked(), QStringLiteral("yyyy/MM/dd")));
}

}  // namespace reports

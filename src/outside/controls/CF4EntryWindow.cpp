/*
 * Provides the entry window for the Claim Form 4 texts of one admission and registers it with the
 * class library during static initialisation. The window builds its text boxes from cf4Fields,
 * fills them from the admission's row when there is one, and on saving replaces that row within a
 * transaction. The field table, the list of text boxes and the column list of the INSERT share one
 * order, so they have to be changed together.
 */
#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/widgets/SaveFailure.h"
#include "outside/ClassLibrary.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"

namespace outside {

namespace {

// The entries of the form, in the order the window shows them: the column of Davrelon.tbMedCF4
// and the label.
struct Cf4Field {
    const char* key;
    const char* label;
};
// The keys serve both as column names in load and as the ends of the boxes' object names. A new
// entry also needs its column in the SELECT, and in the INSERT at the same position, with one more
// placeholder.
const Cf4Field cf4Fields[] = {
    {"ChiefComplaint", "Chief Complaint:"},
    {"PresentIllness", "History of Present Illness:"},
    {"PhysicalFindings", "Pertinent Physical Examination Findings:"},
    {"CourseInWard", "Course in the Ward:"},
    {"DrugsAndMedicines", "Drugs and Medicines:"},
};

// The Claim Form 4 entry window of one admission: the form's texts and whether it has been
// verified, saved in one row of Davrelon.tbMedCF4.
class frmCF4Entry : public QDialog {
  public:
    // Copies the entry, so a window shown non-modally does not depend on the caller's object. load
    // comes last because it writes into the boxes and the check box created above it.
    explicit frmCF4Entry(const CF4Entry& entry) : entry_(entry) {
        setObjectName(QStringLiteral("frmCF4Entry"));
        setWindowTitle(entry.Title());
        resize(640, 560);
        auto* layout = new QVBoxLayout(this);
        auto* heading = new QLabel(QStringLiteral("Admission No.: ") + entry.IdNum(), this);
        heading->setObjectName(QStringLiteral("lblIdNum"));
        layout->addWidget(heading);
        auto* form = new QFormLayout;
        for (const Cf4Field& f : cf4Fields) {
            auto* text = new QPlainTextEdit(this);
            text->setObjectName(QStringLiteral("txt") + QLatin1String(f.key));
            text->setTabChangesFocus(true);
            form->addRow(QString::fromLatin1(f.label), text);
            texts_.append(text);
        }
        layout->addLayout(form);
        chkVerified_ = new QCheckBox(QStringLiteral("Verified"), this);
        chkVerified_->setObjectName(QStringLiteral("chkVerified"));
        layout->addWidget(chkVerified_);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        auto* save = new QPushButton(QStringLiteral("&Save"), this);
        save->setObjectName(QStringLiteral("cmdSave"));
        auto* close = new QPushButton(QStringLiteral("&Close"), this);
        close->setObjectName(QStringLiteral("cmdClose"));
        buttons->addWidget(save);
        buttons->addWidget(close);
        layout->addLayout(buttons);
        connect(save, &QPushButton::clicked, this, &frmCF4Entry::cmdSave_Click);
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
        load();
    }

  private:
    void load() {
        const data::RecordSet rs = data::connection().open(
            QStringLiteral("SELECT ChiefComplaint, PresentIllness, PhysicalFindings, CourseInWard, "
                           "DrugsAndMedicines, Status FROM Davrelon.tbMedCF4 WHERE IDNum = ?"),
            {entry_.IdNum().trimmed()});
        // An admission without a row yet starts with empty boxes and the box unticked.
        if (rs.recordCount() == 0) {
            return;
        }
        for (qsizetype i = 0; i < texts_.size(); ++i) {
            // texts_ was filled by walking cf4Fields, so the same index names the column of each
            // box.
            texts_[i]->setPlainText(rs.text(QLatin1String(cf4Fields[i].key)));
        }
        const int status = rs.value(QStringLiteral("Status")).toInt();
        // Both 1 and 2 count as verified here, while saving writes 1 or 0.
        chkVerified_->setChecked(status == 1 || status == 2);
    }

    void cmdSave_Click() {
        // Values are gathered in the order of the INSERT's columns: number, station, the five
        // texts, employee, status and finally the time stamp. The list is built anew at each
        // click, so a retry after a failed save starts clean.
        QVariantList values{entry_.IdNum().trimmed(), entry_.StationID()};
        for (const QPlainTextEdit* text : std::as_const(texts_)) {
            values << text->toPlainText();
        }
        values << entry_.EmployeeCode() << (chkVerified_->isChecked() ? 1 : 0);
        try {
            data::Db& db = data::connection();
            data::Transaction t(db);
            // Stamped with the server's local time, as every stamp the program stores.
            values << db.serverNow();
            // Deleting first lets the same code serve a first save and a later one. Both
            // statements use the same trimmed number, and the commit comes only after both have
            // run.
            db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedCF4 WHERE IDNum = ?"),
                       {values.first()});
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedCF4 (IDNum, StationID, "
                                      "ChiefComplaint, PresentIllness, PhysicalFindings, "
                                      "CourseInWard, DrugsAndMedicines, EncodedBy, Status, "
                                      "DateEncoded) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       values);
            t.commit();
        } catch (const std::exception& e) {
            // The window stays open with the entries.
            ui::showSaveFailure(e);
            // Leaves before the success message, which must appear only after a commit.
            return;
        }
        ui::MsgBox(QStringLiteral("Saved successfully!"), ui::vbInformation);
    }

    CF4Entry entry_;
    QList<QPlainTextEdit*> texts_;
    QCheckBox* chkVerified_;
};

// The class library shows this window, and says so when no report runner is installed.
[[maybe_unused]] const bool windowsInstalled = ClassLibrary::setWindows({
    [](const CF4Entry& entry) {
        if (entry.NonModal()) {
            // The non-modal window outlives this call, so it is created on the heap and deletes
            // itself on closing. The modal one below can live on the stack because exec returns
            // only when it is finished.
            auto* window = new frmCF4Entry(entry);
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
            return;
        }
        frmCF4Entry window(entry);
        ui::Dialogs::exec(window);
    },
    [] {
        ui::MsgBox(QStringLiteral("Unable to open the report! Please contact EDP personell for "
                                  "assistance."),
                   ui::vbExclamation);
    },
});

}  // namespace

}  // namespace outside

#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>

#include "ui/Instances.h"
#include "ui/Windows.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace printing {
class frmView;
}

namespace reports {

// One statement on the shared connection: a stored procedure by name and its arguments.
struct Statement {
    QString procedure;
    QVariantList args;
};

// What the report list's period and filter dialogs share. A dialog is told which report the
// user chose (ReportType, and DescriptionType for its description panel), asks for a period
// and options, prepares the user's work rows where the report needs them, and hands a report
// kind with its values to the report viewer (frmView), modal. It stays open afterwards, with
// the same inputs, so that the user can generate again; Close, Esc (unless the dialog refuses
// it) and the close box close it.
//
// The dialog object lives for the program's run and keeps its properties; its window is built
// anew from its design at every opening, so each opening starts from the design and the
// defaults of the load sequence. A dialog gives its design (the controls, made with the
// helpers below under the names the report dialogs share), its own load step (caption and
// options by ReportType) and what Generate does; it is registered with
// reportDialogWindow<T>().
class ReportDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportType READ ReportType WRITE setReportType)
    Q_PROPERTY(int DescriptionType READ DescriptionType WRITE setDescriptionType)
    Q_PROPERTY(QString Caption READ windowTitle WRITE setCaption)
    Q_PROPERTY(QString ItemCaption READ itemCaption WRITE setItemCaption)
    Q_PROPERTY(QStringList ShownControls READ shownControls WRITE setShownControls)
    Q_PROPERTY(QStringList HiddenControls READ hiddenControls WRITE setHiddenControls)

  public:
    ~ReportDialog() override;

    // Which report of the dialog's family the user chose.
    int ReportType() const { return reportType_; }
    void setReportType(int value) { reportType_ = value; }
    // The report's ID in Davrelon.tbReportsDescription, for the description panel; 0 until a
    // caller sets it.
    int DescriptionType() const { return descriptionType_; }
    void setDescriptionType(int value) { descriptionType_ = value; }
    // Opens the window (its load runs with the properties set so far), then replaces the
    // caption that the load chose.
    void setCaption(const QString& caption);
    // The caption of the report list's item that opens the dialog: the dialog's caption for
    // this opening when its own load names none (the design caption stays), so that the dialog
    // never carries a caption that is not its report's.
    QString itemCaption() const { return itemCaption_; }
    void setItemCaption(const QString& caption) { itemCaption_ = caption; }
    // Controls (by name) a caller shows or hides for this opening: applied once the load has
    // run, so that the load's own choices do not undo them; the next opening starts from the
    // design again.
    QStringList shownControls() const { return shownControls_; }
    void setShownControls(const QStringList& names);
    QStringList hiddenControls() const { return hiddenControls_; }
    void setHiddenControls(const QStringList& names);

    // Runs this opening's load once: builds the window from its design and runs the load
    // sequence. Showing the dialog does it; so does a caller that touches the window first.
    void ensureLoaded();
    bool loaded() const { return loaded_; }

    // Shows the dialog modal (through ui::Dialogs); returns when it has closed.
    void showModal();

  public slots:
    // Generate (or OK): what the dialog does for its ReportType; a failure is reported in a
    // message and leaves the dialog open.
    void cmdGenerate_Click();

  protected:
    // The window as designed. Heights in twips with and without the description panel; a
    // dialog without the panel gives 0 for both.
    struct Design {
        QString caption;
        int tallHeight = 0;
        int shortHeight = 0;
        // Esc closes the dialog; the date dialogs with OK and Cancel ignore it.
        bool escapeCloses = true;
    };
    ReportDialog(const QString& name, Design designed, QWidget* parent);

    // Builds the dialog's controls, as designed, on `window` (laid out above the description
    // panel). Runs at every opening.
    virtual void design(QWidget& window) = 0;
    // The load sequence: the description panel, the membership list, the default dates, the
    // dialog's own step (loadOwn), the number box's "1". A dialog that orders the steps
    // otherwise gives its own, calling the steps below.
    virtual void Form_Load();
    // Caption and options by ReportType.
    virtual void loadOwn() {}
    // What Generate does for the ReportType.
    virtual void Generate() = 0;

    // ---- load steps ----
    // The description panel when the hospital shows report descriptions: the tall height, the
    // report's name as the panel's caption and its description in the box. Otherwise the short
    // height and no panel.
    void showDescription();
    // The membership types' descriptions, in order, the first one chosen.
    void fillMembershipList();
    // Every date picker on the current date; those bounded by today cannot go past it.
    void setDefaultDates();

    // ---- controls ----
    enum class Latest { Today, Any };
    // A date picker (format "MM/dd/yyyy", or "yyyy" for a year picker) that the load sets.
    QDateEdit* datePicker(QWidget* parent, const QString& name, Latest latest,
                          const QString& displayFormat = QStringLiteral("MM/dd/yyyy"));
    // The frame "Period" with dpStart ("From") and dpEnd ("To"), both bounded by today.
    QGroupBox* periodFrame(QWidget* parent, const QString& caption);
    // The membership list cmbType, filled by the load; with refusesKeys, typing does not
    // choose an entry (only the list does).
    QComboBox* membershipList(QWidget* parent, bool refusesKeys);
    // chkViewAll: ticked, the membership list cannot be changed and "ALL" is handed over as the
    // type's code and its text.
    QCheckBox* viewAllBox(QWidget* parent, const QString& caption);
    // The starting-number box txtNumber: digits, Backspace and Enter only; "1" at load.
    QLineEdit* numberBox(QWidget* parent);
    // The layout of the one-date dialogs: the label and the picker, OK (cmdOptions(0), which
    // generates) and Cancel (cmdOptions(1), which closes), a line under them. Returns Cancel.
    QPushButton* oneDateDesign(QWidget& window, const QString& label, QDateEdit* picker);
    // The frame Frame2 holding Animation1: a still picture where the window once played its
    // small animation.
    QGroupBox* animationFrame(QWidget* parent);
    // A button that generates, and one that closes the dialog.
    QPushButton* generateButton(QWidget* parent, const QString& name, const QString& caption);
    QPushButton* closeButton(QWidget* parent, const QString& name = QStringLiteral("cmdClose"),
                             const QString& caption = QStringLiteral("&Close"));

    QDateEdit* dpStart() const { return dpStart_; }
    QDateEdit* dpEnd() const { return dpEnd_; }
    QComboBox* cmbType() const { return cmbType_; }
    QCheckBox* chkViewAll() const { return chkViewAll_; }
    QLineEdit* txtNumber() const { return txtNumber_; }

    // ---- values handed over ----
    // A picker's date as "mm/dd/yyyy"; "" without a picker.
    static QString dateText(const QDateEdit* picker);
    QString periodStart() const { return dateText(dpStart_); }
    QString periodEnd() const { return dateText(dpEnd_); }
    // The chosen membership entry's position from 1, as text ("ALL" when "view all" is ticked:
    // every statement and report given it lists every member type); its description in the
    // membership-type list; "ALL" when "view all" is ticked, else the description.
    QString membershipCode() const;
    QString membershipDescription() const;
    QString membershipText() const;
    // The starting number: a box whose trimmed text has the value 0 (empty, or no number) is
    // set to "1" first; then its text.
    QString startingNumber();

    // ---- the hand-over ----
    enum class Output { Preview, Print };
    using ViewerSetup = std::function<void(printing::frmView&)>;
    // A statement whose last argument is the user's employee code (the per-user work rows).
    static Statement forUser(const QString& procedure, QVariantList values = {});
    // Runs the preparation statements in order, hands the report to the viewer (`set` gives
    // WhatReport and the kind's values; Print has the viewer print it at once) and shows it
    // modal, then runs the clean-up statements. When a preparation statement fails, no viewer
    // opens and the clean-up still runs; the first failure is thrown on to Generate's caller.
    // The hourglass shows while the statements run.
    void showReport(const QList<Statement>& prepare, const ViewerSetup& set,
                    const QList<Statement>& cleanUp, Output output = Output::Preview);
    void showReport(const ViewerSetup& set, Output output = Output::Preview) {
        showReport({}, set, {}, output);
    }
    // The same for the viewers reached by name (frmView2, frmView3): `values` are the viewer's
    // properties by name (WhatReport and the kind's values); the viewer previews.
    void showReportIn(const QString& viewer, const QList<Statement>& prepare,
                      const ui::WindowArgs& values, const QList<Statement>& cleanUp = {});
    // One statement on the shared connection, the hourglass showing.
    static void execute(const Statement& statement);
    // A stored snapshot that the report would show: when the look-up returns a row, asks the
    // question (Yes, No; title "MESSAGE") and on Yes runs the delete, so that the report makes
    // the snapshot anew.
    static void offerNewSnapshot(const Statement& lookUp, const QString& question,
                                 const Statement& remove);
    // A failure said to the user: "ERROR : " and its description.
    static void reportFailure(const std::exception& error);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Runs the preparation, `show` unless a preparation failed, then the clean-up; rethrows
    // the first failure.
    static void runAround(const QList<Statement>& prepare, const std::function<void()>& show,
                          const QList<Statement>& cleanUp);
    void buildWindow();
    void applyControlChanges();
    bool closesOnKey(QObject* watched, const QKeyEvent& key);

    Design design_;
    int reportType_ = 0;
    int descriptionType_ = 0;
    bool loaded_ = false;
    QString itemCaption_;
    QStringList shownControls_;
    QStringList hiddenControls_;

    QPointer<QWidget> window_;
    QGroupBox* frmDescription_ = nullptr;
    QPlainTextEdit* txtDescription_ = nullptr;
    QList<QPair<QDateEdit*, Latest>> pickers_;
    QDateEdit* dpStart_ = nullptr;
    QDateEdit* dpEnd_ = nullptr;
    QComboBox* cmbType_ = nullptr;
    bool cmbTypeRefusesKeys_ = false;
    QCheckBox* chkViewAll_ = nullptr;
    QLineEdit* txtNumber_ = nullptr;
};

// The registry entry of a report dialog T: sets its properties from the arguments (the
// caption last), shows it modal; the caller reads nothing back. It names T's class, so that the
// report list knows a report dialog by its name without creating it.
template <class T>
ui::WindowEntry reportDialogWindow() {
    return ui::WindowEntry{
        [](const ui::WindowArgs& args) {
            T& dialog = ui::Instances::fresh<T>();
            ui::setArguments(dialog, args);
            dialog.showModal();
            return QVariant();
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<T>()); },
        &T::staticMetaObject,
    };
}

}  // namespace reports

#pragma once

#include <QDialog>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "data/RecordSet.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace outside {

// What a pick list reads: the statement "<select> WHERE (<search>)[ AND <condition>] ORDER BY
// <orderBy> LIMIT n", where the search is true for a row whose code columns start with the
// typed text or whose name expressions contain it (letter case ignored). The columns of the
// select are the list's columns; each value is shown right-trimmed, a date as mm/dd/yyyy.
struct PickQuery {
    QString select;           // "SELECT a, b FROM Database.table"
    QStringList codeColumns;  // searched by their start
    QStringList nameColumns;  // searched anywhere
    QString condition;        // a further condition, or ""
    QVariantList values;      // the values of the condition
    QString orderBy;
    bool codeIgnoresDashes = false;  // the code columns are compared without dashes
    // A search text of digits (dashes ignored as above) is looked for at the start of the code
    // columns only, through their index (names hold no digits); with one code column the list
    // is then in the code's order (the index's), so that a list of any length reads only the
    // rows it shows.
    bool digitsSearchCodesOnly = false;

    // Names searched by their start through indexes instead of anywhere: a text that is not
    // all digits reads, for each key, at most the list's rows from the typed text on, in that
    // key's index order; the keys' rows are merged in the order of `sortColumns`. A row is
    // found when one key's `shown` text starts with the whole typed text.
    struct NameKey {
        // The upper-cased first column of an index, searched by the text up to its first comma.
        QString key;
        // The upper-cased second column of that index, searched by the first word after a
        // comma ("Santos, An"); "" when a comma is not special.
        QString second;
        // The upper-cased text of the row that starts with the typed text.
        QString shown;
        // The index's columns after the key: with the key, the order of this key's read.
        QString rest;
    };
    QList<NameKey> nameKeys;
    // The columns of the select whose values give the list's order (a merged name search).
    QList<int> sortColumns;
};

// The modal pick list of the look-up components (doctors, members, employers, zip codes, RVS
// codes, ICD-10 codes, companies). The list is searched again on every change of the search
// text; while the user types quickly over a list whose search takes a noticeable time, the
// search waits for a short pause in the typing (Enter, OK and the down arrow search at once
// when one is waiting). Controls (object names):
//   txtSearch  the search text
//   lstItems   the list (one row per item, the columns of the caller's headings)
//   lblCount   how many items the list shows
//   cmdOK      takes the current row (also Enter, or a double click on a row)
//   cmdCancel  closes without a choice (also Esc)
class PickList : public QDialog {
    Q_OBJECT
  public:
    // Reads the items matching a search text, at most `limit` rows; its first columns are
    // those of the headings, further columns are kept but not shown.
    using Loader = std::function<data::RecordSet(const QString& searchText, int limit)>;

    // A loader that runs the query on the session's connection.
    static Loader fromQuery(PickQuery query);

    // Most rows a list shows; the user types to narrow a longer list.
    static constexpr int kMaxRows = 1000;
    // Rows the lists' statements returned since the process started (the benches report it).
    static inline qint64 rowsRead = 0;
    // A search that took this long or longer (ms) makes the next keystrokes wait for a pause
    // of kTypingPause ms before the list is searched again.
    static constexpr int kQuickSearch = 15;
    static constexpr int kTypingPause = 150;
    // Only keys of the window system (the user's own typing) wait for a pause; a test that
    // simulates typing sets this to see the pause too.
    static inline bool pausesForSimulatedKeys = false;
    // The clock a search's length and the typing pause are measured by, in ms: the machine's
    // steady clock, or a clock a test drives (empty: the machine's).
    using Clock = std::function<qint64()>;
    static inline Clock clock;

    PickList(const QString& objectName, const QString& caption, const QStringList& headings,
             Loader loader, QWidget* parent = nullptr);

    // Shows the list through the dialog service, searched with the start text, and returns
    // the values of the row the user chose; empty when the user closed it without a choice.
    // Errors of the first search propagate to the caller.
    static QVariantList choose(const QString& objectName, const QString& caption,
                               const QStringList& headings, Loader loader,
                               const QString& startText);

    // As choose(), giving the text of the chosen row's first column ("" when none chosen),
    // also written to *code.
    static QString chooseCode(const QString& objectName, const QString& caption,
                              const QStringList& headings, Loader loader, const QString& startText,
                              QString* code);

    // Fills the search box and the list (errors propagate).
    void search(const QString& text);
    // Values of the chosen row after the window closed with OK; empty otherwise.
    const QVariantList& chosen() const { return chosen_; }

  public slots:
    void txtSearch_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fill(const QString& text);
    // Runs the search that waits for a pause in the typing, if any.
    void searchNow();

    Loader loader_;
    int columnCount_;
    data::RecordSet items_;
    QVariantList chosen_;
    bool filling_ = false;
    QTimer* tmrSearch_;
    // When the last search ended (-1: none yet) and how long it took, by clock.
    qint64 searchedAt_ = -1;
    qint64 searchTook_ = 0;
    bool typedByUser_ = false;
    QLineEdit* txtSearch_;
    QTableWidget* lstItems_;
    QLabel* lblCount_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace outside

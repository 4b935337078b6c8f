#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QVariant>
#include <deque>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "printing/engine/Expression.h"
#include "printing/engine/Rows.h"
#include "printing/engine/Template.h"

class QFont;

namespace engine {

class Report;

using AggValues = std::vector<double>;
using AggPtr = std::shared_ptr<const AggValues>;

// The groups of one level, as the first pass over the rows found them: the first row of each
// group, in order, and its aggregates.
struct GroupLevel {
    std::vector<int> starts;
    std::vector<double> aggs;  // the template's aggregates, one run of them per group
};

// One (sub-)report as it runs: its parameter values, formulas and rows. Its rows are read once
// when the output starts, for its groups and totals, then again in order as the pages are made.
struct FrameData {
    const ReportDef* def = nullptr;
    const Report* report = nullptr;
    std::vector<QVariant> params;        // typed, in the template's order
    QHash<QString, QVariant> formulas;   // by upper-cased name
    QHash<QString, QVariant> variables;  // formula variables, by upper-cased name
    FrameRows rows;
    std::vector<GroupLevel> groups;  // per level of def->groups
    AggPtr reportAggs;
    std::vector<std::unique_ptr<FrameData>> subframes;  // in the order of def->subreports

    int rowCount() const { return rows.count(); }
    RowRef row(int index) const { return rows.at(index); }
    QVariant field(const RowRef& row, const QString& name) const;
    const FrameData* subframe(const QString& name) const;
    // Whether a group of that level begins at the row, and the aggregates of the group of that
    // level that holds the row.
    bool groupStarts(int level, int row) const;
    AggPtr groupAggs(int level, int row) const;
    // Lets go of the open readings of its rows and its sub-reports' rows.
    void closeRows() const;
};

// Where tokens of a band are evaluated: a frame, a row, the band's aggregates and the page.
struct PageInfo {
    int number = 1;
    int total = 0;
    AggPtr aggs;
};

class BandScope : public EvalScope {
  public:
    BandScope(const FrameData& frame, RowRef row, const AggValues* aggs, const PageInfo* page)
        : frame_(frame), row_(std::move(row)), aggs_(aggs), page_(page) {}
    QVariant field(const QString& name) const override;
    QVariant param(const QString& name) const override;
    QVariant formula(const QString& name) const override;
    QVariant variable(const QString& name) const override;
    QVariant aggregate(const Token& token) const override;
    QVariant special(SpecialField field) const override;
    QString defaultFormat(const Token& token) const override;

  private:
    const FrameData& frame_;
    RowRef row_;
    const AggValues* aggs_;
    const PageInfo* page_;
};

// Everything an output needs, prepared from a report. Throws ReportError when a value,
// formula or data source fails.
class Session {
  public:
    explicit Session(Report& report);
    const FrameData& main() const { return *main_; }
    const PageSetup& page() const { return main_->def->page; }
    // An image next to the template (cached); a null image when it cannot be read.
    const QImage& image(const ReportDef& def, const QString& source) const;
    // Lets go of the open readings of the rows (a viewer between the pages it shows); the
    // next page read starts them again.
    void closeRows() const { main_->closeRows(); }

  private:
    std::unique_ptr<FrameData> main_;
    mutable QHash<QString, QImage> images_;
};

// A band to print for one row (or none) of a frame.
struct BandInstance {
    const BandDef* band = nullptr;
    const FrameData* frame = nullptr;
    RowRef row;           // the row its fields read (it keeps it while it lives)
    int groupLevel = -1;  // group bands
    AggPtr aggs;          // the aggregates its tokens read
    double x = 0.0;       // left offset of the frame (a sub-report's place)
};

// The bands of a report in print order, with the sub-reports that bands place flowing in
// after them. Its state is a small value that can be copied and restored.
class BandStream {
  public:
    // A stream that does not read rows gives each band its row's number without the values:
    // enough to count the pages of a report whose pages do not read rows (see
    // ReportDef::pagesReadRows).
    explicit BandStream(const FrameData& main, bool readsRows = true);

    // The next band, or false when the report is done.
    bool peek(BandInstance& out);
    // Takes the band that peek gave (and starts the sub-reports it places).
    void pop();

    // Where the main report is, for page headers and repeated group headers: the row it is at
    // (the first before it starts), and whether it is inside its rows.
    RowRef mainRow() const;
    bool mainInRows() const;
    bool mainIsTop() const { return stack_.size() == 1; }

  private:
    enum class Stage { Begin, Rows, End, Done };
    struct FrameState {
        const FrameData* frame = nullptr;
        double x = 0.0;
        Stage stage = Stage::Begin;
        int row = -1;
        RowRef current;  // the row numbered row (the first before it starts)
        std::vector<AggPtr> groupAggs;
        std::deque<BandInstance> pending;
    };
    void advance(FrameState& fs);
    RowRef rowOf(const FrameData& frame, int index) const;
    void queue(FrameState& fs, const std::vector<BandDef>& bands, const RowRef& row, int level,
               AggPtr aggs);

    std::vector<FrameState> stack_;
    bool readsRows_ = true;
};

// A text as it is drawn in its box: the text (cut when it cannot fit), its size in points and
// whether it breaks its lines inside the box's width.
struct FittedText {
    QString text;
    double size = 0.0;
    bool wrap = false;
};

// Measures text as it will be drawn (points).
class Measurer {
  public:
    static constexpr double measureDpi = 720.0;
    // The smallest size a text is drawn smaller to when it does not fit its box.
    static constexpr double minimumSize = 6.0;

    Measurer();
    // How the text of an element is drawn in its area: at its own size when it fits; else
    // smaller, a quarter point at a time down to minimumSize (a text set smaller than that down
    // to four fifths of its size, a text with a minSize of its own down to it), on more lines
    // where the box is
    // high enough for them; at the smallest size cut with "…". A text that must not shrink
    // keeps its size and shows "#"s across the box when it does not fit. A growing text is
    // drawn as it is (its band grows to hold it).
    FittedText fit(const ElementDef& el, const QRectF& area, const QString& text) const;
    // Whether a line of text of that advance (at its own size) fits the area as fit() finds it.
    static bool fitsAtOwnSize(double advance, const QRectF& area);
    // Height of a band for this instance: its own height, or more when growing text needs it.
    double bandHeight(const BandInstance& b, const PageInfo& page) const;
    // Height the text of a growing element takes in its width.
    double textHeight(const ElementDef& el, const QString& text) const;
    static QFont font(const TextStyle& style, double deviceDpi);
    // The same font, made once per measurer: a font drawn or measured again keeps what Qt
    // found for it (a new QFont for each text is looked up again).
    const QFont& cachedFont(const TextStyle& style, double deviceDpi) const;
    // Where the text of an element goes inside its rectangle: a bordered text keeps clear of
    // its border.
    static QRectF textArea(const ElementDef& el, const QRectF& rect);

  private:
    // The metrics of a style's font at the measuring resolution, made once.
    const QFontMetricsF& metrics(const TextStyle& style) const;
    // The width of a line of text in a style's font: the texts a report repeats (amounts,
    // dates, labels) are laid out once.
    double advance(const TextStyle& style, const QString& text) const;

    struct FontKey {
        QString family;
        double size = 0.0;
        double dpi = 0.0;
        int flags = 0;  // bold, italic, underline
        bool operator<(const FontKey& o) const {
            return std::tie(size, dpi, flags, family) < std::tie(o.size, o.dpi, o.flags, o.family);
        }
    };
    static FontKey keyOf(const TextStyle& style, double dpi);

    QImage device_;
    mutable std::map<FontKey, QFont> fonts_;
    struct MeasuredFont {
        QFontMetricsF metrics;
        QHash<QString, double> widths;
    };
    MeasuredFont& measured(const TextStyle& style) const;
    mutable std::map<FontKey, MeasuredFont> metrics_;
};

struct PlacedBand {
    BandInstance band;
    double y = 0.0;  // from the top of the page
};

struct Page {
    PageInfo info;
    std::vector<PlacedBand> bands;
};

// Cuts the band stream into pages: page header, bands while they fit (a group's header again
// on each new page where the template asks for it), page footer at the bottom.
class Paginator {
  public:
    explicit Paginator(const Session& session);

    struct State {
        BandStream stream;
        int page = 0;
        bool done = false;
    };
    // Lays out the next page; false when there is none.
    bool next(Page& page);
    State state() const { return state_; }
    void restore(const State& s) { state_ = s; }
    int totalPages() const { return totalPages_; }
    // Counts the pages (without drawing).
    int countPages();

  private:
    const Session& session_;
    Measurer measurer_;
    State state_;
    int totalPages_ = 0;
};

}  // namespace engine

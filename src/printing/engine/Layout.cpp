/*
 * Lays out an opened report as pages. buildFrame gathers a report's parameters, formulas and rows
 * into a FrameData, then does the same for its subreports, and firstPass records where groups
 * start and what they add up to. BandStream walks the frames and yields bands in printing order;
 * Paginator takes them one by one, asks Measurer for their heights and ends the page when the next
 * does not fit. Expressions reach the data through BandScope, which ties a frame to a row,
 * aggregates and a page. The stream points into the session's frames, so the session has to
 * outlive it.
 */
#include "printing/engine/Layout.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QTime>
#include <limits>

#include "data/Db.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "printing/engine/Formula.h"
#include "printing/engine/ProgramFonts.h"
#include "printing/engine/Report.h"
#include "printing/engine/ReportError.h"
#include "ui/values/Formats.h"

namespace engine {

namespace {

// Running values of the aggregates of one template.
class Accumulator {
  public:
    explicit Accumulator(const ReportDef& def) : def_(def) { reset(); }

    void reset() {
        const size_t n = def_.aggregates.size();
        sum_.assign(n, 0.0);
        count_.assign(n, 0);
        // Start values that the first number replaces. The maximum needs lowest(), as min() of a
        // double is the smallest positive number and would beat negative values.
        min_.assign(n, std::numeric_limits<double>::max());
        max_.assign(n, std::numeric_limits<double>::lowest());
        rows_ = 0;
    }

    // A null counts only as a row: with 10, null and 20 in a field, its Sum is 30, its Count 2 and
    // its Avg 15, while a bare {count} gives 3.
    void add(const FrameData& frame, const RowRef& row) {
        ++rows_;
        for (size_t i = 0; i < def_.aggregates.size(); ++i) {
            const AggregateDef& a = def_.aggregates[i];
            if (a.field.isEmpty()) {
                continue;
            }
            const QVariant v = frame.field(row, a.field);
            if (!v.isValid() || v.isNull()) {
                continue;
            }
            const double d = toNumber(v);
            sum_[i] += d;
            ++count_[i];
            min_[i] = std::min(min_[i], d);
            max_[i] = std::max(max_[i], d);
        }
    }

    AggValues values() const {
        AggValues out(def_.aggregates.size(), 0.0);
        write(out.data());
        return out;
    }

    // The values into out, one per aggregate of the template.
    void write(double* out) const {
        for (size_t i = 0; i < def_.aggregates.size(); ++i) {
            const AggregateDef& a = def_.aggregates[i];
            // Without values Avg, Min and Max give 0 instead of a division by zero or the start
            // values set by reset().
            const bool any = count_[i] > 0;
            switch (a.func) {
                case AggFunc::Sum:
                    out[i] = sum_[i];
                    break;
                case AggFunc::Count:
                    out[i] = a.field.isEmpty() ? rows_ : count_[i];
                    break;
                case AggFunc::Avg:
                    out[i] = any ? sum_[i] / count_[i] : 0.0;
                    break;
                case AggFunc::Min:
                    out[i] = any ? min_[i] : 0.0;
                    break;
                case AggFunc::Max:
                    out[i] = any ? max_[i] : 0.0;
                    break;
            }
        }
    }

  private:
    // Held by reference, so the template has to outlive the accumulator.
    const ReportDef& def_;
    std::vector<double> sum_;
    std::vector<int> count_;
    std::vector<double> min_;
    std::vector<double> max_;
    int rows_ = 0;
};

// Lists the columns the template expects, for the check in buildFrame; a name may come up more
// than once.
void collectFieldNames(const ReportDef& def, QStringList& out) {
    def.forEachToken([&out](const Token& t) {
        if (t.kind == TokenKind::Field) {
            out.append(t.name);
        }
    });
    for (const AggregateDef& a : def.aggregates) {
        if (!a.field.isEmpty()) {
            out.append(a.field);
        }
    }
}

// Reads the rows once: where the groups of each level begin (a group ends where the key of its
// level or of a level above it changes) with their aggregates, and the report's aggregates.
void firstPass(FrameData& frame) {
    // Two levels with the keys (A,1), (A,1), (A,2), (B,2) give the starts 0, 3 for level 0 and 0,
    // 2, 3 for level 1. Row 3 opens a new inner group although its own key is unchanged, because
    // the outer key changed.
    const ReportDef& def = *frame.def;
    const size_t levels = def.groups.size();
    const size_t width = def.aggregates.size();
    frame.groups.assign(levels, GroupLevel());
    Accumulator whole(def);
    std::vector<Accumulator> open(levels, Accumulator(def));
    // Appends the finished group's aggregates to one flat array per level, width values for each
    // group. Group i therefore begins at i * width, which is where groupAggs looks for it.
    auto close = [&](size_t k) {
        GroupLevel& g = frame.groups[k];
        g.aggs.resize(g.aggs.size() + width);
        open[k].write(g.aggs.data() + g.aggs.size() - width);
        open[k].reset();
    };
    std::vector<QString> previous;
    std::vector<QString> keys(levels);
    int n = 0;
    frame.rows.firstPass([&](const RowRef& row) {
        const BandScope scope(frame, row, nullptr, nullptr);
        for (size_t k = 0; k < levels; ++k) {
            keys[k] = evaluateText(def.groups[k].key, scope);
        }
        // Stays 0 for the first row, which opens all levels and has nothing to close.
        size_t changed = 0;
        if (n > 0) {
            changed = levels;
            for (size_t k = 0; k < levels; ++k) {
                if (keys[k] != previous[k]) {
                    changed = k;
                    break;
                }
            }
            // Closing comes before the row is added below, or the first row of a new group would
            // count in the old one.
            for (size_t k = changed; k < levels; ++k) {
                close(k);
            }
        }
        for (size_t k = changed; k < levels; ++k) {
            frame.groups[k].starts.push_back(n);
        }
        for (Accumulator& a : open) {
            a.add(frame, row);
        }
        whole.add(frame, row);
        // Swapping saves copying the keys. The first swap leaves keys empty, hence the resize.
        std::swap(previous, keys);
        keys.resize(levels);
        ++n;
    });
    // No later row closes the last groups, so it is done here. Without rows there is no group, and
    // the report's aggregates are 0.
    if (n > 0) {
        for (size_t k = 0; k < levels; ++k) {
            close(k);
        }
    }
    frame.reportAggs = std::make_shared<const AggValues>(whole.values());
}

// The steps build on each other: formulas read the parameters, a procedure's arguments may use
// both, the first pass needs the rows, and subreports link to a parent whose values are ready. A
// subreport gets one frame within its parent's frame, not one per row, so its data is the same
// wherever its element prints.
std::unique_ptr<FrameData> buildFrame(Report& report, const ReportDef& def,
                                      const FrameData* parent) {
    auto frame = std::make_unique<FrameData>();
    frame->def = &def;
    frame->report = &report;

    // Parameter values: what the caller gave, else a link from the report around, else the
    // template's default.
    for (ParameterField& p : report.ParameterFields()) {
        QVariant v;
        const LinkDef* link = nullptr;
        // A value set by the caller beats a link. If several links name the parameter, the last
        // one counts, as the loop does not stop at the first.
        if (!p.HasCurrentValue() && parent != nullptr) {
            for (const LinkDef& l : def.links) {
                if (l.param.compare(p.ParameterFieldName(), Qt::CaseInsensitive) == 0) {
                    link = &l;
                }
            }
        }
        if (link != nullptr) {
            // A link is evaluated without a row, so it draws on the parent's parameters and
            // formulas, not on its fields.
            const BandScope scope(*parent, RowRef(), nullptr, nullptr);
            v = convertToType(evaluateValue(link->value, scope), p.ValueType(),
                              p.ParameterFieldName());
        } else {
            v = p.value();
        }
        // One value is pushed for each parameter, in order, because params is later read by the
        // index that paramIndex gives.
        frame->params.push_back(v);
    }

    // Formulas, in the template's order; each sees the variables of those before it.
    for (FormulaField& f : report.FormulaFields()) {
        // The scope refers to the frame while it fills up, so a formula also finds the formulas
        // before it. In the merge below, a later assignment replaces the earlier value.
        const BandScope scope(*frame, RowRef(), nullptr, nullptr);
        const FormulaResult r = evaluateFormula(f.name(), f.Text(), scope, frame->variables);
        frame->formulas.insert(f.name().toUpper(), r.value);
        for (auto it = r.variables.cbegin(); it != r.variables.cend(); ++it) {
            frame->variables.insert(it.key(), it.value());
        }
    }

    // Rows: a procedure's as it returns them, a query's through its cursor.
    const DataDef& d = def.data;
    // A procedure takes precedence over a query, and a template with neither gets no source.
    // Database errors leave as ReportError, like the other failures here.
    try {
        if (!d.procedure.isEmpty()) {
            const BandScope scope(*frame, RowRef(), nullptr, nullptr);
            QVariantList args;
            for (const TextTemplate& a : d.args) {
                args.append(evaluateValue(a, scope));
            }
            frame->rows.setSource(recordSetRows(report.connection().call(d.procedure, args)),
                                  def.name);
        } else if (!d.sql.isEmpty()) {
            QVariantList values;
            for (const QString& name : d.sqlParams) {
                values.append(frame->params[static_cast<size_t>(def.paramIndex(name))]);
            }
            frame->rows.setSource(queryRows(report.connection(), d.sql, values), def.name);
        }
    } catch (const data::DbError& e) {
        throw ReportError(e.description());
    }
    if (!frame->rows.columns().isEmpty()) {
        // Checked before the rows are used, because FrameData::field answers an unknown column
        // with an invalid QVariant and a misspelt name would go unnoticed.
        QStringList names;
        collectFieldNames(def, names);
        for (const QString& n : names) {
            if (frame->rows.columnIndex(n) < 0) {
                throw ReportError(QStringLiteral("The field %1 of the report template %2 is not "
                                                 "in its data.")
                                      .arg(n, def.name));
            }
        }
    }
    firstPass(*frame);

    for (const auto& sub : def.subreports) {
        // A subreport that is already open is used again, with what was set on it; otherwise it is
        // opened now.
        Report* subReport = report.openedSubreport(sub.get());
        if (subReport == nullptr) {
            subReport = report.OpenSubreport(sub->name).get();
        }
        // Pushed in the order of def.subreports, as subframe() pairs the two lists by index.
        frame->subframes.push_back(buildFrame(*subReport, *sub, frame.get()));
    }
    return frame;
}

}  // namespace

// ---- FrameData ----

QVariant FrameData::field(const RowRef& row, const QString& name) const {
    if (!row.valid()) {
        return QVariant();
    }
    const int column = rows.columnIndex(name);
    return column < 0 ? QVariant() : row.values->value(column);
}

const FrameData* FrameData::subframe(const QString& name) const {
    for (size_t i = 0; i < def->subreports.size(); ++i) {
        if (def->subreports[i]->name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            return subframes[i].get();
        }
    }
    return nullptr;
}

bool FrameData::groupStarts(int level, int row) const {
    const std::vector<int>& starts = groups[static_cast<size_t>(level)].starts;
    // firstPass appends rising row numbers, so starts is sorted, as the search requires. With the
    // starts 0, 3, 7, row 3 is found and row 4 is not.
    return std::binary_search(starts.begin(), starts.end(), row);
}

AggPtr FrameData::groupAggs(int level, int row) const {
    const GroupLevel& g = groups[static_cast<size_t>(level)];
    // The group of a row is the last one that starts at or before it. With the starts 0, 3, 7 and
    // row 5, upper_bound stops at the 7 in position 2, so it is group 1; at a width of 2 its
    // values begin at 2 * 1 = 2.
    const auto after = std::upper_bound(g.starts.begin(), g.starts.end(), row);
    const size_t width = def->aggregates.size();
    // A row below the first start, or a level without groups, gets zeros.
    if (after == g.starts.begin()) {
        return std::make_shared<const AggValues>(width, 0.0);
    }
    const auto from =
        g.aggs.begin() +
        static_cast<std::ptrdiff_t>(width * static_cast<size_t>(after - g.starts.begin() - 1));
    return std::make_shared<const AggValues>(from, from + static_cast<std::ptrdiff_t>(width));
}

void FrameData::closeRows() const {
    rows.close();
    for (const auto& sub : subframes) {
        sub->closeRows();
    }
}

// ---- BandScope ----

QVariant BandScope::field(const QString& name) const {
    return frame_.field(row_, name);
}

QVariant BandScope::param(const QString& name) const {
    const int i = frame_.def->paramIndex(name);
    // An unknown name gives an invalid QVariant and raises no error.
    if (i < 0 || static_cast<size_t>(i) >= frame_.params.size()) {
        return QVariant();
    }
    return frame_.params[static_cast<size_t>(i)];
}

QVariant BandScope::formula(const QString& name) const {
    return frame_.formulas.value(name.toUpper());
}

QVariant BandScope::variable(const QString& name) const {
    const QString key = name.toUpper();
    // A variable wins over a formula of the same name. The fallback lets a condition name a
    // formula whose text sets no variable, such as one that is just "true".
    if (frame_.variables.contains(key)) {
        return frame_.variables.value(key);
    }
    return frame_.formulas.value(key);
}

QVariant BandScope::aggregate(const Token& token) const {
    const AggValues* values = aggs_;
    if (values == nullptr || token.aggIndex < 0 ||
        static_cast<size_t>(token.aggIndex) >= values->size()) {
        return QVariant();
    }
    const double v = (*values)[static_cast<size_t>(token.aggIndex)];
    // Aggregates are kept as doubles; a count is turned back into a whole number.
    if (token.func == AggFunc::Count) {
        return static_cast<qlonglong>(v);
    }
    return v;
}

QVariant BandScope::special(SpecialField f) const {
    // Where the scope has no page, the page number starts from 1 and the total is 0.
    switch (f) {
        case SpecialField::PageNumber:
            // A register continued from an earlier print numbers its pages after that print's:
            // its formula PageNumberOffset is added to the page's number.
            return (page_ != nullptr ? page_->number : 1) +
                   frame_.formulas.value(QStringLiteral("PAGENUMBEROFFSET")).toInt();
        case SpecialField::TotalPages:
            return page_ != nullptr ? page_->total : 0;
        case SpecialField::PrintDate:
            return frame_.report->PrintDate();
        case SpecialField::PrintTime:
            return ui::Format(QDateTime(frame_.report->PrintDate(), frame_.report->PrintTime()),
                              QStringLiteral("hh:mm AM/PM"));
        case SpecialField::ReportTitle:
            return frame_.report->ReportTitle();
        case SpecialField::ReportComments:
            return frame_.report->ReportComments();
        case SpecialField::RecordNumber:
            return row_.index + 1;
    }
    return QVariant();
}

QString BandScope::defaultFormat(const Token& token) const {
    if (token.kind == TokenKind::Param) {
        const ParamDef* p = frame_.def->findParam(token.name);
        if (p != nullptr && p->type == ParamType::Currency) {
            return QStringLiteral("#,##0.00");
        }
    }
    return QString();
}

// ---- Session ----

Session::Session(Report& report) : main_(buildFrame(report, report.definition(), nullptr)) {}

const QImage& Session::image(const ReportDef& def, const QString& source) const {
    // The path is taken from the template's folder and serves as the key. An image that cannot be
    // loaded is kept as a null QImage, so the file is not tried again.
    const QString path = QDir(def.folder).filePath(source);
    auto it = images_.find(path);
    if (it == images_.end()) {
        it = images_.insert(path, QImage(path));
    }
    return it.value();
}

// ---- BandStream ----

BandStream::BandStream(const FrameData& main, bool readsRows) : readsRows_(readsRows) {
    // The main frame goes in first and stays at the bottom of the stack, which mainRow and
    // mainInRows rely on.
    FrameState fs;
    fs.frame = &main;
    stack_.push_back(std::move(fs));
}

// Shows the next band without taking it, so repeated calls give the same band until pop(). The
// loop is needed because advance may queue nothing, for instance when the conditions do not hold;
// it ends because advance moves a frame on by a row or a stage.
bool BandStream::peek(BandInstance& out) {
    while (!stack_.empty()) {
        FrameState& top = stack_.back();
        if (!top.pending.empty()) {
            out = top.pending.front();
            return true;
        }
        if (top.stage == Stage::Done) {
            stack_.pop_back();
            continue;
        }
        advance(top);
    }
    return false;
}

void BandStream::pop() {
    if (stack_.empty() || stack_.back().pending.empty()) {
        return;
    }
    // Copied, because pop_front destroys the entry while its subreports are still to be looked up.
    const BandInstance b = stack_.back().pending.front();
    stack_.back().pending.pop_front();
    if (!b.band->hasSubreports) {
        return;
    }
    std::vector<FrameState> subs;
    const BandScope scope(*b.frame, b.row, b.aggs.get(), nullptr);
    for (const ElementDef& el : b.band->elements) {
        if (el.kind != ElementKind::Subreport || !el.condition.evaluate(scope)) {
            continue;
        }
        if (const FrameData* sf = b.frame->subframe(el.source)) {
            FrameState fs;
            fs.frame = sf;
            // The offsets add up through nested subreports.
            fs.x = b.x + el.rect.x();
            subs.push_back(std::move(fs));
        }
    }
    // The last frame pushed is read first, so they go on in reverse: for the subreports A and B, B
    // is pushed, then A on top, and A prints first. Both finish before the parent's remaining
    // bands.
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        stack_.push_back(std::move(*it));
    }
}

void BandStream::queue(FrameState& fs, const std::vector<BandDef>& bands, const RowRef& row,
                       int level, AggPtr aggs) {
    for (const BandDef& band : bands) {
        if (!band.condition.empty()) {
            // Tested without a page, because Paginator::next settles only later on which page the
            // band lands.
            const BandScope scope(*fs.frame, row, aggs.get(), nullptr);
            if (!band.condition.evaluate(scope)) {
                continue;
            }
        }
        BandInstance b;
        b.band = &band;
        b.frame = fs.frame;
        b.row = row;
        b.groupLevel = level;
        b.aggs = aggs;
        b.x = fs.x;
        fs.pending.push_back(std::move(b));
    }
}

// Does one step of a frame: the report header, one row or the closing bands. With two group
// levels, a row that starts a new outer group queues the footers of levels 1 and 0, the headers of
// levels 0 and 1 and then the detail.
void BandStream::advance(FrameState& fs) {
    const FrameData& f = *fs.frame;
    const ReportDef& d = *f.def;
    const int n = f.rowCount();
    const int levels = static_cast<int>(d.groups.size());
    switch (fs.stage) {
        case Stage::Begin:
            fs.groupAggs.assign(static_cast<size_t>(levels), nullptr);
            // The report header is given the first row, while fs.row stays below 0 until the Rows
            // stage has taken it.
            fs.current = rowOf(f, 0);
            queue(fs, d.reportHeader, fs.current, -1, f.reportAggs);
            fs.stage = Stage::Rows;
            break;
        case Stage::Rows: {
            const int r = fs.row + 1;
            if (r >= n) {
                fs.stage = Stage::End;
                break;
            }
            int changed = levels;
            if (fs.row < 0) {
                changed = 0;
            } else {
                for (int k = 0; k < levels; ++k) {
                    if (f.groupStarts(k, r)) {
                        changed = k;
                        break;
                    }
                }
                // These footers belong to the groups just ended: they take the row before and the
                // old groupAggs. They must be queued before the loop below overwrites those
                // aggregates.
                for (int k = levels - 1; k >= changed; --k) {
                    queue(fs, d.groups[static_cast<size_t>(k)].footer, fs.current, k,
                          fs.groupAggs[static_cast<size_t>(k)]);
                }
            }
            const RowRef row = rowOf(f, r);
            for (int k = changed; k < levels; ++k) {
                fs.groupAggs[static_cast<size_t>(k)] = f.groupAggs(k, r);
                queue(fs, d.groups[static_cast<size_t>(k)].header, row, k,
                      fs.groupAggs[static_cast<size_t>(k)]);
            }
            // Detail bands see the aggregates of the innermost group, or the report's when there
            // are no groups.
            queue(fs, d.detail, row, -1, levels > 0 ? fs.groupAggs.back() : f.reportAggs);
            fs.row = r;
            fs.current = row;
            break;
        }
        case Stage::End:
            // Without a row no group was opened, so no group footer is due; the report header and
            // footer are still queued.
            if (fs.row >= 0) {
                for (int k = levels - 1; k >= 0; --k) {
                    queue(fs, d.groups[static_cast<size_t>(k)].footer, fs.current, k,
                          fs.groupAggs[static_cast<size_t>(k)]);
                }
            }
            queue(fs, d.reportFooter, fs.row >= 0 ? fs.current : RowRef(), -1, f.reportAggs);
            fs.stage = Stage::Done;
            break;
        case Stage::Done:
            break;
    }
}

RowRef BandStream::rowOf(const FrameData& frame, int index) const {
    // A stream that does not read rows hands out only the row's number, with no values, so nothing
    // is fetched.
    if (readsRows_) {
        return frame.row(index);
    }
    return index >= 0 && index < frame.rowCount() ? RowRef{index, nullptr} : RowRef();
}

RowRef BandStream::mainRow() const {
    if (stack_.empty()) {
        return RowRef();
    }
    // This is the row whose bands were queued last; they need not have been printed yet.
    return stack_.front().current;
}

bool BandStream::mainInRows() const {
    // Already false once the closing bands are queued, since advance leaves the Rows stage before
    // that; Paginator::next covers this case with endsGroup.
    return !stack_.empty() && stack_.front().stage == Stage::Rows && stack_.front().row >= 0;
}

// ---- Measurer ----

Measurer::Measurer() : device_(1, 1, QImage::Format_ARGB32) {
    // QImage counts dots per metre and an inch is 0.0254 m; 72 dpi, for example, would give 2835.
    device_.setDotsPerMeterX(qRound(measureDpi / 0.0254));
    device_.setDotsPerMeterY(qRound(measureDpi / 0.0254));
}

QFont Measurer::font(const TextStyle& style, double deviceDpi) {
    QFont f = ProgramFonts::font(style.family);
    // Makes the text come out at style.size device units at any resolution: size 10 at 144 dpi
    // gives a 5 point font, and 5 points at 144 dpi are 10 dots.
    f.setPointSizeF(style.size * 72.0 / deviceDpi);
    f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setUnderline(style.underline);
    // Hinting fits glyphs to the dots of a device, so widths measured at one resolution would not
    // hold at another.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

Measurer::FontKey Measurer::keyOf(const TextStyle& style, double dpi) {
    // Has to hold whatever font() reads, or two different styles would share one font; the
    // alignment does not matter there. The flags are bits, so bold with underline gives 1 + 4 = 5.
    return FontKey{style.family, style.size, dpi,
                   (style.bold ? 1 : 0) | (style.italic ? 2 : 0) | (style.underline ? 4 : 0)};
}

const QFont& Measurer::cachedFont(const TextStyle& style, double deviceDpi) const {
    FontKey key = keyOf(style, deviceDpi);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        found = fonts_.emplace(std::move(key), font(style, deviceDpi)).first;
    }
    return found->second;
}

Measurer::MeasuredFont& Measurer::measured(const TextStyle& style) const {
    // Measuring is done at measureDpi on device_, so heights do not depend on the device the page
    // is drawn on.
    FontKey key = keyOf(style, measureDpi);
    auto found = metrics_.find(key);
    if (found == metrics_.end()) {
        found =
            metrics_
                .emplace(std::move(key),
                         MeasuredFont{QFontMetricsF(cachedFont(style, measureDpi), &device_), {}})
                .first;
    }
    return found->second;
}

const QFontMetricsF& Measurer::metrics(const TextStyle& style) const {
    return measured(style).metrics;
}

double Measurer::advance(const TextStyle& style, const QString& text) const {
    // The widths of the texts seen last; a report of many different texts starts again.
    constexpr qsizetype keptWidths = 4096;
    MeasuredFont& font = measured(style);
    const auto found = font.widths.constFind(text);
    if (found != font.widths.constEnd()) {
        return *found;
    }
    // Emptied before the insert, so the cache of one font holds at most 4096 widths.
    if (font.widths.size() >= keptWidths) {
        font.widths.clear();
    }
    const double width = font.metrics.horizontalAdvance(text);
    font.widths.insert(text, width);
    return width;
}

QRectF Measurer::textArea(const ElementDef& el, const QRectF& rect) {
    if (!el.border) {
        return rect;
    }
    // A line width of 0.5 leaves 0.5 + 1.5 = 2 free on either side, so a rectangle 100 wide keeps
    // 96 for the text. The height is not reduced.
    const double inset = el.lineWidth + 1.5;
    return rect.adjusted(inset, 0, -inset, 0);
}

double Measurer::textHeight(const ElementDef& el, const QString& text) const {
    if (text.isEmpty()) {
        return 0.0;
    }
    const QFontMetricsF& fm = metrics(el.style);
    // Only the horizontal alignment comes from the style. The text is measured from the top, in a
    // rectangle so high that it does not limit the result.
    const int flags = static_cast<int>(el.style.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                      Qt::TextWordWrap;
    const double width = textArea(el, el.rect).width();
    return fm.boundingRect(QRectF(0, 0, width, 1e6), flags, text).height();
}

double Measurer::bandHeight(const BandInstance& b, const PageInfo& page) const {
    double h = b.band->height;
    // Returns before a text is evaluated, so a band of fixed height needs no row values to be
    // measured.
    if (!b.band->grows) {
        return h;
    }
    const BandScope scope(*b.frame, b.row, b.aggs.get(), &page);
    for (const ElementDef& el : b.band->elements) {
        if (!el.grow || !el.condition.evaluate(scope)) {
            continue;
        }
        const double th = textHeight(el, evaluateText(el.text, scope, el.format));
        // The band grows to its lowest element and does not shrink: a height of 20 and an element
        // at y 5, 12 high, whose text is 30 high, give max(20, 5 + 30) = 35.
        h = std::max(h, el.rect.y() + std::max(el.rect.height(), th));
    }
    return h;
}

// ---- Paginator ----

Paginator::Paginator(const Session& session)
    : session_(session), state_{BandStream(session.main()), 0, false} {
    // Counting runs through the whole report, so it is done only for templates that use the total,
    // and before the first page, which may already show it.
    if (session.main().def->usesTotalPages) {
        countPages();
    }
}

int Paginator::countPages() {
    // next() moves the stream and the page number, so the state is copied here and put back after
    // the count.
    const State saved = state_;
    if (state_.page == 0 && !session_.main().def->pagesReadRows) {
        // Every band of the report has its own height and always prints: the pages are
        // counted without reading the rows again.
        state_ = State{BandStream(session_.main(), false), 0, false};
    }
    Page p;
    int n = 0;
    while (next(p)) {
        ++n;
    }
    state_ = saved;
    totalPages_ = n;
    return n;
}

bool Paginator::next(Page& page) {
    if (state_.done) {
        return false;
    }
    BandStream& s = state_.stream;
    BandInstance b;
    const bool more = s.peek(b);
    // A report without a single band still gets one page, with its page header and footer.
    if (!more && state_.page > 0) {
        state_.done = true;
        return false;
    }
    const FrameData& main = session_.main();
    const ReportDef& def = *main.def;
    const PageSetup& setup = def.page;
    const double bottom = setup.sizePoints().height() - setup.margins.bottom();
    double footerHeight = 0.0;
    // Room for the page footers is set aside in advance, by their full heights, whether or not
    // their conditions hold. A page 842 high with a bottom margin of 36 and footers of 30 leaves a
    // limit of 776.
    for (const BandDef& f : def.pageFooter) {
        footerHeight += f.height;
    }
    const double limit = bottom - footerHeight;

    // The rows of the page before are let go of first.
    page = Page();
    ++state_.page;
    // Shared by the page's header and footer bands and filled only after the body. Whoever draws
    // the header afterwards sees the final values, but its conditions and heights are worked out
    // while this is still empty.
    auto pageAggs = std::make_shared<AggValues>();
    page.info.number = state_.page;
    page.info.total = totalPages_;
    page.info.aggs = pageAggs;

    double y = setup.margins.top();
    // Read after the peek above, which has brought the stream to the page's first band; a page
    // that opens with the detail of row 5 takes row 5 for its header.
    const RowRef headerRow = s.mainRow();
    // Places a band that does not come from the stream at the current y, unless its condition
    // fails, and moves y below it.
    auto place = [&](const BandDef& band, const RowRef& row, int level, AggPtr aggs) {
        BandInstance h;
        h.band = &band;
        h.frame = &main;
        h.row = row;
        h.groupLevel = level;
        h.aggs = std::move(aggs);
        const BandScope scope(main, row, h.aggs.get(), &page.info);
        if (!band.condition.evaluate(scope)) {
            return;
        }
        const double height = measurer_.bandHeight(h, page.info);
        page.bands.push_back(PlacedBand{h, y});
        y += height;
    };
    for (const BandDef& band : def.pageHeader) {
        place(band, headerRow, -1, pageAggs);
    }
    // A page that begins with a group's footer continues that group (the last group too, after
    // the last row): its heading shows the group's last row and totals, not those of the group
    // that follows.
    const bool endsGroup = more && b.frame == &main && b.band->kind == BandKind::GroupFooter;
    if (state_.page > 1 && more && (s.mainInRows() || endsGroup)) {
        // Group headers printed again on the new page, unless the page starts that group.
        int upTo = static_cast<int>(def.groups.size());
        if (b.frame == &main && b.band->kind == BandKind::GroupHeader) {
            // A page that starts with the header of level 1 repeats level 0 only, as the stream
            // itself brings level 1.
            upTo = b.groupLevel;
        }
        // When a footer is queued between two groups, the stream's current row is already that of
        // the next group. If rows 0 to 4 form the group, headerRow is 5, while the footer's own
        // row is 4.
        const RowRef groupRow = endsGroup ? b.row : headerRow;
        for (int k = 0; k < upTo; ++k) {
            const GroupDef& g = def.groups[static_cast<size_t>(k)];
            if (!g.repeatHeader) {
                continue;
            }
            for (const BandDef& band : g.header) {
                place(band, groupRow, k, main.groupAggs(k, groupRow.index));
            }
        }
    }

    Accumulator acc(def);
    bool placedBody = false;
    RowRef footerRow = headerRow;
    while (s.peek(b)) {
        // Applies only once a body band stands on the page; otherwise the same band would end each
        // new page before it is placed.
        if (b.band->newPageBefore && placedBody) {
            break;
        }
        const double height = measurer_.bandHeight(b, page.info);
        // The first body band is placed even if it is higher than the page, or next() would not
        // get past it. The 0.01 absorbs rounding in the summed heights, so a band ending at
        // 776.004 still fits a limit of 776.
        if (placedBody && y + height > limit + 0.01) {
            break;
        }
        page.bands.push_back(PlacedBand{b, y});
        y += height;
        placedBody = true;
        // A row may have several detail bands; tying the count to the first one adds the row to
        // the page's aggregates once. Bands of subreports do not count.
        if (b.frame == &main && !def.detail.empty() && b.band == &def.detail.front()) {
            acc.add(main, b.row);
        }
        // Remembers the last row of the main report placed on this page, for the page footers.
        if (b.frame == &main && b.row.valid()) {
            footerRow = b.row;
        }
        // Taken off only once it is placed; a band that did not fit stays in the stream and opens
        // the next page.
        s.pop();
        if (b.band->newPageAfter) {
            break;
        }
    }
    *pageAggs = acc.values();

    // The footers start at the limit however short the body is. They come after the page's
    // aggregates are filled, so their conditions can use them.
    y = limit;
    for (const BandDef& band : def.pageFooter) {
        place(band, footerRow, -1, pageAggs);
    }
    BandInstance probe;
    // With nothing left in the stream this page is the last one, and the next call returns false
    // at once.
    if (!s.peek(probe)) {
        state_.done = true;
    }
    return true;
}

}  // namespace engine

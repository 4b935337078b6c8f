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
#include "printing/engine/Report.h"
#include "printing/engine/ReportError.h"
#include "ui/values/Formats.h"

namespace engine {

namespace {

constexpr double measureDpi = 720.0;

// Running values of the aggregates of one template.
class Accumulator {
  public:
    explicit Accumulator(const ReportDef& def)
        : def_(def),
          sum_(def.aggregates.size(), 0.0),
          count_(def.aggregates.size(), 0),
          min_(def.aggregates.size(), std::numeric_limits<double>::max()),
          max_(def.aggregates.size(), std::numeric_limits<double>::lowest()),
          rows_(0) {}

    void add(const FrameData& frame, int row) {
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
        for (size_t i = 0; i < def_.aggregates.size(); ++i) {
            const AggregateDef& a = def_.aggregates[i];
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
        return out;
    }

  private:
    const ReportDef& def_;
    std::vector<double> sum_;
    std::vector<int> count_;
    std::vector<double> min_;
    std::vector<double> max_;
    int rows_;
};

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
        if (!p.HasCurrentValue() && parent != nullptr) {
            for (const LinkDef& l : def.links) {
                if (l.param.compare(p.ParameterFieldName(), Qt::CaseInsensitive) == 0) {
                    link = &l;
                }
            }
        }
        if (link != nullptr) {
            const BandScope scope(*parent, -1, nullptr, nullptr);
            v = convertToType(evaluateValue(link->value, scope), p.ValueType(),
                              p.ParameterFieldName());
        } else {
            v = p.value();
        }
        frame->params.push_back(v);
    }

    // Formulas, in the template's order; each sees the variables of those before it.
    for (FormulaField& f : report.FormulaFields()) {
        const BandScope scope(*frame, -1, nullptr, nullptr);
        const FormulaResult r = evaluateFormula(f.name(), f.Text(), scope, frame->variables);
        frame->formulas.insert(f.name().toUpper(), r.value);
        for (auto it = r.variables.cbegin(); it != r.variables.cend(); ++it) {
            frame->variables.insert(it.key(), it.value());
        }
    }

    // Rows.
    const DataDef& d = def.data;
    try {
        if (!d.procedure.isEmpty()) {
            const BandScope scope(*frame, -1, nullptr, nullptr);
            QVariantList args;
            for (const TextTemplate& a : d.args) {
                args.append(evaluateValue(a, scope));
            }
            frame->rows = report.connection().call(d.procedure, args);
        } else if (!d.sql.isEmpty()) {
            QVariantList values;
            for (const QString& name : d.sqlParams) {
                values.append(frame->params[static_cast<size_t>(def.paramIndex(name))]);
            }
            frame->rows = report.connection().open(d.sql, values);
        }
    } catch (const data::DbError& e) {
        throw ReportError(e.description());
    }
    if (frame->rows.fieldCount() > 0) {
        QStringList names;
        collectFieldNames(def, names);
        for (const QString& n : names) {
            if (!frame->rows.hasField(n)) {
                throw ReportError(QStringLiteral("The field %1 of the report template %2 is not "
                                                 "in its data.")
                                      .arg(n, def.name));
            }
        }
    }

    // Group keys of every row, and the report's aggregates.
    const int n = frame->rowCount();
    frame->keys.resize(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        const BandScope scope(*frame, r, nullptr, nullptr);
        for (const GroupDef& g : def.groups) {
            frame->keys[static_cast<size_t>(r)].push_back(evaluateText(g.key, scope));
        }
    }
    frame->reportAggs = frame->aggregates(0, n);

    for (const auto& sub : def.subreports) {
        Report* subReport = report.openedSubreport(sub.get());
        if (subReport == nullptr) {
            subReport = report.OpenSubreport(sub->name).get();
        }
        frame->subframes.push_back(buildFrame(*subReport, *sub, frame.get()));
    }
    return frame;
}

}  // namespace

// ---- FrameData ----

QVariant FrameData::field(int row, const QString& name) const {
    if (row < 0 || row >= rows.recordCount()) {
        return QVariant();
    }
    const QString key = name.toUpper();
    auto it = columnCache_.constFind(key);
    int column = 0;
    if (it == columnCache_.constEnd()) {
        column = rows.fieldIndex(name);
        columnCache_.insert(key, column);
    } else {
        column = it.value();
    }
    return column < 0 ? QVariant() : rows.at(row, column);
}

const FrameData* FrameData::subframe(const QString& name) const {
    for (size_t i = 0; i < def->subreports.size(); ++i) {
        if (def->subreports[i]->name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            return subframes[i].get();
        }
    }
    return nullptr;
}

AggPtr FrameData::aggregates(int from, int to) const {
    Accumulator acc(*def);
    for (int r = from; r < to; ++r) {
        acc.add(*this, r);
    }
    return std::make_shared<const AggValues>(acc.values());
}

// ---- BandScope ----

QVariant BandScope::field(const QString& name) const {
    return frame_.field(row_, name);
}

QVariant BandScope::param(const QString& name) const {
    const int i = frame_.def->paramIndex(name);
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
    if (token.func == AggFunc::Count) {
        return static_cast<qlonglong>(v);
    }
    return v;
}

QVariant BandScope::special(SpecialField f) const {
    switch (f) {
        case SpecialField::PageNumber:
            return page_ != nullptr ? page_->number : 1;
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
            return row_ + 1;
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
    const QString path = QDir(def.folder).filePath(source);
    auto it = images_.find(path);
    if (it == images_.end()) {
        it = images_.insert(path, QImage(path));
    }
    return it.value();
}

// ---- BandStream ----

BandStream::BandStream(const FrameData& main) {
    FrameState fs;
    fs.frame = &main;
    stack_.push_back(std::move(fs));
}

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
            fs.x = b.x + el.rect.x();
            subs.push_back(std::move(fs));
        }
    }
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        stack_.push_back(std::move(*it));
    }
}

void BandStream::queue(FrameState& fs, const std::vector<BandDef>& bands, int row, int level,
                       AggPtr aggs) {
    for (const BandDef& band : bands) {
        if (!band.condition.empty()) {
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

void BandStream::advance(FrameState& fs) {
    const FrameData& f = *fs.frame;
    const ReportDef& d = *f.def;
    const int n = f.rowCount();
    const int levels = static_cast<int>(d.groups.size());
    auto sameKeys = [&f](int a, int b, int upTo) {
        for (int k = 0; k <= upTo; ++k) {
            if (f.keys[static_cast<size_t>(a)][static_cast<size_t>(k)] !=
                f.keys[static_cast<size_t>(b)][static_cast<size_t>(k)]) {
                return false;
            }
        }
        return true;
    };
    switch (fs.stage) {
        case Stage::Begin:
            fs.groupAggs.assign(static_cast<size_t>(levels), nullptr);
            queue(fs, d.reportHeader, n > 0 ? 0 : -1, -1, f.reportAggs);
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
                    if (!sameKeys(r, fs.row, k)) {
                        changed = k;
                        break;
                    }
                }
                for (int k = levels - 1; k >= changed; --k) {
                    queue(fs, d.groups[static_cast<size_t>(k)].footer, fs.row, k,
                          fs.groupAggs[static_cast<size_t>(k)]);
                }
            }
            for (int k = changed; k < levels; ++k) {
                int end = r + 1;
                while (end < n && sameKeys(end, r, k)) {
                    ++end;
                }
                fs.groupAggs[static_cast<size_t>(k)] = f.aggregates(r, end);
                queue(fs, d.groups[static_cast<size_t>(k)].header, r, k,
                      fs.groupAggs[static_cast<size_t>(k)]);
            }
            queue(fs, d.detail, r, -1, levels > 0 ? fs.groupAggs.back() : f.reportAggs);
            fs.row = r;
            break;
        }
        case Stage::End:
            if (fs.row >= 0) {
                for (int k = levels - 1; k >= 0; --k) {
                    queue(fs, d.groups[static_cast<size_t>(k)].footer, fs.row, k,
                          fs.groupAggs[static_cast<size_t>(k)]);
                }
            }
            queue(fs, d.reportFooter, fs.row, -1, f.reportAggs);
            fs.stage = Stage::Done;
            break;
        case Stage::Done:
            break;
    }
}

int BandStream::mainRow() const {
    if (stack_.empty()) {
        return -1;
    }
    const FrameState& m = stack_.front();
    if (m.frame->rowCount() == 0) {
        return -1;
    }
    return std::max(m.row, 0);
}

bool BandStream::mainInRows() const {
    return !stack_.empty() && stack_.front().stage == Stage::Rows && stack_.front().row >= 0;
}

AggPtr BandStream::endingGroupAggs(int level) const {
    if (!stack_.empty()) {
        for (const BandInstance& pending : stack_.front().pending) {
            if (pending.band->kind == BandKind::GroupFooter && pending.groupLevel == level) {
                return pending.aggs;
            }
        }
    }
    return mainGroupAggs(level);
}

AggPtr BandStream::mainGroupAggs(int level) const {
    if (stack_.empty() || level < 0 ||
        static_cast<size_t>(level) >= stack_.front().groupAggs.size()) {
        return nullptr;
    }
    return stack_.front().groupAggs[static_cast<size_t>(level)];
}

// ---- Measurer ----

Measurer::Measurer() : device_(1, 1, QImage::Format_ARGB32) {
    device_.setDotsPerMeterX(qRound(measureDpi / 0.0254));
    device_.setDotsPerMeterY(qRound(measureDpi / 0.0254));
}

QFont Measurer::font(const TextStyle& style, double deviceDpi) {
    QFont f(style.family);
    f.setPointSizeF(style.size * 72.0 / deviceDpi);
    f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setUnderline(style.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QRectF Measurer::textArea(const ElementDef& el, const QRectF& rect) {
    if (!el.border) {
        return rect;
    }
    const double inset = el.lineWidth + 1.5;
    return rect.adjusted(inset, 0, -inset, 0);
}

double Measurer::textHeight(const ElementDef& el, const QString& text) const {
    if (text.isEmpty()) {
        return 0.0;
    }
    const QFontMetricsF fm(font(el.style, measureDpi), &device_);
    const int flags = static_cast<int>(el.style.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                      Qt::TextWordWrap;
    const double width = textArea(el, el.rect).width();
    return fm.boundingRect(QRectF(0, 0, width, 1e6), flags, text).height();
}

double Measurer::bandHeight(const BandInstance& b, const PageInfo& page) const {
    double h = b.band->height;
    if (!b.band->grows) {
        return h;
    }
    const BandScope scope(*b.frame, b.row, b.aggs.get(), &page);
    for (const ElementDef& el : b.band->elements) {
        if (!el.grow || !el.condition.evaluate(scope)) {
            continue;
        }
        const double th = textHeight(el, evaluateText(el.text, scope, el.format));
        h = std::max(h, el.rect.y() + std::max(el.rect.height(), th));
    }
    return h;
}

// ---- Paginator ----

Paginator::Paginator(const Session& session)
    : session_(session), state_{BandStream(session.main()), 0, false} {
    if (session.main().def->usesTotalPages) {
        countPages();
    }
}

int Paginator::countPages() {
    const State saved = state_;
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
    if (!more && state_.page > 0) {
        state_.done = true;
        return false;
    }
    const FrameData& main = session_.main();
    const ReportDef& def = *main.def;
    const PageSetup& setup = def.page;
    const double bottom = setup.sizePoints().height() - setup.margins.bottom();
    double footerHeight = 0.0;
    for (const BandDef& f : def.pageFooter) {
        footerHeight += f.height;
    }
    const double limit = bottom - footerHeight;

    page = Page();
    ++state_.page;
    auto pageAggs = std::make_shared<AggValues>();
    page.info.number = state_.page;
    page.info.total = totalPages_;
    page.info.aggs = pageAggs;

    double y = setup.margins.top();
    const int headerRow = s.mainRow();
    auto place = [&](const BandDef& band, int row, int level, AggPtr aggs) {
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
    if (state_.page > 1 && more && s.mainInRows()) {
        // Group headers printed again on the new page, unless the page starts that group.
        int upTo = static_cast<int>(def.groups.size());
        if (b.frame == &main && b.band->kind == BandKind::GroupHeader) {
            upTo = b.groupLevel;
        }
        // A page that begins with a group's footer continues that group: its heading shows
        // the group's last row and totals, not those of the group that follows.
        const bool endsGroup = b.frame == &main && b.band->kind == BandKind::GroupFooter;
        const int groupRow = endsGroup ? b.row : headerRow;
        for (int k = 0; k < upTo; ++k) {
            const GroupDef& g = def.groups[static_cast<size_t>(k)];
            if (!g.repeatHeader) {
                continue;
            }
            for (const BandDef& band : g.header) {
                place(band, groupRow, k, endsGroup ? s.endingGroupAggs(k) : s.mainGroupAggs(k));
            }
        }
    }

    Accumulator acc(def);
    bool placedBody = false;
    int footerRow = headerRow;
    while (s.peek(b)) {
        if (b.band->newPageBefore && placedBody) {
            break;
        }
        const double height = measurer_.bandHeight(b, page.info);
        if (placedBody && y + height > limit + 0.01) {
            break;
        }
        page.bands.push_back(PlacedBand{b, y});
        y += height;
        placedBody = true;
        if (b.frame == &main && !def.detail.empty() && b.band == &def.detail.front()) {
            acc.add(main, b.row);
        }
        if (b.frame == &main && b.row >= 0) {
            footerRow = b.row;
        }
        s.pop();
        if (b.band->newPageAfter) {
            break;
        }
    }
    *pageAggs = acc.values();

    y = limit;
    for (const BandDef& band : def.pageFooter) {
        place(band, footerRow, -1, pageAggs);
    }
    BandInstance probe;
    if (!s.peek(probe)) {
        state_.done = true;
    }
    return true;
}

}  // namespace engine

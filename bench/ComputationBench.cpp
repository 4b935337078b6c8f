// The case-rate spread alone: four categories, with the precision rising over several passes
// (charges whose ratios do not add up at two decimals) and the case of a negative category,
// which runs to the highest precision.
#include <benchmark/benchmark.h>

#include <vector>

#include "computation/CaseRateSpread.h"

namespace {

ui::Money m(const char* text) {
    return *ui::Money::parse(QString::fromLatin1(text));
}

void SpreadOnePass(benchmark::State& state) {
    const std::vector<ui::Money> actual{m("6000"), m("3000"), m("1000"), m("0")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(computation::SpreadCaseRate(actual, m("10000"), false));
    }
}
BENCHMARK(SpreadOnePass);

void SpreadRisingPrecision(benchmark::State& state) {
    const std::vector<ui::Money> actual{m("100"), m("100"), m("100"), m("0")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(computation::SpreadCaseRate(actual, m("10000"), true));
    }
}
BENCHMARK(SpreadRisingPrecision);

void SpreadNegativeCategory(benchmark::State& state) {
    const std::vector<ui::Money> actual{m("11798.45"), m("-2326.90"), m("7485.34"), m("13811.42")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(computation::SpreadCaseRate(actual, m("20060.09"), false));
    }
}
BENCHMARK(SpreadNegativeCategory);

}  // namespace

BENCHMARK_MAIN();

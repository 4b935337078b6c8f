#include "server/DemoDatabase.h"

#include "server/BulkLoadCache.h"
#include "server/Schema.h"
#include "server/Statistics.h"

namespace server {

DemoSummary createDemoDatabase(data::Db& db, const DemoOptions& options,
                               const std::function<void(DemoStep)>& announce) {
    const auto step = [&announce](DemoStep s) {
        if (announce) {
            announce(s);
        }
    };
    step(DemoStep::Schema);
    createSchema(db, SchemaIndexes::Later);
    // The load, its indexes and its statistics read and write files of gigabytes at 500,000
    // admissions: through a page cache of bounded size, not a memory mapping that keeps every
    // page it touched.
    const BulkLoadCache cache(db);
    step(DemoStep::Data);
    const DemoSummary summary = loadDemoData(db, options);
    // Each index built once its table is filled: its pages in order, as an upgrade leaves them.
    step(DemoStep::Indexes);
    createMissingIndexes(db);
    step(DemoStep::Statistics);
    gatherStatistics(db);
    return summary;
}

}  // namespace server

#include "server/DemoDatabase.h"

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

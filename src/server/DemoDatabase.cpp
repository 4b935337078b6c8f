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
    createSchema(db);
    step(DemoStep::Data);
    const DemoSummary summary = loadDemoData(db, options);
    step(DemoStep::Statistics);
    gatherStatistics(db);
    return summary;
}

}  // namespace server

#pragma once

#include <QString>
#include <functional>

namespace data {

// Tests: a hook seen before every statement any connection runs (its SQL text) and every
// procedure it calls (the procedure's name as called); a hook that throws fails that
// statement, as a failing database would. An empty hook removes it.
using StatementHook = std::function<void(const QString&)>;
void setStatementHook(StatementHook hook);

}  // namespace data

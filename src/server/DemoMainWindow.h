#pragma once

namespace data {
class Db;
}

namespace server {

// What the main window's lists show beyond the claims themselves: credit memos of some
// computed claims (about one in ten, those whose number ends in 7), so that the computed list
// marks them and "&Print CM" finds them. Runs inside the demo loader's transaction.
void loadDemoCreditMemos(data::Db& db);

}  // namespace server

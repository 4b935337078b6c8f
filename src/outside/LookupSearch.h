#pragma once

namespace data {
class Db;
}

namespace outside {

// The code and company search window.
class LookupSearch {
  public:
    virtual ~LookupSearch() = default;
    void setSearchMode(bool on) { searchMode_ = on; }
    bool SearchMode() const { return searchMode_; }
    void Initialize_Classes() { initialized_ = true; }
    bool initialized() const { return initialized_; }
    // The connection the searches run on (the session's).
    void setConnection(data::Db* db) { connection_ = db; }
    data::Db* Connection() const { return connection_; }

  private:
    bool searchMode_ = false;
    bool initialized_ = false;
    data::Db* connection_ = nullptr;
};

}  // namespace outside

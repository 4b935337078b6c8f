// Another workstation on the test's database, in the same test program: a session of its own
// (its own connection and user) that the windows use while the test works "at" it.
#pragma once

#include <QString>
#include <memory>
#include <utility>

#include "data/Db.h"
#include "outside/Components.h"
#include "outside/UserSession.h"

namespace testing_support {

class SecondWorkstation {
  public:
    SecondWorkstation(const QString& location, const QString& employeeCode)
        : db_(std::make_shared<data::Db>(location)),
          session_(std::make_shared<outside::UserSession>()) {
        session_->connectForTest(db_, employeeCode);
    }

    data::Db& db() { return *db_; }

    // Runs `work` with this workstation's session as the program's session (its connection and
    // its user), then puts the first workstation's back, also when `work` throws.
    template <class Work>
    void run(Work&& work) {
        auto& slot = outside::components().objUserSession;
        struct PutBack {
            std::shared_ptr<outside::UserSession>& slot;
            std::shared_ptr<outside::UserSession> first;
            ~PutBack() { slot = std::move(first); }
        } putBack{slot, slot};
        slot = session_;
        std::forward<Work>(work)();
    }

  private:
    std::shared_ptr<data::Db> db_;
    std::shared_ptr<outside::UserSession> session_;
};

}  // namespace testing_support

#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace testing_support {

// A real refusal of the operating system under an open SQLite database, for this process and
// while the object lives: the kernel itself fails the calls SQLite makes, as it fails them on a
// disk turned read-only under the running program or a failing disk.
class DiskFault {
  public:
    enum class Kind {
        // Every write to a file fails (the size limit of a file set to 0): SQLite's "disk I/O
        // error" at the first page a save writes, or at its commit.
        WritesFail,
        // No file can be opened (the limit of open files reached): the journal a save makes
        // cannot be opened, SQLite's "unable to open database file".
        OpensFail,
    };

    explicit DiskFault(Kind kind);
    ~DiskFault();
    DiskFault(const DiskFault&) = delete;
    DiskFault& operator=(const DiskFault&) = delete;

  private:
    Kind kind_;
    struct rlimit before_ {};
    struct sigaction sizeSignal_ {};
};

}  // namespace testing_support

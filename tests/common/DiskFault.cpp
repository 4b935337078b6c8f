#include "DiskFault.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

namespace {

int limitOf(DiskFault::Kind kind) {
    return kind == DiskFault::Kind::WritesFail ? RLIMIT_FSIZE : RLIMIT_NOFILE;
}

}  // namespace

DiskFault::DiskFault(Kind kind) : kind_(kind) {
    if (getrlimit(limitOf(kind_), &before_) != 0) {
        throw std::runtime_error("the process's limits cannot be read");
    }
    struct rlimit fault = before_;
    if (kind_ == Kind::WritesFail) {
        // A write past the limit fails with EFBIG once the signal it raises is ignored.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &sizeSignal_);
        fault.rlim_cur = 0;
    } else {
        // The lowest free descriptor is the one the next open would take: the limit there
        // refuses it (EMFILE).
        const int next = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (next < 0) {
            throw std::runtime_error("no descriptor is free");
        }
        ::close(next);
        fault.rlim_cur = static_cast<rlim_t>(next);
    }
    if (setrlimit(limitOf(kind_), &fault) != 0) {
        throw std::runtime_error("the process's limits cannot be set");
    }
}

DiskFault::~DiskFault() {
    setrlimit(limitOf(kind_), &before_);
    if (kind_ == Kind::WritesFail) {
        sigaction(SIGXFSZ, &sizeSignal_, nullptr);
    }
}

}  // namespace testing_support

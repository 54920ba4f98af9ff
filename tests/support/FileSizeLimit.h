#pragma once
// A full disk for one call: no file of the process may grow past a size, and
// a write past it fails (EFBIG) instead of raising SIGXFSZ.
#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

template <class Run>
auto underFileSizeLimit(rlim_t bytes, Run run) {
    struct Limit {
        rlimit saved{};
        void (*oldHandler)(int) = SIG_DFL;
        explicit Limit(rlim_t bytes) {
            if (getrlimit(RLIMIT_FSIZE, &saved) != 0) throw std::runtime_error("getrlimit(RLIMIT_FSIZE) failed");
            rlimit small = saved;
            small.rlim_cur = bytes;
            oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
                std::signal(SIGXFSZ, oldHandler);
                throw std::runtime_error("setrlimit(RLIMIT_FSIZE) failed");
            }
        }
        ~Limit() {
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
        }
    } limit(bytes);
    return run();
}

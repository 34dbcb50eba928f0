#pragma once
// AsUnprivilegedUser: runs the calling code as the unprivileged user "nobody" while alive. Root ignores
// file permissions, and the tests run as root on CI; a test of read-only files or folders needs an
// ordinary user. Restores the effective ids at the end (the real ids stay root's). Does nothing for a
// test that does not run as root.
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>

namespace testing_support {

class AsUnprivilegedUser {
public:
    AsUnprivilegedUser() {
        if (geteuid() != 0) return;
        if (setegid(kNobody) != 0) {
            failed = true;
            return;
        }
        if (seteuid(kNobody) != 0) {
            if (setegid(0) != 0) std::abort();
            failed = true;
            return;
        }
        switched = true;
    }
    ~AsUnprivilegedUser() {
        if (!switched) return;
        if (seteuid(0) != 0 || setegid(0) != 0) std::abort();  // the rest of the suite needs root back
    }
    bool failed = false;
    static constexpr uid_t kNobody = 65534;

private:
    bool switched = false;
};

}  // namespace testing_support

/*
 * Checks the null device test against one descriptor that is the null device and four that are
 * not.
 */
#include "console/posix/internal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

namespace {

TEST(NullDevice, OnlyTheNullDeviceIsIt) {
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(::pipe(pipeEnds), 0);
    FILE* file = ::tmpfile();
    ASSERT_NE(file, nullptr);
    struct Case {
        const char* what;
        int fd;
        bool isIt;
    };
    // /dev/zero is a character device as well, so only the comparison of device numbers turns it
    // down; the descriptor -1 already fails at fstat.
    const Case cases[] = {
        {"the null device", ::open(console::posix::nullDevicePath, O_RDWR), true},
        {"another character device", ::open("/dev/zero", O_RDONLY), false},
        {"a regular file", ::fileno(file), false},
        {"a pipe", pipeEnds[0], false},
        {"a closed descriptor", -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(console::posix::isTheNullDevice(c.fd), c.isIt) << c.what;
    }
    ::close(cases[0].fd);
    ::close(cases[1].fd);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    ::fclose(file);
}

}  // namespace

#include "console/posix/process_table.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console::posix {
namespace {

// The fields of /proc/<pid>/stat that tell where a process stands.
struct ProcessPlace {
    pid_t parent = 0;
    pid_t group = 0;
    pid_t session = 0;
    int64_t terminal = 0;  // the controlling terminal's number as the kernel gives it; 0: none
};

// The fields after the command name, which is in parentheses and may hold any byte but a zero;
// its last closing parenthesis ends it. The fields needed come well within the first bytes.
bool readPlace(const char* path, ProcessPlace& place) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    char text[512];
    const ssize_t count = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (count <= 0) {
        return false;
    }
    text[count] = '\0';
    const char* nameEnd = std::strrchr(text, ')');
    if (nameEnd == nullptr || nameEnd[1] != ' ' || nameEnd[2] == '\0') {
        return false;
    }
    char* field = const_cast<char*>(nameEnd + 3);  // past the state letter
    int64_t values[4] = {};
    for (int64_t& value : values) {
        char* end = nullptr;
        value = std::strtoll(field, &end, 10);
        if (end == field) {
            return false;
        }
        field = end;
    }
    place = {static_cast<pid_t>(values[0]), static_cast<pid_t>(values[1]),
             static_cast<pid_t>(values[2]), values[3]};
    return true;
}

bool readPlaceOf(pid_t pid, ProcessPlace& place) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", static_cast<long>(pid));
    return readPlace(path, place);
}

// The terminal's number in the kernel's own encoding of a device, as /proc gives it.
int64_t kernelDeviceNumber(dev_t device) {
    const uint64_t deviceMajor = major(device);
    const uint64_t deviceMinor = minor(device);
    return static_cast<int64_t>((deviceMinor & 0xFFu) | (deviceMajor << 8u) |
                                ((deviceMinor & ~uint64_t{0xFF}) << 12u));
}

bool isProcessNumber(const char* name) {
    return *name != '\0' &&
           std::all_of(name, name + std::strlen(name), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<pid_t> ancestorGroups(pid_t session) {
    // A bound on the walk, should the table change under it into a loop.
    constexpr int deepestAncestry = 64;
    std::vector<pid_t> groups;
    pid_t pid = ::getppid();
    for (int depth = 0; depth < deepestAncestry && pid > 0; ++depth) {
        ProcessPlace place;
        if (!readPlaceOf(pid, place) || place.session != session) {
            break;
        }
        if (std::find(groups.begin(), groups.end(), place.group) == groups.end()) {
            groups.push_back(place.group);
        }
        pid = place.parent;
    }
    return groups;
}

bool someSessionControls(dev_t terminal) {
    DIR* table = ::opendir("/proc");
    if (table == nullptr) {
        return false;
    }
    const int64_t wanted = kernelDeviceNumber(terminal);
    bool found = false;
    while (!found) {
        const dirent* entry = ::readdir(table);
        if (entry == nullptr) {
            break;
        }
        if (!isProcessNumber(entry->d_name)) {
            continue;
        }
        char path[300];
        std::snprintf(path, sizeof path, "/proc/%s/stat", entry->d_name);
        ProcessPlace place;
        found = readPlace(path, place) && place.terminal == wanted;
    }
    ::closedir(table);
    return found;
}

}  // namespace console::posix

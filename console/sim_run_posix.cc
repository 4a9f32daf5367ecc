// The runner of the simulated console on POSIX: the program runs in a child process, so that its
// ENDPROG ends only the child, and the child sends its record back through a pipe.
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include "console/sim_run.h"

namespace console::sim {
namespace {

int resultFd = -1;  // the child's end of the pipe

// Each number takes a fixed eight bytes, which is what lets Reader step through the stream without
// separators.
void putNumber(std::string& out, int64_t value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Key texts and screen rows can contain any character, so the end of a text is given by its size
// and not by a closing mark.
void putText(std::string& out, const std::string& text) {
    putNumber(out, static_cast<int64_t>(text.size()));
    out += text;
}

struct Reader {
    const std::string& bytes;
    std::size_t at = 0;

    int64_t number() {
        int64_t value = 0;
        // Past the end of the bytes the value stays 0. A count lost this way makes the loops in
        // deserialized run zero times.
        if (at + sizeof value <= bytes.size()) {
            std::memcpy(&value, bytes.data() + at, sizeof value);
        }
        at += sizeof value;
        return value;
    }
    std::string text() {
        const auto size = static_cast<std::size_t>(number());
        std::string value = at <= bytes.size() ? bytes.substr(at, size) : std::string();
        at += size;
        return value;
    }
};

// Writes the rows, cursor, events and readings in one fixed sequence that deserialized mirrors.
// The two must change together.
std::string serialized(const Record& record) {
    std::string out;
    putNumber(out, static_cast<int64_t>(record.ending));
    putNumber(out, record.exitCode);
    putText(out, record.standardOutput);
    for (int row = 1; row <= Screen::rows; ++row) {
        putText(out, record.screen.row(row));
    }
    putNumber(out, record.screen.cursorRow());
    putNumber(out, record.screen.cursorColumn());
    putNumber(out, record.screen.cursorVisible() ? 1 : 0);
    putNumber(out, static_cast<int64_t>(record.events.size()));
    for (const Event& event : record.events) {
        putText(out, event);
    }
    // The list's size precedes its entries, since the reader has no other way to tell where the
    // readings stop and the elapsed time starts.
    putNumber(out, static_cast<int64_t>(record.clockReadings.size()));
    for (const std::string& reading : record.clockReadings) {
        putText(out, reading);
    }
    putNumber(out, record.elapsed);
    putNumber(out, record.idleWaits);
    return out;
}

Record deserialized(const std::string& bytes) {
    Reader in{bytes};
    Record record;
    record.ending = static_cast<Record::Ending>(in.number());
    record.exitCode = static_cast<int>(in.number());
    record.standardOutput = in.text();
    for (int row = 1; row <= Screen::rows; ++row) {
        record.screen.setRow(row, in.text());
    }
    const auto cursorRow = static_cast<int>(in.number());
    const auto cursorColumn = static_cast<int>(in.number());
    // The visibility number may be read inside the call because it is the only read left in it.
    // Row and column had to be taken first.
    record.screen.place(cursorRow, cursorColumn, in.number() != 0);
    for (int64_t count = in.number(); count > 0; --count) {
        record.events.push_back(in.text());
    }
    for (int64_t count = in.number(); count > 0; --count) {
        record.clockReadings.push_back(in.text());
    }
    record.elapsed = in.number();
    record.idleWaits = static_cast<int>(in.number());
    return record;
}

}  // namespace

// Needs active and resultFd, both set in the child by run before the program starts. It ends the
// process at once, without returning to the program or running its static destructors.
[[noreturn]] void finish(Record::Ending ending, int exitCode) {
    active->record.ending = ending;
    active->record.exitCode = exitCode;
    const std::string bytes = serialized(active->record);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // Continues behind the bytes already accepted, as a long record may pass through the pipe
        // in several pieces.
        const ssize_t written = ::write(resultFd, bytes.data() + sent, bytes.size() - sent);
        if (written <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(written);
    }
    ::_exit(0);
}

// A program that simply returns is reported as returned with exit code -1. Without a pipe the
// program is not started and a default record comes back.
Record run(const Script& script, const std::function<void()>& program) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        static Simulation simulation;
        simulation.script = script;
        resultFd = channel[1];
        active = &simulation;
        program();
        finish(Record::Ending::returned, -1);
    }
    ::close(channel[1]);
    std::string bytes;
    char buffer[65536];
    // Emptying the pipe has to come before waitpid, since a child with a long record cannot exit
    // until someone reads it. A result of 0 means that no process holds the writing end any more.
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (count < 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (bytes.empty()) {
        return {};  // the child crashed before it could report
    }
    return deserialized(bytes);
}

}  // namespace console::sim

// The runner of the simulated console on POSIX: the program runs in a child process, so that its
// ENDPROG ends only the child, and the child sends its record back through a pipe.
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "console/sim/run.h"

namespace console::sim {
namespace {

// Set in the child by run before the program starts and used by finish; the parent's copy stays
// -1.
int resultFd = -1;  // the child's end of the pipe

// Appends each field to the bytes sent back.
struct Writer {
    std::string bytes;

    template <typename Number>
    void number(Number value) {
        // Enumerations, flags, ints and sizes all travel as eight bytes, so the reader can step
        // over a number without knowing its type. The machine's own byte order will do, since both
        // ends are the same program after a fork.
        const auto wide = static_cast<int64_t>(value);
        bytes.append(reinterpret_cast<const char*>(&wide), sizeof wide);
    }
    void text(const std::string& value) {
        // The length goes first because a text may hold any byte, so no terminator could mark its
        // end.
        number(value.size());
        bytes += value;
    }
    void texts(const std::vector<std::string>& values) {
        number(values.size());
        for (const std::string& value : values) {
            text(value);
        }
    }
    void numbers(const std::vector<std::size_t>& values) {
        number(values.size());
        for (const std::size_t value : values) {
            number(value);
        }
    }
    void screen(const Screen& value) {
        for (int row = 1; row <= Screen::rows; ++row) {
            text(value.row(row));
        }
        number(value.cursorRow());
        number(value.cursorColumn());
        number(value.cursorVisible());
    }
};

// Reads each field back from the bytes received; a field cut short reads as empty.
struct Reader {
    // Only a reference: the bytes must outlive the reader.
    const std::string& bytes;
    std::size_t at = 0;

    int64_t wide() {
        int64_t value = 0;
        if (at + sizeof value <= bytes.size()) {
            std::memcpy(&value, bytes.data() + at, sizeof value);
        }
        // Moves on even when the number was cut short, so that all later fields read as empty too.
        // With 12 bytes, the first number reads whole, the second gives 0 and leaves the position
        // at 16, past the end.
        at += sizeof value;
        return value;
    }
    template <typename Number>
    void number(Number& value) {
        value = static_cast<Number>(wide());
    }
    void text(std::string& value) {
        const auto size = static_cast<std::size_t>(wide());
        // substr throws when it starts past the end, hence the comparison; a size that reaches
        // beyond the end is simply cut.
        value = at <= bytes.size() ? bytes.substr(at, size) : std::string();
        at += size;
    }
    void texts(std::vector<std::string>& values) {
        for (int64_t count = wide(); count > 0; --count) {
            text(values.emplace_back());
        }
    }
    void numbers(std::vector<std::size_t>& values) {
        for (int64_t count = wide(); count > 0; --count) {
            number(values.emplace_back());
        }
    }
    void screen(Screen& value) {
        for (int row = 1; row <= Screen::rows; ++row) {
            std::string line;
            text(line);
            value.setRow(row, line);
        }
        // Read into variables one by one, since the order in which a call's arguments are
        // evaluated is not fixed and the row and column could change places.
        const auto cursorRow = static_cast<int>(wide());
        const auto cursorColumn = static_cast<int>(wide());
        value.place(cursorRow, cursorColumn, wide() != 0);
    }
};

// The one list of the record's fields, in the order they travel.
template <typename RecordType, typename Fields>
void eachField(RecordType& record, Fields& fields) {
    // The same list serves both directions: the record is const when written and changeable when
    // read. A new field added here is sent and read back in step, while separate lists could drift
    // apart.
    fields.number(record.ending);
    fields.number(record.exitCode);
    fields.text(record.standardOutput);
    fields.screen(record.screen);
    fields.texts(record.events);
    fields.texts(record.clockReadings);
    fields.number(record.elapsed);
    fields.number(record.idleWaits);
    fields.numbers(record.passEnds);
}

std::string serialized(const Record& record) {
    Writer out;
    eachField(record, out);
    return out.bytes;
}

Record deserialized(const std::string& bytes) {
    Reader in{bytes};
    Record record;
    eachField(record, in);
    return record;
}

}  // namespace

// Ends the child with _exit, which runs no exit handlers and flushes no stdio buffers: those were
// copied from the test process by the fork and are the parent's to deal with.
[[noreturn]] void finish(Record::Ending ending, int exitCode) {
    active->record.ending = ending;
    active->record.exitCode = exitCode;
    const std::string bytes = serialized(active->record);
    std::size_t sent = 0;
    // A pipe may take only part of the bytes in one write, so the rest is offered again from where
    // the last write stopped.
    while (sent < bytes.size()) {
        const ssize_t written = ::write(resultFd, bytes.data() + sent, bytes.size() - sent);
        if (written <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(written);
    }
    ::_exit(0);
}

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
        // Reached only when the program returns instead of ending itself; -1 stands for no exit
        // code given.
        finish(Record::Ending::returned, -1);
    }
    ::close(channel[1]);
    std::string bytes;
    char buffer[65536];
    // The parent has closed its own write end, so a read of 0 comes once the child is gone.
    // Reading must come before waitpid: a record larger than the pipe holds would keep the child
    // waiting in write while the parent waited for it to end.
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

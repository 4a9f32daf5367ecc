// A helper of the Windows tests: runs a command in this console and resizes the console while it
// runs, as a user dragging the window's edge would (wine's console takes the size of its terminal
// at start only), or reads the console's input mode while it runs. Ends with the command's exit
// code, or 255 when it cannot run it.
//
//   resize_console ROWSxCOLUMNS[+TOP]@FILE|input-mode>OUT@FILE ... -- COMMAND LINE
//
// Each step waits until FILE exists (the test makes it when it is ready for the step), then gives
// the console's window that size, at the bottom of a screen buffer TOP rows taller (none by
// default), as a console scrolled on by its output has it; or writes to OUT the console's input
// mode as it was before the command started and as it is now, in hexadecimal.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Step {
    SHORT rows;
    SHORT columns;
    SHORT top;
    std::string file;
    std::string modeFile;  // not empty: the step writes the input modes there, and resizes nothing
};

bool readModeStep(const std::string& word, Step& step) {
    const std::string prefix = "input-mode>";
    const std::size_t at = word.find('@');
    if (word.rfind(prefix, 0) != 0 || at == std::string::npos || at == prefix.size() ||
        at + 1 == word.size()) {
        return false;
    }
    step = {0, 0, 0, word.substr(at + 1), word.substr(prefix.size(), at - prefix.size())};
    return true;
}

bool readStep(const std::string& word, Step& step) {
    if (word.rfind("input-mode>", 0) == 0) {
        return readModeStep(word, step);
    }
    int rows = 0;
    int columns = 0;
    int top = 0;
    int length = 0;
    if (std::sscanf(word.c_str(), "%dx%d+%d@%n", &rows, &columns, &top, &length) != 3) {
        top = 0;
        length = 0;
        std::sscanf(word.c_str(), "%dx%d@%n", &rows, &columns, &length);
    }
    if (length == 0 || rows < 1 || columns < 1 || top < 0) {
        return false;
    }
    step = {static_cast<SHORT>(rows),
            static_cast<SHORT>(columns),
            static_cast<SHORT>(top),
            word.substr(static_cast<std::size_t>(length)),
            {}};
    return !step.file.empty();
}

// The window must lie inside the buffer at every moment: a smaller window first, then the buffer,
// then the window again for a larger one.
void resize(HANDLE console, const Step& step) {
    const SMALL_RECT window{0, step.top, static_cast<SHORT>(step.columns - 1),
                            static_cast<SHORT>(step.top + step.rows - 1)};
    SetConsoleWindowInfo(console, TRUE, &window);
    SetConsoleScreenBufferSize(console,
                               COORD{step.columns, static_cast<SHORT>(step.top + step.rows)});
    SetConsoleWindowInfo(console, TRUE, &window);
}

DWORD inputMode(HANDLE input) {
    DWORD mode = 0;
    GetConsoleMode(input, &mode);
    return mode;
}

void writeModes(const std::string& file, DWORD before, DWORD now) {
    if (FILE* out = std::fopen(file.c_str(), "w")) {
        std::fprintf(out, "%lx %lx\n", static_cast<unsigned long>(before),
                     static_cast<unsigned long>(now));
        std::fclose(out);
    }
}

// False when the command ended first.
bool waitForFile(const std::string& file, HANDLE process) {
    while (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (WaitForSingleObject(process, 50) != WAIT_TIMEOUT) {
            return false;
        }
    }
    return true;
}

// The command line after the first " -- ", as it stands.
std::string commandAfterSeparator() {
    const std::string line = GetCommandLineA();
    const std::size_t separator = line.find(" -- ");
    return separator == std::string::npos ? std::string() : line.substr(separator + 4);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Step> steps;
    for (int i = 1; i < argc && std::string(argv[i]) != "--"; ++i) {
        Step step;
        if (!readStep(argv[i], step)) {
            std::fprintf(stderr, "resize_console: bad step %s\n", argv[i]);
            return 255;
        }
        steps.push_back(step);
    }
    std::string command = commandAfterSeparator();
    const HANDLE input =
        CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    const DWORD modeBefore = inputMode(input);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (command.empty() || !CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                                           nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "resize_console: cannot run %s\n", command.c_str());
        return 255;
    }
    const HANDLE console =
        CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    for (const Step& step : steps) {
        if (!waitForFile(step.file, process.hProcess)) {
            break;
        }
        if (step.modeFile.empty()) {
            resize(console, step);
        } else {
            writeModes(step.modeFile, modeBefore, inputMode(input));
        }
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 255;
    GetExitCodeProcess(process.hProcess, &code);
    return static_cast<int>(code);
}

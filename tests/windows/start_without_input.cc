// A helper of the Windows tests: runs a command without a standard input, the ways a scheduler,
// a service wrapper or a launcher of a graphical program may start it, and ends with the
// command's exit code (255 when it cannot run it). Standard output and standard error are this
// program's, but for a detached process, which has no console and gets no handles.
//
//   start_without_input null|invalid|detached COMMAND LINE
//
//   null      standard input NULL
//   invalid   standard input INVALID_HANDLE_VALUE
//   detached  DETACHED_PROCESS, no handles handed over
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The command line after the way's word, as it stands.
std::string commandAfterWay(const char* way) {
    const std::string line = GetCommandLineA();
    const std::string word = std::string(" ") + way + " ";
    const std::size_t at = line.find(word);
    return at == std::string::npos ? std::string() : line.substr(at + word.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: start_without_input null|invalid|detached COMMAND LINE\n");
        return 255;
    }
    const std::string way = argv[1];
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    DWORD flags = 0;
    BOOL inherit = TRUE;
    if (way == "null" || way == "invalid") {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = way == "null" ? nullptr : INVALID_HANDLE_VALUE;
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    } else if (way == "detached") {
        flags = DETACHED_PROCESS;
        inherit = FALSE;
    } else {
        std::fprintf(stderr, "start_without_input: no way %s\n", way.c_str());
        return 255;
    }
    std::string command = commandAfterWay(argv[1]);
    PROCESS_INFORMATION process{};
    if (command.empty() || !CreateProcessA(nullptr, command.data(), nullptr, nullptr, inherit,
                                           flags, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "start_without_input: cannot run %s\n", command.c_str());
        return 255;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 255;
    GetExitCodeProcess(process.hProcess, &code);
    return static_cast<int>(code);
}

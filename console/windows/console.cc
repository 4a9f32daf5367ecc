/*
 * Classifies handles by asking Windows about them, and picks the screen buffer to draw on. The
 * console mode query decides what counts as a console, both for the sharing facts and for the
 * buffer.
 */
#include "console/windows/console.h"

#include <winioctl.h>
#include <winternl.h>

namespace console::windows {
namespace {

BOOL WINAPI onControlEvent(DWORD event) {
    // TRUE stops the event here, before the default handler that would end the process; other
    // events, such as closing the window, pass on.
    return (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ? TRUE : FALSE;
}

}  // namespace

bool isHandle(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool isOpenHandle(HANDLE handle) {
    if (!isHandle(handle)) {
        return false;
    }
    // FILE_TYPE_UNKNOWN can be a valid answer or a failure; only the last error tells them apart,
    // so an older error must be cleared first.
    SetLastError(NO_ERROR);
    return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

bool isNullDevice(HANDLE handle) {
    if (GetFileType(handle) != FILE_TYPE_CHAR) {
        return false;
    }
    IO_STATUS_BLOCK status{};
    FILE_FS_DEVICE_INFORMATION device{};
    return NtQueryVolumeInformationFile(handle, &status, &device, sizeof device,
                                        FileFsDeviceInformation) >= 0 &&
           device.DeviceType == FILE_DEVICE_NULL;
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return isHandle(handle) && GetConsoleMode(handle, &mode);
}

TerminalFacts consoleFacts(HANDLE input, HANDLE output) {
    return {isConsole(input), isConsole(output), false};
}

HANDLE openScreenBuffer(HANDLE output) {
    if (isConsole(output)) {
        return output;
    }
    return CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

void ignoreControlSignals() {
    SetConsoleCtrlHandler(onControlEvent, TRUE);
}

}  // namespace console::windows

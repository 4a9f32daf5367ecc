// How a run ends that cannot go on: with the exit code its program was linked with
// (__failure_exit_code, see dos/CMakeLists.txt), after the console has put back what it changed.
// No code that IF ERRORLEVEL could take for a result the program would otherwise give.
#pragma once

namespace dos {

// The console names what must be put back (the Ctrl+C handler, the cursor shape) once it has
// changed it; until then nothing is.
using PutBack = void (*)();
void putBackOnFailure(PutBack putBack);

// "Not enough memory" and a line end on standard error (handle 2, the console), then the end.
[[noreturn]] void endForWantOfMemory();

// A fault of the program itself (a container used past its limits): the end, without a message.
[[noreturn]] void endOnFault();

// endForWantOfMemory for the startup, before anything can have been changed or registered.
[[noreturn]] void refuseToStart();

}  // namespace dos

#pragma once

namespace morvante {

// The whole run of MORVANTE after the console has started; every path ends the process.
[[noreturn]] void run();

}  // namespace morvante

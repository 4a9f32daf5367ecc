#pragma once

namespace zephra {

// The whole run of ZEPHRA after the console has started; every path ends the process.
[[noreturn]] void run();

}  // namespace zephra

/*
 * Hands the arguments to the console before the program runs.
 */
#include "console/console.h"
#include "trigger_waiter/zephra.h"

int main(int argc, char** argv) {
    console::start(argc, argv);
    zephra::run();
}

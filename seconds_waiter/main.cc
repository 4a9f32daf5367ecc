/*
 * Hands the arguments to the console, then enters run(), which never returns.
 */
#include "console/console.h"
#include "seconds_waiter/morvante.h"

int main(int argc, char** argv) {
    console::start(argc, argv);
    morvante::run();
}

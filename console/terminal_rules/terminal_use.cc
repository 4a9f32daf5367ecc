/*
 * Tests the standard streams first, so a terminal that is neither stays leftAlone even under
 * another session.
 */
#include "console/terminal_rules/terminal_use.h"

namespace console {

TerminalUse terminalUse(const TerminalFacts& facts) {
    if (!facts.standardInputIsIt && !facts.standardOutputIsIt) {
        return TerminalUse::leftAlone;
    }
    return facts.anotherSessionControlsIt ? TerminalUse::heldByAnother : TerminalUse::used;
}

}  // namespace console

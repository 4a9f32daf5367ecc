#include "console/line_writer.h"

#include <string>

#include "console/console.h"

namespace console {

void writeLine(std::string_view line, int carriageReturnLineFeeds) {
    std::string text(line);
    for (int i = 0; i < carriageReturnLineFeeds; ++i) {
        text += "\r\n";
    }
    STDWRITE(text);
}

}  // namespace console

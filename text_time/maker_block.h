// The maker block both programs show on every screen: a notice line, the maker's name, two
// address lines and the voice, fax and bulletin-board numbers. The length of line 1 places the
// clock panel's right-hand column.
#pragma once

#include <array>
#include <string_view>

namespace text_time {

inline constexpr std::array<std::string_view, 7> makerBlock{
    "Copyright (c) 1993 Tallowmere Software",
    "Tallowmere Software",
    "1207 Lanternwick Road, Suite 4",
    "Fennbridge Hollow, XX 00000",
    "Voice: (555) 555-0142",
    "Fax:   (555) 555-0143",
    "BBS:   (555) 555-0144",
};

static_assert(makerBlock[0].size() == 38, "the panel's right-hand column rests on this length");

}  // namespace text_time

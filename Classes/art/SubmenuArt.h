// The rectangles of "submenu.png" (256 x 256): the profiles screen's panel, its slot button normal
// and pressed, and the delete button normal and pressed. Both slot button pictures lie inside the
// panel's picture, exactly where the first two slot buttons stand over it.
#pragma once

#include "art/ArtSheet.h"

namespace SubmenuArt {

inline constexpr const char* kFile = "submenu.png";

inline constexpr Rect kPanel{0, 0, 198, 256};
inline constexpr Rect kSlot{28, 50, 140, 36};
inline constexpr Rect kSlotPressed{28, 95, 140, 36};
inline constexpr Rect kDelete{236, 0, 20, 23};
inline constexpr Rect kDeletePressed{236, 24, 20, 21};


inline constexpr ArtRect kRects[] = {
    {"panel", kPanel},   {"slot", kSlot},     {"slot-pressed", kSlotPressed},
    {"delete", kDelete}, {"delete-pressed", kDeletePressed},
};
inline constexpr ArtSheet kSheet = artSheet(kFile, 256, 256, kRects);

}  // namespace SubmenuArt

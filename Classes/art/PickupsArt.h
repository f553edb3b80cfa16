// The rectangles of "Sprites/Pickups/pickups.png" (256 x 256): one power orb per row at
// (0, 42 p, 53, 42) for power p = 0..4 (the world reads the power back as y / height), the
// board's hidden orb sprite at the clear texel (0, 0), and the golden gnome's four frames.
#pragma once

#include "art/ArtSheet.h"

namespace PickupsArt {

constexpr Rect orbRow(int power) { return Rect{0, 42.0f * float(power), 53, 42}; }
inline constexpr Rect kPowerOrb[5] = {orbRow(0), orbRow(1), orbRow(2), orbRow(3), orbRow(4)};
inline constexpr Rect kHiddenOrb{0, 0, 1, 1};
inline constexpr Point kOrbCentre{26, 4};
inline constexpr Point kGnomeFeet{24, 2};

inline constexpr ArtRect kRects[] = {
    {"orb-0", orbRow(0)},           {"orb-1", orbRow(1)},           {"orb-2", orbRow(2)},
    {"orb-3", orbRow(3)},           {"orb-4", orbRow(4)},           {"clear-hidden-orb", kHiddenOrb},
    {"gnome-1", {64, 0, 48, 56}},   {"gnome-2", {112, 0, 48, 56}},  {"gnome-3", {160, 0, 48, 56}},
    {"gnome-4", {208, 0, 48, 56}},
};
inline constexpr ArtSheet kSheet = artSheet("Sprites/Pickups/pickups.png", 256, 256, kRects);

}  // namespace PickupsArt

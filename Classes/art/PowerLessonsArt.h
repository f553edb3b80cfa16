// The rectangles of the forest edge's power lessons, one sheet (512 x 1024) per power its level
// opens: the full-screen header page and the two page pictures. The level files name them.
#pragma once

#include "art/ArtSheet.h"

namespace PowerLessonsArt {

inline constexpr Rect kHeader{0, 0, 320, 480};
// How the power's button fills, and what it does.
inline constexpr Rect kGainPage{0, 480, 280, 200};
inline constexpr Rect kUsePage{0, 680, 280, 200};

inline constexpr ArtRect kRects[] = {{"header", kHeader}, {"gain", kGainPage}, {"use", kUsePage}};
inline constexpr ArtSheet kShoot = artSheet("Levels/Forest1/lesson_shoot.png", 512, 1024, kRects);
inline constexpr ArtSheet kInvincibility = artSheet("Levels/Forest1/lesson_invincibility.png", 512, 1024, kRects);
inline constexpr ArtSheet kStopTime = artSheet("Levels/Forest1/lesson_stoptime.png", 512, 1024, kRects);
inline constexpr ArtSheet kDuck = artSheet("Levels/Forest1/lesson_duck.png", 512, 1024, kRects);

}  // namespace PowerLessonsArt

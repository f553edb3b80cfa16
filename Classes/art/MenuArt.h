// The rectangles of "menu512.png" (512 x 512): the main menu's picture, 256 texels wide and drawn
// at 1.25, its seven buttons normal and pressed, the greeting's frame and the lock icon.
#pragma once

#include "art/ArtSheet.h"

namespace MenuArt {

inline constexpr const char* kFile = "menu512.png";

// One picture read two ways: the menu reads it from row 52 (its last 20 rows reach past the
// sheet, but they fall below the screen), the splash screen from row 0 while it slides it up.
inline constexpr Rect kBackground{0, 52, 256, 480};
inline constexpr Rect kSplashPicture{0, 0, 256, 488};
// The part of the picture the sheet holds.
inline constexpr Rect kPicture{0, 0, 256, 512};
// Drawn at 1.25, the picture's last column is filtered with the next: it goes on two texels.
inline constexpr Rect kPictureMargin{256, 0, 2, 512};

inline constexpr Rect kStory{276, 1, 117, 50};
inline constexpr Rect kStoryPressed{394, 1, 117, 50};
inline constexpr Rect kPuzzle{296, 55, 105, 45};
inline constexpr Rect kPuzzlePressed{405, 55, 105, 45};
inline constexpr Rect kRanch{296, 103, 105, 45};
inline constexpr Rect kRanchPressed{405, 103, 105, 45};
inline constexpr Rect kOptions{320, 152, 94, 40};
inline constexpr Rect kOptionsPressed{416, 152, 94, 40};
inline constexpr Rect kProfile{341, 238, 84, 36};
inline constexpr Rect kProfilePressed{426, 238, 84, 36};
inline constexpr Rect kDashboard{341, 276, 84, 36};
inline constexpr Rect kDashboardPressed{426, 276, 84, 36};
inline constexpr Rect kStore{262, 315, 124, 62};
inline constexpr Rect kStorePressed{386, 315, 124, 62};
inline constexpr Rect kProfileFrame{295, 429, 214, 82};
inline constexpr Rect kLock{261, 476, 32, 35};


// The menu's reading of the picture reaches past the sheet and is left out here.
inline constexpr ArtRect kRects[] = {
    {"picture", kPicture},
    {"picture-margin", kPictureMargin},
    {"splash-picture", kSplashPicture},
    {"story", kStory},
    {"story-pressed", kStoryPressed},
    {"puzzle", kPuzzle},
    {"puzzle-pressed", kPuzzlePressed},
    {"ranch", kRanch},
    {"ranch-pressed", kRanchPressed},
    {"options", kOptions},
    {"options-pressed", kOptionsPressed},
    {"profile", kProfile},
    {"profile-pressed", kProfilePressed},
    {"dashboard", kDashboard},
    {"dashboard-pressed", kDashboardPressed},
    {"store", kStore},
    {"store-pressed", kStorePressed},
    {"profile-frame", kProfileFrame},
    {"lock", kLock},
};
inline constexpr ArtSheet kSheet = artSheet(kFile, 512, 512, kRects);

}  // namespace MenuArt

// The rectangles of "PuzzleMode/gameOverScreen.png" (512 x 512): the puzzle game-over screen's
// picture, its frame strips, the blinking overlay, the five captions and the four buttons.
#pragma once

#include "art/ArtSheet.h"

namespace GameOverScreenArt {

// The full-screen picture; its bottom 52 rows are also drawn as the lower frame strip.
inline constexpr Rect kBackground{0, 0, 320, 480};
// Upright plank, shown turned 270 degrees as the band above the lower strip.
inline constexpr Rect kStripSide{331, 159, 52, 320};
inline constexpr Rect kStripBottom{0, 428, 320, 52};
// Shown for a moment every few seconds over the picture at (163, 273): the statue's eyes shut.
inline constexpr Rect kBlink{429, 153, 82, 52};

inline constexpr Rect kCaptionFinalScore{331, 2, 110, 16};
inline constexpr Rect kCaptionHighScore{329, 24, 109, 16};
inline constexpr Rect kCaptionLevel{329, 45, 50, 17};
inline constexpr Rect kCaptionCoins{330, 66, 148, 17};
inline constexpr Rect kCaptionGnomes{330, 87, 161, 14};

inline constexpr Rect kPlayAgain{395, 212, 117, 50};
inline constexpr Rect kPlayAgainPressed{395, 263, 117, 50};
inline constexpr Rect kMainMenu{395, 314, 117, 50};
inline constexpr Rect kMainMenuPressed{395, 365, 117, 50};
inline constexpr Rect kFacebook{1, 481, 140, 30};
inline constexpr Rect kFacebookPressed{141, 481, 140, 30};
inline constexpr Rect kStore{406, 417, 106, 46};
inline constexpr Rect kStorePressed{406, 464, 106, 47};

inline constexpr ArtRect kRects[] = {
    {"background", kBackground},
    {"strip-side", kStripSide},
    {"strip-bottom", kStripBottom},
    {"blink", kBlink},
    {"caption-final-score", kCaptionFinalScore},
    {"caption-high-score", kCaptionHighScore},
    {"caption-level", kCaptionLevel},
    {"caption-coins", kCaptionCoins},
    {"caption-gnomes", kCaptionGnomes},
    {"play-again", kPlayAgain},
    {"play-again-pressed", kPlayAgainPressed},
    {"main-menu", kMainMenu},
    {"main-menu-pressed", kMainMenuPressed},
    {"facebook", kFacebook},
    {"facebook-pressed", kFacebookPressed},
    {"store", kStore},
    {"store-pressed", kStorePressed},
};
inline constexpr ArtSheet kSheet = artSheet("PuzzleMode/gameOverScreen.png", 512, 512, kRects);

}  // namespace GameOverScreenArt

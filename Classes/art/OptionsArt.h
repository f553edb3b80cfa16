// The rectangles of "options512.png" (512 x 512): the options screen's background and its
// slider, check box and button pictures.
#pragma once

#include "art/ArtSheet.h"

namespace OptionsArt {

// The full 320 x 480 screen picture fills the sheet's left side; every other piece lies in the
// columns from x 321 on.
inline constexpr Rect kBackground{0, 0, 320, 480};
inline constexpr Rect kSliderBar{321, 34, 180, 9};
inline constexpr Rect kSliderNub{321, 2, 29, 29};
// The three check-box looks sit side by side in one 30-pixel row, 31 pixels apart, so one clear
// column separates each.
inline constexpr Rect kCheckBox{418, 2, 30, 30};
inline constexpr Rect kCheckBoxPressed{449, 2, 30, 30};
inline constexpr Rect kCheckMark{480, 2, 30, 30};
// Each pressed button lies just below its normal look: the return button one row past its 50 rows
// (44 + 51 = 95), the 40-row buttons two rows past theirs (149 + 42 = 191).
inline constexpr Rect kReturnButton{321, 44, 117, 50};
inline constexpr Rect kReturnButtonPressed{321, 95, 117, 50};
inline constexpr Rect kCreditsButton{322, 149, 94, 40};
inline constexpr Rect kCreditsButtonPressed{322, 191, 94, 40};
inline constexpr Rect kHowToPlayButton{322, 234, 94, 40};
inline constexpr Rect kHowToPlayButtonPressed{322, 276, 94, 40};

// Names each rectangle; artSheet takes them with the sheet's 512 x 512 size.
inline constexpr ArtRect kRects[] = {
    {"background", kBackground},
    {"slider-bar", kSliderBar},
    {"slider-nub", kSliderNub},
    {"check-box", kCheckBox},
    {"check-box-pressed", kCheckBoxPressed},
    {"check-mark", kCheckMark},
    {"return", kReturnButton},
    {"return-pressed", kReturnButtonPressed},
    {"credits", kCreditsButton},
    {"credits-pressed", kCreditsButtonPressed},
    {"how-to-play", kHowToPlayButton},
    {"how-to-play-pressed", kHowToPlayButtonPressed},
};
inline constexpr ArtSheet kSheet = artSheet("options512.png", 512, 512, kRects);

}  // namespace OptionsArt

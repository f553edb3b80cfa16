// The rectangles of "HUD/HUD.png" (512 x 512): the HUD's panels, buttons and power buttons that
// the widgets, the HUD and the story panels read. Add a sheet rectangle here and in its table.
#pragma once

#include "art/ArtSheet.h"

namespace HUDArt {

// Message boxes, the count-down frame and the end panel. Its corner texel kClearTexel stays clear.
inline constexpr Rect kPanel{262, 262, 250, 250};
// The one texel a message box's invisible hot-rectangle button shows.
inline constexpr Rect kClearTexel{511, 511, 1, 1};
// Message-box, end- and pause-panel buttons.
inline constexpr Rect kButton{0, 0, 117, 50};
inline constexpr Rect kButtonPressed{0, 51, 117, 50};

// Power buttons by power index 0..4, and their overlays.
constexpr Rect powerButton(int power) { return Rect{270.0f + 40.0f * float(power), 170, 40, 40}; }
inline constexpr Rect kPowerLock{270, 129, 40, 40};
inline constexpr Rect kPowerGlow{310, 129, 40, 40};
inline constexpr Rect kPowerGlow2{350, 129, 40, 40};
inline constexpr Rect kPowerInfinite{396, 151, 28, 16};

// The HUD's own buttons: the count-down's skip, the puzzle menu, the story pause.
inline constexpr Rect kSkipButton{0, 396, 117, 50};
inline constexpr Rect kSkipButtonPressed{0, 447, 117, 50};
inline constexpr Rect kMenuButton{0, 294, 117, 50};
inline constexpr Rect kMenuButtonPressed{0, 345, 117, 50};
inline constexpr Rect kPauseButton{2, 259, 46, 31};
inline constexpr Rect kPauseButtonPressed{52, 259, 46, 31};

// Bars: a frame and a pale foreground the bar's colour tints (the health bar shows its own red).
inline constexpr Rect kPowerBarBack{136, 1, 20, 100};
inline constexpr Rect kPowerBarFront{118, 2, 18, 99};
inline constexpr Rect kHealthBarBack{490, 0, 21, 187};
inline constexpr Rect kHealthBarFront{471, 2, 16, 183};
inline constexpr Rect kTimeBarBack{0, 236, 256, 20};
inline constexpr Rect kTimeBarFront{0, 218, 254, 17};

// The story HUD. The start banner's bottom-left corner and the end banner's top-right corner
// overlap, and the power-bonus caption is the health-bonus caption's lower part.
inline constexpr Rect kScoreCaption{157, 162, 104, 50};
inline constexpr Rect kHourGlass{118, 336, 26, 26};
inline constexpr Rect kStartBanner{132, 103, 90, 57};
inline constexpr Rect kEndBanner{25, 146, 118, 69};
inline constexpr Rect kAttentionArrow{127, 264, 50, 70};
inline constexpr Rect kAttentionArrowFlash{182, 264, 50, 70};
inline constexpr Rect kStartMatching{319, 213, 187, 45};
inline constexpr Rect kUnavailable{1, 129, 23, 24};
inline constexpr Rect kHealthBonusCaption{333, 1, 136, 73};
inline constexpr Rect kPowerBonusCaption{333, 40, 135, 34};
inline constexpr Rect kShakeAlert{363, 78, 104, 46};

// The puzzle HUD's captions; the end panel reads the score caption one row taller.
inline constexpr Rect kScoreCaptionSmall{160, 2, 59, 15};
inline constexpr Rect kScoreCaptionTall{160, 2, 59, 16};
inline constexpr Rect kHighScoreCaption{162, 38, 109, 16};
inline constexpr Rect kCoinsCaption{161, 20, 62, 17};
inline constexpr Rect kLevelCaption{162, 59, 51, 18};

// The end panel's gnome and post button; the pause panel's gnome is the same gnome picture, cut
// narrower, and its dashboard button.
inline constexpr Rect kGnomeIcon{117, 364, 57, 61};
inline constexpr Rect kPostButton{118, 449, 140, 30};
inline constexpr Rect kPostButtonPressed{118, 481, 140, 30};
inline constexpr Rect kPauseGnome{118, 364, 35, 62};
inline constexpr Rect kDashboardButton{176, 375, 84, 36};
inline constexpr Rect kDashboardButtonPressed{176, 412, 84, 36};
// The pause panel cuts the panel in three and stretches the middle strip.
inline constexpr Rect kPanelTop{262, 262, 250, 120};
inline constexpr Rect kPanelCentre{262, 382, 250, 10};
inline constexpr Rect kPanelBottom{262, 392, 250, 120};

inline constexpr ArtRect kRects[] = {
    {"panel", kPanel},
    {"clear-texel", kClearTexel},
    {"button", kButton},
    {"button-pressed", kButtonPressed},
    {"power-0", powerButton(0)},
    {"power-1", powerButton(1)},
    {"power-2", powerButton(2)},
    {"power-3", powerButton(3)},
    {"power-4", powerButton(4)},
    {"power-lock", kPowerLock},
    {"power-glow", kPowerGlow},
    {"power-glow-2", kPowerGlow2},
    {"power-infinite", kPowerInfinite},
    {"skip", kSkipButton},
    {"skip-pressed", kSkipButtonPressed},
    {"menu", kMenuButton},
    {"menu-pressed", kMenuButtonPressed},
    {"pause", kPauseButton},
    {"pause-pressed", kPauseButtonPressed},
    {"power-bar-back", kPowerBarBack},
    {"power-bar-front", kPowerBarFront},
    {"health-bar-back", kHealthBarBack},
    {"health-bar-front", kHealthBarFront},
    {"time-bar-back", kTimeBarBack},
    {"time-bar-front", kTimeBarFront},
    {"score-caption", kScoreCaption},
    {"hourglass", kHourGlass},
    {"start-banner", kStartBanner},
    {"end-banner", kEndBanner},
    {"attention-arrow", kAttentionArrow},
    {"attention-arrow-flash", kAttentionArrowFlash},
    {"start-matching", kStartMatching},
    {"unavailable", kUnavailable},
    {"health-bonus-caption", kHealthBonusCaption},
    {"power-bonus-caption", kPowerBonusCaption},
    {"shake-alert", kShakeAlert},
    {"score-small", kScoreCaptionSmall},
    {"score-tall", kScoreCaptionTall},
    {"high-score-caption", kHighScoreCaption},
    {"coins-caption", kCoinsCaption},
    {"level-caption", kLevelCaption},
    {"gnome-icon", kGnomeIcon},
    {"post", kPostButton},
    {"post-pressed", kPostButtonPressed},
    {"pause-gnome", kPauseGnome},
    {"dashboard", kDashboardButton},
    {"dashboard-pressed", kDashboardButtonPressed},
    {"panel-top", kPanelTop},
    {"panel-centre", kPanelCentre},
    {"panel-bottom", kPanelBottom},
};
inline constexpr ArtSheet kSheet = artSheet("HUD/HUD.png", 512, 512, kRects);

}  // namespace HUDArt

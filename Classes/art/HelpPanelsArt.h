// The rectangles of the tutorial and story pictures How to Play shows (PVR, 512 x 512 each): a
// tutorial's title page (0, 0, 320, 480), or page pictures one 256 x 256 quarter each, in the
// order the pages show them. Quarters no page reads are left out, and stay clear.
#pragma once

#include "art/ArtSheet.h"
#include "art/GempiecesArt.h"

namespace HelpPanelsArt {

inline constexpr Rect kHeader{0, 0, 320, 480};
// By the quarter's top-left corner: (0, 0), (256, 0), (0, 256), (256, 256).
inline constexpr Rect kQuarters[4] = {{0, 0, 256, 256}, {256, 0, 256, 256}, {0, 256, 256, 256}, {256, 256, 256, 256}};
// The quarter whose top-left corner is (x, y).
constexpr Rect quarterAt(int x, int y) { return kQuarters[(y / 256) * 2 + x / 256]; }

inline constexpr ArtRect kHeaderRects[] = {{"header", kHeader}};
inline constexpr ArtRect kFourPages[] = {
    {"page-1", kQuarters[0]}, {"page-2", kQuarters[1]}, {"page-3", kQuarters[2]}, {"page-4", kQuarters[3]}};
// Jump's two pages are the picture's lower half.
inline constexpr ArtRect kLowerPages[] = {{"page-3", kQuarters[2]}, {"page-4", kQuarters[3]}};
// The story's last page is alone on its picture.
inline constexpr ArtRect kFirstPage[] = {{"page-1", kQuarters[0]}};

// The board's gems the pages show, in their quarter's own pixels: duck's first page matches three
// yellow gems; stop time's second page shows the board still at work, a yellow line matched.
inline constexpr GempiecesArt::GemSpot kDuckMatchGems[] = {{16, 20, 1}, {50, 20, 1}, {84, 20, 1}};
inline constexpr int kStopTimeBoardColumns = 6;
inline constexpr float kStopTimeBoardPitch = 36;
inline constexpr float kStopTimeBoardX = 20, kStopTimeBoardY = 118;
inline constexpr int kStopTimeBoardTypes[] = {0, 3, 1, 4, 2, 2, 4, 0, 3, 1, 1, 2, 1, 1, 1, 0, 3, 4};
inline constexpr auto kStopTimeBoardGems = GempiecesArt::gemGrid(kStopTimeBoardX, kStopTimeBoardY, kStopTimeBoardColumns,
                                                                 kStopTimeBoardPitch, kStopTimeBoardTypes);

inline constexpr ArtSheet kJumpHeader = artSheet("TutorialPanels/header2.pvr", 512, 512, kHeaderRects);
inline constexpr ArtSheet kDuckHeader = artSheet("TutorialPanels/header3.pvr", 512, 512, kHeaderRects);
inline constexpr ArtSheet kShootHeader = artSheet("TutorialPanels/header4.pvr", 512, 512, kHeaderRects);
inline constexpr ArtSheet kStopTimeHeader = artSheet("TutorialPanels/header5.pvr", 512, 512, kHeaderRects);
inline constexpr ArtSheet kInvincibilityHeader = artSheet("TutorialPanels/header6.pvr", 512, 512, kHeaderRects);
inline constexpr ArtSheet kGnomesHeader = artSheet("TutorialPanels/header7.pvr", 512, 512, kHeaderRects);
// Jump (lower half); duck (upper) and shoot (lower); stop time (upper) and invincibility (lower);
// golden gnomes and the merchant.
inline constexpr ArtSheet kJumpPages = artSheet("TutorialPanels/page2_1.pvr", 512, 512, kLowerPages);
inline constexpr ArtSheet kDuckShootPages = artSheet("TutorialPanels/page4_1.pvr", 512, 512, kFourPages);
inline constexpr ArtSheet kStopTimeInvincibilityPages = artSheet("TutorialPanels/page5_1.pvr", 512, 512, kFourPages);
inline constexpr ArtSheet kGnomesPages = artSheet("TutorialPanels/page6_1.pvr", 512, 512, kFourPages);
// The kingdom's story: four pages, four more, and the last.
inline constexpr ArtSheet kStory1 = artSheet("StoryPanels/Doviruz/page1.pvr", 512, 512, kFourPages);
inline constexpr ArtSheet kStory2 = artSheet("StoryPanels/Doviruz/page2.pvr", 512, 512, kFourPages);
inline constexpr ArtSheet kStory3 = artSheet("StoryPanels/Doviruz/page3.pvr", 512, 512, kFirstPage);

}  // namespace HelpPanelsArt

// The rectangles of "VondrelsRanch/critters.png" (512 x 512): the ranch's two eggs, the four stages of
// the trihorn and of the stump crab (a texture rect, six walk and four eat frames each, all facing
// left) and the hunger sign. A stage's texture rect is also one of its walk frames: its standing pose.
#pragma once

#include "art/ArtSheet.h"

namespace CrittersArt {

// Covers x 44 to 79 and y 456 to 485, below the trihorn's walk rows.
inline constexpr Rect kTrihornEgg{44, 456, 35, 29};
// Covers x 176 to 205 and y 470 to 506, under the stump crab's eat frames.
inline constexpr Rect kStumpCrabEgg{176, 470, 29, 36};
// Sits flush in the sheet's bottom-right corner: 472 + 40 = 512 and 467 + 45 = 512.
inline constexpr Rect kHungerIcon{472, 467, 40, 45};

// One growth stage of one creature. Frame sizes differ from frame to frame (widths run from 36 to
// 44), so every rectangle is listed by hand rather than computed from a grid.
struct StageFrames {
  // Always equal to one of the walk frames: walk[2] for every trihorn stage and walk[0] for every
  // stump crab stage. kRects therefore gives it no name of its own.
  Rect texture;
  // Two rows of three frames each; kRects names walk[0] to walk[5] as "-walk-1" to "-walk-6".
  Rect walk[6];
  // kRects names eat[0] to eat[3] as "-eat-1" to "-eat-4".
  Rect eat[4];
};

// The walk frames take rows at y 0 and y 34. The eat frames start at y 274, under the old stage's
// walk rows, which end at y 272.
inline constexpr StageFrames kTrihornBaby{
    {74, 0, 38, 34},
    {{0, 0, 36, 34}, {36, 0, 38, 33}, {74, 0, 38, 34}, {0, 34, 39, 34}, {41, 34, 38, 34}, {79, 35, 37, 33}},
    {{0, 274, 38, 34}, {39, 274, 38, 34}, {78, 274, 38, 34}, {0, 310, 38, 34}}};
// The eat frames carry on in the same rows as the baby's: the baby's last frame sits at (0, 310)
// and this stage's first at (41, 310).
inline constexpr StageFrames kTrihornKid{
    {73, 68, 38, 34},
    {{0, 68, 36, 34}, {36, 68, 37, 34}, {73, 68, 38, 34}, {0, 102, 39, 34}, {41, 102, 38, 34}, {79, 103, 36, 33}},
    {{41, 310, 38, 34}, {80, 310, 38, 34}, {1, 346, 38, 34}, {40, 346, 38, 34}}};
// The first eat frame at (80, 346) finishes the row that the kid's last two frames began.
inline constexpr StageFrames kTrihornMidage{
    {74, 136, 37, 34},
    {{0, 136, 36, 33}, {37, 136, 36, 33}, {74, 136, 37, 34}, {0, 170, 39, 34}, {41, 170, 38, 34}, {79, 170, 36, 31}},
    {{80, 346, 38, 34}, {0, 382, 38, 34}, {39, 382, 38, 34}, {78, 382, 38, 34}}};
// The last walk frame is shorter, 32 pixels high and starting one pixel lower. The eat frames take
// the rows at y 418 and y 454.
inline constexpr StageFrames kTrihornOld{
    {78, 204, 39, 34},
    {{0, 204, 38, 33}, {39, 204, 38, 33}, {78, 204, 39, 34}, {0, 238, 41, 34}, {42, 238, 41, 34}, {84, 239, 38, 32}},
    {{0, 418, 38, 34}, {40, 418, 38, 34}, {81, 418, 38, 34}, {0, 454, 38, 34}}};
// The stump crab's frames form a second column block that starts at x 121, with its eat frames
// beginning at y 287.
inline constexpr StageFrames kStumpCrabBaby{
    {121, 0, 42, 36},
    {{121, 0, 42, 36}, {164, 0, 39, 36}, {204, 0, 43, 36}, {121, 38, 41, 36}, {165, 39, 41, 36}, {207, 39, 40, 35}},
    {{124, 287, 43, 36}, {168, 287, 40, 37}, {210, 287, 40, 37}, {126, 324, 41, 37}}};
// The eat frames vary most in this stage, from 31 to 39 pixels high.
inline constexpr StageFrames kStumpCrabKid{
    {122, 78, 42, 38},
    {{122, 78, 42, 38},
     {165, 78, 39, 38},
     {205, 80, 41, 38},
     {122, 119, 44, 38},
     {166, 119, 41, 38},
     {208, 119, 40, 37}},
    {{168, 328, 45, 31}, {215, 324, 40, 36}, {127, 360, 40, 39}, {168, 364, 41, 35}}};
// The shortest stump crab stage: its walk frames are only 29 to 31 pixels high.
inline constexpr StageFrames kStumpCrabMidage{
    {123, 158, 42, 30},
    {{123, 158, 42, 30},
     {166, 158, 39, 30},
     {206, 160, 42, 30},
     {123, 189, 44, 31},
     {167, 190, 41, 30},
     {209, 190, 40, 29}},
    {{210, 370, 43, 31}, {127, 402, 40, 31}, {169, 402, 40, 30}, {210, 402, 41, 31}}};
// The last eat frame ends at y 502, just inside the 512 pixel sheet.
inline constexpr StageFrames kStumpCrabOld{
    {123, 221, 42, 31},
    {{123, 221, 42, 31},
     {166, 221, 39, 31},
     {206, 223, 42, 30},
     {123, 255, 44, 31},
     {167, 256, 41, 30},
     {209, 256, 40, 30}},
    {{127, 433, 43, 34}, {171, 434, 40, 33}, {213, 434, 40, 33}, {128, 469, 41, 33}}};

// The recipe paints them by these names: "<stage>-walk-<1..6>", "<stage>-eat-<1..4>".
inline constexpr ArtRect kRects[] = {
    {"trihornEgg", kTrihornEgg},
    {"stumpCrabEgg", kStumpCrabEgg},
    {"hunger", kHungerIcon},
    {"trihornBaby-walk-1", kTrihornBaby.walk[0]},
    {"trihornBaby-walk-2", kTrihornBaby.walk[1]},
    {"trihornBaby-walk-3", kTrihornBaby.walk[2]},
    {"trihornBaby-walk-4", kTrihornBaby.walk[3]},
    {"trihornBaby-walk-5", kTrihornBaby.walk[4]},
    {"trihornBaby-walk-6", kTrihornBaby.walk[5]},
    {"trihornBaby-eat-1", kTrihornBaby.eat[0]},
    {"trihornBaby-eat-2", kTrihornBaby.eat[1]},
    {"trihornBaby-eat-3", kTrihornBaby.eat[2]},
    {"trihornBaby-eat-4", kTrihornBaby.eat[3]},
    {"trihornKid-walk-1", kTrihornKid.walk[0]},
    {"trihornKid-walk-2", kTrihornKid.walk[1]},
    {"trihornKid-walk-3", kTrihornKid.walk[2]},
    {"trihornKid-walk-4", kTrihornKid.walk[3]},
    {"trihornKid-walk-5", kTrihornKid.walk[4]},
    {"trihornKid-walk-6", kTrihornKid.walk[5]},
    {"trihornKid-eat-1", kTrihornKid.eat[0]},
    {"trihornKid-eat-2", kTrihornKid.eat[1]},
    {"trihornKid-eat-3", kTrihornKid.eat[2]},
    {"trihornKid-eat-4", kTrihornKid.eat[3]},
    {"trihornMidage-walk-1", kTrihornMidage.walk[0]},
    {"trihornMidage-walk-2", kTrihornMidage.walk[1]},
    {"trihornMidage-walk-3", kTrihornMidage.walk[2]},
    {"trihornMidage-walk-4", kTrihornMidage.walk[3]},
    {"trihornMidage-walk-5", kTrihornMidage.walk[4]},
    {"trihornMidage-walk-6", kTrihornMidage.walk[5]},
    {"trihornMidage-eat-1", kTrihornMidage.eat[0]},
    {"trihornMidage-eat-2", kTrihornMidage.eat[1]},
    {"trihornMidage-eat-3", kTrihornMidage.eat[2]},
    {"trihornMidage-eat-4", kTrihornMidage.eat[3]},
    {"trihornOld-walk-1", kTrihornOld.walk[0]},
    {"trihornOld-walk-2", kTrihornOld.walk[1]},
    {"trihornOld-walk-3", kTrihornOld.walk[2]},
    {"trihornOld-walk-4", kTrihornOld.walk[3]},
    {"trihornOld-walk-5", kTrihornOld.walk[4]},
    {"trihornOld-walk-6", kTrihornOld.walk[5]},
    {"trihornOld-eat-1", kTrihornOld.eat[0]},
    {"trihornOld-eat-2", kTrihornOld.eat[1]},
    {"trihornOld-eat-3", kTrihornOld.eat[2]},
    {"trihornOld-eat-4", kTrihornOld.eat[3]},
    {"stumpCrabBaby-walk-1", kStumpCrabBaby.walk[0]},
    {"stumpCrabBaby-walk-2", kStumpCrabBaby.walk[1]},
    {"stumpCrabBaby-walk-3", kStumpCrabBaby.walk[2]},
    {"stumpCrabBaby-walk-4", kStumpCrabBaby.walk[3]},
    {"stumpCrabBaby-walk-5", kStumpCrabBaby.walk[4]},
    {"stumpCrabBaby-walk-6", kStumpCrabBaby.walk[5]},
    {"stumpCrabBaby-eat-1", kStumpCrabBaby.eat[0]},
    {"stumpCrabBaby-eat-2", kStumpCrabBaby.eat[1]},
    {"stumpCrabBaby-eat-3", kStumpCrabBaby.eat[2]},
    {"stumpCrabBaby-eat-4", kStumpCrabBaby.eat[3]},
    {"stumpCrabKid-walk-1", kStumpCrabKid.walk[0]},
    {"stumpCrabKid-walk-2", kStumpCrabKid.walk[1]},
    {"stumpCrabKid-walk-3", kStumpCrabKid.walk[2]},
    {"stumpCrabKid-walk-4", kStumpCrabKid.walk[3]},
    {"stumpCrabKid-walk-5", kStumpCrabKid.walk[4]},
    {"stumpCrabKid-walk-6", kStumpCrabKid.walk[5]},
    {"stumpCrabKid-eat-1", kStumpCrabKid.eat[0]},
    {"stumpCrabKid-eat-2", kStumpCrabKid.eat[1]},
    {"stumpCrabKid-eat-3", kStumpCrabKid.eat[2]},
    {"stumpCrabKid-eat-4", kStumpCrabKid.eat[3]},
    {"stumpCrabMidage-walk-1", kStumpCrabMidage.walk[0]},
    {"stumpCrabMidage-walk-2", kStumpCrabMidage.walk[1]},
    {"stumpCrabMidage-walk-3", kStumpCrabMidage.walk[2]},
    {"stumpCrabMidage-walk-4", kStumpCrabMidage.walk[3]},
    {"stumpCrabMidage-walk-5", kStumpCrabMidage.walk[4]},
    {"stumpCrabMidage-walk-6", kStumpCrabMidage.walk[5]},
    {"stumpCrabMidage-eat-1", kStumpCrabMidage.eat[0]},
    {"stumpCrabMidage-eat-2", kStumpCrabMidage.eat[1]},
    {"stumpCrabMidage-eat-3", kStumpCrabMidage.eat[2]},
    {"stumpCrabMidage-eat-4", kStumpCrabMidage.eat[3]},
    {"stumpCrabOld-walk-1", kStumpCrabOld.walk[0]},
    {"stumpCrabOld-walk-2", kStumpCrabOld.walk[1]},
    {"stumpCrabOld-walk-3", kStumpCrabOld.walk[2]},
    {"stumpCrabOld-walk-4", kStumpCrabOld.walk[3]},
    {"stumpCrabOld-walk-5", kStumpCrabOld.walk[4]},
    {"stumpCrabOld-walk-6", kStumpCrabOld.walk[5]},
    {"stumpCrabOld-eat-1", kStumpCrabOld.eat[0]},
    {"stumpCrabOld-eat-2", kStumpCrabOld.eat[1]},
    {"stumpCrabOld-eat-3", kStumpCrabOld.eat[2]},
    {"stumpCrabOld-eat-4", kStumpCrabOld.eat[3]},
};
// Holds 83 named rectangles: the two eggs, the hunger sign, and ten frames for each of the eight
// stages.
inline constexpr ArtSheet kSheet = artSheet("VondrelsRanch/critters.png", 512, 512, kRects);

}  // namespace CrittersArt

#pragma once

namespace boxcraft {

// The kinds of draw objects the drawing program tells apart (nType), as the composers send them.
inline constexpr int kTerminalKind = 1;
inline constexpr int kDinRailKind = 10;
inline constexpr int kGlandKind = 40; // a gland, or a hole drilled for one
inline constexpr int kLocknutKind = 42;
inline constexpr int kEarthTagKind = 43;
inline constexpr int kSerratedWasherKind = 47;
inline constexpr int kMountingPlateKind = 54;
inline constexpr int kDimensionKind = 300;
inline constexpr int kStampKind = 310; // title blocks and labels: blocks of the options library
inline constexpr int kSpecificationBlockKind = 315;
inline constexpr int kMarkedNoteKind = 321;
inline constexpr int kGroupMarkerKind = 322;
inline constexpr int kTextKind = 400;
inline constexpr int kBusbarKind = 601;
inline constexpr int kLineKind = 1001;

// The groups (nGroupNo) the objects of one view share: the side views by the edge of the front
// view they stand on, the cover, the interior and the bill's sheets.
inline constexpr int kTopGroup = 1, kBottomGroup = 2, kLeftGroup = 3, kRightGroup = 4, kCoverGroup = 5,
                     kInteriorGroup = 6;
inline constexpr int kBillGroup = 16;

} // namespace boxcraft

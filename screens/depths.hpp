// Draw order values of the screens' kinds: lower values are drawn later, in front.
#pragma once

namespace pelvanis::screens {

// The song picture fills the view behind everything.
inline constexpr double kPictureDepth = 1000;
// Decorations stand on the picture; oendog has its own fixed value in front of the others.
inline constexpr double kDecorationDepth = 500;
inline constexpr double kOendogDepth = 0;
// Buttons and list entries stand in front of pictures and decorations.
inline constexpr double kButtonDepth = -100;
// The player is drawn last of all.
inline constexpr double kPlayerDepth = -10000;

}  // namespace pelvanis::screens

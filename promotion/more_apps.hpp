// The more-apps page that replaces the exit controls, and the button that ends the app.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/kinds.hpp"
#include "engine/runtime.hpp"

namespace pelvanis::promotion {

// One of the four apps that the exit controls link to and the more-apps page shows as a tile.
struct PromotedApp {
  std::string_view tile;
  std::string_view link;
  std::string_view package;
  double x;
  double y;
};

// In the order the page creates its tiles.
inline constexpr std::array<PromotedApp, 4> kPromotedApps{{
    {"o_tevrino", "o_tevrino1", "com.korvanta.Tevrino", 9, 41},
    {"o_halvaro", "o_halvaro1", "com.korvanta.halvaro", 247, 41},
    {"o_morisket", "o_morisket1", "com.korvanta.morisket", 9, 272},
    {"o_quenlit", "o_quenlit1", "com.korvanta.Quenlit", 247, 272},
}};

// The elements that the page removes when it opens.
inline constexpr std::array<std::string_view, 8> kExitControls{
    "o_main",      "exit_promo", "exit_iklan", "o_share",
    "o_morisket1", "o_tevrino1", "o_halvaro1", "o_quenlit1",
};

inline constexpr double kTileDepth = -1000;
// Behind the tiles.
inline constexpr double kBackdropDepth = -500;
// In front of the tiles.
inline constexpr double kCloseDepth = -1100;

// The counter ticks once a round; the page closes in the round that takes it above this.
inline constexpr double kTimeLimit = 20;
inline constexpr int kFirstTick = 1;
inline constexpr int kTickFrames = 30;

// A tile of the page: it opens its app's store page and counts down the page's life in `time`.
class PromoTile : public engine::Element {
 public:
  explicit PromoTile(std::string package) : package_(std::move(package)) {}
  void onCreate() override;
  void onTimer() override;
  void onPress() override;

 private:
  std::string package_;
};

// exit_iklan: swaps the exit controls for the more-apps page.
class OpenMoreApps : public engine::Element {
 public:
  void onPress() override;
};

// exit_game: closes the page and brings the exit controls back through a restart.
class CloseMoreApps : public engine::Element {
 public:
  void onPress() override;
};

// exit_promo: stops all audio and ends the app.
class ExitApp : public engine::Element {
 public:
  void onPress() override;
};

// The page's kinds (o_sarvelin, exit_game and the four tiles), exit_iklan and exit_promo.
void registerMoreApps(engine::KindRegistry& kinds);

}  // namespace pelvanis::promotion

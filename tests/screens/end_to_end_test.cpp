// End-to-end tests of the lists and pages: the whole app over the headless backend, from the cover.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/headless_app.hpp"
#include "tests/screens/list_tables.hpp"
#include "tests/screens/screens_world.hpp"
#include "tests/support/ogg_fixture.hpp"

namespace pelvanis::screens {
namespace {

using nlohmann::json;

// Fixture tracks for songs 12 and 9e, and the screens' press areas as a manifest beside them.
app::HeadlessSetup setup() {
  static const std::string folder =
      pelvanis::testing::makeTrackFolder("screens_e2e", {{11, 4}, {48, 4}});
  static const bool written = [] {
    platform::ImageManifest images;
    testing::addPressAreas(images);
    json doc;
    for (const auto& [name, info] : images.images()) {
      doc["images"][name] = {
          {"width", info.width}, {"height", info.height}, {"frames", info.frames}};
    }
    std::ofstream(std::filesystem::path(folder) / "manifest.json") << doc.dump();
    return true;
  }();
  (void)written;
  app::HeadlessSetup s;
  s.imageDir = folder;
  s.soundDir = folder;
  return s;
}

json elementsLike(const std::vector<testing::Placed>& table) {
  json out = json::array();
  for (const auto& p : table) out.push_back({{"kind", p.kind}, {"x", p.x}, {"y", p.y}});
  return out;
}

// The dump's elements without their draw order values.
json placed(const json& dump) {
  json out = json::array();
  for (const auto& e : dump["elements"])
    out.push_back({{"kind", e["kind"]}, {"x", e["x"]}, {"y", e["y"]}});
  return out;
}

TEST(EndToEnd, FromTheCoverAListEntryOpensItsSongWhichPlaysFromTheStart) {
  struct Case {
    const char* series;
    double listButtonX;
    std::vector<testing::Placed> table;
    // A tap on the entry, and what it opens.
    double x, y;
    const char* label;
    int track;
  };
  const std::vector<Case> cases = {
      {"main", 140, testing::mainListTable(), 10, 315, "12", 11},
      // The middle cell of the e-list's third row.
      {"e", 252, testing::eListTable(), 240, 350, "9e", 48},
  };
  const double frameSeconds = 1.0 / 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.series);
    app::HeadlessApp app(setup());
    app.frames(1);
    ASSERT_EQ(app.runtime().screen(), "cover");
    // The cover's other elements stay; the list buttons and decorations go; the list comes.
    json want = json::array();
    for (const auto& e : placed(app.dump())) {
      const std::string kind = e["kind"];
      if (kind != "object7" && kind != "object7e" && kind != "obint" && kind != "omuter" &&
          kind != "ucing" && kind != "oendog" && kind != "bintang") {
        want.push_back(e);
      }
    }
    for (const auto& e : elementsLike(c.table)) want.push_back(e);
    app.tap(c.listButtonX + 5, 385);
    EXPECT_EQ(placed(app.dump()), want);
    EXPECT_TRUE(app.dump()["audio"]["voices"].empty());

    // Twice: the second time the song starts from 0 again, not where it was left.
    for (int visit = 0; visit < 2; ++visit) {
      SCOPED_TRACE(visit);
      app.move(c.x, c.y);
      app.press();
      app.frames(1);
      json d = app.dump();
      ASSERT_EQ(d["players"].size(), 1u);
      ASSERT_EQ(d["audio"]["voices"].size(), 1u);
      const json& voice = d["audio"]["voices"][0];
      EXPECT_EQ(voice["track"], c.track);
      EXPECT_FALSE(voice["paused"].get<bool>());
      // Started in the frame of the tap, then one frame of audio was mixed.
      EXPECT_NEAR(voice["position"].get<double>(), frameSeconds, 1e-6);
      const std::string label = c.label;
      EXPECT_EQ(app.runtime().count("oPlayer_Minimalist" + label), 1);
      EXPECT_EQ(app.runtime().count("o_" + label), 1);
      app.release();
      app.frames(45);
      EXPECT_GT(app.dump()["audio"]["voices"][0]["position"].get<double>(), 1.0);
      // Back to the list by the page's list button.
      app.tap(222, 512);
      EXPECT_TRUE(app.dump()["audio"]["voices"].empty());
      EXPECT_EQ(app.runtime().count(std::string("j") + label), 1);
    }
  }
}

}  // namespace
}  // namespace pelvanis::screens

// Tests of the two song lists: their places, what opening them clears, and where entries lead.
#include <gtest/gtest.h>

#include "screens/song_page.hpp"
#include "tests/screens/list_tables.hpp"
#include "tests/screens/screens_world.hpp"

namespace pelvanis::screens {
namespace {

using testing::Placed;
using testing::World;

struct ListCase {
  const char* listButton;
  double buttonX;
  std::vector<Placed> table;
};

std::vector<ListCase> lists() {
  // The lists screen holds object7 at (140, 380) and object7e at (252, 380).
  return {{"object7", 140, testing::mainListTable()}, {"object7e", 252, testing::eListTable()}};
}

TEST(SongLists, ReplaceTheListButtonsWithTheEntriesAtTheirPlaces) {
  for (const ListCase& c : lists()) {
    SCOPED_TRACE(c.listButton);
    World w;
    w.rt->gotoScreen("lists");
    w.run();
    w.tap(c.buttonX + 5, 385);
    // In creation order; the list buttons and, through j1 or j1e, every decoration are gone.
    const auto elements = w.rt->elements();
    ASSERT_EQ(elements.size(), c.table.size());
    for (std::size_t i = 0; i < c.table.size(); ++i) {
      EXPECT_EQ(elements[i]->kind(), c.table[i].kind);
      EXPECT_EQ(elements[i]->x, c.table[i].x) << c.table[i].kind;
      EXPECT_EQ(elements[i]->y, c.table[i].y) << c.table[i].kind;
    }
  }
}

TEST(SongLists, OpeningAListFromAPlayingPageSilencesItAndClearsThePage) {
  for (const ListCase& c : lists()) {
    SCOPED_TRACE(c.listButton);
    World w;
    openSongPage(*w.rt, *Song::fromLabel(c.listButton == std::string("object7") ? "12" : "9e"));
    w.run(20);
    // A sound that no player owns goes too.
    w.audio->start(platform::AudioHandle::sound(1), 0, true);
    ASSERT_EQ(w.audio->voices().size(), 2u);
    // The list button at (217, 507).
    w.tap(222, 512);
    EXPECT_TRUE(w.audio->voices().empty());
    std::vector<std::string> want;
    for (const Placed& p : c.table) want.push_back(p.kind);
    EXPECT_EQ(w.kindsOnScreen(), want);
  }
}

TEST(SongLists, EveryEntryOpensItsOwnSong) {
  for (const ListCase& c : lists()) {
    World w;
    w.rt->gotoScreen("lists");
    w.run();
    w.tap(c.buttonX + 5, 385);
    for (const Placed& p : c.table) {
      if (p.kind[0] != 'j') continue;
      SCOPED_TRACE(p.kind);
      // Near the entry's lower right corner, which in the third e-list row tells 9e from 8e.
      w.tap(p.x + 110, p.y + 20);
      const std::string label = p.kind.substr(1);
      EXPECT_EQ(w.rt->count("oPlayer_Minimalist" + label), 1);
      EXPECT_EQ(w.rt->count("o_" + label), 1);
      EXPECT_EQ(w.rt->elements().size(), 10u);
      // Back to the list through the page's list button.
      w.tap(222, 512);
      ASSERT_EQ(w.rt->count("o_" + label), 0);
    }
  }
}

}  // namespace
}  // namespace pelvanis::screens

// Tests of hapus_objek and hapus_endog.
#include "screens/clearing.hpp"

#include <gtest/gtest.h>

#include <set>

#include "tests/screens/screens_world.hpp"

namespace pelvanis::screens {
namespace {

using testing::World;

std::set<std::string> kindSet(const World& w) {
  const auto kinds = w.kindsOnScreen();
  return {kinds.begin(), kinds.end()};
}

const std::vector<std::string> kDecorations = {"obint", "omuter", "ucing", "oendog", "bintang"};

TEST(HapusObjek, RemovesEveryPageAndListElementButUcingAndLeavesOtherKinds) {
  World w;
  // Two elements of every kind; the list buttons and j1 clear decorations as they are made, so
  // the decorations come once more at the end.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [name, info] : w.kinds.all()) w.rt->create(name, 0, 0);
  }
  for (const std::string& d : kDecorations) w.rt->create(d, 0, 0);
  for (const auto& [name, info] : w.kinds.all()) ASSERT_GE(w.rt->count(name), 1) << name;

  hapus_objek(*w.rt);

  std::set<std::string> expect(testing::foreignKinds().begin(), testing::foreignKinds().end());
  expect.insert("ucing");
  EXPECT_EQ(kindSet(w), expect);
  // Spot checks by name, from each group of the table.
  for (const char* k : {"obint", "j40", "o_1", "oPlayer_Minimalist12", "o_back10e", "o_next3e",
                        "j1e", "object7e", "object256", "o_main"}) {
    EXPECT_EQ(w.rt->count(k), 0) << k;
  }
}

TEST(HapusObjek, StopsNoAudioAndLeavesAScreenWithoutPageElementsAlone) {
  World w;
  for (const std::string& k : testing::foreignKinds()) w.rt->create(k, 10, 20);
  w.audio->start(platform::AudioHandle::sound(0), 0, true);
  const auto before = w.kindsOnScreen();

  hapus_objek(*w.rt);

  EXPECT_EQ(w.kindsOnScreen(), before);
  EXPECT_EQ(w.audio->voices().size(), 1u);
}

TEST(HapusEndog, StopsAllAudioThenRemovesTheFiveDecorations) {
  World w;
  for (const std::string& d : kDecorations) w.rt->create(d, 0, 0);
  for (const std::string& d : kDecorations) w.rt->create(d, 5, 5);
  for (const char* k : {"j12", "o_12", "o_back12", "o_main", "exit_iklan"}) w.rt->create(k, 0, 0);
  w.audio->start(platform::AudioHandle::sound(0), 0, true);
  w.audio->start(platform::AudioHandle::sound(40), 0, false);

  hapus_endog(*w.rt);

  EXPECT_TRUE(w.audio->voices().empty());
  EXPECT_EQ(w.kindsOnScreen(),
            (std::vector<std::string>{"j12", "o_12", "o_back12", "o_main", "exit_iklan"}));
}

}  // namespace
}  // namespace pelvanis::screens

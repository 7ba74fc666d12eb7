// The places of both song lists, written out as the lists are laid out, for the tests.
#pragma once

#include <string>
#include <vector>

namespace pelvanis::screens::testing {

struct Placed {
  std::string kind;
  double x;
  double y;
};

// The main list in creation order: object34, then j1…j40.
inline std::vector<Placed> mainListTable() {
  struct Row {
    double y;
    double rightX;
  };
  const Row rows[20] = {{3, 228},   {31, 228},  {59, 237},  {87, 237},  {115, 237},
                        {142, 237}, {170, 238}, {198, 237}, {225, 237}, {250, 237},
                        {277, 237}, {307, 237}, {332, 237}, {359, 237}, {386, 237},
                        {414, 237}, {442, 237}, {468, 237}, {495, 237}, {525, 237}};
  std::vector<Placed> out = {{"object34", 432, 0}};
  for (int i = 0; i < 20; ++i) out.push_back({"j" + std::to_string(i + 1), 2, rows[i].y});
  for (int i = 0; i < 20; ++i)
    out.push_back({"j" + std::to_string(i + 21), rows[i].rightX, rows[i].y});
  return out;
}

// The e-list in creation order: object250, object256, then j1e…j10e.
inline std::vector<Placed> eListTable() {
  return {{"object250", 382, 480}, {"object256", 48, 455}, {"j1e", 41, 21},   {"j2e", 181, 21},
          {"j3e", 321, 21},        {"j4e", 41, 157},       {"j5e", 181, 157}, {"j6e", 321, 157},
          {"j7e", 41, 291},        {"j8e", 321, 291},      {"j9e", 181, 291}, {"j10e", 181, 425}};
}

}  // namespace pelvanis::screens::testing

// Screen clearing (hapus_objek, hapus_endog) and the five decorations of a song page.
#pragma once

#include <string>
#include <vector>

#include "engine/kinds.hpp"
#include "engine/runtime.hpp"

namespace pelvanis::screens {

// Removes every element of every kind that a song page or a song list can create, except the
// decoration ucing, and the button o_main. The caller may be among the removed and runs on.
void hapus_objek(engine::Runtime& rt);

// Stops all audio, then removes the five decorations.
void hapus_endog(engine::Runtime& rt);

// The kinds hapus_objek removes: decorations, both series' families, the page and list buttons,
// o_main.
const std::vector<std::string>& hapusObjekKinds();

// The decorations in the order the list buttons place them: obint, omuter, ucing, oendog, bintang.
const std::vector<std::string>& decorationKinds();

// Creates the five decorations at the places of the current display profile.
void placeDecorations(engine::Runtime& rt);

void registerDecorations(engine::KindRegistry& kinds);

}  // namespace pelvanis::screens

// Store page addresses, the store link kinds and the share button.
#pragma once

#include <string>
#include <string_view>

#include "engine/kinds.hpp"
#include "engine/runtime.hpp"

namespace pelvanis::promotion {

// This app's own package identifier.
inline constexpr std::string_view kOwnPackage = "com.korvanta.nimbaro";

// The store's host name, as set when the app was built.
std::string_view storeHost();

// "https://" + store host + "/store/apps/details?id=" + package, case kept.
std::string storeAddress(std::string_view package);

// The text handed to the share sheet: this app's name and its own store address.
std::string shareText();

// Opens the store page of one of the maker's apps; nothing else changes.
class StoreLink : public engine::Element {
 public:
  explicit StoreLink(std::string package) : package_(std::move(package)) {}
  void onPress() override;

 private:
  std::string package_;
};

// Hands this app's store address to the phone's share facility.
class ShareButton : public engine::Element {
 public:
  void onPress() override;
};

// o_halvaro1, o_tevrino1, o_morisket1, o_quenlit1, o_promo, object77 and o_share.
void registerStoreLinks(engine::KindRegistry& kinds);

}  // namespace pelvanis::promotion

// Store page addresses, the store link kinds and the share button.
#include "promotion/store_links.hpp"

#include "promotion/more_apps.hpp"

#ifndef PELVANIS_STORE_HOST
#error "PELVANIS_STORE_HOST must be set by the build"
#endif

namespace pelvanis::promotion {

namespace {
// Links and the share button stand in front of the screen's pictures, like the screen buttons.
constexpr double kLinkDepth = -100;
}  // namespace

std::string_view storeHost() { return PELVANIS_STORE_HOST; }

std::string storeAddress(std::string_view package) {
  std::string url = "https://";
  url += storeHost();
  url += "/store/apps/details?id=";
  url += package;
  return url;
}

std::string shareText() { return "Aplikasi Pelvanis at " + storeAddress(kOwnPackage); }

void StoreLink::onPress() { rt().phone().openUrl(storeAddress(package_)); }

void ShareButton::onPress() { rt().phone().share(shareText()); }

void registerStoreLinks(engine::KindRegistry& kinds) {
  for (const PromotedApp& app : kPromotedApps) {
    kinds.add<StoreLink>(std::string(app.link), kLinkDepth, std::string(app.package));
  }
  kinds.add<StoreLink>("o_promo", kLinkDepth, std::string("com.korvanta.pallowen"));
  kinds.add<StoreLink>("object77", kLinkDepth, std::string("com.korvanta.vistrel"));
  kinds.add<ShareButton>("o_share", kLinkDepth);
}

}  // namespace pelvanis::promotion

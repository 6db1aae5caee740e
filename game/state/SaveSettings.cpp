/*
 * Hands the pass-phrase to the cipher and stores the format marker on the shared board.
 */
#include "game/state/SaveSettings.h"

#include "engine/io/Device.h"
#include "engine/io/Settings.h"
#include "game/state/Z_AESCrypto.h"

void SaveSettings::Load() {
    engine::Settings s =
        engine::Settings::LoadShippedWithOverride(engine::Device::AssetRoot(), engine::Device::PersistentDataPath());
    Z_AESCrypto::SetPassword(s.GetOr("save_passphrase", Z_AESCrypto::kDefaultPassword));
    std::string marker = s.GetOr("save_format_marker", kDefaultFormatMarker);
    // An empty marker counts as unset, so FormatMarker never ends up empty.
    FormatMarker = marker.empty() ? std::string(kDefaultFormatMarker) : marker;
}

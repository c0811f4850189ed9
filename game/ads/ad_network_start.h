#pragma once

#include <filesystem>

#include "adnet/sdk.h"

/// At start, before the first scene: picks the network service and reads the ad ids
/// from `settingsFile` (content/ads.json). A faulty file is logged with its place and
/// fault, and the placeholder ids are used.
void startAdNetwork(adnet::Network network, const std::filesystem::path& settingsFile);

#pragma once

#include "adnet/sdk.h"

namespace engine {
class ContentFiles;
}

/// At start, before the first scene: picks the network service and reads the ad ids
/// from ads.json of the content. A faulty file is logged with its place and fault, and
/// the placeholder ids are used.
void startAdNetwork(adnet::Network network, const engine::ContentFiles& content);

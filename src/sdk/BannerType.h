#pragma once

namespace PellimarSDK {

// Which collapsible-capable banner to load.
enum class BANNER_TYPE : int { NORMAL = 0, COLLAPSIBLE = 1 };

inline const char* BannerTypeName(BANNER_TYPE type) {
    return type == BANNER_TYPE::COLLAPSIBLE ? "COLLAPSIBLE" : "NORMAL";
}

}  // namespace PellimarSDK

#pragma once
// The ad networks the game could work with; only Yandex has an adapter.
#include <cstdint>

enum class TypeAdsNetwork : std::int32_t {
  None = 0,
  Admob = 1,
  Clever = 2,
  Unused = 3,  // a network kind no code uses
  Vungle = 4,
  Yabbi = 5,
  Yandex = 6,
  Yodo = 7,
};

const char* TypeAdsNetworkName(TypeAdsNetwork type);

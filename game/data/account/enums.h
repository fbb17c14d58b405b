#pragma once

#include <cstdint>

namespace game {

// The game mode being played; every mode other than e_NORMAL keeps its play
// state in the account's GameMode record at this index. The numbers are stored
// in the save file.
enum class GAME_MODE : std::int32_t {
  e_NORMAL = 0,
  e_NIGHT = 1,
  e_RAIN = 2,
  e_DESERT = 3,
  e_FOREST = 4,
  e_SPACE = 5,
  e_SNOW = 6,
  e_XMAS = 7,
  e_SPRING = 8,
  e_SUMMER = 9,
  e_HALLOWEEN = 10,
  e_MAX = 11,
};

// The platform's numbering of device languages. The account keeps the number
// the platform reports as a plain int32, so a language this list lacks is
// stored unchanged; only the test for Korean is ever made on it.
enum class SystemLanguage : std::int32_t {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Hugarian = 18,  // the platform's older spelling of the same language
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  Unknown = 40,
  // The two Chinese scripts, which some devices report apart from Chinese.
  ChineseSimplified = 41,
  ChineseTraditional = 42,
};

}  // namespace game

// The location codes of the system languages.

#include "game/title/location_code.h"

#include <array>
#include <utility>

#include "game/data/account/enums.h"

namespace game {
namespace {

using L = SystemLanguage;

// The size is written by hand and must equal the number of entries: a spare one would pair number
// 0 with an empty code. Simplified Chinese is listed with the text "Unknown", so it counts as
// having a code, and the title stores that text as the location.
constexpr std::array<std::pair<L, std::string_view>, 41> kCodes{{
    {L::Afrikaans, "africa"}, {L::Arabic, "Arab"},     {L::Basque, "Basque"},
    {L::Belarusian, "by"},    {L::Bulgarian, "bg"},    {L::Catalan, "Catalan"},
    {L::Chinese, "cn"},       {L::Czech, "cz"},        {L::Danish, "da"},
    {L::Dutch, "nl"},         {L::English, "us"},      {L::Estonian, "et"},
    {L::Faroese, "fo"},       {L::Finnish, "fi"},      {L::French, "fr"},
    {L::German, "de"},        {L::Greek, "el"},        {L::Hebrew, "he"},
    {L::Hungarian, "hu"},     {L::Icelandic, "is"},    {L::Indonesian, "id"},
    {L::Italian, "it"},       {L::Japanese, "jp"},     {L::Korean, "kr"},
    {L::Latvian, "lv"},       {L::Lithuanian, "lt"},   {L::Norwegian, "no"},
    {L::Polish, "pl"},        {L::Portuguese, "pt"},   {L::Romanian, "ro"},
    {L::Russian, "ru"},       {L::SerboCroatian, "sh"}, {L::Slovak, "sk"},
    {L::Slovenian, "si"},     {L::Spanish, "es"},      {L::Swedish, "sv"},
    {L::Thai, "th"},          {L::Turkish, "tr"},      {L::Ukrainian, "uk"},
    {L::Vietnamese, "vi"},    {L::ChineseSimplified, "Unknown"},
}};

}  // namespace

// The list is searched in order, and the enum is turned into a number rather than the number into
// an enum, so a value outside the enum simply matches nothing. The returned view points at a
// string literal and stays valid after the call.
std::optional<std::string_view> LocationCode(std::int32_t nSystemLanguage) {
  for (const auto& [eLanguage, code] : kCodes) {
    if (static_cast<std::int32_t>(eLanguage) == nSystemLanguage) return code;
  }
  return std::nullopt;
}

}  // namespace game

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/account/account.h"
#include "nrbf/result.h"

namespace game {

// The library that the saved classes belong to, as the file names it.
inline constexpr std::string_view kSaveLibrary = "QuorvaneGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The bytes of a save file holding `account`: a "SaveData" root whose one
// member is the account, in the binary object-graph format.
nrbf::Result<std::vector<std::uint8_t>> SerializeAccount(const Account& account);
// The same bytes, left in this thread's save buffer and good until the
// thread's next save is written; the game saves through this. The buffer is
// kept from save to save instead of being asked for anew, and each thread has
// its own, so games on threads never share one.
nrbf::Result<const std::vector<std::uint8_t>*> SerializeAccountInPlace(const Account& account);

// The account of a save file. Classes are matched by name, and each must
// store exactly the members this game writes, in their order; the account may
// also store the older list that ends before the modes, whose members then
// stay zero, false or absent. Any other list, and any other mismatch, is an
// error. The account comes back exactly as stored, empty elements and all.
nrbf::Result<Account> DeserializeAccount(std::span<const std::uint8_t> bytes);

// The same through the general object graph alone. DeserializeAccount takes a
// direct road for files laid out as saves are, and this one for every other
// file; the two give the same account wherever both read one.
nrbf::Result<Account> DeserializeAccountFromGraph(std::span<const std::uint8_t> bytes);

// Why the game could not play this account ("" when it can): every record the
// game indexes must be there. An account without its mode ledgers is
// playable: the play scene gives them to it.
std::string CheckPlayable(const Account& account);

}  // namespace game

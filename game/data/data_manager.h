#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/account/account.h"
#include "game/data/contents.h"
#include "game/data/save/save_data.h"
#include "game/data/tables/game_tables.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// The registry of one game: the static tables, the live account, the save
// holder, the experience table and the few values that outlive a scene (the
// device identifier, the server, the social page, the race camera, the free
// car's readiness).
// The program owns it for the whole run and hands it to its engine
// (InstallGame), so it outlives every scene; a process may run several games,
// each with a registry of its own.
class DataManager {
 public:
  DataManager(std::shared_ptr<const GameTables> tables, std::int32_t systemLanguage);
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  // The registry of the game that an engine plays.
  static DataManager& Of(const engine::Engine& engine);

  const TextData& GetTextData() const { return m_tables->m_TextData; }
  const CarData& GetCarData() const { return m_tables->m_CarData; }
  const ItemData& GetItemData() const { return m_tables->m_ItemData; }
  const QuestData& GetQuestData() const { return m_tables->m_QuestData; }
  const GameTables& GetTables() const { return *m_tables; }

  Account& GetAccount() const { return *m_Account; }
  const std::shared_ptr<Account>& GetAccountPtr() const { return m_Account; }
  void SetAccount(std::shared_ptr<Account> pAccount) { m_Account = std::move(pAccount); }
  SaveData& GetSaveData() { return m_SaveData; }

  void SetIdentifier(std::string strIdentifier) { m_strdeviceUniqueIdentifier = std::move(strIdentifier); }
  const std::string& GetIdentifier() const { return m_strdeviceUniqueIdentifier; }

  // Where the game server answers: scheme, host and port, without a path
  // ("http://127.0.0.1:8470"). A setting of the program, not of the game.
  static constexpr const char* DEFAULT_SERVER_URL = "http://127.0.0.1:8470";
  void SetServerURL(std::string strURL);
  const std::string& GetServerURL() const { return m_strServerURL; }

  // The game's social page, which the social button opens in the browser: a
  // setting of the program. Only a web address (http or https) is taken, as
  // the system hands any other kind to whatever program claims it; the
  // default is a placeholder of a reserved domain, which reaches nobody.
  static constexpr const char* DEFAULT_SOCIAL_URL = "https://quorvane.invalid/";
  [[nodiscard]] static bool IsWebAddress(const std::string& strURL);
  [[nodiscard]] bool SetSocialURL(std::string strURL);
  const std::string& GetSocialURL() const { return m_strSocialURL; }

  void InitMaxExp();
  // Experience needed to pass level nLevel (1..34); 0 outside that range.
  std::int64_t GetMaxExp(int nLevel) const;

  // The sentence of a text id in the live account's language: the Korean
  // column when the stored language is Korean, the other column otherwise.
  // An id without a row gives an empty text.
  std::string GetText(int nID) const;
  // Whether the live account reads the Korean column of the tables.
  bool IsKorean() const;

  // The race camera in use; it lives for the whole run and is not saved.
  Camera_MODE GetCameraMode() const { return m_eCameraMode; }
  void SetCameraMode(Camera_MODE eMode) { m_eCameraMode = eMode; }
  // The free car is ready to be taken from the car store.
  bool IsFreeCarRecover() const { return m_bFreeCarRecover; }
  void SetFreeCarRecover(bool bReady) { m_bFreeCarRecover = bReady; }
  // The player asked for reduced motion: nothing shakes, blinks or flashes.
  bool IsReducedMotion() const { return m_bReducedMotion; }
  void SetReducedMotion(bool bReduced) { m_bReducedMotion = bReduced; }

 private:
  std::shared_ptr<const GameTables> m_tables;
  std::shared_ptr<Account> m_Account;
  SaveData m_SaveData;
  std::string m_strdeviceUniqueIdentifier;
  std::string m_strServerURL = DEFAULT_SERVER_URL;
  std::string m_strSocialURL = DEFAULT_SOCIAL_URL;
  std::array<std::int64_t, Contents::MAX_LEVEL> m_nMaxExp{};
  Camera_MODE m_eCameraMode = Camera_MODE::e_GAME;
  bool m_bFreeCarRecover = false;
  bool m_bReducedMotion = false;
};

}  // namespace game

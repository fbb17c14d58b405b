/*
 * Drives the rank and registration panels from button presses and from the server client's flags.
 * Opening the rank panel keeps the rows already fetched, shows the register button or asks for the
 * list; a submitted name goes out as a request, and its acceptance saves the name and asks for the
 * list. UpdateNetwork picks up the outcome of both kinds of request. BuildSceneObjects must run
 * first, because the handlers use the widgets it creates. A request raises the waiting indicator,
 * which stays up until the rank list, a refusal or the timeout takes it down.
 */
#include "game/online/rank_list.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "game/context/camera_switch.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/online/php.h"
#include "game/online/protocol.h"
#include "game/online/rank_user_add_list.h"
#include "game/presentation/background_music.h"
#include "game/presentation/message_box.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/waiting.h"
#include "game/presentation/widget_builders.h"
#include "game/presentation/caption_texts.h"

namespace game {
namespace {

// The rank list view has its own copy of this depth and stacks its widgets up to 4 above it, so
// the two must change together. The registration panel's 170 keeps it over the list.
constexpr int kRankDepth = 150;
constexpr int kRegistrationDepth = 170;
constexpr int kTextNoAnswer = 1039;
constexpr int kTextEnterName = 1046;
constexpr int kTextNameRefused = 1047;
constexpr int kTextRank = 1040;
constexpr int kTextOK = 1033;

// The identifier the server knows the account by: the one stored when the
// account was made, not the device's of today.
std::string AccountId(const Account& account) { return account.m_strdeviceUniqueIdentifier.value_or(""); }

}  // namespace

void RankList::BuildSceneObjects(engine::GameObject& uiRoot) {
  engine::Label* caption = nullptr;
  m_btnRank =
      &AddCaptionButton(uiRoot, "btnRank", "lbRankButton", {280.0F, 420.0F, 0.0F}, {120.0F, 70.0F}, 60, caption);
  // AddCaptionButton hands the label back through its last argument, so the text can be set only
  // after the call.
  caption->SetText(m_context->GetText(kTextRank));
  m_btnRank->SetOnPress([this] { OnPressRank(); });
  BuildRankPanel(uiRoot);
  BuildRegistrationPanel(uiRoot);
}

void RankList::BuildRankPanel(engine::GameObject& uiRoot) {
  engine::GameObject& panel = AddPanel(uiRoot, "objRank", "sprRankBack", kRankDepth);
  m_objRank = &panel;
  AddSprite(panel, "sprRankBG", "popup_bg", {0.0F, 0.0F, 0.0F}, {660.0F, 1100.0F}, kRankDepth + 1);
  AddPanelTitle(panel, "lbRankTitle", m_context->GetText(CaptionText::RANK_TITLE), 550.0F, kRankDepth + 2);
  m_RankUserAddList = &RankUserAddList::BuildSceneObjects(panel, *m_context);
  // The list view holds the register button but knows nothing of the registration panel, so the
  // press is routed back here.
  m_RankUserAddList->SetOnRegist([this] { OnPressRegistButton(); });
  engine::Label* caption = nullptr;
  AddCloseButton(panel, "btnRankClose", "lbRankClose", {0.0F, -500.0F, 0.0F}, kRankDepth + 3,
                 m_context->GetText(kTextOK), caption)
      .SetOnPress([this] { OnPressRankClose(); });
}

void RankList::BuildRegistrationPanel(engine::GameObject& uiRoot) {
  constexpr int depth = kRegistrationDepth;
  engine::GameObject& panel = AddPanel(uiRoot, "objRagistration", "sprRagistrationBack", depth);
  m_objRagistration = &panel;
  AddSprite(panel, "sprRagistrationBG", "popup_bg", {0.0F, 0.0F, 0.0F}, {600.0F, 420.0F}, depth + 1);
  m_lbRegistMessage = &AddLabel(panel, "lbRegistMessage", {0.0F, 120.0F, 0.0F}, {540.0F, 100.0F}, 30, depth + 2);
  engine::GameObject& field = panel.AddChild("ipRegistration");
  m_ipRegistration = &field.AddComponent<engine::TextInput>();
  m_ipRegistration->SetSize({420.0F, 70.0F});
  m_ipRegistration->SetDepth(depth + 2);
  m_ipRegistration->maxCharacters = NAME_MAX_CHARACTERS;
  // '!' separates the fields of a rank row and '|' the parts of an answer. A name "a!b" would come
  // back as "3!a!b!5!900": the level would read "b" and the row would be skipped.
  m_ipRegistration->forbidden = {"!", "|", "\u2028", "\u2029"};
  engine::Label* caption = nullptr;
  AddCaptionButton(panel, "btnRegistName", "lbRegistName", {0.0F, -130.0F, 0.0F}, {200.0F, 80.0F}, depth + 2, caption)
      .SetOnPress([this] { OnPressRegistName(); });
  // One local serves both captions, so this text must be set before the next call points it at the
  // close button's label.
  caption->SetText(m_context->GetText(kTextOK));
  AddCaptionButton(panel, "btnRegistNameClose", "lbRegistNameClose", {250.0F, 170.0F, 0.0F}, {70.0F, 70.0F}, depth + 2,
                   caption)
      .SetOnPress([this] { OnPressRegistNameClose(); });
  caption->SetText("X");
}

PHP& RankList::Client() const { return PHP::Instance(m_context->GetScene()); }

void RankList::PlayClip(bool bClose) const {
  const InterfaceClips& clips = m_context->GetClips();
  m_context->GetSound().PlayAudioClip(bClose ? clips.m_acSndUIClose : clips.m_acSndUIButton, false);
}

void RankList::UpdateNetwork() {
  PHP& client = Client();
  // Taking the flag clears it, so the message box and its sound come once per timeout.
  if (client.TakeNoAnswer()) {
    m_waiting->Show(false);
    m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIMsgError, false);
    m_context->GetMessageBox().SetMessageBox(true, MessageBoxType::e_OK, m_context->GetText(kTextNoAnswer), {},
                                             MESSAGE_TYPE::e_None);
  }
  if (!client.TakeRecvComplete()) return;
  switch (client.GetMsgID()) {
    case Protocol::RECV_REGISTRATION_NAK:
      OnNameRefused();
      break;
    case Protocol::RECV_REGISTRATION_ACK:
      OnNameAccepted();
      break;
    case Protocol::RECV_RANK_ACK:
      // The view reads the rows from the client itself, which has stored them by the time it
      // raises the completion flag.
      m_RankUserAddList->SetRankUserList();
      m_waiting->Show(false);
      break;
    default:
      break;
  }
}

void RankList::OnNameRefused() {
  // OnPressRegistName hid the panel when it sent the request; it comes back with the refusal text
  // so that the player can try another name.
  m_objRagistration->SetActive(true);
  m_waiting->Show(false);
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIMsgError, false);
  m_lbRegistMessage->SetText(m_context->GetText(kTextNameRefused));
}

void RankList::OnNameAccepted() {
  // An acceptance when no name was asked for in this scene (a broken
  // server, a report answered as a name) must not erase the registered name.
  if (m_strRegistName.empty()) return;
  Account& account = m_context->GetAccount();
  // The name is set before the request is built, since SendRankRequest reads it from the account.
  // Saving at once also keeps the accepted name if the list never arrives.
  account.SetName(m_strRegistName);
  m_context->SaveGame();
  SendRankRequest(account.GetLevel());
}

void RankList::SendRankRequest(int nLevel) {
  const Account& account = m_context->GetAccount();
  // The false marks the request as awaited, which starts the 30 s timeout; without it a lost
  // answer would leave the waiting indicator up.
  Client().SendPacket(RankRequest(AccountId(account), account.GetName().value_or(""), nLevel, account.GetGold()),
                      false);
  m_waiting->Show(true);
}

void RankList::OnPressRank() {
  m_objRank->SetActive(true);
  BackgroundMusic::Switch(m_context->GetScene(), false);
  m_btnRank->GetGameObject().SetActive(false);
  PlayClip(false);
  m_context->GetPanels().Open(PANEL::e_RANK);
  m_context->GetCameras().ShowCameraButton(false);
  m_context->GetCameras().SwitchFreeCamera();
  const std::vector<RankListInfo>& rows = Client().GetRankRows();
  // A named own row means this client has already received a list and the view was filled from it,
  // so neither a request nor a refill follows. An empty list or a nameless own row falls through.
  if (!rows.empty() && !rows.front().strName.value_or("").empty()) return;
  if (!IsRegistered(m_context->GetAccount())) {
    // This swaps the own row for the register button; no request goes out for a player without a
    // name.
    m_RankUserAddList->SetRankUserList();
    return;
  }
  // The level comes from the ledger here, while OnNameAccepted passes the account's. The score is
  // the account's gold in both cases.
  SendRankRequest(m_context->GetLedger().GetLevel());
}

bool RankList::IsRank() const { return m_context->GetPanels().IsOpen(PANEL::e_RANK); }

// Undoes OnPressRank step by step: panel, music, rank button, panel state, camera button and
// camera. A step added to one needs its counterpart in the other.
void RankList::OnPressRankClose() {
  m_objRank->SetActive(false);
  BackgroundMusic::Switch(m_context->GetScene(), true);
  m_btnRank->GetGameObject().SetActive(true);
  PlayClip(true);
  m_context->GetPanels().Close(PANEL::e_RANK);
  m_context->GetCameras().ShowCameraButton(true);
  m_context->GetCameras().SwitchGameCamera();
}

void RankList::OnPressRegistButton() {
  // A refusal may have left its own text in the label, so the prompt is set again at each opening.
  m_lbRegistMessage->SetText(m_context->GetText(kTextEnterName));
  PlayClip(false);
  m_objRagistration->SetActive(true);
}

void RankList::OnPressRegistName() {
  // The name is kept in a member because OnNameAccepted needs it when the answer comes, frames
  // later; the answer's payload is not read for it.
  m_strRegistName = m_ipRegistration->GetText();
  // No server takes an empty name; asking would only leave the player
  // waiting for an answer that says nothing.
  if (m_strRegistName.empty()) {
    OnNameRefused();
    return;
  }
  const Account& account = m_context->GetAccount();
  Client().SendPacket(NameRequest(AccountId(account), m_strRegistName), false);
  PlayClip(false);
  m_objRagistration->SetActive(false);
  m_waiting->Show(true);
}

void RankList::OnPressRegistNameClose() {
  m_objRagistration->SetActive(false);
  PlayClip(true);
}

}  // namespace game

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/headless_session.h"
#include "app/sim/script.h"
#include "game/scene/play_commands.h"

namespace sim {

// Runs driver scripts against a headless session, one command a line:
//   scene NAME | dt SECONDS | frames N | seconds S | seed N
//   press NAME | release | drop NAME | tap NAME
//   clock +SECONDS | clock YYYY-MM-DDTHH:MM:SS | pause | resume | focus | blur
//   show NAME | scroll NAME DY | account [MEMBER...]
//   park SLOT CARID | track SLOT | callback SLOT | lot SLOTS PLACES
//   grant gold|gems N | box CARID [TYPE] | tutorial done | camera [next]
//   quest [daily] | quest open|close | quest claim ID
//   heli | heli tap | heli pay gems|ad | heli close
//   server URL | reply TEXT | wait-network SECONDS | type NAME TEXT
//   ads load ok|fail | ads watch | ads skip | ads auto on|off
//   sounds | free [gold|gems|car] | offline | offline take single|double
//   mode [normal|snow|event|ledgers] | event join|leave|cashin
// NAME is an object name or a path of names joined by '/'. The first bad
// line stops the run with its line number.
class ScriptRunner {
 public:
  // Makes the real HTTP transport that `server` switches to; a driver
  // without one plays against the scripted server only.
  using HttpMaker = std::function<std::unique_ptr<engine::HttpClient>()>;

  ScriptRunner(HeadlessSession& session, std::ostream& out, HttpMaker makeHttp = {});

  // Points the game at a real server, as `server URL` does; the problem, or "".
  [[nodiscard]] std::string UseServer(const std::string& url);

  // True when every line ran; otherwise `error` says which line and why.
  bool Run(const std::vector<ScriptLine>& lines, std::string& error);

 private:
  using Command = std::function<std::string(const ScriptLine&)>;  // "" = done, else the problem

  // The most frames that one `frames` or `seconds` line runs: some 46 hours
  // of play at 60 frames a second, and still a run that ends.
  static constexpr long long kMaxFrames = 10'000'000;

  std::string Scene(const ScriptLine& line);
  std::string SetFrameTime(const ScriptLine& line);
  std::string Frames(const ScriptLine& line);
  std::string Seconds(const ScriptLine& line);
  std::string Seed(const ScriptLine& line);
  std::string Press(const ScriptLine& line);
  std::string Release(const ScriptLine& line);
  std::string Drop(const ScriptLine& line);
  std::string Tap(const ScriptLine& line);
  std::string SetClock(const ScriptLine& line);
  std::string Show(const ScriptLine& line);
  std::string Scroll(const ScriptLine& line);
  std::string Account(const ScriptLine& line);
  // The play commands: set-up of the board and actions without a touch.
  std::string Park(const ScriptLine& line);
  std::string Track(const ScriptLine& line);
  std::string CallBack(const ScriptLine& line);
  std::string Lot(const ScriptLine& line);
  std::string Grant(const ScriptLine& line);
  std::string Box(const ScriptLine& line);
  std::string Boxes(const ScriptLine& line);
  std::string Turbo(const ScriptLine& line);
  // The camera button's cycle, and what the 3D view is seen through.
  std::string Camera(const ScriptLine& line);
  // The helicopter: where it is or how long it has waited, and its bonus.
  std::string Heli(const ScriptLine& line);
  // The game server: a real one, a scripted answer, waiting for answers.
  std::string Server(const ScriptLine& line);
  std::string Reply(const ScriptLine& line);
  std::string WaitNetwork(const ScriptLine& line);
  std::string Type(const ScriptLine& line);
  // The scripted advertising provider: loads, the shown advert, automatic mode.
  std::string Ads(const ScriptLine& line);
  // The game modes: what is played and offered, the ask of a change, and
  // every mode's car park in brief; joining, leaving and cashing in events.
  std::string Mode(const ScriptLine& line);
  std::string Event(const ScriptLine& line);
  // The sounds played since the last read, one a line.
  std::string Sounds(const ScriptLine& line);
  // The timed free rewards: their state, or a press on one.
  std::string Free(const ScriptLine& line);
  // The offline panel: its state, or a pay-out taken.
  std::string Offline(const ScriptLine& line);
  // A command without arguments that delivers an application event.
  Command AppEvent(std::function<void()> post);
  std::string Tutorial(const ScriptLine& line);
  // The player's language, changed as the desktop's settings panel does.
  std::string Language(const ScriptLine& line);
  // The quest panel: its rows, opening and closing it, a claim.
  std::string Quest(const ScriptLine& line);
  std::string Post(std::function<void()> post);
  void RunFrames(long long count);
  game::PlayCommands Commands() const { return game::PlayCommands(m_session.GetEngine()); }
  // The frames that a line's S seconds make, or the problem with S.
  std::string FramesFor(const ScriptLine& line, long long& count) const;
  // The interface point at the centre of a named object, for the pointer.
  std::string PointerAt(const std::string& name, glm::vec2& pixel);

  HeadlessSession& m_session;
  std::ostream& m_out;
  HttpMaker m_makeHttp;
  bool m_bRealServer = false;
  float m_fFrameTime = 1.0F / 60.0F;
  std::map<std::string, Command, std::less<>> m_commands;
};

}  // namespace sim

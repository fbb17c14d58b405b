/*
 * Drives a headless game from parsed script lines. Run looks each command word up in a table and
 * calls its handler, which returns an empty string to go on or a message that stops the script.
 * Touch and app events are posted to the engine and delivered at once, play commands go through
 * Commands(), and time moves through RunFrames or the network wait. The frame length set by `dt`
 * and the switch to a real server last from one line to the next, so the order of lines matters.
 */
#include "app/sim/script_runner.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/headless/recording_audio.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/value_bar.h"
#include "game/context/mode_rules.h"
#include "game/data/account/account.h"
#include "game/data/contents.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_json.h"
#include "game/scene/language_change.h"
#include "game/scene/play_commands.h"
#include "game/tutorial/tutorial.h"

namespace sim {
namespace {

std::string Number(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

// The whole text must be the number: "12x" fails because parsing stops before the end, and "+5"
// fails because from_chars takes no plus sign. Floating-point types do accept "inf" and "nan", so
// callers that need a finite value test for it. On false, `value` may already have been changed.
template <class Value>
bool ParseValue(const std::string& text, Value& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end;
}

// A line break shows as "\n", so that a two-line caption keeps to one line.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\n') {
      quoted += "\\n";
      continue;
    }
    // With backslashes doubled, a caption holding a real backslash and an n shows differently from
    // one holding a line break.
    if (c == '"' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  return quoted + "\"";
}

// One line about an object: what a player would see of it.
std::string Describe(const std::string& name, const engine::GameObject& object) {
  std::string line = name + " active=" + (object.IsActiveInHierarchy() ? "true" : "false");
  // A button is asked about first because it has two switches, and it counts as enabled when both
  // are on. An object with neither a button nor a widget gets no "enabled" field.
  if (const auto* button = object.GetComponent<engine::Button>()) {
    line += std::string(" enabled=") + (button->IsEnabled() && button->IsButtonEnabled() ? "true" : "false");
  } else if (const auto* widget = object.GetComponent<engine::Widget>()) {
    line += std::string(" enabled=") + (widget->IsEnabled() ? "true" : "false");
  }
  // A tint only where there is one: most widgets show in their own colours.
  if (const auto* widget = object.GetComponent<engine::Widget>();
      widget != nullptr && widget->GetColour() != glm::vec3(1.0F)) {
    const glm::vec3 colour = widget->GetColour();
    line += " colour=(" + Number(colour.r) + "," + Number(colour.g) + "," + Number(colour.b) + ")";
  }
  // From here on the parts are tested independently, so an object with several of them shows the
  // fields of each.
  if (const auto* label = object.GetComponent<engine::Label>()) {
    line += " text=" + Quoted(label->GetText()) + " alpha=" + Number(label->GetAlpha());
  }
  if (const auto* input = object.GetComponent<engine::TextInput>()) line += " text=" + Quoted(input->GetText());
  if (const auto* sprite = object.GetComponent<engine::Sprite>()) {
    line += " sprite=" + Quoted(sprite->GetSpriteName()) + " alpha=" + Number(sprite->GetAlpha()) +
            " fill=" + Number(sprite->GetFillAmount());
  }
  if (const auto* bar = object.GetComponent<engine::ValueBar>()) line += " value=" + Number(bar->GetValue());
  if (const auto* list = object.GetComponent<engine::ScrollList>()) line += " scroll=" + Number(list->GetScroll());
  // This is the position relative to the parent; the pointer commands aim by world position
  // instead.
  const glm::vec3 position = object.GetLocalPosition();
  line += " pos=(" + Number(position.x) + "," + Number(position.y) + "," + Number(position.z) + ")";
  return line;
}

// Returns an empty string when the count fits, so that handlers can pass the result straight on as
// their own.
std::string NeedArguments(const ScriptLine& line, std::size_t count, const char* usage) {
  return line.arguments.size() == count ? std::string() : std::string("usage: ") + usage;
}

}  // namespace

// Fills the table that Run looks commands up in. The handlers hold `this`, so they work on this
// very object and must not outlive it.
ScriptRunner::ScriptRunner(HeadlessSession& session, std::ostream& out, HttpMaker makeHttp)
    : m_session(session), m_out(out), m_makeHttp(std::move(makeHttp)) {
  // Wraps a member function so that it has the same shape as the handlers AppEvent makes. A new
  // command needs a row below as well as its method.
  auto bind = [this](std::string (ScriptRunner::*command)(const ScriptLine&)) {
    return [this, command](const ScriptLine& line) { return (this->*command)(line); };
  };
  m_commands = {
      {"scene", bind(&ScriptRunner::Scene)},
      {"dt", bind(&ScriptRunner::SetFrameTime)},
      {"frames", bind(&ScriptRunner::Frames)},
      {"seconds", bind(&ScriptRunner::Seconds)},
      {"seed", bind(&ScriptRunner::Seed)},
      {"press", bind(&ScriptRunner::Press)},
      {"release", bind(&ScriptRunner::Release)},
      {"drop", bind(&ScriptRunner::Drop)},
      {"tap", bind(&ScriptRunner::Tap)},
      {"clock", bind(&ScriptRunner::SetClock)},
      {"show", bind(&ScriptRunner::Show)},
      {"scroll", bind(&ScriptRunner::Scroll)},
      {"account", bind(&ScriptRunner::Account)},
      {"park", bind(&ScriptRunner::Park)},
      {"track", bind(&ScriptRunner::Track)},
      {"callback", bind(&ScriptRunner::CallBack)},
      {"lot", bind(&ScriptRunner::Lot)},
      {"grant", bind(&ScriptRunner::Grant)},
      {"box", bind(&ScriptRunner::Box)},
      {"boxes", bind(&ScriptRunner::Boxes)},
      {"turbo", bind(&ScriptRunner::Turbo)},
      {"camera", bind(&ScriptRunner::Camera)},
      {"heli", bind(&ScriptRunner::Heli)},
      {"tutorial", bind(&ScriptRunner::Tutorial)},
      {"quest", bind(&ScriptRunner::Quest)},
      {"server", bind(&ScriptRunner::Server)},
      {"reply", bind(&ScriptRunner::Reply)},
      {"wait-network", bind(&ScriptRunner::WaitNetwork)},
      {"type", bind(&ScriptRunner::Type)},
      {"ads", bind(&ScriptRunner::Ads)},
      {"sounds", bind(&ScriptRunner::Sounds)},
      {"free", bind(&ScriptRunner::Free)},
      {"offline", bind(&ScriptRunner::Offline)},
      {"mode", bind(&ScriptRunner::Mode)},
      {"event", bind(&ScriptRunner::Event)},
      {"language", bind(&ScriptRunner::Language)},
      {"pause", AppEvent([this] { m_session.GetEngine().PostPause(true); })},
      {"resume", AppEvent([this] { m_session.GetEngine().PostPause(false); })},
      {"focus", AppEvent([this] { m_session.GetEngine().PostFocus(true); })},
      {"blur", AppEvent([this] { m_session.GetEngine().PostFocus(false); })},
  };
}

// Stops at the first line with a problem. The lines before it have taken effect and are not
// undone, and the message carries the line number from the script.
bool ScriptRunner::Run(const std::vector<ScriptLine>& lines, std::string& error) {
  for (const ScriptLine& line : lines) {
    auto it = m_commands.find(line.command);
    std::string problem = it == m_commands.end() ? "unknown command '" + line.command + "'" : it->second(line);
    if (!problem.empty()) {
      error = "line " + std::to_string(line.number) + ": " + problem;
      return false;
    }
  }
  return true;
}

std::string ScriptRunner::Scene(const ScriptLine& line) {
  if (line.rest.empty()) return "usage: scene NAME";
  // Asked beforehand, so that a mistyped name becomes a script error and never reaches the load.
  if (!m_session.GetEngine().GetScenes().HasScene(line.rest)) return "no scene named '" + line.rest + "'";
  m_session.GetEngine().LoadSceneNow(line.rest);
  return {};
}

std::string ScriptRunner::SetFrameTime(const ScriptLine& line) {
  float seconds = 0.0F;
  // Written as !(seconds > 0) so that "nan" is refused too; "inf" passes that test and is caught
  // by isfinite.
  if (line.arguments.size() != 1 || !ParseValue(line.arguments[0], seconds) || !(seconds > 0.0F) ||
      !std::isfinite(seconds)) {
    return "usage: dt SECONDS (a positive number)";
  }
  // Holds for the lines that follow; frames already run are not affected.
  m_fFrameTime = seconds;
  return {};
}

std::string ScriptRunner::Frames(const ScriptLine& line) {
  long long count = 0;
  // The upper bound keeps a mistyped count from running for a very long time.
  if (line.arguments.size() != 1 || !ParseValue(line.arguments[0], count) || count < 1 || count > kMaxFrames) {
    return "usage: frames N (a whole number, 1 to " + std::to_string(kMaxFrames) + ")";
  }
  RunFrames(count);
  return {};
}

std::string ScriptRunner::Seconds(const ScriptLine& line) {
  long long count = 0;
  if (auto problem = FramesFor(line, count); !problem.empty()) return problem;
  RunFrames(count);
  return {};
}

// Converts a time into whole frames, to the nearest one. With a frame time of 0.05, "1" gives 20
// frames and "0.02" gives 0.4, which rounds to none and is refused. Used by both `seconds` and
// `wait-network`, so the messages name the command from the line.
std::string ScriptRunner::FramesFor(const ScriptLine& line, long long& count) const {
  double seconds = 0.0;
  if (line.arguments.size() != 1 || !ParseValue(line.arguments[0], seconds) || !(seconds > 0.0) ||
      !std::isfinite(seconds)) {
    return "usage: " + line.command + " S (a positive number)";
  }
  const double frames = seconds / static_cast<double>(m_fFrameTime);
  // The half matches the rounding below: whatever passes rounds to kMaxFrames at most, and llround
  // gets no value too large for it.
  if (!(frames < static_cast<double>(kMaxFrames) + 0.5)) {
    return line.command + " " + line.arguments[0] + " would run more than " + std::to_string(kMaxFrames) +
           " frames of " + Number(m_fFrameTime) + " s";
  }
  // Rounding absorbs the small error of a float frame time: 1 / 0.05F comes out just under 20, and
  // cutting it off would lose a frame.
  count = std::llround(frames);
  if (count == 0) {
    return line.command + " " + line.arguments[0] + " is shorter than one frame of " + Number(m_fFrameTime) + " s";
  }
  return {};
}

void ScriptRunner::RunFrames(long long count) {
  for (long long i = 0; i < count; ++i) m_session.Frame(m_fFrameTime);
}

std::string ScriptRunner::Seed(const ScriptLine& line) {
  std::uint64_t seed = 0;
  // The seed is unsigned, so a negative number does not parse and brings the usage line.
  if (line.arguments.size() != 1 || !ParseValue(line.arguments[0], seed)) return "usage: seed N";
  m_session.GetEngine().GetRandom().Seed(seed);
  return {};
}

// Finds where a finger would have to touch to hit the named object. `pixel` is set only on
// success, which is when the returned string is empty.
std::string ScriptRunner::PointerAt(const std::string& name, glm::vec2& pixel) {
  engine::Scene* scene = m_session.GetEngine().GetActiveScene();
  if (scene == nullptr) return "no scene is loaded";
  engine::GameObject* object = scene->Find(name);
  if (object == nullptr) return "no object named '" + name + "'";
  const engine::UICamera* camera = nullptr;
  // ForEach visits every camera; the null test keeps the first one it finds.
  scene->ForEach<engine::UICamera>([&camera](engine::UICamera& found) {
    if (camera == nullptr) camera = &found;
  });
  if (camera == nullptr) return "the scene has no interface camera";
  const auto* widget = object->GetComponent<engine::Widget>();
  // A widget is aimed at by the middle of its rectangle, which need not be where its object
  // stands; other objects are aimed at by their position.
  const glm::vec2 centre = widget != nullptr ? widget->WorldRect().Centre() : glm::vec2(object->GetWorldPosition());
  pixel = camera->WorldToScreen(glm::vec3(centre, 0.0F));
  return {};
}

// Makes the handler of a command that takes no words. The command's own word serves as its usage
// text, so the four app events share this code.
ScriptRunner::Command ScriptRunner::AppEvent(std::function<void()> post) {
  return [this, post = std::move(post)](const ScriptLine& line) {
    if (auto problem = NeedArguments(line, 0, line.command.c_str()); !problem.empty()) return problem;
    return Post(post);
  };
}

// Delivers the events straight away and runs no frame, so a `show` on the next line sees what the
// event handlers did. With no active scene nothing is posted.
std::string ScriptRunner::Post(std::function<void()> post) {
  if (m_session.GetEngine().GetActiveScene() == nullptr) return "no scene is loaded";
  post();
  m_session.GetEngine().DeliverEvents();
  return {};
}

std::string ScriptRunner::Press(const ScriptLine& line) {
  glm::vec2 pixel{};
  if (line.rest.empty()) return "usage: press NAME";
  if (auto problem = PointerAt(line.rest, pixel); !problem.empty()) return problem;
  // The lambda copies the pixel. The finger stays down after this line, so frames can run before a
  // `release` or `drop`.
  return Post([this, pixel] { m_session.GetEngine().PostPress(pixel); });
}

std::string ScriptRunner::Release(const ScriptLine& line) {
  if (auto problem = NeedArguments(line, 0, "release"); !problem.empty()) return problem;
  return Post([this] { m_session.GetEngine().PostRelease(); });
}

// The target is looked up now, after any frames run since the press, so an object that has moved
// is met where it stands.
std::string ScriptRunner::Drop(const ScriptLine& line) {
  glm::vec2 pixel{};
  if (line.rest.empty()) return "usage: drop NAME";
  if (auto problem = PointerAt(line.rest, pixel); !problem.empty()) return problem;
  return Post([this, pixel] {
    // The move goes first, so that the release happens over the target and not where the press
    // was.
    m_session.GetEngine().PostMove(pixel);
    m_session.GetEngine().PostRelease();
  });
}

std::string ScriptRunner::Tap(const ScriptLine& line) {
  // Press delivers its event before the release is posted, so the game handles the two in separate
  // steps. If the press fails, no release follows.
  if (auto problem = Press(line); !problem.empty()) return problem;
  return Post([this] { m_session.GetEngine().PostRelease(); });
}

std::string ScriptRunner::SetClock(const ScriptLine& line) {
  if (auto problem = NeedArguments(line, 1, "clock +SECONDS | clock YYYY-MM-DDTHH:MM:SS"); !problem.empty()) {
    return problem;
  }
  engine::FakeClock& clock = m_session.GetPlatform().Clock();
  const std::string& value = line.arguments[0];
  if (value.starts_with('+')) {
    double seconds = 0.0;
    // The plus sign is cut off because ParseValue would refuse it: "+90" becomes a jump of 90
    // seconds.
    if (!ParseValue(value.substr(1), seconds) || !std::isfinite(seconds)) return "not a number of seconds: " + value;
    clock.Jump(seconds);
    return {};
  }
  auto local = engine::DateTime::Parse(value, engine::DateTimeKind::Unspecified);
  // SetLocal may refuse a time that parsed, and that gets the same message. The time is read
  // without a zone, as the clock applies its own.
  if (!local || !clock.SetLocal(*local)) return "not a date-time (YYYY-MM-DDTHH:MM:SS): " + value;
  return {};
}

std::string ScriptRunner::Show(const ScriptLine& line) {
  if (line.rest.empty()) return "usage: show NAME";
  engine::Scene* scene = m_session.GetEngine().GetActiveScene();
  if (scene == nullptr) return "no scene is loaded";
  engine::GameObject* object = scene->Find(line.rest);
  if (object == nullptr) return "no object named '" + line.rest + "'";
  m_out << Describe(line.rest, *object) << '\n';
  return {};
}

// The name may hold spaces, so the distance is the last word.
std::string ScriptRunner::Scroll(const ScriptLine& line) {
  constexpr const char* usage = "usage: scroll NAME DY (a scroll list, and how far to move its content up)";
  float distance = 0.0F;
  // Two words are the least that can hold a name and a distance. The last word has to be a finite
  // number.
  if (line.arguments.size() < 2 || !ParseValue(line.arguments.back(), distance) || !std::isfinite(distance)) {
    return usage;
  }
  // Cuts the line at its last space: "Car List 40" leaves "Car List".
  std::string name = line.rest.substr(0, line.rest.rfind(' '));
  // Several spaces before the distance would otherwise stay on the name, and Find would look for
  // the wrong object.
  name.erase(name.find_last_not_of(" \t") + 1);
  engine::Scene* scene = m_session.GetEngine().GetActiveScene();
  if (scene == nullptr) return "no scene is loaded";
  engine::GameObject* object = scene->Find(name);
  if (object == nullptr) return "no object named '" + name + "'";
  auto* list = object->GetComponent<engine::ScrollList>();
  if (list == nullptr) return "'" + name + "' is not a scroll list";
  // The distance is added to the present scroll, so repeated lines add up.
  list->SetScroll(list->GetScroll() + distance);
  return {};
}

std::string ScriptRunner::Account(const ScriptLine& line) {
  const game::Account& account = m_session.GetRegistry().GetAccount();
  if (line.arguments.empty()) {
    m_out << game::SaveToJson(account);
    return {};
  }
  // Members are printed as they are found, so those named before an unknown one are already out
  // when the script stops.
  for (const std::string& member : line.arguments) {
    const auto json = game::AccountMemberToJson(account, member);
    if (!json) return "the account has no member '" + member + "'";
    m_out << member << ": " << *json;
  }
  return {};
}

namespace {

// A slot number as the buttons count them, 1 to 15, as an index.
bool ParseSlot(const std::string& text, int& index) {
  int number = 0;
  // `index` is written only for a valid slot: "1" gives 0, while "0" is refused and does not
  // become -1.
  if (!ParseValue(text, number) || number < 1 || number > game::Contents::MAX_PARKZONE) return false;
  index = number - 1;
  return true;
}

}  // namespace

std::string ScriptRunner::Park(const ScriptLine& line) {
  constexpr const char* usage = "usage: park SLOT CARID (slot 1 to 15; a car id of the table, or 0 to empty it)";
  int index = 0;
  int carId = 0;
  // Only the form of the car id is checked here; whether such a car exists is left to ParkCar.
  if (line.arguments.size() != 2 || !ParseSlot(line.arguments[0], index) || !ParseValue(line.arguments[1], carId)) {
    return usage;
  }
  // strProblem follows the runner's own convention: a text stops the script, and an empty string
  // lets it go on.
  return Commands().ParkCar(index, carId).strProblem;
}

std::string ScriptRunner::Track(const ScriptLine& line) {
  int index = 0;
  if (line.arguments.size() != 1 || !ParseSlot(line.arguments[0], index)) return "usage: track SLOT (1 to 15)";
  // The command takes the index counted from 0, while the script and its messages count slots from
  // 1.
  return Commands().SendToTrack(index).strProblem;
}

std::string ScriptRunner::CallBack(const ScriptLine& line) {
  int index = 0;
  if (line.arguments.size() != 1 || !ParseSlot(line.arguments[0], index)) return "usage: callback SLOT (1 to 15)";
  return Commands().CallBack(index).strProblem;
}

std::string ScriptRunner::Lot(const ScriptLine& line) {
  constexpr const char* usage = "usage: lot SLOTS PLACES (1 to 15 parking slots, 1 to 10 track places)";
  int slots = 0;
  int places = 0;
  if (line.arguments.size() != 2 || !ParseValue(line.arguments[0], slots) || !ParseValue(line.arguments[1], places)) {
    return usage;
  }
  // The ranges are judged by OpenLot and not here; a refusal of any kind is answered with the
  // usage line, which names them.
  return Commands().OpenLot(slots, places).IsDone() ? "" : usage;
}

std::string ScriptRunner::Grant(const ScriptLine& line) {
  constexpr const char* usage = "usage: grant gold|gems AMOUNT";
  if (line.arguments.size() != 2) return usage;
  if (line.arguments[0] == "gold") {
    std::int64_t gold = 0;
    // Gold is read as 64 bits and gems as 32, so 3000000000 parses as gold but brings the usage
    // line as gems.
    return ParseValue(line.arguments[1], gold) ? Commands().GrantGold(gold).strProblem : usage;
  }
  std::int32_t gems = 0;
  if (line.arguments[0] != "gems" || !ParseValue(line.arguments[1], gems)) return usage;
  return Commands().GrantGems(gems).strProblem;
}

std::string ScriptRunner::Box(const ScriptLine& line) {
  int carId = 0;
  int type = 0;
  // Without a second word the type stays 0.
  const bool typed = line.arguments.size() == 2;
  if ((line.arguments.size() != 1 && !typed) || !ParseValue(line.arguments[0], carId) ||
      (typed && !ParseValue(line.arguments[1], type))) {
    return "usage: box CARID [TYPE]";
  }
  return Commands().DropBox(carId, type).strProblem;
}

std::string ScriptRunner::Boxes(const ScriptLine& line) {
  if (!line.arguments.empty()) return "usage: boxes";
  std::vector<game::DropBox> boxes;
  if (auto result = Commands().GetPendingBoxes(boxes); !result.IsDone()) return result.strProblem;
  m_out << "boxes waiting=" << boxes.size();
  // Each box follows as id and type: two boxes might print "boxes waiting=2 7/0 9/1".
  for (const game::DropBox& box : boxes) m_out << ' ' << box.nID << '/' << box.nType;
  m_out << '\n';
  return {};
}

namespace {

// One line a sound: "play" for a clip played once, "loop" for one that plays
// round, "stop" for a loop that was stopped; a volume only where it is not full.
std::string DescribeSound(const engine::RecordingAudio::Event& event) {
  using Kind = engine::RecordingAudio::Kind;
  // The stop is tested first, so that the loop flag of such an event does not matter. A loop at
  // half volume prints "sound loop", its path and "volume=0.5".
  const char* what = event.kind == Kind::VoiceStop ? "stop" : (event.bLoop ? "loop" : "play");
  std::string line = std::string("sound ") + what + " " + event.path;
  if (event.kind != Kind::VoiceStop && event.fVolume != 1.0F) line += " volume=" + Number(event.fVolume);
  return line;
}

// The camera modes as the driver prints them.
const char* CameraModeName(game::Camera_MODE eMode) {
  // Modes other than these two print as "game", so a mode added later would do so as well until it
  // gets a case.
  switch (eMode) {
    case game::Camera_MODE::e_FREE:
      return "free";
    case game::Camera_MODE::e_BACK:
      return "back";
    default:
      return "game";
  }
}

}  // namespace

// The loads of clips are not sounds a player hears, so they are left out.
std::string ScriptRunner::Sounds(const ScriptLine& line) {
  if (!line.arguments.empty()) return "usage: sounds";
  engine::RecordingAudio& audio = m_session.GetPlatform().Audio();
  // Tells the reader that the list is not complete, as the recorder has let earlier events go.
  if (audio.GetDroppedEvents() > 0) m_out << "sound ... " << audio.GetDroppedEvents() << " earlier not kept\n";
  int heard = 0;
  for (const engine::RecordingAudio::Event& event : audio.Events()) {
    if (event.kind == engine::RecordingAudio::Kind::Load) continue;
    m_out << DescribeSound(event) << '\n';
    ++heard;
  }
  // Counts the printed lines and not the events, so a record that holds nothing but loads also
  // says "none".
  if (heard == 0) m_out << "sound none\n";
  // Emptying the record makes the next `sounds` list what happened after this one.
  audio.ClearEvents();
  return {};
}

std::string ScriptRunner::Turbo(const ScriptLine& line) {
  constexpr const char* usage = "usage: turbo SECONDS (0 to 3600)";
  float seconds = 0.0F;
  if (line.arguments.size() != 1 || !ParseValue(line.arguments[0], seconds)) return usage;
  // The range is left to FillTurbo, and its refusal is shown as the usage line.
  return Commands().FillTurbo(seconds).IsDone() ? "" : usage;
}

std::string ScriptRunner::Camera(const ScriptLine& line) {
  constexpr const char* usage = "usage: camera [next]";
  if (line.arguments.size() > 1 || (line.arguments.size() == 1 && line.arguments[0] != "next")) return usage;
  // With "next" the camera is changed and nothing is printed; a second line without the word shows
  // the outcome.
  if (!line.arguments.empty()) return Commands().ChangeCamera().strProblem;
  const game::PlayCommands::CameraView view = Commands().GetCameraView();
  // The target slot is an index from 0, negative for none, and is printed as the script counts
  // slots: index 4 shows as 5.
  m_out << "camera mode=" << CameraModeName(view.eMode)
        << " view=" << (view.strCamera.empty() ? "none" : view.strCamera)
        << " target=" << (view.nTargetSlot < 0 ? "none" : std::to_string(view.nTargetSlot + 1)) << '\n';
  return {};
}

namespace {

// The helicopter in one line, its figures to a tenth: "flying at (x,y)
// heading H life L s", "hidden at ..." while held back, or "waiting S s of
// W s" while away, with "held" while nothing counts; " panel" while its
// bonus panel is open.
std::string DescribeHelicopter(const game::PlayCommands::HelicopterView& view) {
  // snprintf cuts a longer text to fit the buffer and ends it with a zero, so the string made from
  // it below is well formed.
  char text[128];
  if (view.bOut) {
    std::snprintf(text, sizeof text, "heli %s at (%.1f,%.1f) heading %.1f life %.1f s",
                  view.bVisible ? "flying" : "hidden", static_cast<double>(view.position.x),
                  static_cast<double>(view.position.y), static_cast<double>(view.fHeading),
                  static_cast<double>(view.fLifeTime));
  } else {
    std::snprintf(text, sizeof text, "heli waiting %.1f s of %.1f s%s", static_cast<double>(view.fSpawnTime),
                  static_cast<double>(view.fSpawnWait), view.bHeld ? " held" : "");
  }
  return std::string(text) + (view.bPanelOpen ? " panel" : "");
}

}  // namespace

std::string ScriptRunner::Heli(const ScriptLine& line) {
  constexpr const char* usage = "usage: heli | heli tap | heli pay gems|ad | heli close";
  const std::vector<std::string>& words = line.arguments;
  if (words.empty()) {
    // The view is empty when no play scene is loaded, so it must be tested before it is read.
    const auto view = Commands().GetHelicopter();
    if (!view) return "no play scene is loaded";
    m_out << DescribeHelicopter(*view) << '\n';
    return {};
  }
  if (words.size() == 1 && words[0] == "tap") return Commands().TapHelicopter().strProblem;
  if (words.size() == 1 && words[0] == "close") return Commands().CloseHelicopterBonus().strProblem;
  if (words.size() == 2 && words[0] == "pay" && (words[1] == "gems" || words[1] == "ad")) {
    // The flag says whether an advert pays; false means gems.
    return Commands().PayHelicopterBonus(words[1] == "ad").strProblem;
  }
  return usage;
}

std::string ScriptRunner::Tutorial(const ScriptLine& line) {
  constexpr const char* usage = "usage: tutorial [done]";
  if (line.arguments.size() > 1 || (line.arguments.size() == 1 && line.arguments[0] != "done")) return usage;
  if (line.arguments.empty()) {
    const int step = Commands().GetTutorialStep();
    // A negative step is the sign for no play scene, not a step of the tutorial.
    if (step < 0) return "no play scene is loaded";
    // Steps from kFinished upwards all read as finished, so a script need not know the last
    // number.
    m_out << "tutorial " << (step >= game::Tutorial::kFinished ? std::string("finished") : "step=" + std::to_string(step))
          << '\n';
    return {};
  }
  Commands().FinishTutorial();
  return {};
}

std::string ScriptRunner::Language(const ScriptLine& line) {
  if (line.arguments.size() != 1 || (line.arguments[0] != "en" && line.arguments[0] != "ko")) {
    return "usage: language en|ko";
  }
  const game::SystemLanguage eLanguage =
      line.arguments[0] == "ko" ? game::SystemLanguage::Korean : game::SystemLanguage::English;
  // A false result alone is no failure: when the account already holds the language asked for, the
  // line counts as done. It stops the script only if the account still differs.
  if (!game::ChangeLanguage(m_session.GetEngine(), static_cast<std::int32_t>(eLanguage)) &&
      m_session.GetRegistry().GetAccount().m_eLanguageOption != static_cast<std::int32_t>(eLanguage)) {
    return "the save cannot keep the language";
  }
  return {};
}

namespace {

// One row of the quest panel: "in-progress", "complete" (its reward can be
// claimed) or "claimed".
std::string DescribeQuest(const game::PlayCommands::QuestRow& row) {
  // Claimed is tested first, because a claimed quest can also have reached its target. A daily
  // quest 3 at 5 of 5, not yet claimed, prints "quest 3 daily complete 5/5" and its reward.
  const char* state = row.bClaimed ? "claimed" : (row.nProgress >= row.nTarget ? "complete" : "in-progress");
  return "quest " + std::to_string(row.nID) + (row.bDaily ? " daily " : " achievement ") + state + " " +
         std::to_string(row.nProgress) + "/" + std::to_string(row.nTarget) + " reward=" + std::to_string(row.nReward);
}

}  // namespace

std::string ScriptRunner::Quest(const ScriptLine& line) {
  constexpr const char* usage = "usage: quest [daily] | quest open|close | quest claim ID";
  const std::vector<std::string>& words = line.arguments;
  if (words.empty() || (words.size() == 1 && words[0] == "daily")) {
    const game::PlayCommands::QuestView view = Commands().GetQuests();
    // An empty list is taken to mean that there is no play scene, so the panel line is not printed
    // then.
    if (view.rows.empty()) return "no play scene is loaded";
    m_out << "quests panel=" << (view.bOpen ? "open" : "closed") << " notice=" << (view.bNotify ? "shown" : "hidden")
          << '\n';
    for (const auto& row : view.rows) {
      // With "daily" the achievements are passed over; the line about the panel is the same in
      // both cases.
      if (words.empty() || row.bDaily) m_out << DescribeQuest(row) << '\n';
    }
    return {};
  }
  if (words.size() == 1 && words[0] == "open") return Commands().OpenQuests().strProblem;
  if (words.size() == 1 && words[0] == "close") return Commands().CloseQuests().strProblem;
  int nID = 0;
  // By now the one form left is "claim" with a number; anything else ends in the usage line.
  if (words.size() != 2 || words[0] != "claim" || !ParseValue(words[1], nID)) return usage;
  return Commands().ClaimQuest(nID).strProblem;
}

namespace {

// A scripted answer as a script writes it: "\n" stands for a line break and
// "\\" for a backslash, as answers hold line breaks and a script line cannot.
std::string Unescape(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      // Moving on past the second character keeps it from being read again: two backslashes and an
      // n give one backslash and an n, not a line break. A backslash before any other character,
      // or at the end, stays as it is.
      plain.push_back(text[++i] == 'n' ? '\n' : '\\');
      continue;
    }
    plain.push_back(text[i]);
  }
  return plain;
}

}  // namespace

std::string ScriptRunner::UseServer(const std::string& url) {
  // Both checks come before any change, so a refused URL leaves the session with the server it
  // had. The scheme must be in lower case.
  if (!url.starts_with("http://") && !url.starts_with("https://")) return "not an http or https URL: " + url;
  if (!m_makeHttp) return "this driver has no real HTTP transport";
  // The address and the transport are changed together: a new address alone would leave the
  // scripted transport answering. The flag then makes `reply` an error and `wait-network` keep
  // real time.
  m_session.GetRegistry().SetServerURL(url);
  m_session.GetPlatform().UseHttp(m_makeHttp());
  m_bRealServer = true;
  return {};
}

std::string ScriptRunner::Server(const ScriptLine& line) {
  if (auto problem = NeedArguments(line, 1, "server URL"); !problem.empty()) return problem;
  return UseServer(line.arguments[0]);
}

std::string ScriptRunner::Reply(const ScriptLine& line) {
  if (m_bRealServer) return "reply is for the scripted server; a real one answers here";
  // The whole rest of the line is the answer, spaces included, and an empty rest queues an empty
  // answer. Replies are queued, so they are to be written before the frames that need them.
  m_session.GetPlatform().Http().QueueReply(engine::HttpResult::Answer(Unescape(line.rest)));
  return {};
}

// Runs frames until the game has asked nothing for two frames in a row (an
// answer is dispatched in the frame after it comes, and may ask again), or
// until the time is up. Against a real server the frames keep to real time,
// so that its answers have the time the game would give them.
std::string ScriptRunner::WaitNetwork(const ScriptLine& line) {
  long long count = 0;
  if (auto problem = FramesFor(line, count); !problem.empty()) return problem;
  const engine::HttpClient& http = m_session.GetEngine().GetHttp();
  const auto frameTime = std::chrono::duration<float>(m_fFrameTime);
  int nQuietFrames = 0;
  // Running out of time is not an error; the script simply goes on. With nothing asked at all, the
  // wait still takes two frames if its time allows them.
  for (long long i = 0; i < count && nQuietFrames < 2; ++i) {
    if (m_bRealServer) std::this_thread::sleep_for(frameTime);
    m_session.Frame(m_fFrameTime);
    // A frame with a request open starts the count again. Open counts of 1, 0, 1, 0, 0 give 0, 1,
    // 0, 1, 2, and the wait ends after the fifth frame.
    nQuietFrames = http.GetPendingCount() == 0 ? nQuietFrames + 1 : 0;
  }
  return {};
}

std::string ScriptRunner::Type(const ScriptLine& line) {
  if (line.arguments.size() < 2) return "usage: type NAME TEXT";
  engine::Scene* scene = m_session.GetEngine().GetActiveScene();
  if (scene == nullptr) return "no scene is loaded";
  engine::GameObject* object = scene->Find(line.arguments[0]);
  // An object that is missing and one that takes no text end in the same message below.
  auto* input = object != nullptr ? object->GetComponent<engine::TextInput>() : nullptr;
  if (input == nullptr) return "no text input named '" + line.arguments[0] + "'";
  // The text is taken from the line and not from the words, so that the spaces inside it survive.
  // The search starts behind the name, and the check for two words makes sure that something is
  // found.
  const std::size_t textStart = line.rest.find_first_not_of(" \t", line.arguments[0].size());
  input->Insert(line.rest.substr(textStart));
  return {};
}

// What the scripted provider reports reaches the game at the next event step
// (the next frame's, or the next touch's), as a provider's events do.
std::string ScriptRunner::Ads(const ScriptLine& line) {
  engine::ScriptedAdvertising& ads = m_session.GetPlatform().Ads();
  const std::vector<std::string>& words = line.arguments;
  if (words.size() == 2 && words[0] == "load" && (words[1] == "ok" || words[1] == "fail")) {
    // Queues one outcome for a load; nothing is loaded by this line itself.
    ads.QueueLoadOutcome(words[1] == "ok");
    return {};
  }
  if (words.size() == 2 && words[0] == "auto" && (words[1] == "on" || words[1] == "off")) {
    ads.SetAutomatic(words[1] == "on");
    return {};
  }
  if (words.size() == 1 && (words[0] == "watch" || words[0] == "skip")) {
    // Both calls return whether an advert was there to act on, so a script that expects one stops
    // when none is showing.
    const bool bShowing = words[0] == "watch" ? ads.Watch() : ads.Skip();
    return bShowing ? std::string() : "no advert is showing";
  }
  return "usage: ads load ok|fail | ads watch | ads skip | ads auto on|off";
}

namespace {

// Seconds left as the driver prints them: "ready" at none left.
std::string Left(std::int64_t nSeconds) { return nSeconds == 0 ? "ready" : std::to_string(nSeconds) + "s"; }

}  // namespace

// Without a word it reports the waits; with one it presses that reward, and a refusal by the game
// stops the script.
std::string ScriptRunner::Free(const ScriptLine& line) {
  using Reward = game::PlayCommands::FreeReward;
  constexpr const char* usage = "usage: free [gold|gems|car]";
  if (line.arguments.size() > 1) return usage;
  if (line.arguments.empty()) {
    game::PlayCommands::FreeRewardState state;
    if (auto result = Commands().GetFreeRewards(state); !result.IsDone()) return result.strProblem;
    // A negative time for the car means asleep and is tested before Left, which would print it as
    // seconds. A line may read "free gold=ready gems=90s car=asleep".
    m_out << "free gold=" << Left(state.nGoldLeft) << " gems=" << Left(state.nGemsLeft)
          << " car=" << (state.nCarLeft < 0 ? std::string("asleep") : Left(state.nCarLeft)) << '\n';
    return {};
  }
  const std::string& word = line.arguments[0];
  if (word != "gold" && word != "gems" && word != "car") return usage;
  // The word was checked above, so what is neither gold nor gems here must be the car.
  const Reward reward = word == "gold" ? Reward::e_Gold : word == "gems" ? Reward::e_Gems : Reward::e_Car;
  return Commands().PressFreeReward(reward).strProblem;
}

std::string ScriptRunner::Offline(const ScriptLine& line) {
  constexpr const char* usage = "usage: offline | offline take single|double";
  const std::vector<std::string>& words = line.arguments;
  // Taken before the test for leftover words, so that whatever is not a complete "take" falls to
  // the usage line, and an empty line goes on to the report.
  if (words.size() == 2 && words[0] == "take" && (words[1] == "single" || words[1] == "double")) {
    return Commands().TakeOffline(words[1] == "double").strProblem;
  }
  if (!words.empty()) return usage;
  game::PlayCommands::OfflineState state;
  if (auto result = Commands().GetOffline(state); !result.IsDone()) return result.strProblem;
  m_out << "offline panel=" << (state.bOpen ? "open" : "closed") << " away=" << state.nSeconds
        << "s profit=" << state.nProfit << " amount=" << state.nAmount << " capped=" << (state.bCapped ? "yes" : "no")
        << '\n';
  return {};
}

}  // namespace sim

namespace sim {
namespace {

// The modes as the driver names them: the word after "PlayScene"'s kin.
struct ModeName {
  game::GAME_MODE eMode;
  const char* strName;
};
// Read by NameOfMode for printing. A mode missing from it still prints, as its number, so a new
// mode should get its row here to be readable.
constexpr ModeName kModeNames[] = {
    {game::GAME_MODE::e_NORMAL, "normal"}, {game::GAME_MODE::e_SNOW, "snow"},
    {game::GAME_MODE::e_XMAS, "xmas"},     {game::GAME_MODE::e_SPRING, "spring"},
    {game::GAME_MODE::e_SUMMER, "summer"}, {game::GAME_MODE::e_HALLOWEEN, "halloween"},
};

std::string NameOfMode(game::GAME_MODE eMode) {
  for (const ModeName& mode : kModeNames) {
    if (mode.eMode == eMode) return mode.strName;
  }
  return std::to_string(static_cast<int>(eMode));
}

// One mode's car park in brief: level, best car, gold and the parked cars.
std::string DescribeLedger(const game::Ledger& ledger) {
  std::string line = "level=" + std::to_string(ledger.GetLevel()) + " best=" +
                     std::to_string(ledger.GetMaxCarLevel()) + " gold=" + std::to_string(ledger.GetGold()) + " cars=";
  for (int i = 0; i < ledger.GetParkZoneCount(); ++i) {
    // The comma goes before every id but the first, so three zones give "cars=4,0,2", and a park
    // without zones ends at "cars=".
    line += (i == 0 ? "" : ",") + std::to_string(ledger.GetParkingZone(i).GetID());
  }
  return line;
}

}  // namespace

std::string ScriptRunner::Mode(const ScriptLine& line) {
  constexpr const char* usage = "usage: mode [normal|snow|event|ledgers]";
  if (line.arguments.size() > 1) return usage;
  const game::PlayCommands::ModeView view = Commands().GetModeView();
  if (line.arguments.empty()) {
    // Normal mode in eOffered stands for no event on offer, so it prints as "none" and not by its
    // name.
    m_out << "mode " << NameOfMode(view.eMode) << " pending=" << (view.bPending ? NameOfMode(view.ePending) : "none")
          << " asked=" << view.nAsked << " event="
          << (view.eOffered == game::GAME_MODE::e_NORMAL ? "none" : NameOfMode(view.eOffered)) << '\n';
    return {};
  }
  const std::string& word = line.arguments[0];
  if (word == "ledgers") {
    const game::Account& account = m_session.GetRegistry().GetAccount();
    for (const game::ModeRules& rules : game::PlayableModes()) {
      const auto index = static_cast<std::size_t>(rules.eMode);
      // The normal mode's ledger is the account itself; the other modes keep theirs in m_GameMode,
      // at the index of their mode number.
      const game::Ledger* ledger = rules.eMode == game::GAME_MODE::e_NORMAL ? &account : nullptr;
      // The order of the tests matters: the list must exist before its size is asked for, and the
      // index must lie inside it before the entry is looked at. If one of them fails, the mode
      // prints "none".
      if (ledger == nullptr && account.m_GameMode && index < account.m_GameMode->size() &&
          (*account.m_GameMode)[index]) {
        ledger = &*(*account.m_GameMode)[index];
      }
      m_out << "ledger " << NameOfMode(rules.eMode) << ' ' << (ledger ? DescribeLedger(*ledger) : "none") << '\n';
    }
    return {};
  }
  if (word == "event") {
    // Without this test, `mode event` with no event on offer would ask for a change to normal
    // mode.
    if (view.eOffered == game::GAME_MODE::e_NORMAL) return "no event is offered";
    return Commands().ChangeMode(view.eOffered).strProblem;
  }
  if (word == "normal") return Commands().ChangeMode(game::GAME_MODE::e_NORMAL).strProblem;
  if (word == "snow") return Commands().ChangeMode(game::GAME_MODE::e_SNOW).strProblem;
  return usage;
}

std::string ScriptRunner::Event(const ScriptLine& line) {
  constexpr const char* usage = "usage: event join|leave|cashin";
  if (line.arguments.size() != 1) return usage;
  const std::string& word = line.arguments[0];
  // The word picks the play command, whose refusal stops the script; a word that is not listed
  // falls through to the usage line.
  if (word == "join") return Commands().JoinEvent().strProblem;
  if (word == "leave") return Commands().LeaveEvents().strProblem;
  if (word == "cashin") return Commands().CashInEvent().strProblem;
  return usage;
}

}  // namespace sim

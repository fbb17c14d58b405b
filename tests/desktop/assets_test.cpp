#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/art/car_art.h"
#include "app/desktop/art/game_catalogue.h"
#include "app/desktop/sound/synth.h"
#include "app/desktop/sound/track.h"
#include "app/desktop/sound/volumes.h"
#include "engine/base/log.h"
#include "engine/headless/recording_audio.h"
#include "engine/render/asset_manifest.h"
#include "engine/scene/resources.h"
#include "game/economy/drop_boxes.h"
#include "game/presentation/background_music.h"
#include "game/title/title_scene.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

using ::testing::IsEmpty;

// Painting every picture takes a while; the suite shares one catalogue.
const engine::AssetCatalogue& Catalogue() {
  static const engine::AssetCatalogue catalogue = art::BuildGameCatalogue();
  return catalogue;
}

// The game played through its main paths while the manifest notes every
// name it asks for: the scene as built, every car on the lot and the track,
// the effects a lap and a thrown-away car make, a falling box, the store on
// both tabs, the rank and registration panels, every resource made once,
// every sound loaded and every car picture of the table.
class AssetManifestTest : public PlayScene {
 protected:
  void SetUp() override {
    previousSink = engine::SetLogSink([this](std::string_view line) { logged.emplace_back(line); });
    StartSettled();
  }
  void TearDown() override { engine::SetLogSink(previousSink); }

  void Note() { used.AddUsedBy(Scene()); }
  void NoteLoadedClips() {
    for (const auto& event : session->GetPlatform().Audio().Events()) {
      if (event.kind == engine::RecordingAudio::Kind::Load) used.Add(engine::AssetKind::Clip, event.path);
    }
  }
  void ExpectEveryNameResolves() {
    engine::AssetManifest available = Catalogue().Manifest();
    available.AddResources(Engine().GetResources());
    EXPECT_THAT(available.MissingFrom(used), IsEmpty());
    EXPECT_THAT(logged, IsEmpty());
  }

  engine::AssetManifest used;
  std::vector<std::string> logged;
  engine::LogSink previousSink;
};

TEST_F(AssetManifestTest, EveryNameTheGameUsesResolves) {
  Note();
  for (int level = 1; level <= Contents::MAX_CAR; ++level) {
    used.Add(engine::AssetKind::Sprite, Registry().GetCarData().GetPictureName(1000 + level));
    Park({{0, 1000 + level}});
    Note();
  }
  for (int slot = 0; slot < 2; ++slot) PutOnTrack(slot, 1001 + slot);
  Run(30.0F);  // more than a lap: the coins and the lap's income marker show
  Note();
  Park({{2, 1003}});
  Drag(Slot(2), "btn_TrashCan");
  Frame();
  Note();
  Manager().GetDropBoxes().QueueCar(1002, DropBoxes::kSpecialBox);
  Manager().GetDropBoxes().SetDropCarBox(DropBoxes::kSpecialBox);
  Run(1.0F);  // a box falling and bouncing
  Note();
  for (const char* button : {"btnStoreOpen", "btnOtherTab", "btnCarTab", "btnStoreClose", "btnRank", "btnRegist"}) {
    Tap(button);
    Frame();
    Note();
  }
  const engine::Resources& resources = Engine().GetResources();
  for (const std::string& path : resources.Paths()) {
    resources.Instantiate(path, Scene());
    used.Add(engine::AssetKind::Resource, path);
  }
  Note();
  NoteLoadedClips();
  ExpectEveryNameResolves();
}

// The title with all its cars out and the race views cut a few times.
TEST_F(AssetManifestTest, EveryNameTheTitleUsesResolves) {
  ASSERT_TRUE(Engine().LoadSceneNow(TITLE_SCENE));
  // The login report's line, which every title start writes.
  std::erase(logged, "server: asked loginAccount.php");
  Note();
  Run(30.0F);
  Note();
  NoteLoadedClips();
  ExpectEveryNameResolves();
}

TEST(CarArt, PicturesAreTheSameOnEveryRun) {
  const engine::Picture first = art::PaintCar(art::StyleOfLevel(17));
  const engine::Picture second = art::PaintCar(art::StyleOfLevel(17));
  EXPECT_EQ(first.pixels, second.pixels);
  EXPECT_EQ(Catalogue().clips.at("Sound/snd_merge").samples, sound::SynthesiseClips().at("Sound/snd_merge").samples);
}

// The rows of a picture that the car covers, top to bottom.
int CarHeight(const engine::Picture& picture) {
  int top = picture.height;
  int bottom = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if ((picture.pixels[static_cast<std::size_t>(y * picture.width + x)] >> 24U) > 200U) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  return bottom - top;
}

// Style by style the cars grow longer and lower, and no two models of a
// style share a paint.
TEST(CarArt, ModelsReadAsAProgression) {
  for (int tier = 0; tier + 1 < 7; ++tier) {
    const art::CarStyle style = art::StyleOfLevel(1 + 5 * tier);
    const art::CarStyle next = art::StyleOfLevel(6 + 5 * tier);
    EXPECT_EQ(next.nTier, tier + 1);
    EXPECT_GE(next.length, style.length) << "tier " << tier;
    EXPECT_LE(next.roofHeight, style.roofHeight) << "tier " << tier;
    for (int step = 1; step < 5; ++step) {
      EXPECT_NE(art::StyleOfLevel(1 + 5 * tier + step).paint, style.paint) << "tier " << tier << " step " << step;
    }
  }
  EXPECT_GT(CarHeight(art::PaintCar(art::StyleOfLevel(1))), CarHeight(art::PaintCar(art::StyleOfLevel(34))));
  EXPECT_EQ(art::StyleOfLevel(34).nTier, 6);
}

TEST(Sound, EveryClipIsAudibleAndUnclipped) {
  for (const auto& [path, clip] : Catalogue().clips) {
    SCOPED_TRACE(path);
    ASSERT_FALSE(clip.samples.empty());
    int peak = 0;
    for (const std::int16_t sample : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 32767);
  }
}

int Peak(const engine::PcmClip& clip) {
  int peak = 0;
  for (const std::int16_t sample : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  return peak;
}

TEST(Sound, TheVolumesScaleTheMusicAndTheEffectsApart) {
  const std::string music = BackgroundMusic::BGM_CLIP;
  ASSERT_TRUE(Catalogue().clips.contains(music));
  for (const auto& [path, clip] : Catalogue().clips) {
    EXPECT_FLOAT_EQ(sound::GainOf({50, 0}, path), path == music ? 0.5F : 0.0F) << path;
  }
  EXPECT_FLOAT_EQ(sound::GainOf({100, 100}, music), 1.0F);
}

// A note that rings past the end of a loop goes on at its start, so the
// seam cuts no note off.
TEST(Sound, ALoopCarriesWhatRingsPastItsEndOverItsStart) {
  const engine::PcmClip loop =
      sound::Track(1.5F).Tone(0.9F, 0.4F, 440.0F, 440.0F, sound::Wave::Sine, 0.5F, 0.5F).Loop(1.0F).Finish();
  ASSERT_EQ(loop.samples.size(), static_cast<std::size_t>(sound::kSampleRate));
  const auto tenth = static_cast<std::size_t>(sound::kSampleRate / 10);
  const auto window = [&loop, tenth](std::size_t first) {
    return Peak({loop.sampleRate,
                 {loop.samples.begin() + static_cast<std::ptrdiff_t>(first),
                  loop.samples.begin() + static_cast<std::ptrdiff_t>(first + tenth)}});
  };
  EXPECT_GT(window(0), 3000) << "the tail plays at the start";
  EXPECT_EQ(window(5 * tenth), 0) << "and nowhere it was not";
  EXPECT_GT(window(9 * tenth), 3000);
}

}  // namespace
}  // namespace game

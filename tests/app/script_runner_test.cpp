/*
 * Feeds short scripts to a runner on a fresh game session and checks whether they run and which
 * error comes back. The first test takes a table of refused lines; the second shows that a very
 * long time is accepted when its frames are few.
 */
#include "app/sim/script_runner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/game_session.h"

namespace sim {
namespace {

// One refused command and its message, without the line prefix that the test adds itself.
struct BadLine {
  const char* line;
  const char* error;
};

// Run lengths that cannot run, and arguments a command does not take, stop
// the script at their line, before anything runs.
TEST(ScriptRunner, RefusesRunLengthsOutOfRangeAndExtraArguments) {
  const BadLine cases[] = {
      {"frames -1", "usage: frames N (a whole number, 1 to 10000000)"},
      {"frames 0", "usage: frames N (a whole number, 1 to 10000000)"},
      {"frames 10000001", "usage: frames N (a whole number, 1 to 10000000)"},
      {"frames 99999999999999999999", "usage: frames N (a whole number, 1 to 10000000)"},
      {"frames 2 3", "usage: frames N (a whole number, 1 to 10000000)"},
      {"seconds -1", "usage: seconds S (a positive number)"},
      {"seconds 0", "usage: seconds S (a positive number)"},
      {"seconds nan", "usage: seconds S (a positive number)"},
      {"seconds inf", "usage: seconds S (a positive number)"},
      {"seconds 1e300", "seconds 1e300 would run more than 10000000 frames of 0.016666668 s"},
      {"seconds 166667", "seconds 166667 would run more than 10000000 frames of 0.016666668 s"},
      {"seconds 0.001", "seconds 0.001 is shorter than one frame of 0.016666668 s"},
      {"release now", "usage: release"},
      {"pause 1", "usage: pause"},
      {"resume x", "usage: resume"},
      {"focus x", "usage: focus"},
      {"blur x y", "usage: blur"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.line);
    auto session = testsupport::NewSession();
    std::ostringstream out;
    ScriptRunner runner(*session, out);
    std::string error;
    EXPECT_FALSE(runner.Run(ParseScript(std::string("scene PlayScene\n\n") + c.line + "\nframes 1\n"), error));
    EXPECT_EQ(error, std::string("line 3: ") + c.error);
  }
}

// The bound is on frames: a long stretch of coarse frames runs.
TEST(ScriptRunner, LongSecondsRunAtACoarseFrameTime) {
  auto session = testsupport::NewSession();
  std::ostringstream out;
  ScriptRunner runner(*session, out);
  std::string error;
  // A billion seconds at a million seconds a frame is 1000 frames, far below the limit of
  // 10000000.
  EXPECT_TRUE(runner.Run(ParseScript("dt 1000000\nseconds 1e9\n"), error)) << error;
}

}  // namespace
}  // namespace sim

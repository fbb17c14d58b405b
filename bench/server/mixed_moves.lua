-- Nine requests in ten read the rank of one of the first PLAYERS seeded
-- players (100000 unless the environment says otherwise) at the score a
-- warm-up run gave them; the tenth moves one of the next PLAYERS to a new
-- score, so that the moves never touch the players being read. The new
-- scores start from the run's start time: a run that repeats an earlier
-- one's sequence of players still moves them, rather than resending the
-- scores the earlier run gave them.
local players = tonumber(os.getenv("PLAYERS") or "100000")
local counter = 0
local run = os.time()
function setup(thread)
  thread:set("offset", math.random(0, players - 1))
end
function request()
  counter = counter + 1
  local number = (offset + counter * 7919) % players + 1
  local score = number * 1000
  if counter % 10 == 0 then
    number = number + players
    score = (run * 7 + counter * 104729) % 1000000000000
  end
  return wrk.format("GET", "/quorvane/readRankList.php?id=synthetic-" .. number .. "&name=Seed" .. number ..
                    "&level=10&score=" .. score)
end

-- Each request: one of the SEEDED players (1000000 unless the environment
-- says otherwise) sends a new score, so the index
-- moves them and the writer stores it behind. The players moved are those
-- after the first 2 x PLAYERS (100000 unless the environment says
-- otherwise), which the other runs read and move.
local players = tonumber(os.getenv("SEEDED") or "1000000")
local spared = 2 * tonumber(os.getenv("PLAYERS") or "100000")
local counter = 0
function setup(thread)
  thread:set("offset", math.random(1, 100000))
end
function request()
  counter = counter + 1
  local number = (offset + counter * 7919) % (players - spared) + spared + 1
  local path = "/quorvane/readRankList.php?id=synthetic-" .. number .. "&name=Seed" .. number ..
               "&level=10&score=" .. (counter * 104729 % 1000000000000)
  return wrk.format("GET", path)
end

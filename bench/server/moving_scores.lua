-- Each request: one of the seeded players sends a new score, so the index
-- moves them and the writer stores it behind.
local counter = 0
local players = 1000000
function setup(thread)
  thread:set("offset", math.random(1, 100000))
end
function request()
  counter = counter + 1
  local number = (offset + counter * 7919) % players + 1
  local path = "/quorvane/readRankList.php?id=synthetic-" .. number .. "&name=Seed" .. number ..
               "&level=10&score=" .. (counter * 104729 % 1000000000000)
  return wrk.format("GET", path)
end

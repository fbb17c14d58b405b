-- Each request: a rank request of one of the first PLAYERS seeded players
-- (100000 unless the environment says otherwise), spread over all of them,
-- resending the score a warm-up run gave them: the index answers without
-- moving anyone, from rows that are not all in the processor's cache.
local players = tonumber(os.getenv("PLAYERS") or "100000")
local counter = 0
function setup(thread)
  thread:set("offset", math.random(0, players - 1))
end
function request()
  counter = counter + 1
  local number = (offset + counter * 7919) % players + 1
  return wrk.format("GET", "/quorvane/readRankList.php?id=synthetic-" .. number .. "&name=Seed" .. number ..
                    "&level=10&score=" .. (number * 1000))
end

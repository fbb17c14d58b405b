-- A tenth of the requests move a seeded player to a new score (the index
-- moves them, the writer stores it behind); the rest resend one player's
-- unchanged score, the usual request. PLAYERS says how many were seeded,
-- READ_TARGET the unchanged request.
local counter = 0
local players = tonumber(os.getenv("PLAYERS") or "100000")
local read_target = os.getenv("READ_TARGET")
function setup(thread)
  thread:set("offset", math.random(1, 100000))
end
function request()
  counter = counter + 1
  if counter % 10 ~= 0 then
    return wrk.format("GET", read_target)
  end
  local number = (offset + counter * 7919) % players + 1
  local path = "/quorvane/readRankList.php?id=synthetic-" .. number .. "&name=Seed" .. number ..
               "&level=10&score=" .. (counter * 104729 % 1000000000000)
  return wrk.format("GET", path)
end

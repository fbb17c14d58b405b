-- Each request registers a name never asked for before: every answer waits
-- for its commit.
local counter = 0
local id = 0
function setup(thread)
  id = id + 1
  thread:set("prefix", "w" .. id .. "x")
end
function request()
  counter = counter + 1
  return wrk.format("GET", "/quorvane/updateName.php?id=" .. prefix .. counter .. "&name=" .. prefix .. counter)
end

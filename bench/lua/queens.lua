-- Are We Fast Yet's Queens: eight queens by backtracking, ten boards a run, ITERATIONS runs (the
-- first argument, default 1); every board must be solved.
local freeRows, freeMaxs, freeMins, queenRows = {}, {}, {}, {}

local function getRowColumn(r, c)
  return freeRows[r] and freeMaxs[c + r] and freeMins[c - r + 7]
end

local function setRowColumn(r, c, v)
  freeRows[r] = v
  freeMaxs[c + r] = v
  freeMins[c - r + 7] = v
end

local function placeQueen(c)
  for r = 0, 7 do
    if getRowColumn(r, c) then
      queenRows[r] = c
      setRowColumn(r, c, false)
      if c == 7 then return true end
      if placeQueen(c + 1) then return true end
      setRowColumn(r, c, true)
    end
  end
  return false
end

local function queens()
  for i = 0, 7 do
    freeRows[i] = true
    queenRows[i] = -1
  end
  for i = 0, 15 do
    freeMaxs[i] = true
    freeMins[i] = true
  end
  return placeQueen(0)
end

local iterations = tonumber(arg[1]) or 1
for _ = 1, iterations do
  local solved = true
  for _ = 1, 10 do solved = queens() and solved end
  if not solved then print("wrong result") os.exit(1) end
end
print("solved")

-- Are We Fast Yet's Permute: every permutation of six elements by recursive swaps, run
-- ITERATIONS times (the first argument, default 1); every run must count 8660 calls.
local v = {}
local count = 0

local function swap(i, j)
  local t = v[i]
  v[i] = v[j]
  v[j] = t
end

local function permute(n)
  count = count + 1
  if n ~= 0 then
    local n1 = n - 1
    permute(n1)
    for i = n1, 0, -1 do
      swap(n1, i)
      permute(n1)
      swap(n1, i)
    end
  end
end

local iterations = tonumber(arg[1]) or 1
for _ = 1, iterations do
  count = 0
  for i = 0, 5 do v[i] = 0 end
  permute(6)
  if count ~= 8660 then print("wrong result: " .. count) os.exit(1) end
end
print(count)

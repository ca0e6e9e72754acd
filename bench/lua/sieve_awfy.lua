-- Are We Fast Yet's Sieve: the primes up to 5,000 on an array of flags, run ITERATIONS times
-- (the first argument, default 1); every run must find 669.
local flags = {}

local function sieve(size)
  local count = 0
  for i = 1, size do flags[i] = true end
  for i = 2, size do
    if flags[i] then
      count = count + 1
      local k = i + i
      while k <= size do
        flags[k] = false
        k = k + i
      end
    end
  end
  return count
end

local iterations = tonumber(arg[1]) or 1
local found
for _ = 1, iterations do
  found = sieve(5000)
  if found ~= 669 then print("wrong result: " .. found) os.exit(1) end
end
print(found)

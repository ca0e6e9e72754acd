-- The Benchmarks Game's fannkuch-redux: for every permutation of 1..N (the first argument,
-- default 7) the flips of its prefix until 1 leads; prints the checksum and the most flips.
-- N = 7 prints 228 and Pfannkuchen(7) = 16.
local n = tonumber(arg[1]) or 7
local perm, perm1, count = {}, {}, {}
local maxFlips, checksum, permCount = 0, 0, 0
for i = 0, n - 1 do perm1[i] = i end
local r = n
local done = false
while not done do
  while r ~= 1 do
    count[r - 1] = r
    r = r - 1
  end
  for i = 0, n - 1 do perm[i] = perm1[i] end
  local flips = 0
  local k = perm[0]
  while k ~= 0 do
    local i, j = 0, k
    while i < j do
      perm[i], perm[j] = perm[j], perm[i]
      i = i + 1
      j = j - 1
    end
    flips = flips + 1
    k = perm[0]
  end
  if flips > maxFlips then maxFlips = flips end
  if permCount % 2 == 0 then checksum = checksum + flips else checksum = checksum - flips end
  -- The next permutation: rotate the first r + 1 until a count is left.
  while true do
    if r == n then
      done = true
      break
    end
    local perm0 = perm1[0]
    for i = 0, r - 1 do perm1[i] = perm1[i + 1] end
    perm1[r] = perm0
    count[r] = count[r] - 1
    if count[r] > 0 then break end
    r = r + 1
  end
  permCount = permCount + 1
end
print(checksum)
print("Pfannkuchen(" .. n .. ") = " .. maxFlips)

-- The Benchmarks Game's spectral-norm: the spectral norm of the infinite matrix A, on its N by N
-- corner (the first argument, default 100), by ten rounds of the power method; nine decimals.
-- N = 100 prints 1.274219991.
local function A(i, j)
  local ij = i + j
  return 1.0 / (ij * (ij + 1) / 2 + i + 1)
end

local function multiplyAv(n, v, av)
  for i = 0, n - 1 do
    local sum = 0
    for j = 0, n - 1 do sum = sum + A(i, j) * v[j] end
    av[i] = sum
  end
end

local function multiplyAtv(n, v, atv)
  for i = 0, n - 1 do
    local sum = 0
    for j = 0, n - 1 do sum = sum + A(j, i) * v[j] end
    atv[i] = sum
  end
end

local function multiplyAtAv(n, v, out, scratch)
  multiplyAv(n, v, scratch)
  multiplyAtv(n, scratch, out)
end

local n = tonumber(arg[1]) or 100
local u, v, scratch = {}, {}, {}
for i = 0, n - 1 do u[i] = 1 end
for _ = 1, 10 do
  multiplyAtAv(n, u, v, scratch)
  multiplyAtAv(n, v, u, scratch)
end
local vBv, vv = 0, 0
for i = 0, n - 1 do
  vBv = vBv + u[i] * v[i]
  vv = vv + v[i] * v[i]
end
print(string.format("%.9f", math.sqrt(vBv / vv)))

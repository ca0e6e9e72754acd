-- The Benchmarks Game's mandelbrot: the N by N bitmap (the first argument, default 200) of
-- [-1.5, 0.5] x [-1, 1], 50 iterations a point, eight points a byte as the PBM format packs them;
-- prints the PBM header and the Adler-32 checksum of the bitmap's bytes instead of the bytes.
local size = tonumber(arg[1]) or 200
local bits, bitCount, sumA, sumB = 0, 0, 1, 0
for py = 0, size - 1 do
  local ci = 2 * py / size - 1
  for px = 0, size - 1 do
    local cr = 2 * px / size - 1.5
    local zr, zi, tr, ti = 0.0, 0.0, 0.0, 0.0
    local i = 0
    while i < 50 and tr + ti <= 4 do
      zi = 2 * zr * zi + ci
      zr = tr - ti + cr
      tr = zr * zr
      ti = zi * zi
      i = i + 1
    end
    bits = bits * 2
    if tr + ti <= 4 then bits = bits + 1 end
    bitCount = bitCount + 1
    if bitCount == 8 or px == size - 1 then
      while bitCount < 8 do
        bits = bits * 2
        bitCount = bitCount + 1
      end
      sumA = (sumA + bits) % 65521
      sumB = (sumB + sumA) % 65521
      bits, bitCount = 0, 0
    end
  end
end
print("P4")
print(size .. " " .. size)
print(string.format("%d", sumB * 65536 + sumA))

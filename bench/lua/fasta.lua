-- The Benchmarks Game's fasta: three DNA sequences of 2N, 3N and 5N bases (N the first argument,
-- default 1000) in lines of 60, the first repeated from ALU, the others drawn from the codes'
-- frequencies by the benchmark's linear congruential generator.
local IM, IA, IC = 139968, 3877, 29573
local alu = "GGCCGGGCGCGGTGGCTCACGCCTGTAATCCCAGCACTTTGGGAGGCCGAGGCGGGCGGATCACCTGAGGTCAGGAGTTCGAGACCAGCCTGGCCAACATGGTGAAACCCCGTCTCTACTAAAAATACAAAAATTAGCCGGGCGTGGTGGCGCGCGCCTGTAATCCCAGCTACTCGGGAGGCTGAGGCAGGAGAATCGCTTGAACCCGGGAGGCGGAGGTTGCAGTGAGCCGAGATCGCGCCACTGCACTCCAGCCTGGGCGACAGAGCGAGACTCCGTCTCAAAAA"
local last = 42
local write = io.write

local function randomNumber(max)
  last = (last * IA + IC) % IM
  return max * last / IM
end

local function repeatFasta(header, sequence, n)
  write(header, "\n")
  local twice = sequence .. sequence
  local position, remaining = 1, n
  while remaining > 0 do
    local lineLength = remaining < 60 and remaining or 60
    write(twice:sub(position, position + lineLength - 1), "\n")
    position = position + lineLength
    if position > #sequence then position = position - #sequence end
    remaining = remaining - lineLength
  end
end

local function randomFasta(header, letters, probabilities, n)
  write(header, "\n")
  local codes, cumulative, sum = {}, {}, 0
  for i = 1, #letters do
    codes[i] = letters:sub(i, i)
    sum = sum + probabilities[i]
    cumulative[i] = sum
  end
  local count = #letters
  local line = {}
  local remaining = n
  while remaining > 0 do
    local lineLength = remaining < 60 and remaining or 60
    for k = 1, lineLength do
      local r = randomNumber(1)
      local i = 1
      while i < count and r >= cumulative[i] do i = i + 1 end
      line[k] = codes[i]
    end
    write(table.concat(line, "", 1, lineLength), "\n")
    remaining = remaining - lineLength
  end
end

local n = tonumber(arg[1]) or 1000
repeatFasta(">ONE Homo sapiens alu", alu, 2 * n)
randomFasta(">TWO IUB ambiguity codes", "acgtBDHKMNRSVWY",
  {0.27, 0.12, 0.12, 0.27, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02}, 3 * n)
randomFasta(">THREE Homo sapiens frequency", "acgt",
  {0.3029549426680, 0.1979883004921, 0.1975473066391, 0.3015094502008}, 5 * n)

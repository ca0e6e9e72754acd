-- A 1,000,000-byte string from single-character appends, the Lua way: a buffer, then one concat.
local parts = {}
for i = 1, 1000000 do parts[#parts + 1] = string.char(97 + i % 26) end
local s = table.concat(parts)
print(#s)

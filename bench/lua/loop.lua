-- A 30,000,000-step loop summing i mod 7.
local sum = 0
for i = 1, 30000000 do sum = sum + i % 7 end
print(sum)

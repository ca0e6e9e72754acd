-- string.format("%.9f") of 1,000,000 numbers; prints the total length of the texts.
local total = 0
for i = 1, 1000000 do
  local x = i * 1.234567891 - 500000
  total = total + #string.format("%.9f", x)
end
print(total)

-- Reads a text file line by line and counts its lines and their bytes: bench/files.sh.
local lines, bytes = 0, 0
for l in io.lines(arg[1]) do
  lines = lines + 1
  bytes = bytes + #l
end
print(lines .. " " .. bytes)

-- Writes arg[2] lines of 78 bytes and CR LF with f:write: bench/files.sh.
local count = tonumber(arg[2])
local s = string.rep("x", 78)
local f = assert(io.open(arg[1], "wb"))
for _ = 1, count do
  f:write(s, "\r\n")
end
f:close()
local size = assert(io.open(arg[1], "rb")):seek("end")
print(size)

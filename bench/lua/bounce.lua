-- Are We Fast Yet's Bounce: 100 balls in a 500 x 500 box for 50 steps, from the benchmark's own
-- random numbers, run ITERATIONS times (the first argument, default 1); every run must count
-- 1331 bounces.
local ballX, ballY, ballXVel, ballYVel = {}, {}, {}, {}
local seed = 0

local function nextRandom()
  seed = (seed * 1309 + 13849) % 65536
  return seed
end

local function bounce(i)
  local bounced = false
  ballX[i] = ballX[i] + ballXVel[i]
  ballY[i] = ballY[i] + ballYVel[i]
  if ballX[i] > 500 then
    ballX[i] = 500
    ballXVel[i] = 0 - math.abs(ballXVel[i])
    bounced = true
  end
  if ballX[i] < 0 then
    ballX[i] = 0
    ballXVel[i] = math.abs(ballXVel[i])
    bounced = true
  end
  if ballY[i] > 500 then
    ballY[i] = 500
    ballYVel[i] = 0 - math.abs(ballYVel[i])
    bounced = true
  end
  if ballY[i] < 0 then
    ballY[i] = 0
    ballYVel[i] = math.abs(ballYVel[i])
    bounced = true
  end
  return bounced
end

local iterations = tonumber(arg[1]) or 1
local bounces
for _ = 1, iterations do
  seed = 74755
  for i = 0, 99 do
    ballX[i] = nextRandom() % 500
    ballY[i] = nextRandom() % 500
    ballXVel[i] = (nextRandom() % 300) - 150
    ballYVel[i] = (nextRandom() % 300) - 150
  end
  bounces = 0
  for _ = 1, 50 do
    for i = 0, 99 do
      if bounce(i) then bounces = bounces + 1 end
    end
  end
  if bounces ~= 1331 then print("wrong result: " .. bounces) os.exit(1) end
end
print(bounces)

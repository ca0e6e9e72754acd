-- Are We Fast Yet's Richards: an operating system's task scheduler with an idler, a worker, two
-- handlers and two devices passing packets, run ITERATIONS times (the first argument, default 1);
-- every run must queue 23246 packets and hold 9297 times.
-- Tasks (1 to 6) and packets (1 to 10) are indices into arrays of their fields; 0 is none.
local bxor = bit and bit.bxor or load("return function(a, b) return a ~ b end")()
local floor = math.floor
local IDLER, WORKER, HANDLER_A, HANDLER_B, DEVICE_A, DEVICE_B = 0, 1, 2, 3, 4, 5
local DEVICE_PACKET_KIND, WORK_PACKET_KIND = 0, 1
local DATA_SIZE = 4

local taskLink, taskIdentity, taskPriority, taskInput = {}, {}, {}, {}
local taskPacketPending, taskWaiting, taskHolding = {}, {}, {}
local taskTable = {}
local packetLink, packetIdentity, packetKind, packetDatum, packetData = {}, {}, {}, {}, {}
local devicePending, handlerWorkIn, handlerDeviceIn = {}, {}, {}
local idleControl, idleCount, workerDestination, workerCount = 0, 0, 0, 0
local taskList, currentTask, currentTaskIdentity, queuePacketCount, holdCount = 0, 0, 0, 0, 0
local packetsMade, tasksMade = 0, 0

local function append(packet, queueHead)
  packetLink[packet] = 0
  if queueHead == 0 then return packet end
  local mouse = queueHead
  while packetLink[mouse] ~= 0 do mouse = packetLink[mouse] end
  packetLink[mouse] = packet
  return queueHead
end

local function createPacket(link, identity, kind)
  packetsMade = packetsMade + 1
  packetLink[packetsMade] = link
  packetIdentity[packetsMade] = identity
  packetKind[packetsMade] = kind
  packetDatum[packetsMade] = 0
  for i = 0, DATA_SIZE - 1 do packetData[packetsMade * DATA_SIZE + i] = 0 end
  return packetsMade
end

local function createTask(identity, priority, work, pending, waiting)
  tasksMade = tasksMade + 1
  taskLink[tasksMade] = taskList
  taskIdentity[tasksMade] = identity
  taskPriority[tasksMade] = priority
  taskInput[tasksMade] = work
  taskPacketPending[tasksMade] = pending
  taskWaiting[tasksMade] = waiting
  taskHolding[tasksMade] = false
  taskList = tasksMade
  taskTable[identity] = tasksMade
end

local function findTask(identity)
  local task = taskTable[identity]
  if task == 0 then print("findTask failed") os.exit(1) end
  return task
end

local function holdSelf()
  holdCount = holdCount + 1
  taskHolding[currentTask] = true
  return taskLink[currentTask]
end

local function markWaiting()
  taskWaiting[currentTask] = true
  return currentTask
end

local function addInputAndCheckPriority(task, packet, oldTask)
  if taskInput[task] == 0 then
    taskInput[task] = packet
    taskPacketPending[task] = true
    if taskPriority[task] > taskPriority[oldTask] then return task end
  else
    taskInput[task] = append(packet, taskInput[task])
  end
  return oldTask
end

local function queuePacket(packet)
  local task = findTask(packetIdentity[packet])
  queuePacketCount = queuePacketCount + 1
  packetLink[packet] = 0
  packetIdentity[packet] = currentTaskIdentity
  return addInputAndCheckPriority(task, packet, currentTask)
end

local function release(identity)
  local task = findTask(identity)
  taskHolding[task] = false
  if taskPriority[task] > taskPriority[currentTask] then return task end
  return currentTask
end

local function deviceTask(work, identity)
  if work == 0 then
    work = devicePending[identity]
    if work == 0 then return markWaiting() end
    devicePending[identity] = 0
    return queuePacket(work)
  end
  devicePending[identity] = work
  return holdSelf()
end

local function handlerTask(work, identity)
  if work ~= 0 then
    if packetKind[work] == WORK_PACKET_KIND then
      handlerWorkIn[identity] = append(work, handlerWorkIn[identity])
    else
      handlerDeviceIn[identity] = append(work, handlerDeviceIn[identity])
    end
  end
  local workPacket = handlerWorkIn[identity]
  if workPacket == 0 then return markWaiting() end
  local count = packetDatum[workPacket]
  if count >= DATA_SIZE then
    handlerWorkIn[identity] = packetLink[workPacket]
    return queuePacket(workPacket)
  end
  local devicePacket = handlerDeviceIn[identity]
  if devicePacket == 0 then return markWaiting() end
  handlerDeviceIn[identity] = packetLink[devicePacket]
  packetDatum[devicePacket] = packetData[workPacket * DATA_SIZE + count]
  packetDatum[workPacket] = count + 1
  return queuePacket(devicePacket)
end

local function idleTask(work, identity)
  idleCount = idleCount - 1
  if idleCount == 0 then return holdSelf() end
  if idleControl % 2 == 0 then
    idleControl = floor(idleControl / 2)
    return release(DEVICE_A)
  end
  idleControl = bxor(floor(idleControl / 2), 53256)
  return release(DEVICE_B)
end

local function workerTask(work, identity)
  if work == 0 then return markWaiting() end
  if workerDestination == HANDLER_A then workerDestination = HANDLER_B else workerDestination = HANDLER_A end
  packetIdentity[work] = workerDestination
  packetDatum[work] = 0
  for i = 0, DATA_SIZE - 1 do
    workerCount = workerCount + 1
    if workerCount > 26 then workerCount = 1 end
    packetData[work * DATA_SIZE + i] = 65 + workerCount - 1
  end
  return queuePacket(work)
end

local function runTask(task)
  local message = 0
  if taskPacketPending[task] and taskWaiting[task] and not taskHolding[task] then
    message = taskInput[task]
    taskInput[task] = packetLink[message]
    taskPacketPending[task] = taskInput[task] ~= 0
    taskWaiting[task] = false
    taskHolding[task] = false
  end
  local identity = taskIdentity[task]
  if identity == IDLER then return idleTask(message, identity)
  elseif identity == WORKER then return workerTask(message, identity)
  elseif identity == HANDLER_A or identity == HANDLER_B then return handlerTask(message, identity)
  end
  return deviceTask(message, identity)
end

local function schedule()
  currentTask = taskList
  while currentTask ~= 0 do
    if taskHolding[currentTask] or (not taskPacketPending[currentTask] and taskWaiting[currentTask]) then
      currentTask = taskLink[currentTask]
    else
      currentTaskIdentity = taskIdentity[currentTask]
      currentTask = runTask(currentTask)
    end
  end
end

local function start()
  taskList, currentTask, currentTaskIdentity, queuePacketCount, holdCount = 0, 0, 0, 0, 0
  packetsMade, tasksMade = 0, 0
  for i = 0, 5 do
    taskTable[i] = 0
    devicePending[i] = 0
    handlerWorkIn[i] = 0
    handlerDeviceIn[i] = 0
  end
  idleControl, idleCount, workerDestination, workerCount = 1, 10000, HANDLER_A, 0
  createTask(IDLER, 0, 0, false, false)
  local workQ = createPacket(0, WORKER, WORK_PACKET_KIND)
  workQ = createPacket(workQ, WORKER, WORK_PACKET_KIND)
  createTask(WORKER, 1000, workQ, true, true)
  workQ = createPacket(0, DEVICE_A, DEVICE_PACKET_KIND)
  workQ = createPacket(workQ, DEVICE_A, DEVICE_PACKET_KIND)
  workQ = createPacket(workQ, DEVICE_A, DEVICE_PACKET_KIND)
  createTask(HANDLER_A, 2000, workQ, true, true)
  workQ = createPacket(0, DEVICE_B, DEVICE_PACKET_KIND)
  workQ = createPacket(workQ, DEVICE_B, DEVICE_PACKET_KIND)
  workQ = createPacket(workQ, DEVICE_B, DEVICE_PACKET_KIND)
  createTask(HANDLER_B, 3000, workQ, true, true)
  createTask(DEVICE_A, 4000, 0, false, true)
  createTask(DEVICE_B, 5000, 0, false, true)
  schedule()
  return queuePacketCount == 23246 and holdCount == 9297
end

local iterations = tonumber(arg[1]) or 1
for _ = 1, iterations do
  if not start() then
    print("wrong result: " .. queuePacketCount .. " " .. holdCount)
    os.exit(1)
  end
end
print(queuePacketCount .. " " .. holdCount)

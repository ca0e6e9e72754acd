-- Are We Fast Yet's Towers: the towers of Hanoi with 14 disks on three piles of linked disks,
-- run ITERATIONS times (the first argument, default 1); every run must make 8191 moves.
-- A disk is an index into diskSize and diskNext; 0 is no disk.
local diskSize, diskNext = {}, {}
local piles = {}
local movesDone, disksMade = 0, 0

local function pushDisk(disk, pile)
  local top = piles[pile]
  if top ~= 0 and diskSize[disk] >= diskSize[top] then
    print("Cannot put a big disk on a smaller one")
    os.exit(1)
  end
  diskNext[disk] = top
  piles[pile] = disk
end

local function popDiskFrom(pile)
  local top = piles[pile]
  if top == 0 then
    print("Attempting to remove a disk from an empty pile")
    os.exit(1)
  end
  piles[pile] = diskNext[top]
  diskNext[top] = 0
  return top
end

local function moveTopDisk(source, target)
  pushDisk(popDiskFrom(source), target)
  movesDone = movesDone + 1
end

local function buildTowerAt(pile, disks)
  for i = disks, 0, -1 do
    disksMade = disksMade + 1
    diskSize[disksMade] = i
    pushDisk(disksMade, pile)
  end
end

local function moveDisks(disks, source, target)
  if disks == 1 then
    moveTopDisk(source, target)
  else
    local other = 3 - source - target
    moveDisks(disks - 1, source, other)
    moveTopDisk(source, target)
    moveDisks(disks - 1, other, target)
  end
end

local iterations = tonumber(arg[1]) or 1
for _ = 1, iterations do
  for i = 0, 2 do piles[i] = 0 end
  disksMade = 0
  buildTowerAt(0, 13)
  movesDone = 0
  moveDisks(13, 0, 1)
  if movesDone ~= 8191 then print("wrong result: " .. movesDone) os.exit(1) end
end
print(movesDone)

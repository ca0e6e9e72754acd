-- Drives gxls through Neovim's own LSP client: diagnostics of a program with two errors, a
-- definition in an included file, hovers, completion, the outline, and the diagnostics going
-- once the text is mended.
-- Prints one line per failed check; ends Neovim with the number of failures.
local gxls, dir = os.getenv('GXLS'), os.getenv('WORK')
local failures = 0
local function check(ok, what)
  if not ok then
    failures = failures + 1
    io.stderr:write('FAILED: ' .. what .. '\n')
  end
end
local function finish()
  io.stderr:write(failures == 0 and 'all checks passed\n' or (failures .. ' checks failed\n'))
  vim.cmd('cquit ' .. failures)
end

vim.cmd('edit ' .. dir .. '/main.gxb')
local buf = vim.api.nvim_get_current_buf()
local client = vim.lsp.start_client({ cmd = { gxls }, root_dir = dir, name = 'gxls' })
check(client ~= nil, 'gxls starts')
if not client then return finish() end
vim.lsp.buf_attach_client(buf, client)

local function diagnostics() return vim.diagnostic.get(buf) end
check(vim.wait(10000, function() return #diagnostics() == 2 end, 20),
  'two diagnostics arrive (got ' .. #diagnostics() .. ')')
local lines = {}
for _, d in ipairs(diagnostics()) do lines[d.lnum] = d.message end
check(lines[3] and lines[3]:find('totl is not declared', 1, true), 'line 4: totl is not declared, got ' .. tostring(lines[3]))
check(lines[4] and lines[4]:find('type mismatch', 1, true), 'line 5: type mismatch, got ' .. tostring(lines[4]))

-- The only answer of gxls to a request at (line, character) of main.gxb.
local function ask(method, line, character)
  local params = { textDocument = { uri = vim.uri_from_bufnr(buf) }, position = { line = line, character = character } }
  local answers = vim.lsp.buf_request_sync(buf, method, params, 5000) or {}
  local answer = answers[client]
  return answer and answer.result
end

-- "Print AddTwo(1, 2)" on line 3: AddTwo is defined on line 2 of lib.gxb.
local where = ask('textDocument/definition', 2, 8)
if where and where[1] then where = where[1] end
check(where and where.uri == vim.uri_from_fname(dir .. '/lib.gxb'), 'definition in lib.gxb, got ' .. vim.inspect(where))
check(where and where.range.start.line == 1 and where.range.start.character == 9,
  'definition at line 2, column 10, got ' .. vim.inspect(where and where.range))

local hover = ask('textDocument/hover', 2, 8)
local text = hover and hover.contents and hover.contents.value or ''
check(text:find('Function AddTwo (a As Long, b As Long) As Long', 1, true), 'hover shows the signature, got ' .. text)
hover = ask('textDocument/hover', 5, 7)
text = hover and hover.contents and hover.contents.value or ''
check(text:find('the first n bytes', 1, true), 'hover on Left$ describes it, got ' .. text)

local items = ask('textDocument/completion', 5, 0) or {}
items = items.items or items
local labels = {}
for _, item in ipairs(items) do labels[item.label] = true end
check(labels['AddTwo'] and labels['total'] and labels['Left$'] and labels['While'],
  'completion offers AddTwo, total, Left$ and While')
local symbols = ask('textDocument/documentSymbol', 0, 0) or {}
check(#symbols == 1 and symbols[1].name == 'total', 'main.gxb declares total only, got ' .. vim.inspect(symbols))

vim.api.nvim_buf_set_lines(buf, 3, 5, false, { 'Print total', 'Print "a" & Str$(1)' })
check(vim.wait(10000, function() return #diagnostics() == 0 end, 20),
  'the diagnostics go after the edit (left: ' .. vim.inspect(diagnostics()) .. ')')

vim.lsp.stop_client(client)
vim.wait(3000, function() return vim.lsp.get_client_by_id(client) == nil end, 20)
finish()

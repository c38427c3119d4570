-- wrk script: POSTs the poet-list statement of one dynasty (env QIMING_DYNASTY, default 6),
-- scrambled with the built-in key list, as the poetry page does.
local keys = {37, 8, 61, 5, 94, 23}

local function scramble(text)
  local out = {}
  for i = 1, #text do  -- ASCII only here
    out[#out + 1] = tostring(bit.bxor(text:byte(i), keys[(i - 1) % #keys + 1])) .. "A"
  end
  return table.concat(out)
end

local dynasty = os.getenv("QIMING_DYNASTY") or "6"
wrk.method = "POST"
wrk.path = "/shujuku/velmoradata.asp"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "AC=" .. scramble("2") .. "&SQL=" .. scramble("select zuo from zuo where  n_id=" .. dynasty)


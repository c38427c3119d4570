-- wrk script: POSTs one lookup's form (env QIMING_LOOKUP) as the program sends it, and prints
-- the median latency on one line at the end.
local lookups = {
  fingerprint = {"/yuce/zwsm.asp", "act=ok&zwdm=xoxox&Submit1=%C1%A2%BF%CC%B2%E2%CB%E3"},
  number = {"/yuce/hmjx.asp",
            "act=ok&word=13812345678&k=%CA%D6%BB%FA%BA%C5%C2%EB&Submit1=%C1%A2%BF%CC%B7%D6%CE%F6"},
  zodiac = {"/shengxiaopeidui.asp",
            "chk=shengxiaopeidui&p5=\xCA\xF3&p6=\xC5\xA3&Submit=%BF%EC%CB%D9%C5%E4%B6%D4"},
  constellation = {"/starpd/index.asp",
                   "chk=xingzuopeidui&p1=%B0%D7%D1%F2%D7%F9&p2=%CA%A8%D7%D3%D7%F9" ..
                   "&imgbtngo.x=51&imgbtngo.y=18"},
  blood = {"/xuexing/index.asp?canvas_pos=search&keyword=%E8%A1%80%E5%9E%8B%E9%85%8D%E5%AF%B9" ..
           "&app_qid=5a3f1c2e9b7d4068&app_sid=1179&app_cid=0&bd_user=1046728395" ..
           "&bd_sig=3f9c1e7a5b2d4c6e8f0a1b3c5d7e9f21",
           "chk=xuexingpeidui&p3=A&p4=AB&imageField.x=39&imageField.y=12"},
  ["name-test"] = {"/name2.php", "xing=%CD%F5&ming=%BA%C6%C8%BB&Input=%BF%AA%CA%BC%B2%E2%CA%D4"},
  -- 春夏秋冬, seven characters a line, each at the head.
  acrostic = {"/baiduapp/cts.php",
              "yingcz=%B4%BA%CF%C4%C7%EF%B6%AC&cipaiid=7&poemC_type=cangtou"},
}

local name = os.getenv("QIMING_LOOKUP") or "fingerprint"
local lookup = lookups[name]
wrk.method = "POST"
wrk.path = lookup[1]
wrk.body = lookup[2]
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"

function done(summary, latency, requests)
  io.write(string.format("%-14s p50 %.2f ms  p99 %.2f ms  %d requests, %d errors\n", name,
                         latency:percentile(50) / 1000, latency:percentile(99) / 1000,
                         summary.requests, summary.errors.status + summary.errors.connect +
                         summary.errors.read + summary.errors.timeout))
end

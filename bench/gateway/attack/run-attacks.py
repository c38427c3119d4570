#!/usr/bin/python3
"""Attack clients for qiming-gateway, each run against a fresh gateway on 127.0.0.1 while a probe
asks the poetry page's poet list every 50 ms on a fresh connection:

    run-attacks.py --binary BUILD/bin/qiming-gateway --db poems.sqlite [ATTACK...] [--seconds S]

Attacks: expensive, slowloris16, slowloris64, slowbody16, idle64, fresh500, chunked, separators,
sorts. Each prints one line: its own figure, the probe's p50/p99/max in ms and failures, the
gateway's largest resident size, whether the database file is unchanged, and how long the
gateway took to end on SIGTERM. Loops are bounded in count and time; nothing leaves loopback."""
import argparse
import hashlib
import socket
import sys
import threading
import time

import gw

SERIAL = iter(range(10**9))


def fresh(sql):
    """The statement made unique, so that no reply comes from the gateway's cache."""
    return gw.body("%s /* %d */" % (sql, next(SERIAL)))

TEN_THOUSAND = ("replace(replace(replace('aaaaaaaaaa', 'a', 'aaaaaaaaaa'), 'a', 'aaaaaaaaaa'), "
                "'a', 'aaaaaaaaaa')")
# Sixty thousand characters searched for thirty thousand, once per row: the worst case of the
# quadratic built-ins within a 64 KB value.
EXPENSIVE = [
    "select instr(a||a||a||a||a||a||substr(title,1,0)||'b', substr(a||a||a,1,30000)||'b') "
    "from poem, (select " + TEN_THOUSAND + " as a) limit 50",
    "select length(trim(a||a||a||a||a||a||substr(title,1,0)||'b', a||a||a||'c')) "
    "from poem, (select " + TEN_THOUSAND + " as a) limit 50",
]


class Probe(threading.Thread):
    """The poet list, every 50 ms, until stopped; latencies in ms, failures counted."""

    def __init__(self, port):
        super().__init__(daemon=True)
        self.port, self.times, self.failed = port, [], 0
        self.halt = threading.Event()

    def run(self):
        while not self.halt.is_set() and len(self.times) + self.failed < 2000:
            status, reply, seconds = gw.post(self.port, gw.POET_LIST, timeout=60)
            if status == 200 and reply:
                self.times.append(seconds * 1000)
            else:
                self.failed += 1
            self.halt.wait(0.05)


class Memory(threading.Thread):
    def __init__(self, gateway):
        super().__init__(daemon=True)
        self.gateway, self.peak = gateway, 0.0
        self.halt = threading.Event()

    def run(self):
        while not self.halt.is_set():
            self.peak = max(self.peak, self.gateway.rss_mb())
            self.halt.wait(0.05)


def connect(port):
    s = socket.create_connection(("127.0.0.1", port), timeout=10)
    return s


def parallel(count, work):
    threads = [threading.Thread(target=work, args=(i,), daemon=True) for i in range(count)]
    for t in threads:
        t.start()
    return threads


def attack_expensive(port, seconds):
    """16 requests at once, again and again, each the worst instr or trim call per row."""
    times, done = [], threading.Event()

    def work(i):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            status, reply, t = gw.post(port, fresh(EXPENSIVE[i % 2]), timeout=120)
            times.append(t)
    threads = parallel(16, work)
    for t in threads:
        t.join(seconds + 130)
    return "expensive statements answered: %d, longest %.1f s" % (len(times), max(times or [0]))


def slowloris(port, seconds, count, body):
    """count connections that send their headers (or body) one byte every 8 s."""
    head = gw.request(port, b"x" * 1000) if body else b"POST " + gw.PATH.encode() + b" HTTP/1.1\r\n"
    start = head.index(b"\r\n\r\n") + 4 if body else 0
    socks = []
    for _ in range(count):
        try:
            s = connect(port)
            if body:
                s.sendall(head[:start])
            socks.append(s)
        except OSError:
            pass
    end, position, alive = time.monotonic() + seconds, start, len(socks)
    while time.monotonic() < end:
        alive = 0
        for s in socks:
            try:
                s.sendall(b"x" if body else head[position % len(head):position % len(head) + 1])
                alive += 1
            except OSError:
                pass
        position += 1
        time.sleep(min(8, max(0, end - time.monotonic())))
    for s in socks:
        s.close()
    return "%d slow connections, %d still open at the end" % (count, alive)


def attack_idle(port, seconds, count=64):
    socks = []
    for _ in range(count):
        try:
            socks.append(connect(port))
        except OSError:
            pass
    time.sleep(seconds)
    for s in socks:
        s.close()
    return "%d idle connections" % len(socks)


def attack_fresh(port, seconds, count=500):
    """count connections opened at once, each asking the poet list."""
    results = [None] * count
    barrier = threading.Barrier(count)

    def work(i):
        try:
            barrier.wait(30)
        except threading.BrokenBarrierError:
            pass
        status, reply, t = gw.post(port, gw.POET_LIST, timeout=60)
        results[i] = (status == 200 and bool(reply), t * 1000)
    for t in parallel(count, work):
        t.join(120)
    ok = [r[1] for r in results if r and r[0]]
    return "%d simultaneous: %d answered, p50 %.0f ms, p99 %.0f ms, max %.0f ms" % (
        count, len(ok), gw.percentile(ok, 50), gw.percentile(ok, 99), max(ok or [0]))


def attack_chunked(port, seconds):
    """6 chunked uploads of up to 300 MB each at once."""
    sent = [0] * 6
    chunk = b"10000\r\n" + b"x" * 0x10000 + b"\r\n"

    def work(i):
        end = time.monotonic() + seconds
        try:
            s = connect(port)
            s.sendall(gw.request(port, b"", chunked=True))
            while time.monotonic() < end and sent[i] < 300 << 20:
                s.sendall(chunk)
                sent[i] += 0x10000
            s.close()
        except OSError:
            pass
    for t in parallel(6, work):
        t.join(seconds + 30)
    return "chunked bytes accepted by the server: %.1f MB in all" % (sum(sent) / 2**20)


def attack_separators(port, seconds):
    """Two million empty values (separators only), 8 at once."""
    sql = "select null from poem a, poem b limit 2000000"
    sizes = []

    def work(i):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            status, reply, t = gw.post(port, fresh(sql), timeout=120)
            sizes.append(len(reply))
    for t in parallel(8, work):
        t.join(seconds + 130)
    return "replies: %d, largest %.1f MB" % (len(sizes), max(sizes or [0]) / 2**20)


def attack_sorts(port, seconds):
    """Waves of 16 sorts of every poem's text at once."""
    sql = "select content from poem order by content || random() limit 1"
    count = [0]

    def work(i):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            gw.post(port, fresh(sql), timeout=120)
            count[0] += 1
    for t in parallel(16, work):
        t.join(seconds + 130)
    return "sorts asked: %d" % count[0]


ATTACKS = {
    "expensive": attack_expensive,
    "slowloris16": lambda p, s: slowloris(p, s, 16, False),
    "slowloris64": lambda p, s: slowloris(p, s, 64, False),
    "slowbody16": lambda p, s: slowloris(p, s, 16, True),
    "idle64": attack_idle,
    "fresh500": attack_fresh,
    "chunked": attack_chunked,
    "separators": attack_separators,
    "sorts": attack_sorts,
}


def digest(path):
    with open(path, "rb") as f:
        return hashlib.file_digest(f, "sha256").hexdigest() if hasattr(hashlib, "file_digest") \
            else hashlib.sha256(f.read()).hexdigest()


def run(name, args):
    before = digest(args.db)
    gateway = gw.Gateway(args.binary, args.db, *args.option)
    memory = Memory(gateway)
    memory.start()
    gw.post(gateway.port, gw.POET_LIST)  # warm
    probe = Probe(gateway.port)
    probe.start()
    figure = ATTACKS[name](gateway.port, args.seconds)
    probe.halt.set()
    probe.join(70)
    memory.halt.set()
    memory.join()
    stop = gateway.stop()
    unchanged = digest(args.db) == before
    print("%-12s %s | probe n=%d p50 %.1f ms p99 %.1f ms max %.1f ms failed %d | RSS max %.0f MB"
          " | db %s | SIGTERM %.2f s" % (
              name, figure, len(probe.times), gw.percentile(probe.times, 50),
              gw.percentile(probe.times, 99), max(probe.times or [0]), probe.failed, memory.peak,
              "unchanged" if unchanged else "CHANGED", stop), flush=True)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--binary", required=True)
    p.add_argument("--db", required=True)
    p.add_argument("--seconds", type=float, default=15)
    p.add_argument("--option", action="append", default=[], help="passed to the gateway")
    p.add_argument("attacks", nargs="*", default=list(ATTACKS))
    args = p.parse_args()
    for name in args.attacks:
        if name not in ATTACKS:
            sys.exit("unknown attack " + name)
        run(name, args)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The desktop start side by side with its limit program.

    bench/desktop/start-vs-empty.py [--build DIR] [--runs N] [--rest SECONDS] [--platform xvfb|offscreen]
                                    [--also PROGRAM ...]

Runs qiming, desktop_empty_window (an empty QMainWindow of the same size) and
desktop_text_window (the same window showing two lines of Chinese text, regular and bold) in
turns, N times each, and prints for each the median time from exec to the main window's first
expose (on Xvfb: the window is mapped), the CPU time its threads had used by then (steadier than
the wall clock on a loaded machine), and the median resident memory once it has rested, then the
ratios. The goals: at most twice the empty window for both. The window with text is printed
beside it because a window that draws Chinese maps the CJK font files (some 16 MB resident),
which the empty window never does.

How it is timed: all three programs carry the same probe (src/app/MappedProbe.h); with
QIMING_PRINT_MAPPED set they write "mapped <ns>" of CLOCK_MONOTONIC at that expose, and this
script reads the same clock just before it starts the process. Memory is VmRSS and Pss of
/proc/<pid> after --rest seconds. On xvfb (the default) the script starts its own Xvfb
(1366x768x24) on a free display, with no session bus, as a bare desktop start has it. qiming runs
from the build folder, its data folder there; the data gateway is started on its default
address for the runs when nothing answers there, so the window rests without the network message.
--also adds more programs to the same turns (say, a copy of qiming built before a change, put in
the same bin folder so it finds the same data), each printed with its ratio to the empty window.
"""
import argparse
import os
import re
import select
import signal
import socket
import statistics
import subprocess
import sys
import time


def gateway_address(build):
    text = open(os.path.join(build, "generated", "ProgramInfo.h"), encoding="utf-8").read()
    host = re.search(r'kDefaultGatewayHost\[\] = "(.*)";', text).group(1)
    port = int(re.search(r"kDefaultGatewayPort = (\d+);", text).group(1))
    return host, port


def answers(host, port):
    try:
        with socket.create_connection((host, port), timeout=0.5):
            return True
    except OSError:
        return False


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1366x768x24",
                             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    # Xvfb writes the number, then the newline; the pipe stays open until the newline came, or
    # the late write would end Xvfb with SIGPIPE.
    display = b""
    deadline = time.monotonic() + 20
    while not display.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([read], [], [], 1)
        if ready:
            chunk = os.read(read, 64)
            if not chunk:
                break
            display += chunk
    os.close(read)
    if not display.endswith(b"\n"):
        xvfb.kill()
        sys.exit("start-vs-empty: Xvfb did not start")
    return xvfb, ":" + display.decode().strip()


def memory_kb(pid):
    rss = pss = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    pss = int(line.split()[1])
    except OSError:
        pass
    return rss, pss


def cpu_ms(pid):
    """CPU time of all the process's threads so far (on a loaded machine steadier than the
    wall clock)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total / 1e6


def run_once(program, env, rest):
    """Milliseconds from exec to the first expose, CPU milliseconds by then, and (VmRSS, Pss) in
    kB after `rest` s."""
    start = time.monotonic_ns()
    p = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    mapped = None
    buffered = b""
    deadline = time.monotonic() + 30
    try:
        while mapped is None and time.monotonic() < deadline:
            ready, _, _ = select.select([p.stderr], [], [], 1)
            if not ready:
                continue
            chunk = os.read(p.stderr.fileno(), 4096)
            if not chunk:
                break
            buffered += chunk
            m = re.search(rb"^mapped (\d+)$", buffered, re.M)
            if m:
                mapped = int(m.group(1))
                cpu = cpu_ms(p.pid)
        if mapped is None:
            raise RuntimeError(f"{program}: no 'mapped' line; stderr: {buffered[-800:]!r}")
        time.sleep(rest)
        memory = memory_kb(p.pid)
    finally:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
    return (mapped - start) / 1e6, cpu, memory


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(here, "..", "..", "build"))
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--rest", type=float, default=2.0)
    parser.add_argument("--platform", choices=["xvfb", "offscreen"], default="xvfb")
    parser.add_argument("--also", nargs="*", default=[], metavar="PROGRAM")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    programs = {"empty QMainWindow": os.path.join(build, "bin", "desktop_empty_window"),
                "QMainWindow + text": os.path.join(build, "bin", "desktop_text_window"),
                "qiming": os.path.join(build, "bin", "qiming")}
    for path in args.also:
        programs[os.path.basename(path)] = os.path.abspath(path)
    for path in programs.values():
        if not os.access(path, os.X_OK):
            sys.exit(f"start-vs-empty: {path} is missing (cmake --build {build} "
                     "--target qiming desktop_empty_window desktop_text_window)")

    env = dict(os.environ, QIMING_PRINT_MAPPED="1")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    xvfb = gateway = None
    try:
        if args.platform == "xvfb":
            xvfb, display = start_xvfb()
            env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
        else:
            env.update(QT_QPA_PLATFORM="offscreen")
        host, port = gateway_address(build)
        if not answers(host, port):
            gateway = subprocess.Popen([os.path.join(build, "bin", "qiming-gateway"), "--listen",
                                        f"{host}:{port}"], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            for _ in range(50):
                if answers(host, port):
                    break
                time.sleep(0.1)
        times = {name: [] for name in programs}
        cpus = {name: [] for name in programs}
        rss = {name: [] for name in programs}
        pss = {name: [] for name in programs}
        for _ in range(args.runs):
            for name, path in programs.items():
                ms, cpu, (r, p) = run_once(path, env, args.rest)
                times[name].append(ms)
                cpus[name].append(cpu)
                rss[name].append(r / 1024)
                pss[name].append(p / 1024)
    finally:
        if gateway:
            gateway.terminate()
            gateway.wait()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()

    med = {name: statistics.median(times[name]) for name in programs}
    mcpu = {name: statistics.median(cpus[name]) for name in programs}
    mrss = {name: statistics.median(rss[name]) for name in programs}
    mpss = {name: statistics.median(pss[name]) for name in programs}
    print(f"platform {args.platform}, {args.runs} runs each, memory after {args.rest:g} s")
    for name in programs:
        print(f"{name:18s} exec -> mapped: median {med[name]:7.1f} ms "
              f"(min {min(times[name]):6.1f}, max {max(times[name]):6.1f}), "
              f"CPU {mcpu[name]:6.1f} ms; "
              f"VmRSS {mrss[name]:5.1f} MB, Pss {mpss[name]:5.1f} MB")
    b, t = "empty QMainWindow", "QMainWindow + text"
    for a in list(programs)[2:]:
        print(f"ratio start  {a} / empty: {med[a] / med[b]:.2f}  (goal <= 2); "
              f"CPU to mapped {mcpu[a] / mcpu[b]:.2f}")
        print(f"ratio memory {a} / empty: VmRSS {mrss[a] / mrss[b]:.2f}, "
              f"Pss {mpss[a] / mpss[b]:.2f}  (goal <= 2)")
        print(f"ratio memory {a} / the window with text: VmRSS {mrss[a] / mrss[t]:.2f}, "
              f"Pss {mpss[a] / mpss[t]:.2f}  (the fonts' share taken out)")


if __name__ == "__main__":
    main()

"""Shared pieces of the attack clients: the field scrambler, a request body, a raw HTTP exchange
on 127.0.0.1, starting and watching a gateway process. Every client talks to loopback only and
bounds its loops in count and time."""
import os
import re
import socket
import subprocess
import tempfile
import time

KEYS = [37, 8, 61, 5, 94, 23]
PATH = "/shujuku/velmoradata.asp"


def scramble(text):
    data = text.encode("gb18030")
    out, i, k = [], 0, 0
    while i < len(data):
        if data[i] < 0x80:
            code = data[i]
            i += 1
        else:
            code = data[i] * 256 + data[i + 1] - 65536
            i += 2
        out.append(str(code ^ KEYS[k % len(KEYS)]) + "A")
        k += 1
    return "".join(out)


def body(sql):
    return ("AC=" + scramble("2") + "&SQL=" + scramble(sql)).encode()


POET_LIST = body("select zuo from zuo where  n_id=6")


def request(port, payload, extra=b"", chunked=False):
    head = b"POST " + PATH.encode() + b" HTTP/1.1\r\nHost: 127.0.0.1\r\n"
    head += b"Content-Type: application/x-www-form-urlencoded\r\n" + extra
    if chunked:
        return head + b"Transfer-Encoding: chunked\r\n\r\n"
    return head + b"Content-Length: %d\r\n\r\n" % len(payload) + payload


class Reader:
    """Reads HTTP replies from one connection, keeping what arrived past the current one."""

    def __init__(self, sock):
        self.sock = sock
        self.data = bytearray()

    def _more(self):
        chunk = self.sock.recv(65536)
        if not chunk:
            raise EOFError
        self.data += chunk

    def reply(self, timeout):
        """(status, body, headers) of the next reply, or (None, b'', b'') on time-out or close."""
        self.sock.settimeout(timeout)
        try:
            while b"\r\n\r\n" not in self.data:
                self._more()
            end = self.data.index(b"\r\n\r\n")
            head = bytes(self.data[:end])
            del self.data[:end + 4]
            status = int(head.split(b" ", 2)[1])
            m = re.search(rb"(?i)content-length:\s*(\d+)", head)
            length = int(m.group(1)) if m else 0
            while len(self.data) < length:
                self._more()
            body = bytes(self.data[:length])
            del self.data[:length]
            return status, body, head
        except (socket.timeout, OSError, ValueError, IndexError, EOFError):
            return None, b"", b""


def read_reply(sock, timeout):
    status, body, _ = Reader(sock).reply(timeout)
    return status, body


def post(port, payload, timeout=30):
    """One request on a fresh connection; (status, body, seconds)."""
    start = time.monotonic()
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
            s.sendall(request(port, payload, b"Connection: close\r\n"))
            status, reply = read_reply(s, timeout)
    except OSError:
        status, reply = None, b""
    return status, reply, time.monotonic() - start


def percentile(values, p):
    if not values:
        return float("nan")
    v = sorted(values)
    return v[min(len(v) - 1, int(round(p / 100 * (len(v) - 1))))]


class Gateway:
    """A gateway process on a port the system picks, its log in a temporary file."""

    def __init__(self, binary, db, *options):
        self.log = tempfile.NamedTemporaryFile(prefix="gw-log-", delete=False)
        args = [binary, "--db", db, "--listen", "127.0.0.1:0", *options]
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=self.log)
        self.port = None
        for _ in range(100):
            text = open(self.log.name, errors="replace").read()
            m = re.search(r"http://127\.0\.0\.1:(\d+)/", text)
            if m:
                self.port = int(m.group(1))
                break
            time.sleep(0.05)
        if self.port is None:
            self.stop()
            raise RuntimeError("gateway did not start: " + text)

    def rss_mb(self):
        try:
            for line in open("/proc/%d/status" % self.proc.pid):
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
        except OSError:
            pass
        return 0.0

    def stop(self):
        """SIGTERM; returns the seconds until the process ended (killed after 10 s)."""
        start = time.monotonic()
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return float("inf")
        finally:
            os.unlink(self.log.name)
        return time.monotonic() - start

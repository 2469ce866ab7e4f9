#!/usr/bin/env python3
"""Soak run of a client program against the recorder simulator, sampled into a CSV.

  scripts/soak.py [--build DIR] [--minutes 32] [--warm-up 2] [--interval 30] [--out soak-tessar.csv]
      Tessar against recsim on 127.0.0.1: 16 cameras at 30 fps (352x240, motion events on) on the 4x4 "Live"
      page of a documents folder of its own. The script logs in (ADMIN, the factory password), presses
      Connect All and answers its notice with the keyboard and mouse of the X server.
  scripts/soak.py --player [--backup-seconds 600] ...
      TessarPlayer playing a backup that recsim writes (4 cameras, 704x480, 10 minutes), on repeat; the
      script presses Play.

Every --interval seconds a row goes to the CSV: the program's resident memory (VmRSS, VmHWM), CPU of the
whole process and of its main thread over the interval (100 = one core), threads, descriptors, sockets, and
how many tiles of the page stood still: a tile counts as still when three grabs of the screen, half a second
apart, show it unchanged (one second without a new picture). At the end a summary compares the rows after the
warm-up with the targets: memory within 10 %, the main thread not saturated, no tile standing still.
Without a display the script runs itself under xvfb-run (1920x1080). Everything lives in a temporary folder
(HOME, XDG folders, documents); nothing of the user's settings is touched.
"""
import argparse
import csv
import ctypes
import ctypes.util
import datetime
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

FACTORY_PASSWORD = "482957"
GRID = (52, 52, 52)
CLK_TCK = os.sysconf("SC_CLK_TCK")


# ---- the X server: keys, clicks, screen grabs -------------------------------------------------------------

class X:
    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("soak: cannot open the X display")

    def key(self, name):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)
        time.sleep(0.05)

    def type(self, text):
        for ch in text:
            self.key(ch)

    def click(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XFlush(self.display)
        time.sleep(0.2)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XFlush(self.display)


class Grab:
    """One screen picture from xwd: pixels of three or four bytes, B G R first in memory (LSB-first)."""

    def __init__(self):
        data = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True).stdout
        header = struct.unpack(">25I", data[:100])
        header_size, depth, width, height = header[0], header[3], header[4], header[5]
        bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
        if depth != 24 or bits_per_pixel not in (24, 32):
            raise SystemExit("soak: the X screen must be of depth 24")
        self.bpp = bits_per_pixel // 8
        start = header_size + ncolors * 12
        self.width, self.height, self.stride = width, height, bytes_per_line
        self.pixels = data[start:start + bytes_per_line * height]
        self.little = header[7] == 0  # byte_order LSBFirst

    def channel(self, x0, y0, step_x, step_y, count, c):
        # c: 0 blue, 1 green, 2 red in memory order of an LSB-first server.
        offset = (c if self.little else self.bpp - 1 - c)
        step = step_y * self.stride + step_x * self.bpp
        start = y0 * self.stride + x0 * self.bpp + offset
        return self.pixels[start:start + (count - 1) * step + 1:step]

    def rows(self, rect):
        x, y, w, h = rect
        for row in range(y, y + h):
            begin = row * self.stride + x * self.bpp
            yield self.pixels[begin:begin + w * self.bpp]


def grid_lines(grab, vertical, min_run):
    """Positions of grid-coloured lines at least min_run pixels long."""
    found = []
    length = grab.height if vertical else grab.width
    run = bytes([GRID[0]]) * min_run
    for pos in range(grab.width if vertical else grab.height):
        if vertical:
            blue = grab.channel(pos, 0, 0, 1, length, 0)
        else:
            blue = grab.channel(0, pos, 1, 0, length, 0)
        at = blue.find(run)
        if at < 0:
            continue
        x, y = (pos, at) if vertical else (at, pos)
        green = grab.channel(x, y, 0 if vertical else 1, 1 if vertical else 0, min_run, 1)
        red = grab.channel(x, y, 0 if vertical else 1, 1 if vertical else 0, min_run, 2)
        if green == bytes([GRID[1]]) * min_run and red == bytes([GRID[2]]) * min_run:
            found.append(pos)
    return found


def locate_tiles(grab, columns):
    """The tiles of a page of columns x columns: the wall's grid lines, then equal parts of it."""
    xs = grid_lines(grab, True, 120)
    ys = grid_lines(grab, False, 160)
    if len(xs) < 2 or len(ys) < 2:
        return []
    left, right, top, bottom = min(xs), max(xs), min(ys), max(ys)
    w, h = (right - left) // columns, (bottom - top) // columns
    inset = 6
    return [(left + c * w + inset, top + r * h + inset, w - 2 * inset, h - 2 * inset)
            for r in range(columns) for c in range(columns)]


def still_tiles(tiles, grabs):
    still = 0
    for rect in tiles:
        first = list(grabs[0].rows(rect))
        if all(list(g.rows(rect)) == first for g in grabs[1:]):
            still += 1
    return still


# ---- the sampled process -----------------------------------------------------------------------------------

def status(pid):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            values[key] = rest.strip()
    return values


def cpu_ticks(path):
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def descriptors(pid):
    fds = sockets = 0
    for fd in os.listdir(f"/proc/{pid}/fd"):
        fds += 1
        try:
            sockets += os.readlink(f"/proc/{pid}/fd/{fd}").startswith("socket:")
        except OSError:
            pass
    return fds, sockets


def connections_to(pid, port):
    """Established TCP connections of the process to 127.0.0.1:port."""
    inodes = set()
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            link = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if link.startswith("socket:["):
            inodes.add(link[8:-1])
    count = 0
    with open(f"/proc/{pid}/net/tcp") as f:
        next(f)
        for line in f:
            parts = line.split()
            if parts[3] == "01" and int(parts[2].split(":")[1], 16) == port and parts[9] in inodes:
                count += 1
    return count


# ---- runs --------------------------------------------------------------------------------------------------

def wait_for(predicate, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        if predicate():
            return
        time.sleep(0.5)
    raise SystemExit(f"soak: {what} did not happen within {seconds} s")


def top_windows():
    out = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
    return out


def start_recsim(args, work, extra):
    sim = os.path.join(args.build, "tools/recsim/recsim")
    log = open(os.path.join(work, "recsim.log"), "w")
    proc = subprocess.Popen([sim, "--port", "0", "--password-stdin"] + extra, stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=log, text=True)
    proc.stdin.write("soak\n")
    proc.stdin.close()
    line = proc.stdout.readline()
    if "listening on" not in line:
        raise SystemExit("soak: recsim did not start: " + line)
    return proc, int(line.rsplit(":", 1)[1])


def start_tessar(args, work, env, procs):
    sim, port = start_recsim(args, work, ["--profile", "prtc", "--channels", str(args.cameras), "--fps",
                                          str(args.fps), "--size", args.size, "--motion-period", "5",
                                          "--idle-timeout", "0"] + ([] if args.encode_live else ["--loop"]))
    procs.append(sim)
    docs = env["TESSAR_DOCUMENTS_DIR"]
    subprocess.run([os.path.join(args.build, "tools/demodocs/demodocs"), "--folder", docs, "--model", "8",
                    "--port", str(port), "--user", "admin", "--cameras", str(args.cameras)],
                   input="soak\n", text=True, check=True)
    log = open(os.path.join(work, "tessar.log"), "w")
    before = top_windows()
    app = subprocess.Popen([os.path.join(args.build, "client/app/Tessar")], env=env, stdout=log, stderr=log)
    procs.append(app)
    wait_for(lambda: top_windows() != before, 60, "the login dialog")
    time.sleep(3)
    x = X()
    x.key("Tab")  # from the user list to the password
    x.type(FACTORY_PASSWORD)
    x.key("Return")
    time.sleep(8)
    # Connect All on the tool bar, then OK on its notice (Return).
    x.click(*args.connect_at)
    time.sleep(2)
    x.key("Return")
    wait_for(lambda: connections_to(app.pid, port) > 0, 60, "a connection to the recorder")
    return app, 1 if args.cameras == 1 else 2 if args.cameras <= 4 else 3 if args.cameras <= 9 else 4


def screen_changes(seconds):
    first = Grab()
    time.sleep(seconds)
    return Grab().pixels != first.pixels


def start_player(args, work, env, procs):
    folder = args.backup or os.path.join(work, "backup")
    files = sorted(f for f in os.listdir(folder) if f.endswith(".vqb")) if os.path.isdir(folder) else []
    if files:
        out = [os.path.join(folder, files[0])]
    else:
        sim = os.path.join(args.build, "tools/recsim/recsim")
        print(f"soak: writing a {args.backup_seconds} s backup of 4 cameras ...", flush=True)
        out = subprocess.run([sim, "--write-backup", folder, "--seconds", str(args.backup_seconds), "--channels",
                              "4", "--size", "704x480"], capture_output=True, text=True, check=True).stdout.split()
    log = open(os.path.join(work, "player.log"), "w")
    before = top_windows()
    app = subprocess.Popen([os.path.join(args.build, "player/TessarPlayer"), "[" + out[0] + "]"], env=env,
                           stdout=log, stderr=log)
    procs.append(app)
    wait_for(lambda: top_windows() != before, 60, "the player's window")
    # The file opens paused (repeat is on from the start): Play, again until the pictures move.
    x = X()
    for _ in range(20):
        time.sleep(3)
        x.click(*args.play_at)
        if screen_changes(2):
            return app, 2
    raise SystemExit("soak: the player does not play")


def summarise(rows, warm_up_s):
    after = [r for r in rows if r["elapsed_s"] >= warm_up_s]
    if len(after) < 2:
        return "soak: too short for a summary (no two rows after the warm-up)"
    rss = [r["rss_kb"] for r in after]
    first, last = rss[0], rss[-1]
    spread = (max(rss) - min(rss)) / first * 100
    main = [r["main_cpu_pct"] for r in after]
    still = [r["still_tiles"] for r in after if r["still_tiles"] >= 0]
    lines = [
        f"rows after the warm-up: {len(after)} over {after[-1]['elapsed_s'] - after[0]['elapsed_s']:.0f} s",
        f"RSS: {first / 1024:.1f} MB after the warm-up, {last / 1024:.1f} MB at the end "
        f"({(last - first) / first * 100:+.1f} %), spread {spread:.1f} % (target: within 10 %)",
        f"main thread CPU: mean {sum(main) / len(main):.0f} %, max {max(main):.0f} % (100 = one core)",
        f"process CPU: mean {sum(r['cpu_pct'] for r in after) / len(after):.0f} %",
        f"threads {min(r['threads'] for r in after)}-{max(r['threads'] for r in after)}, "
        f"descriptors {min(r['fds'] for r in after)}-{max(r['fds'] for r in after)}, "
        f"sockets {min(r['sockets'] for r in after)}-{max(r['sockets'] for r in after)}",
        f"tiles standing still for a second: max {max(still) if still else 'n/a'}, "
        f"in {sum(1 for s in still if s > 0)} of {len(still)} checks",
    ]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--player", action="store_true")
    parser.add_argument("--minutes", type=float, default=32)
    parser.add_argument("--warm-up", type=float, default=2, help="minutes left out of the summary")
    parser.add_argument("--interval", type=float, default=30)
    parser.add_argument("--out")
    parser.add_argument("--cameras", type=int, default=16)
    parser.add_argument("--fps", type=int, default=30)
    parser.add_argument("--size", default="352x240")
    parser.add_argument("--encode-live", action="store_true",
                        help="recsim encodes every picture (default: one second per camera, repeated)")
    parser.add_argument("--backup-seconds", type=int, default=600)
    parser.add_argument("--backup", help="player: folder of the backup (written there when it holds none)")
    parser.add_argument("--connect-at", type=lambda s: tuple(int(v) for v in s.split(",")), default=(314, 50),
                        help="screen position of the Connect All button (X,Y)")
    parser.add_argument("--play-at", type=lambda s: tuple(int(v) for v in s.split(",")), default=(413, 454),
                        help="screen position of the player's Play button (X,Y)")
    parser.add_argument("--keep", action="store_true", help="keep the work folder")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", sys.executable] + sys.argv)
    args.build = os.path.abspath(args.build)
    out = args.out or ("soak-player.csv" if args.player else "soak-tessar.csv")

    # Ended from outside: the programs started here go too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("soak: stopped"))
    work = tempfile.mkdtemp(prefix="tessar-soak-")
    env = dict(os.environ)
    for name, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_CACHE_HOME", "cache"),
                      ("XDG_DATA_HOME", "data"), ("XDG_RUNTIME_DIR", "runtime"), ("TESSAR_DOCUMENTS_DIR", "docs")):
        env[name] = os.path.join(work, sub)
        os.makedirs(env[name], mode=0o700, exist_ok=True)
    procs = []
    try:
        app, columns = (start_player if args.player else start_tessar)(args, work, env, procs)
        pid = app.pid
        print(f"soak: sampling pid {pid} every {args.interval:.0f} s for {args.minutes} min into {out}", flush=True)
        rows = []
        fields = ["time_utc", "elapsed_s", "rss_kb", "hwm_kb", "cpu_pct", "main_cpu_pct", "threads", "fds",
                  "sockets", "still_tiles"]
        with open(out, "w", newline="") as f:
            writer = csv.DictWriter(f, fieldnames=fields)
            writer.writeheader()
            start = time.time()
            last_t, last_cpu, last_main = start, cpu_ticks(f"/proc/{pid}/stat"), cpu_ticks(
                f"/proc/{pid}/task/{pid}/stat")
            tiles = []
            while time.time() - start < args.minutes * 60:
                time.sleep(max(0.0, args.interval - 1.2))
                if app.poll() is not None:
                    raise SystemExit(f"soak: the program ended with {app.returncode}")
                grabs = []
                for _ in range(3):
                    grabs.append(Grab())
                    time.sleep(0.5)
                if not tiles:
                    tiles = locate_tiles(grabs[0], columns)
                now, cpu, main_cpu = time.time(), cpu_ticks(f"/proc/{pid}/stat"), cpu_ticks(
                    f"/proc/{pid}/task/{pid}/stat")
                st = status(pid)
                fds, sockets = descriptors(pid)
                row = {
                    "time_utc": datetime.datetime.utcnow().strftime("%H:%M:%S"),
                    "elapsed_s": round(now - start),
                    "rss_kb": int(st["VmRSS"].split()[0]),
                    "hwm_kb": int(st["VmHWM"].split()[0]),
                    "cpu_pct": round((cpu - last_cpu) / CLK_TCK / (now - last_t) * 100),
                    "main_cpu_pct": round((main_cpu - last_main) / CLK_TCK / (now - last_t) * 100),
                    "threads": int(st["Threads"]),
                    "fds": fds,
                    "sockets": sockets,
                    "still_tiles": still_tiles(tiles, grabs) if tiles else -1,
                }
                last_t, last_cpu, last_main = now, cpu, main_cpu
                rows.append(row)
                writer.writerow(row)
                f.flush()
        summary = summarise(rows, args.warm_up * 60)
        print(summary)
        with open(os.path.splitext(out)[0] + ".summary.txt", "w") as f:
            f.write(summary + "\n")
    finally:
        for p in reversed(procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
        if args.keep:
            print("soak: work folder kept in " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

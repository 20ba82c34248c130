#!/usr/bin/env python3
"""What the game's frames cost next to a floor program, under the display in
$DISPLAY (run under xvfb-run, or on a desktop).

Runs, alternating, SECONDS each: the floor (frame_load floor), the real
game's title (trimarble), play (frame_load play) and a match against the
computer (trimarble --versus 3, 704 x 416 at scale 1), ROUNDS times at each
scale; measures each process's CPU share (utime + stime over wall time, all
its threads) and peak RSS (VmHWM); then the worst frame (frame_load worst).
Prints medians and ratios to the floor at the same scale.

    xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" \\
        python3 bench/frames/frame_load.py --build build

With --idle it measures instead what the game costs while nobody plays: the
floor, then the real game on the title, in play just after the start, paused,
with the key card over the game, and each of those with its window unmapped
(hidden); with --before OLD-BUILD, that build's game too, alternating, for a
before and after:

    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \\
        python3 bench/frames/frame_load.py --build build --idle --before OLD/build
"""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def stat_ticks(path):
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def cpu_ticks(pid):
    return stat_ticks(f"/proc/{pid}/stat")


def audio_ticks(pid):
    """CPU ticks of the process's audio threads: SDL's, which runs the
    mixer's callback (music and sound effects) and the audio driver."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as f:
                if not f.read().startswith("SDLAudio"):
                    continue
            total += stat_ticks(f"/proc/{pid}/task/{task}/stat")
        except OSError:
            continue  # a thread that ended meanwhile
    return total


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def has_window(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


def measure(command, env, seconds, settle, prepare=None):
    """CPU share and peak RSS of command over seconds, from settle seconds
    after its window shows; prepare(pid), if given, runs just before."""
    share, rss, _ = measure_with_audio(command, env, seconds, settle, prepare)
    return share, rss


def measure_with_audio(command, env, seconds, settle, prepare=None):
    """As measure, and the share of the process's audio threads too."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    try:
        deadline = time.monotonic() + 30.0
        while not has_window(process.pid):
            if process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"{command[0]} showed no window: "
                                   f"{process.stderr.read().decode(errors='replace')}")
            time.sleep(0.05)
        # Loading the pictures and sounds is not a frame's cost.
        time.sleep(settle)
        if prepare:
            prepare(process.pid)
        ticks0, audio0 = cpu_ticks(process.pid), audio_ticks(process.pid)
        wall0 = time.monotonic()
        time.sleep(seconds)
        ticks1, audio1 = cpu_ticks(process.pid), audio_ticks(process.pid)
        wall1 = time.monotonic()
        rss = peak_rss_mb(process.pid)
        if process.poll() is not None:
            raise RuntimeError(f"{command[0]} ended while measured")
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    share = 100.0 * (ticks1 - ticks0) / CLOCK_TICKS / (wall1 - wall0)
    audio = 100.0 * (audio1 - audio0) / CLOCK_TICKS / (wall1 - wall0)
    return share, rss, audio


def game_window(pid):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                          stdout=subprocess.PIPE, text=True, check=True).stdout.split()[0]


def hold_key(pid, key):
    """Focuses the game's window and holds key for longer than a frame, so
    the game's keyboard snapshot sees it."""
    window = game_window(pid)
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    subprocess.run(["xdotool", "keydown", key], check=True)
    time.sleep(0.2)
    subprocess.run(["xdotool", "keyup", key], check=True)
    time.sleep(0.5)


def hide(pid):
    subprocess.run(["xdotool", "windowunmap", "--sync", game_window(pid)], check=True)


# What the game is brought to before it is measured: the steps (each a key
# held, or "hide"), then a second for their frames to pass.
IDLE_SCREENS = [
    ("title", []),
    ("title, hidden", ["hide"]),
    ("play just after the start", ["Return"]),
    ("play, hidden (it pauses)", ["Return", "hide"]),
    ("paused", ["Return", "p"]),
    ("paused, hidden", ["Return", "p", "hide"]),
    ("key card over the game", ["Return", "F1"]),
]


def waits_run_out(counts):
    try:
        with open(counts) as f:
            return int(f.read().split()[1])
    except (OSError, IndexError, ValueError):
        return None


def bring_to(steps, counts):
    """The steps, a second for their frames to pass, and then, from a game
    that keeps TRIMARBLE_FRAME_COUNTS, until one of its waits has run out: on
    a loaded machine a step's frames can come late."""
    def prepare(pid):
        for step in steps:
            if step == "hide":
                hide(pid)
            else:
                hold_key(pid, step)
        time.sleep(1.0)
        first = waits_run_out(counts)
        deadline = time.monotonic() + 10.0
        while first is not None and time.monotonic() < deadline:
            if waits_run_out(counts) > first:
                break
            time.sleep(0.1)
    return prepare


def idle_table(args, build, env, scales):
    games = {"after": os.path.join(build, "trimarble")}
    if args.before:
        games = {"before": os.path.join(os.path.abspath(args.before), "trimarble"), **games}
    results = {}
    counts = env["XDG_DATA_HOME"] + ".counts"
    env = dict(env, TRIMARBLE_FRAME_COUNTS=counts)
    for round_number in range(args.rounds):
        for s in scales:
            measured = measure_with_audio(
                [os.path.join(build, "frame_load"), "floor", "--scale", str(s)], env,
                args.seconds, args.settle)
            results.setdefault((s, "floor", "after"), []).append(measured)
            print(f"round {round_number + 1} scale {s} floor: {measured[0]:5.2f} % CPU",
                  file=sys.stderr, flush=True)
            for screen, steps in IDLE_SCREENS:
                for name, game in games.items():
                    if os.path.exists(counts):
                        os.remove(counts)
                    measured = measure_with_audio([game, "--scale", str(s)], env, args.seconds,
                                                  args.settle, bring_to(steps, counts))
                    results.setdefault((s, screen, name), []).append(measured)
                    print(f"round {round_number + 1} scale {s} {screen} ({name}): "
                          f"{measured[0]:5.2f} % CPU, audio thread {measured[2]:4.2f} %",
                          file=sys.stderr, flush=True)
    with open("/proc/loadavg") as f:
        load = " ".join(f.read().split()[:3])
    print(f"frame_load --idle: {args.rounds} rounds of {args.seconds:g} s each, medians; "
          f"load average at the end {load}")
    names = list(games)

    def median(key, index):
        return statistics.median(r[index] for r in results[key])

    print("CPU % of a core, all threads; the audio thread's part (SDL's, mixing the "
          "music) of it after")
    print("| scale | screen | " + " | ".join(names) + " | of it audio | x floor |")
    print("|---|---|" + "---|" * len(names) + "---|---|")
    for s in scales:
        floor_share = median((s, "floor", "after"), 0)
        print(f"| {s} | floor | " +
              " | ".join(f"{floor_share:.2f}" if n == "after" else "" for n in names) +
              f" | {median((s, 'floor', 'after'), 2):.2f} | 1.0 |")
        for screen, _ in IDLE_SCREENS:
            shares = [median((s, screen, n), 0) for n in names]
            print(f"| {s} | {screen} | " + " | ".join(f"{v:.2f}" for v in shares) +
                  f" | {median((s, screen, 'after'), 2):.2f} | {shares[-1] / floor_share:.2f} |")


def worst_frame(build, env, scale, frames):
    out = subprocess.run([os.path.join(build, "frame_load"), "worst", "--scale", str(scale),
                          "--frames", str(frames)], env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True, check=True).stdout
    words = out.split()
    return tuple(float(words[words.index(key) + 1])
                 for key in ("median", "max", "cpu_ms_per_frame"))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--settle", type=float, default=2.0)
    parser.add_argument("--scales", default="1,2")
    parser.add_argument("--frames", type=int, default=300, help="worst-frame samples")
    parser.add_argument("--seed", default="1234")
    parser.add_argument("--idle", action="store_true",
                        help="the game while nobody plays: paused, the key card, hidden")
    parser.add_argument("--before", help="with --idle: a build folder of an older game too")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("frame_load.py: no DISPLAY (run under xvfb-run)")
    if args.before and not args.idle:
        sys.exit("frame_load.py: --before goes with --idle")
    scales = [int(s) for s in args.scales.split(",")]
    build = os.path.abspath(args.build)

    with tempfile.TemporaryDirectory(prefix="frame_load.") as home:
        env = dict(os.environ)
        env.update({
            "TRIMARBLE_SEED": args.seed,
            "XDG_DATA_HOME": os.path.join(home, "data"),
            "XDG_CONFIG_HOME": os.path.join(home, "config"),
            "SDL_AUDIODRIVER": "disk",
            "SDL_DISKAUDIOFILE": os.path.join(home, "audio.raw"),
            "TRIMARBLE_MESSAGE_BOXES": "stderr",
        })
        if args.idle:
            idle_table(args, build, env, scales)
            return
        kinds = {
            "floor": lambda s: [os.path.join(build, "frame_load"), "floor", "--scale", str(s)],
            "title": lambda s: [os.path.join(build, "trimarble"), "--scale", str(s)],
            "play": lambda s: [os.path.join(build, "frame_load"), "play", "--scale", str(s)],
            # A match against the computer at level 3, the player idle: two
            # wells, one of them played.
            "versus": lambda s: [os.path.join(build, "trimarble"), "--versus", "3",
                                 "--scale", str(s)],
        }
        results = {(k, s): [] for k in kinds for s in scales}
        for round_number in range(args.rounds):
            for s in scales:
                for kind, command in kinds.items():
                    share, rss = measure(command(s), env, args.seconds, args.settle)
                    results[(kind, s)].append((share, rss))
                    print(f"round {round_number + 1} scale {s} {kind:5}: "
                          f"{share:5.1f} % CPU, {rss:6.1f} MB peak", file=sys.stderr, flush=True)
        worst = {s: worst_frame(build, env, s, args.frames) for s in scales}

    with open("/proc/loadavg") as f:
        load = " ".join(f.read().split()[:3])
    print(f"frame_load: {args.rounds} rounds of {args.seconds:g} s each, medians; "
          f"load average at the end {load}")
    print("| scale | screen | CPU % of a core | x floor | peak RSS MB | RSS over floor MB |")
    print("|---|---|---|---|---|---|")
    for s in scales:
        floor_share = statistics.median(r[0] for r in results[("floor", s)])
        floor_rss = statistics.median(r[1] for r in results[("floor", s)])
        for kind in kinds:
            share = statistics.median(r[0] for r in results[(kind, s)])
            rss = statistics.median(r[1] for r in results[(kind, s)])
            print(f"| {s} | {kind} | {share:.1f} | {share / floor_share:.1f} | {rss:.1f} | "
                  f"{rss - floor_rss:+.1f} |")
    print()
    print("| scale | versus x play |")
    print("|---|---|")
    for s in scales:
        play = statistics.median(r[0] for r in results[("play", s)])
        versus = statistics.median(r[0] for r in results[("versus", s)])
        print(f"| {s} | {versus / play:.2f} |")
    print()
    print("| scale | worst frame (full well, full effects), wall ms median | max | CPU ms a frame |")
    print("|---|---|---|---|")
    for s in scales:
        print(f"| {s} | {worst[s][0]:.1f} | {worst[s][1]:.1f} | {worst[s][2]:.1f} |")


if __name__ == "__main__":
    main()

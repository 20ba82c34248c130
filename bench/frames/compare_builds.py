#!/usr/bin/env python3
"""Two builds of the real game side by side, under the display in $DISPLAY
(run under xvfb-run): the title, and play just after the start (Enter held a
moment on the title, then the first pair falling on its own), at scales 1
and 2, alternating between the builds, ROUNDS times; CPU share of a core (all
threads) and peak RSS, medians.

Use it for a before and after of changes that frame_load.py cannot reach
in an older build (its play mode needs the replays of this one):

    git worktree add /tmp/old <commit>
    cmake -S /tmp/old -B /tmp/old/build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build /tmp/old/build -j2 --target trimarble
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \\
        python3 bench/frames/compare_builds.py --before /tmp/old/build --after build
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

from frame_load import measure


def press_enter(pid):
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                            stdout=subprocess.PIPE, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    # Held for more than a frame, so the game's keyboard snapshot sees it.
    subprocess.run(["xdotool", "keydown", "Return"], check=True)
    time.sleep(0.15)
    subprocess.run(["xdotool", "keyup", "Return"], check=True)


def start_a_game(pid):
    press_enter(pid)
    time.sleep(1.0)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--before", required=True, help="build folder holding trimarble")
    parser.add_argument("--after", required=True, help="build folder holding trimarble")
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--settle", type=float, default=2.0)
    parser.add_argument("--seed", default="1234")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("compare_builds.py: no DISPLAY (run under xvfb-run)")
    builds = {"before": os.path.join(os.path.abspath(args.before), "trimarble"),
              "after": os.path.join(os.path.abspath(args.after), "trimarble")}
    results = {}
    with tempfile.TemporaryDirectory(prefix="compare_builds.") as home:
        env = dict(os.environ, TRIMARBLE_SEED=args.seed,
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"), SDL_AUDIODRIVER="disk",
                   SDL_DISKAUDIOFILE=os.path.join(home, "audio.raw"),
                   TRIMARBLE_MESSAGE_BOXES="stderr")
        for round_number in range(args.rounds):
            for scale in (1, 2):
                for screen in ("title", "play"):
                    for name, binary in builds.items():
                        share, rss = measure([binary, "--scale", str(scale)], env,
                                             args.seconds, args.settle,
                                             start_a_game if screen == "play" else None)
                        results.setdefault((scale, screen, name), []).append((share, rss))
                        print(f"round {round_number + 1} scale {scale} {screen:5} {name:6}: "
                              f"{share:5.1f} % CPU, {rss:6.1f} MB peak", file=sys.stderr,
                              flush=True)
    print(f"compare_builds: {args.rounds} rounds of {args.seconds:g} s each, medians")
    print("| scale | screen | CPU % before | CPU % after | peak RSS MB before | after |")
    print("|---|---|---|---|---|---|")
    for scale in (1, 2):
        for screen in ("title", "play"):
            row = [statistics.median(r[i] for r in results[(scale, screen, name)])
                   for i in (0,) for name in builds] + \
                  [statistics.median(r[1] for r in results[(scale, screen, name)])
                   for name in builds]
            print(f"| {scale} | {screen} | {row[0]:.1f} | {row[1]:.1f} | {row[2]:.1f} | "
                  f"{row[3]:.1f} |")


if __name__ == "__main__":
    main()

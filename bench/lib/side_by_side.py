#!/usr/bin/env python3
"""Times commands side by side: round after round, each command once in turn (the order
turned every round), so that the machine's load at any moment weighs on all of them
alike. Prints each command's median and mean wall time in ms, and the ratio of each
median to the first command's.

    side_by_side.py RUNS LABEL|COMMAND...   (each COMMAND split on blanks, run in the
                                             current folder, its output thrown away)
"""
import statistics
import subprocess
import sys
import time


def main():
    runs = int(sys.argv[1])
    commands = [arg.split("|", 1) for arg in sys.argv[2:]]
    times = {label: [] for label, _ in commands}
    for label, command in commands:  # once each first, for the page cache
        subprocess.run(command.split(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    for round_ in range(runs):
        order = commands if round_ % 2 == 0 else list(reversed(commands))
        for label, command in order:
            start = time.perf_counter()
            subprocess.run(command.split(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            times[label].append((time.perf_counter() - start) * 1000)
    first = statistics.median(times[commands[0][0]])
    for label, _ in commands:
        median = statistics.median(times[label])
        print(f"{label:<36} median {median:8.2f} ms   mean {statistics.mean(times[label]):8.2f} ms"
              f"   {median / first:5.2f} x")


if __name__ == "__main__":
    main()

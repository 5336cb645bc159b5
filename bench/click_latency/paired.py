#!/usr/bin/env python3
"""Figures of click_latency's samples of programs run in turn, block by block.

paired.py DIR A:STEP/B:STEP...  reads DIR/NAME.BLOCK (lines "STEP MS AREA
CHANGED_PIXELS",
and "poll:STEP DAMAGE_MS POLL_MS AGREES" for the inputs watched by reading
the screen) and prints, per program and step, the median and 90th
percentile in ms, the median over the blocks of each block's first input
(the first after the program started), the median damaged area and the
median number of pixels the input changed; then for each pair the ratio
of A's step to B's, taken block by block (the medians of one block, where
both ran in turn), as the median over the blocks with the lowest and
highest block; then the check of the damage reports against the reads of
the screen.
"""
import collections
import pathlib
import statistics
import sys


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[round(fraction * (len(ordered) - 1))]


def main():
    folder = pathlib.Path(sys.argv[1])
    # samples[(name, step)][block] = [(ms, area), ...]
    samples = collections.defaultdict(lambda: collections.defaultdict(list))
    # polls[(name, step)] = [(damage ms, poll ms, agrees), ...]
    polls = collections.defaultdict(list)
    for path in folder.iterdir():
        name, _, block = path.name.rpartition(".")
        if not block.isdigit():
            continue
        for line in path.read_text().split("\n"):
            if line.startswith("poll:"):
                step, damage, poll, agrees = line[len("poll:"):].split()
                polls[(name, step)].append((float(damage), float(poll), agrees == "1"))
            elif line:
                step, ms, area, changed = line.split()
                samples[(name, step)][int(block)].append((float(ms), int(area), int(changed)))

    print(f"  {'program':<8} {'step':<7} {'median':>8} {'p90':>8} {'first':>8} {'area':>9}"
          f" {'changed':>9}")
    for (name, step), blocks in samples.items():
        everything = [s for block in blocks.values() for s in block]
        ms = [s[0] for s in everything]
        area = [s[1] for s in everything]
        changed = [s[2] for s in everything]
        first = statistics.median(block[0][0] for block in blocks.values())
        print(f"  {name:<8} {step:<7} {statistics.median(ms):8.2f} {percentile(ms, 0.9):8.2f}"
              f" {first:8.2f} {statistics.median(area):9.0f} {statistics.median(changed):9.0f}")

    print("\n  paired ratio, block by block         median    lowest   highest")
    for pair in sys.argv[2:]:
        a, b = (tuple(side.split(":")) for side in pair.split("/"))
        ratios = [
            statistics.median(s[0] for s in samples[a][block]) /
            statistics.median(s[0] for s in samples[b][block])
            for block in sorted(samples[a]) if block in samples[b]
        ]
        if ratios:
            print(f"  {a[0] + ' ' + a[1] + ' / ' + b[0] + ' ' + b[1]:<34} "
                  f"{statistics.median(ratios):8.2f} {min(ratios):9.2f} {max(ratios):9.2f}")

    if polls:
        print("\n  damage against reads of the screen   inputs  agreeing  poll - damage ms")
        for (name, step), checks in sorted(polls.items()):
            gaps = [poll - damage for damage, poll, _ in checks]
            agreeing = sum(1 for check in checks if check[2])
            print(f"  {name + ' ' + step:<34} {len(checks):7d} {agreeing:9d}"
                  f" {statistics.median(gaps):17.2f}")


main()

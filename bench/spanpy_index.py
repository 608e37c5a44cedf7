"""Spanpy list members: reading a member's item by index on every step of a
loop against reading the member once and indexing what was read. Both must
cost the same order per element (the member is a view, not a copy of the
list); the target is at most 2x. Run by tools/bench with the module of the
benchmark build on PYTHONPATH."""

import sys
import time

import Spanpy

TARGET = 2.0


def girder(nodes):
    bm = Spanpy.BridgeModel()
    line = bm.addControlLine2D("A")
    line.addPoint(0.0, 0.0)
    line.addPoint(float(nodes - 1), 0.0)
    beam = bm.addBeamByLine("G1", line, "0", "L")
    beam.densify(1.0)
    assert len(beam.nodesInGJ) == nodes
    return bm, beam


def best_seconds(run, runs):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        run()
        best = min(best, time.perf_counter() - start)
    return best


def index_loop(beam):
    for i in range(len(beam.nodesInGJ)):
        beam.nodesInGJ[i].beginDist


def read_once(beam):
    nodes = beam.nodesInGJ
    for i in range(len(nodes)):
        nodes[i].beginDist


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    print("Spanpy benchmark (best of %d runs)" % runs)
    held = True
    for nodes in (10000, 100000):
        bm, beam = girder(nodes)
        loop = best_seconds(lambda: index_loop(beam), runs)
        once = best_seconds(lambda: read_once(beam), runs)
        single = best_seconds(lambda: beam.nodesInGJ[nodes // 2].beginDist, runs)
        ratio = loop / once
        ok = ratio <= TARGET
        held = held and ok
        print("  index loop at %d nodes: %.2f x reading the list once (%.1f / %.1f ms; one item %.1f us; "
              "target <= %gx) %s" % (nodes, ratio, loop * 1e3, once * 1e3, single * 1e6, TARGET,
                                     "held" if ok else "NOT held"))
    return 0 if held else 1


if __name__ == "__main__":
    sys.exit(main())

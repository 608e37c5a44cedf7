"""Spanpy texts: setting and reading a member that holds 50,000 characters of
code page 936's user-defined area (U+E000 to U+E765, which the library
converts itself), alone and between CJK characters, against one of 50,000
CJK characters. Each must cost the same order per character; the target is
at most 10x. Run by tools/bench with the module of the benchmark build on
PYTHONPATH."""

import sys

import Spanpy
from spanpy_index import best_seconds

TARGET = 10.0
N = 50000


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    print("Spanpy texts (best of %d runs, %d characters)" % (runs, N))
    user = "".join(chr(0xE000 + i % 1894) for i in range(N))
    texts = [("CJK", "截" * N), ("user-defined", user),
             ("alternating", "".join(c if i % 2 == 0 else "截" for i, c in enumerate(user)))]
    node = Spanpy.Node()
    times = []
    for name, text in texts:
        def put():
            node.Section = text

        put()
        assert node.Section == text, name
        times.append((best_seconds(put, runs), best_seconds(lambda: node.Section, runs)))
    held = True
    for (name, _), (put, read) in zip(texts[1:], times[1:]):
        ratios = (put / times[0][0], read / times[0][1])
        ok = max(ratios) <= TARGET
        held = held and ok
        print("  %s: set %.1f ns, read %.1f ns per character: %.2f x and %.2f x CJK (%.1f / %.1f ns; "
              "target <= %gx) %s" % (name, put / N * 1e9, read / N * 1e9, ratios[0], ratios[1],
                                     times[0][0] / N * 1e9, times[0][1] / N * 1e9, TARGET,
                                     "held" if ok else "NOT held"))
    return 0 if held else 1


if __name__ == "__main__":
    sys.exit(main())

"""Packing character groups into board entries and spreading them over the colour bands.

A group is a run of characters that belong together (one syllable, one radical). Groups are
packed whole into entries of at most 42 candidates; a group larger than that is cut into
chunks. The packed entries of a board are distributed over its colour bands so that, where
the band capacities allow, a band starts where a natural group (initial letter, radical
stroke count) starts.
"""

MAX_CANDIDATES = 42


class Group:
    def __init__(self, key, chars, family):
        self.key = key          # syllable or radical key
        self.chars = chars      # string, in board order
        self.family = family    # natural grouping: initial letter or radical stroke count


class Packed:
    """One entry's content: list of (group, chunk number, chunk chars)."""

    def __init__(self):
        self.parts = []

    def size(self):
        return sum(len(p[2]) for p in self.parts)

    def chars(self):
        return "".join(p[2] for p in self.parts)


def pack(groups, max_groups=None):
    entries = []
    current = None
    for g in groups:
        chunks = [g.chars[i:i + MAX_CANDIDATES] for i in range(0, len(g.chars), MAX_CANDIDATES)]
        for n, chunk in enumerate(chunks, 1):
            fits = (current is not None and n == 1
                    and current.size() + len(chunk) <= MAX_CANDIDATES
                    and (max_groups is None or len(current.parts) < max_groups))
            if not fits:
                current = Packed()
                entries.append(current)
            current.parts.append((g, n if len(chunks) > 1 else 0, chunk))
    return entries


def distribute(groups, bands, max_groups=None, allow_empty=False):
    """bands: list of lists of free entry numbers, in board order.

    Cuts the group sequence into len(bands) consecutive runs, each packed on its own, so
    that every run fits its band. Cost: first the number of runs that do not start at a
    family boundary, then the spread of unused slots (squares, so no band starves).
    Returns {entry number: Packed}.
    """
    n = len(groups)
    count = {}
    for a in range(n + 1):
        count[a, a] = 0
        entries, fill, parts = 0, MAX_CANDIDATES, 0   # same greedy rule as pack()
        for b in range(a, n):
            size = len(groups[b].chars)
            if size > MAX_CANDIDATES:
                full, rest = divmod(size, MAX_CANDIDATES)
                entries += full + (1 if rest else 0)
                fill, parts = (rest or MAX_CANDIDATES), 1
            elif fill + size <= MAX_CANDIDATES and (max_groups is None or parts < max_groups):
                fill, parts = fill + size, parts + 1
            else:
                entries, fill, parts = entries + 1, size, 1
            count[a, b + 1] = entries
    natural = [i == 0 or i == n or groups[i].family != groups[i - 1].family
               for i in range(n + 1)]
    INF = (float("inf"), float("inf"))
    # best[j][i]: cost of placing groups[:i] into bands[:j]
    best = [[INF] * (n + 1) for _ in range(len(bands) + 1)]
    back = [[None] * (n + 1) for _ in range(len(bands) + 1)]
    best[0][0] = (0, 0)
    for j, band in enumerate(bands, 1):
        for i in range(n + 1):
            for a in range(i + 1):
                prev = best[j - 1][a]
                if prev == INF or count[a, i] > len(band):
                    continue
                if i == a and not allow_empty:
                    continue  # every band holds something
                cut = 0 if natural[a] else 1
                spare = len(band) - count[a, i]
                cost = (prev[0] + cut, prev[1] + spare * spare)
                if cost < best[j][i]:
                    best[j][i], back[j][i] = cost, a
    if best[len(bands)][n] == INF:
        raise SystemExit("characters do not fit the free entries of the board (%d groups, bands %s)" % (n, [len(b) for b in bands]))
    out = {}
    i = n
    for j in range(len(bands), 0, -1):
        a = back[j][i]
        run = pack(groups[a:i], max_groups)
        assert len(run) == count[a, i], "incremental count disagrees with pack()"
        for slot, entry in zip(bands[j - 1], run):
            out[slot] = entry
        i = a
    return out, best[len(bands)][n]


def band_slots(boundaries, reserved):
    """Free entry numbers per colour band from the board's band boundaries (indexes)."""
    bands = []
    start = 0
    for b in boundaries:
        if b == 0:
            break
        end = b - 1000
        bands.append([e for e in range(start, end + 1) if e not in reserved])
        start = end + 1
    if start <= 120:
        bands.append([e for e in range(start, 121) if e not in reserved])
    return [b for b in bands if b]

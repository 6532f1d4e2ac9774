"""Phrase list (wtt.txt), hint list (wttp.txt) and start-up line (G.txt) from jieba and Unihan."""

from . import readings as R

MAX_LINES = 200000          # the phrase table holds at most 200001 lines
MAX_GROUPS = 10001
MAX_TAILS = 246             # 6 pages of 41 tails are all a head can show
STARTUP_LENGTH = 24


def _is_hanzi(c):
    return "\u4e00" <= c <= "\u9fff" or "\u3400" <= c <= "\u4dbf"


def _junk(word):
    """Runs of one repeated character (啊啊啊): interjection noise in the word list."""
    for i in range(len(word) - 2):
        if word[i] == word[i + 1] == word[i + 2]:
            return True
    return False


def phrase_lines(words, cs, account):
    """jieba words -> the lines of wtt.txt, grouped by head character."""
    best = {}
    for word, freq in words:
        if len(word) < 2 or not all(_is_hanzi(c) and cs.in_gbk(c) for c in word):
            continue
        if word[0] not in cs.gb2312 or _junk(word):
            continue
        best[word] = max(freq, best.get(word, 0))
    account["usable words"] = len(best)
    by_head = {}
    for word, freq in best.items():
        by_head.setdefault(word[0], []).append((word, freq))
    rank = lambda wf: (-wf[1], len(wf[0]), wf[0])
    kept = []
    for head, items in by_head.items():
        items.sort(key=rank)
        kept.extend(items[:MAX_TAILS])
    account["heads"] = len(by_head)
    kept.sort(key=rank)
    kept = kept[:MAX_LINES]
    groups = {}
    for word, freq in kept:
        groups.setdefault(word[0], []).append((word, freq))
    # Frequent heads first: the lookup scans the group index from its start.
    order = sorted(groups, key=lambda h: (-sum(f for _, f in groups[h]), h))
    lines = []
    for head in order:
        lines.extend(w for w, _ in sorted(groups[head], key=rank))
    account["phrase lines"] = len(lines)
    account["phrase groups"] = len(order)
    return lines


def hint_lines(cs, unihan):
    """Every GB2312 character with its readings: kMandarin first, then kTGHZ2013."""
    out = []
    for c in cs.level1 + cs.level2:
        entry = unihan.get(c, {})
        readings = []
        for r in R.mandarin(entry) + R.tghz(entry):
            r = R.gbk_safe(r)
            if r not in readings:
                readings.append(r)
        out.append(c + ",".join(readings))
    return out


def startup_line(words, cs):
    """The most frequent single characters of the word list."""
    single = [(f, w) for w, f in words if len(w) == 1 and w in cs.gb2312 and _is_hanzi(w)]
    single.sort(key=lambda fw: (-fw[0], fw[1]))
    return "".join(w for _, w in single[:STARTUP_LENGTH])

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


# Sequences of 2 to 7 hanzi that the corpus holds often (corpus.py) become phrase
# candidates beside jieba's words: a tail that runs across a word boundary ("的文件",
# "可以使用") is typed with one press just like a word.
# Share of a phrase's weight that comes from the corpus (the rest from jieba).
CORPUS_WEIGHT = 0.5
# A press on a tail of n characters spares n - 1 presses; a one-character tail still
# spares the trip back to the index grid. Weighting by (n - 1 + this) ranks tails by the
# work they save.
ONE_CHARACTER_CREDIT = 0.5
# Every head keeps at least this many of its best tails before the rest compete for the
# table's lines, so rare heads keep their phrases.
MIN_TAILS_PER_HEAD = 12


def _usable(word, cs):
    return (len(word) >= 2 and word[0] in cs.gb2312 and not _junk(word)
            and all(_is_hanzi(c) and cs.in_gbk(c) for c in word))


def phrase_lines(words, counts, cs, account):
    """jieba words and corpus sequences -> the lines of wtt.txt, grouped by head character.

    A phrase's weight is its share of jieba's frequencies and of the corpus's sequences,
    mixed by CORPUS_WEIGHT; its rank is that weight times the presses it saves. Latin
    words of the corpus follow as groups of their own (see latin_lines).
    """
    best = {}
    for word, freq in words:
        if _usable(word, cs):
            best[word] = max(freq, best.get(word, 0))
    account["usable words"] = len(best)
    jieba_total = sum(best.values())
    weight = {w: (1 - CORPUS_WEIGHT) * f / jieba_total for w, f in best.items()}
    mined = 0
    for w, c in counts.hanzi.items():
        if _usable(w, cs):
            mined += w not in weight
            weight[w] = weight.get(w, 0.0) + CORPUS_WEIGHT * c / counts.hanzi_total
    account["corpus sequences"] = mined
    rank = lambda w: (-weight[w] * (len(w) - 1 + ONE_CHARACTER_CREDIT), len(w), w)
    by_head = {}
    for w in weight:
        by_head.setdefault(w[0], []).append(w)
    account["heads"] = len(by_head)
    latin = latin_lines(counts)
    kept, rest = [], []
    for head, items in by_head.items():
        items.sort(key=rank)
        items = items[:MAX_TAILS]
        kept.extend(items[:MIN_TAILS_PER_HEAD])
        rest.extend(items[MIN_TAILS_PER_HEAD:])
    rest.sort(key=rank)
    kept.extend(rest[:max(0, MAX_LINES - len(latin) - len(kept))])
    groups = {}
    for w in kept:
        groups.setdefault(w[0], []).append(w)
    # Frequent heads first: the lookup scans the group index from its start.
    order = sorted(groups, key=lambda h: (-sum(weight[w] for w in groups[h]), h))
    lines = []
    for head in order:
        lines.extend(sorted(groups[head], key=rank))
    lines.extend(latin)
    account["latin words"] = len(latin)
    account["phrase lines"] = len(lines)
    account["phrase groups"] = len(order) + len({w[0] for w in latin})
    return lines


def latin_lines(counts):
    """The corpus's Latin words (commands, names, English terms) under their first letter,
    for the letter entries that offer phrases; most saving first, at most a head's pages."""
    by_head = {}
    for w, c in counts.latin.items():
        by_head.setdefault(w[0], []).append(w)
    rank = lambda w: (-counts.latin[w] * (len(w) - 1 + ONE_CHARACTER_CREDIT), w)
    lines = []
    for head in sorted(by_head):
        lines.extend(sorted(by_head[head], key=rank)[:MAX_TAILS])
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


# The symbol list offered after a tail: the marks that most often end or split a phrase,
# then the characters that most often follow one (particles, pronouns, verbs of being).
# A press there types without going back to the index grid.
SYMBOL_LIST_LENGTH = 41
SYMBOL_LIST_MARKS = "，。、？！：；“”（）《》…"


def symbol_line(words, cs):
    chars = _frequent_single_characters(words, cs)
    line = SYMBOL_LIST_MARKS + "".join(c for c in chars if c not in SYMBOL_LIST_MARKS)
    return line[:SYMBOL_LIST_LENGTH]


def _frequent_single_characters(words, cs):
    single = [(f, w) for w, f in words if len(w) == 1 and w in cs.gb2312 and _is_hanzi(w)]
    single.sort(key=lambda fw: (-fw[0], fw[1]))
    return [w for _, w in single]


def startup_line(words, cs):
    """The most frequent single characters of the word list."""
    return "".join(_frequent_single_characters(words, cs)[:STARTUP_LENGTH])

"""The built-in simplified-to-traditional table: 2558 pairs in 128 rows.

Three sections, each in code order:
  1. GB2312 level I (pinyin order): characters Big5 cannot encode, with their traditional
     form; Big5-encodable characters only where OpenCC's preferred form and kGB1 (the GB
     12345 twin at the same position) both say the character changes.
  2. GB2312 level II (radical order): the same rule.
  3. Characters outside GB2312 and Big5 that OpenCC converts.
Choices the sources leave open live in conversion_overrides.txt.
"""

import os

ROW_PAIRS = 20
TOTAL_PAIRS = 2558
ROWS = 128

# Rows the table must reproduce exactly (row number -> pairs).
FIXED_ROWS = {
    0: "皑皚蔼藹碍礙爱愛袄襖奥奧坝壩罢罷摆擺败敗颁頒办辦绊絆帮幫绑綁镑鎊谤謗剥剝饱飽宝寶",
    1: "报報鲍鮑辈輩贝貝钡鋇狈狽备備惫憊绷繃笔筆毕畢毙斃币幣闭閉边邊编編贬貶变變辩辯辫辮",
    64: "着著浊濁兹茲资資渍漬踪蹤综綜总總纵縱邹鄒诅詛组組钻鑽亘亙鼗鞀芈羋啬嗇厍厙厣厴厮廝",
    88: "缵纘幺么玑璣玮瑋珏玨珑瓏珉瑉顼頊玺璽珲琿琏璉瑷璦璎瓔璇璿瓒瓚韪韙韫韞韬韜杩榪枥櫪",
    96: "懑懣戆戇沓遝泶澩矶磯砀碭砗硨砜碸砺礪砻礱硖硤硗磽碛磧碜磣碹镟磙滾龛龕眍瞘眦眥睐睞",
    116: "鞯韉鞴韝鹘鶻髅髏髋髖髌髕魇魘魉魎飨饗餍饜鬓鬢黩黷黪黲鼹鼴齄齇扩擴汉漢亸嚲刬剗勚勩",
    118: "挦撏旸暘昽曨梼檮梾棶槚檟沨渢沵濔浉溮浐滻浕濜涢溳溇漊滪澦扩擴汉漢狝獮玙璵玚瑒玱瑲",
    127: "鹒鶊鹓鵷鹔鷫鹖鶡鹙鶖鹝鷊鹟鶲鹠鶹鹡鶺鹢鷁鹥鷖鹯鸇鹲鸏鹴鸘黡黶鼌鼂龁齕龂齗",
}

REQUIRED = "国國 发發 汉漢 语語 扩擴 这這 个個 叁三 幺么 么麼 几幾 干幹 后後 里裏 着著 硅矽".split()
ABSENT = "中人"
REPEATED = "扩汉"


def _pairs(text):
    text = "".join(text.split())
    if len(text) % 2:
        raise SystemExit("overrides: odd pair list %r" % text)
    return [(text[i], text[i + 1]) for i in range(0, len(text), 2)]


class Overrides:
    def __init__(self, path):
        self.omit = set()
        self.force = {}
        self.level = {1: {}, 2: {}}
        self.outside = []
        self.repeat = []        # (position, pairs)
        with open(path, encoding="utf-8") as fh:
            for lineno, raw in enumerate(fh, 1):
                line = raw.split("#", 1)[0].strip()
                if not line:
                    continue
                word, _, rest = line.partition(" ")
                rest = rest.strip()
                if word == "omit":
                    self.omit.update(rest.replace(" ", ""))
                elif word == "force":
                    self.force.update(_pairs(rest))
                elif word in ("level1", "level2"):
                    self.level[int(word[-1])].update(_pairs(rest))
                elif word == "outside":
                    self.outside.extend(rest.replace(" ", ""))
                elif word == "repeat":
                    pos, _, pairs = rest.partition(" ")
                    self.repeat.append((pos, _pairs(pairs)))
                else:
                    raise SystemExit("%s:%d: unknown directive %r" % (path, lineno, word))


class Sources:
    """Traditional-form look-ups over OpenCC and Unihan."""

    def __init__(self, unihan, opencc, cs):
        from .sources import codepoint_char
        self.u = unihan
        self.st = opencc
        self.cs = cs
        self._cp = codepoint_char
        gb1_at = {}
        for c, d in unihan.items():
            if "kGB1" in d:
                gb1_at[d["kGB1"]] = c
        self._gb1_at = gb1_at

    def _variants(self, c, field):
        return [self._cp(t) for t in self.u.get(c, {}).get(field, "").split()]

    def gb1_twin(self, c):
        pos = self.u.get(c, {}).get("kGB0")
        t = self._gb1_at.get(pos) if pos else None
        return t if t and t != c else None

    def opencc(self, c):
        return [t for t in self.st.get(c, []) if len(t) == 1]

    def chain(self, c):
        """OpenCC's candidates in order, then kTraditionalVariant, then the kGB1 twin."""
        out = self.opencc(c) + self._variants(c, "kTraditionalVariant")
        twin = self.gb1_twin(c)
        if twin:
            out.append(twin)
        return [t for t in out if t != c and ord(t) < 0x10000]

    def any_source(self, c):
        return self.chain(c) + self._variants(c, "kSemanticVariant")

    def traditional(self, c):
        """Preferred traditional form: first candidate Big5 encodes, else first in GBK."""
        cands = self.chain(c)
        for t in cands:
            if self.cs.in_big5(t):
                return t
        for t in cands:
            if self.cs.in_gbk(t):
                return t
        return None

    def changes(self, c):
        """OpenCC's preferred form differs and kGB1 has a twin: both say c changes."""
        oc = self.opencc(c)
        return bool(oc) and oc[0] != c and self.gb1_twin(c) is not None


def _gb_section(chars, level, src, ov, account):
    out = []
    for c in chars:
        if c in ov.omit:
            account["omitted"] += 1
            continue
        if c in ov.force:
            out.append((c, ov.force[c]))
            account["forced"] += 1
        elif c in ov.level[level]:
            t = ov.level[level][c]
            if t not in src.any_source(c):
                raise SystemExit("overrides: no source gives %s%s" % (c, t))
            out.append((c, t))
            account["chosen"] += 1
        elif not src.cs.in_big5(c):
            t = src.traditional(c)
            if t:
                out.append((c, t))
                account["not in Big5"] += 1
            else:
                account["no traditional form"] += 1
        elif src.changes(c):
            out.append((c, src.traditional(c)))
            account["OpenCC and kGB1 agree"] += 1
    unknown = set(ov.level[level]) - set(chars)
    if unknown:
        raise SystemExit("overrides level%d: not in that level: %s" % (level, "".join(sorted(unknown))))
    return out


def _outside_section(src, ov, account):
    cs = src.cs
    fixed_chars = {p[0] for row in FIXED_ROWS.values() for p in _pairs(row)}
    chosen = set(ov.outside) | {c for c in fixed_chars if c not in cs.gb2312}
    candidates = set()
    for c in src.st:
        if (len(c) == 1 and c not in cs.gb2312 and not cs.in_big5(c) and cs.in_gbk(c)
                and any(t != c and ord(t) < 0x10000 for t in src.opencc(c))):
            candidates.add(c)
    account["outside candidates"] = len(candidates)
    out = []
    for c in sorted(chosen, key=ord):
        if c in ov.force:
            out.append((c, ov.force[c]))
            continue
        if c not in candidates:
            raise SystemExit("overrides: %s is not a character OpenCC converts outside GB2312/Big5" % c)
        cands = [t for t in src.opencc(c) if t != c and ord(t) < 0x10000]
        big5 = [t for t in cands if cs.in_big5(t)]
        out.append((c, (big5 or cands)[0]))
    for pos, pairs in ov.repeat:
        if pos == "start":
            out[0:0] = pairs
        elif pos.startswith("after:"):
            anchor = pos[6:]
            i = [p[0] for p in out].index(anchor)
            out[i + 1:i + 1] = pairs
        else:
            raise SystemExit("overrides: bad repeat position %r" % pos)
    return out


def build(unihan, opencc, cs, overrides_path=None):
    overrides_path = overrides_path or os.path.join(os.path.dirname(__file__),
                                                    "conversion_overrides.txt")
    ov = Overrides(overrides_path)
    src = Sources(unihan, opencc, cs)
    account = {k: 0 for k in ("not in Big5", "OpenCC and kGB1 agree", "chosen", "forced",
                              "omitted", "no traditional form")}
    s1 = _gb_section(cs.level1, 1, src, ov, account)
    s2 = _gb_section(cs.level2, 2, src, ov, account)
    s3 = _outside_section(src, ov, account)
    pairs = s1 + s2 + s3
    rows = ["".join(a + b for a, b in pairs[i:i + ROW_PAIRS])
            for i in range(0, len(pairs), ROW_PAIRS)]
    account["sections"] = (len(s1), len(s2), len(s3))
    return pairs, rows, account


def check(pairs, rows):
    """Raises on any breach of the table's required shape and content."""
    errors = []
    if len(pairs) != TOTAL_PAIRS:
        errors.append("%d pairs, want %d" % (len(pairs), TOTAL_PAIRS))
    if len(rows) != ROWS:
        errors.append("%d rows, want %d" % (len(rows), ROWS))
    else:
        for r, row in enumerate(rows):
            want = 36 if r == ROWS - 1 else 40
            if len(row) != want:
                errors.append("row %d has %d characters, want %d" % (r, len(row), want))
        for r, text in FIXED_ROWS.items():
            if rows[r] != text:
                errors.append("row %d differs:\n  got  %s\n  want %s" % (r, rows[r], text))
    first = {}
    seen = {}
    for s, t in pairs:
        if s == t:
            errors.append("pair maps %s to itself" % s)
        if ord(s) > 0xFFFF or ord(t) > 0xFFFF:
            errors.append("pair %s%s outside the BMP" % (s, t))
        first.setdefault(s, t)
        seen[s] = seen.get(s, 0) + 1
        if first[s] != t:
            errors.append("%s repeated with another form" % s)
    repeated = {s for s, n in seen.items() if n > 1}
    if repeated != set(REPEATED):
        errors.append("repeated simplified characters: %s" % "".join(sorted(repeated)))
    for p in REQUIRED:
        if first.get(p[0]) != p[1]:
            errors.append("required pair %s missing (got %s)" % (p, first.get(p[0])))
    for c in ABSENT:
        if c in first:
            errors.append("%s must not be in the table" % c)
    if errors:
        raise SystemExit("conversion table:\n  " + "\n  ".join(errors))

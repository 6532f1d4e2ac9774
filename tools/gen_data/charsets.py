"""GB2312 levels and the Big5/GBK membership tests, from glibc iconv byte tables."""

from . import sources


class Charsets:
    def __init__(self):
        self.gb2312 = sources.iconv_table("GB2312")
        self.gbk = sources.iconv_table("GBK")
        self.big5 = sources.iconv_table("BIG5")
        # Level I is GB2312 rows 16-55 (lead bytes B0-D7), level II rows 56-87 (D8-F7).
        self.level1 = sorted((c for c, b in self.gb2312.items() if 0xB0 <= b[0] <= 0xD7),
                             key=self.gb2312.get)
        self.level2 = sorted((c for c, b in self.gb2312.items() if 0xD8 <= b[0] <= 0xF7),
                             key=self.gb2312.get)
        # Rows 1-9: punctuation, numerals, Latin, Greek, Cyrillic, kana, pinyin, box drawing.
        self.symbol_rows = {}
        for c, b in self.gb2312.items():
            if 0xA1 <= b[0] <= 0xA9:
                self.symbol_rows.setdefault(b[0] - 0xA0, []).append(c)
        for row in self.symbol_rows.values():
            row.sort(key=self.gb2312.get)

    def in_big5(self, c):
        return c in self.big5

    def in_gbk(self, c):
        return c in self.gbk

    def gb_code(self, c):
        return self.gb2312[c]

    def gb_position(self, c):
        """GB2312 row and cell as Unihan's kGB0 writes it ('1601')."""
        b = self.gb2312[c]
        return "%02d%02d" % (b[0] - 0xA0, b[1] - 0xA0)

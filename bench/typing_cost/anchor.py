#!/usr/bin/env python3
# The baseline the panel's typing cost is compared with: the same text typed with full
# pinyin on an on-screen QWERTY keyboard, one click per letter and one click to pick each
# word, the first candidate always being the right one.
# Usage: anchor.py [--json] TEXT_FILE...   (--json: one JSON object a line, one per file)

import bz2
import json
import os
import sys
import unicodedata
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import debian_packages  # noqa: E402

PACKAGES = ["python3-jieba", "unicode-data"]
UNIHAN_DIR = "/usr/share/unicode"


def openUnihanReadings():
    plain = os.path.join(UNIHAN_DIR, "Unihan_Readings.txt")
    if os.path.exists(plain):
        return open(plain, encoding="utf-8")
    packed = plain + ".bz2"
    if os.path.exists(packed):
        return bz2.open(packed, "rt", encoding="utf-8")
    archive = zipfile.ZipFile(os.path.join(UNIHAN_DIR, "Unihan.zip"))
    return (line.decode("utf-8") for line in archive.open("Unihan_Readings.txt"))


def toneless(reading):
    """Pinyin as typed on a keyboard: tone marks dropped, ü typed as v."""
    letters = []
    for c in unicodedata.normalize("NFD", reading):
        if c == "\u0308":
            letters[-1] = "v"
        elif not unicodedata.combining(c):
            letters.append(c)
    return "".join(letters)


def encodable(c, codec):
    try:
        c.encode(codec)
        return True
    except UnicodeEncodeError:
        return False


def isGb2312(c):
    return encodable(c, "gb2312")


def loadReadings():
    """Toneless first kMandarin reading of every GB2312 hanzi."""
    readings = {}
    for line in openUnihanReadings():
        fields = line.rstrip("\n").split("\t")
        if len(fields) == 3 and fields[1] == "kMandarin":
            c = chr(int(fields[0][2:], 16))
            if len(c.encode("utf-8")) == 3 and isGb2312(c):
                readings[c] = toneless(fields[2].split()[0])
    return readings


def isHan(c):
    return unicodedata.name(c, "").startswith("CJK UNIFIED IDEOGRAPH") or \
        unicodedata.name(c, "").startswith("CJK COMPATIBILITY IDEOGRAPH")


def isGb2312Area(c):
    """Whether c has a GB2312 code (rows A1-F7, cells A1-FE) as GBK maps them: Python's and
    glibc's GB2312 give U+2015 and U+30FB where Chinese text has the em dash and middle dot."""
    try:
        code = c.encode("gbk")
    except UnicodeEncodeError:
        return False
    return len(code) == 2 and 0xA1 <= code[0] <= 0xF7 and 0xA1 <= code[1] <= 0xFE


def isTypeableSymbol(c):
    # Letters, digits, punctuation, space and newline all sit on the keyboard or its symbol
    # page; the panel types no symbol outside ASCII and GB2312, so neither does the anchor.
    return c == "\n" or (" " <= c <= "~") or isGb2312Area(c)


def cost(text, readings, cut):
    figures = {"characters": len(text), "skipped": 0, "clicks": 0, "hanzi": 0, "letters": 0,
               "words": 0, "symbols": 0}
    for token in cut(text):
        inWord = False  # a run of hanzi within one token is picked with one click
        for c in token:
            if c in readings:
                figures["hanzi"] += 1
                figures["letters"] += len(readings[c])
                if not inWord:
                    figures["words"] += 1
                inWord = True
                continue
            inWord = False
            if isHan(c) or not isTypeableSymbol(c):
                figures["skipped"] += 1
            else:
                figures["symbols"] += 1
    figures["clicks"] = figures["letters"] + figures["words"] + figures["symbols"]
    typed = figures["characters"] - figures["skipped"]
    figures["clicks per character"] = round(figures["clicks"] / typed, 4) if typed else 0.0
    hanziClicks = figures["letters"] + figures["words"]
    figures["clicks per hanzi"] = \
        round(hanziClicks / figures["hanzi"], 4) if figures["hanzi"] else 0.0
    return figures


def importJieba():
    try:
        import jieba
    except ImportError:
        # A python3 other than Debian's (pyenv, a venv) does not see Debian's packages;
        # jieba is pure Python, so Debian's copy serves it too.
        sys.path.append("/usr/lib/python3/dist-packages")
        import jieba
    return jieba


def main(argv):
    asJson = "--json" in argv[1:]
    files = [a for a in argv[1:] if a != "--json"]
    if not files:
        sys.exit("usage: anchor.py [--json] TEXT_FILE...")
    debian_packages.ensureInstalled(PACKAGES)
    jieba = importJieba()
    jieba.setLogLevel(60)
    jieba.initialize()
    readings = loadReadings()

    def cut(text):
        return jieba.cut(text, HMM=False)

    for path in files:
        with open(path, encoding="utf-8") as f:
            figures = cost(f.read(), readings, cut)
        name = os.path.splitext(os.path.basename(path))[0]
        if asJson:
            print(json.dumps(dict({"text": name, "file": path}, **figures), ensure_ascii=False,
                             sort_keys=True))
        else:
            print(f"{name}: {figures['characters']} characters, {figures['clicks']} clicks, "
                  f"{figures['clicks per character']:.3f} clicks per character, "
                  f"{figures['words']} words, {figures['skipped']} skipped; "
                  f"{figures['hanzi']} hanzi at {figures['clicks per hanzi']:.3f} clicks each")


if __name__ == "__main__":
    main(sys.argv)

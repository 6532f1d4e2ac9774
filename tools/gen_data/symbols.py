"""Symbol entries of the boards, the symbol line (e.txt) and placeholder choices.

All of these come from the GB2312 symbol rows 1-9 (punctuation, numerals, full-width
ASCII, Greek, Cyrillic, pinyin letters, box drawing) and plain ASCII; nothing here is
derived from a word list. Entries where a repeated press types again hold marks that are
typed in runs; entries without phrase association hold symbols, letters and digits.
"""

# The stored character under the fixed ampersand candidate is never shown or typed; a
# full-width ampersand keeps the files readable.
AMP_PLACEHOLDER = "＆"

ASCII_PUNCT = "!\"#$%'()*+,-./:;<=>?@[\\]^_`{|}~"   # printable ASCII except & and letters
ASCII_DIGITS = "0123456789"
UPPER = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
LOWER = "abcdefghijklmnopqrstuvwxyz"
FULL_UPPER = "".join(chr(ord(c) + 0xFEE0) for c in UPPER)
FULL_LOWER = "".join(chr(ord(c) + 0xFEE0) for c in LOWER)

CN_PUNCT = "，。、；：？！…—·“”‘’（）《》〈〉「」『』【】〔〕〖〗～〃ˉ‖々｜＂＇［］｛｝"
DIGITS = "０１２３４５６７８９①②③④⑤⑥⑦⑧⑨⑩⑴⑵⑶⑷⑸⑹⑺⑻⑼⑽ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩⅪⅫ"
MARKS = "☆★○●◎◇◆□■△▲※→←↑↓〓§№♂♀°′″℃＄¤￠￡‰％＃＆＠＊＿￣＼＾｀"
MATH = "＋－×÷±＝≠≈≡≌≤≥≮≯＜＞∞∝∽∧∨∑∏∪∩∈∷√⊥∥∠⌒⊙∫∮∵∴∶．／"
BOX = "─━│┃┄┅┆┇┈┉┊┋┌┍┎┏┐┑┒┓└┕┖┗┘┙┚┛├┝┞┟┠┡┢┣┤┥┦┧"
GREEK = "αβγδεζηθικλμνξοπρστυφχψωΓΔΘΛΞΠΣΦΨΩ"
PINYIN_LETTERS = "āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜüêɑńňɡ"
ZHUYIN = "ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙ"
CYR_UPPER = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
CYR_LOWER = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
CIRCLED = "㈠㈡㈢㈣㈤㈥㈦㈧㈨㈩⒈⒉⒊⒋⒌⒍⒎⒏⒐⒑⑾⑿⒀⒁⒂⒃⒄⒅⒆⒇⒒⒓⒔⒕⒖⒗⒘⒙⒚⒛"


def with_placeholder(text, position):
    return text[:position] + AMP_PLACEHOLDER + text[position:]


# (title, candidates, caption)
_PUNCT = ("中文标点", CN_PUNCT, "标点")
_DIGIT = ("数字 序号 罗马数字", DIGITS, "数字")
_MARK = ("符号 单位", MARKS, "符号")
_MATH = ("数学符号", MATH, "数学")
_BOX = ("制表符", BOX, "制表")
_ASCII = ("半角符号 数字（＆ 在第 %d 格）", ASCII_PUNCT + ASCII_DIGITS, "半角")
_UPPER = ("大写字母 A-Z", UPPER, "A-Z")
_LOWER = ("小写字母 a-z", LOWER, "a-z")
_FUPPER = ("全角大写字母", FULL_UPPER, "Ａ-Ｚ")
_FLOWER = ("全角小写字母", FULL_LOWER, "ａ-ｚ")
_GREEK = ("希腊字母", GREEK, "希腊")
_PINYIN = ("拼音字母 注音符号", PINYIN_LETTERS + ZHUYIN[:42 - len(PINYIN_LETTERS)], "拼音")
_CYR_U = ("俄文大写字母", CYR_UPPER, "俄大")
_CYR_L = ("俄文小写字母", CYR_LOWER, "俄小")
_CIRC = ("序号", CIRCLED, "序号")


def _ascii_entry(amp_position):
    title, text, caption = _ASCII
    return (title % (amp_position + 1), with_placeholder(text, amp_position)[:42], caption)


def symbol_entries(board):
    """entry number -> (title, candidates, caption) for the symbol entries of a board."""
    if board == 0:      # pinyin level I
        return {3: _PUNCT, 4: _DIGIT, 5: _MARK, 119: _MATH, 120: _BOX,
                61: _ascii_entry(13), 62: _UPPER, 63: _LOWER, 64: _FUPPER, 65: _FLOWER,
                117: _GREEK}
    if board == 1:      # pinyin level II
        return {0: _PUNCT, 1: _DIGIT, 2: _MARK, 3: _MATH, 4: _PINYIN, 5: _ascii_entry(41)}
    if board == 2:      # radical level I
        return {59: ("大写字母 数字", UPPER + ASCII_DIGITS, "A-Z"), 60: _PUNCT,
                61: _ascii_entry(40), 62: _MARK}
    if board == 3:      # radical level II
        return {55: _PUNCT, 56: _DIGIT, 57: _MARK, 58: _MATH, 59: _LOWER,
                60: _ascii_entry(40), 61: _GREEK, 62: _CYR_U, 63: _CYR_L, 64: _PINYIN,
                65: _BOX}
    raise ValueError(board)


# Ampersand slot per board: (entry, candidate).
AMPERSAND = {0: (61, 13), 1: (5, 41), 2: (61, 40), 3: (60, 40)}

# Symbol line offered after a phrase: the most frequent Chinese punctuation first.
SYMBOL_LINE = "，。、？！：；…—“”‘’（）《》【】·～％＃＋－×÷＝＜＞￥＄＊＠①②③④⑤⑥→"

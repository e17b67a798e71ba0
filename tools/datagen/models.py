"""The device models and the geometry of their phone pictures.

Every model gets a layout file (root BitMap) holding its key counts, the hot
spots of its line, memory and programmable keys, and a Face element that the
picture tool draws the rest of the phone from (body, handset, screen, keypad,
navigation cluster, static keys). Readers of the layout ignore Face.
"""

from dataclasses import dataclass, field

from xmlout import Element

IMAGE_DIR = "\\resource\\Autop\\Image\\"
DASH = "\u2013"


def note(what):
    return f"Click to configure {DASH} {what}"


@dataclass
class Model:
    name: str
    family: str
    series: str
    last: str
    style: str              # desk, conference, dect
    accounts: int
    lines: int = 0
    memory: int = 0
    exp_modules: int = 0
    exp_keys: int = 0
    mute_key: bool = True   # Mute is a programmable key
    body: str = "#2b2f36"
    screen: str = "#b9d3a8"  # mono green-grey LCD; colour models give their own
    own_pic: bool = False    # False: the picture takes the common name


MODELS = [
    Model("Alder-110", "AlderOld", "Alder Classic", "V62", "desk", 1, 1, mute_key=False, body="#33363b"),
    Model("Alder-120", "AlderOld", "Alder Classic", "V62", "desk", 2, 2, mute_key=False, body="#33363b"),
    Model("Alder-140", "AlderOld", "Alder Classic", "V63", "desk", 3, 3, memory=10, mute_key=False, body="#33363b"),
    Model("Alder-210", "AlderNew", "Alder Prime", "V66", "desk", 2, 2, screen="#c4d9e6"),
    Model("Alder-230", "AlderNew", "Alder Prime", "V68", "desk", 4, 6, screen="#c4d9e6"),
    Model("Alder-250", "AlderNew", "Alder Vista", "V70.2", "desk", 6, 12, exp_modules=3, exp_keys=20,
          screen="#1d3b5c", own_pic=True),
    Model("Alder-270", "AlderNew", "Alder Vista", "V70.4", "desk", 12, 16, exp_modules=6, exp_keys=20,
          screen="#1d3b5c", own_pic=True),
    Model("Birch-112", "Birch", "Birch Office", "B3.1", "desk", 1, 2, body="#3c3f44"),
    Model("Birch-136", "Birch", "Birch Office", "B3.2", "desk", 3, 6, body="#3c3f44"),
    Model("Birch-228", "Birch", "Birch Office", "B4.0", "desk", 4, 8, memory=10, exp_modules=2, exp_keys=38,
          body="#3c3f44"),
    Model("Birch-248", "Birch", "Birch Office", "B4.1", "desk", 6, 10, exp_modules=3, exp_keys=38, body="#3c3f44",
          screen="#21374f"),
    Model("Cedar-C40", "Cedar", "Cedar Executive", "C8.2", "desk", 8, 8, body="#23262b", screen="#203a55"),
    Model("Cedar-C60", "Cedar", "Cedar Executive", "C8.3", "desk", 12, 20, exp_modules=6, exp_keys=40,
          body="#23262b", screen="#203a55", own_pic=True),
    Model("Cedar-C90", "Cedar", "Cedar Executive", "V70.1", "desk", 16, 30, exp_modules=6, exp_keys=40,
          body="#23262b", screen="#203a55", own_pic=True),
    Model("Damson-D20", "Damson", "Damson Media", "D2.5", "desk", 2, 4, body="#e4e6ea", screen="#1f3346"),
    Model("Damson-D50", "Damson", "Damson Media", "D5.1", "desk", 6, 16, exp_modules=3, exp_keys=20,
          body="#e4e6ea", screen="#1f3346", own_pic=True),
    Model("Elder-E10", "Elder", "Elder Conference", "E1.4", "conference", 1, body="#2e3138"),
    Model("Elder-E30", "Elder", "Elder Conference", "E3.0", "conference", 3, body="#2e3138", screen="#1c3550"),
    Model("Elder-W60", "Elder-DECT", "Elder DECT", "W6.2", "dect", 8, body="#2a2d33", screen="#1a3a5e"),
    Model("Elder-W70", "Elder-DECT", "Elder DECT", "W7.0", "dect", 10, body="#34373d", screen="#1a3a5e"),
]

DEFAULT_DEVICE = "Alder-230"
COMMON_PIC = "phone.bmp"

FAMILIES = ["AlderOld", "AlderNew", "Birch", "Cedar", "Damson", "Elder", "Elder-DECT"]

SERIES = [  # (series, family) in Dsskey.xml order
    ("Alder Classic", "AlderOld"),
    ("Alder Prime", "AlderNew"),
    ("Alder Vista", "AlderNew"),
    ("Birch Office", "Birch"),
    ("Cedar Executive", "Cedar"),
    ("Damson Media", "Damson"),
    ("Elder Conference", "Elder"),
    ("Elder DECT", "Elder-DECT"),
]


def series_members(series):
    return ",".join(m.name for m in MODELS if m.series == series)


def family_models(family):
    return [m for m in MODELS if m.family == family]


def family_series(family):
    return [s for s, f in SERIES if f == family]


def pic_name(m):
    return f"{m.name}.bmp" if m.own_pic else COMMON_PIC


# Type codes the hot spots preselect (values of Dsskey.xml).
T_NA, T_TRANSFER, T_HOLD, T_DND, T_REDIAL, T_VOICEMAIL = 0, 3, 4, 5, 6, 12
T_LINE, T_BLF, T_HISTORY, T_DIRECTORY = 15, 16, 26, 37


class Layout:
    def __init__(self, m, width, height):
        self.m = m
        self.width = width
        self.height = height
        self.face = Element("Face", [("style", m.style), ("width", width), ("height", height),
                                     ("body", m.body), ("screen", m.screen)])
        self.line, self.memory, self.program = [], [], []

    def draw(self, tag, **attrs):
        self.face.add(Element(tag, [(k, v) for k, v in attrs.items()]))

    def spot(self, group, file_stem, rect, note_text, default_type, face, *, key=None, index=None,
             caption="", label="", label_at=""):
        left, top, width, high = rect
        attrs = []
        if key is not None:
            attrs += [("key", key), ("index", index)]
        kind = {"line": "linekey", "memory": "memorykey", "program": "programmable keys"}[group]
        attrs += [("name", kind), ("defaultType", default_type),
                  ("top", top), ("left", left), ("width", width), ("high", high),
                  ("normalbmp", f"{file_stem}_n.bmp"), ("hoverbmp", f"{file_stem}_h.bmp"),
                  ("downbmp", f"{file_stem}_d.bmp"), ("note", note_text), ("face", face)]
        if caption:
            attrs.append(("caption", caption))
        if label:
            attrs += [("label", label), ("labelAt", label_at)]
        getattr(self, group).append(Element("item", attrs))

    def element(self):
        m = self.m
        root = Element("BitMap", [("dev", m.name), ("version", "1.0.0.2")])
        root.add(Element("data", [("AccountNum", m.accounts), ("LineKeyNum", len(self.line)),
                                  ("MemoryKeyNum", len(self.memory)),
                                  ("ProgramableKeyNum", len(self.program)),
                                  ("ExpKeyNum", m.exp_keys), ("ExpansionNum", m.exp_modules)]))
        obj = root.add(Element("object", [("bitmap", pic_name(m)), ("commonBtnFile", "")]))
        obj.add(Element("LineKey", children=self.line))
        obj.add(Element("MemoryKey", children=self.memory))
        obj.add(Element("ProgramKey", children=self.program))
        root.add(self.face)
        return root


def line_label(m, n):
    return f"Line {n}" if n <= m.accounts else f"DSS {n}"


def nav_cluster(lay, cx, cy, r, first, *, cancel=True):
    """Ring with Up/Down/Left/Right, OK in the middle and Cancel below right;
    the keys take the programmable-key numbers from `first` on."""
    lay.draw("Ring", cx=cx, cy=cy, r=r)
    s = r * 45 // 100          # depth of an arrow key
    w = s + 8                  # its breadth
    o = r * 60 // 100          # side of the OK key
    lay.spot("program", "up", (cx - w // 2, cy - r + 3, w, s), note("Up"), T_HISTORY, "nav-up", key="Up", index=first)
    lay.spot("program", "down", (cx - w // 2, cy + r - 3 - s, w, s), note("Down"), T_DIRECTORY, "nav-down",
             key="Down", index=first + 1)
    lay.spot("program", "left", (cx - r + 3, cy - w // 2, s, w), note("Left"), T_VOICEMAIL, "nav-left",
             key="Left", index=first + 2)
    lay.spot("program", "right", (cx + r - 3 - s, cy - w // 2, s, w), note("Right"), T_REDIAL, "nav-right",
             key="Right", index=first + 3)
    lay.spot("program", "ok", (cx - o // 2, cy - o // 2, o, o), note("OK"), T_NA, "nav-ok", key="OK", index=first + 4,
             caption="OK")
    if cancel:
        lay.spot("program", "cancel", (cx + r - 2, cy + r - 10, 30, 18), note("Cancel"), T_NA, "func-grey",
                 key="Cancel", index=first + 5, caption="\u2715")


def soft_keys(lay, left, top, width, count, labels, screen_bottom):
    gap = 8
    kw = (width - gap * (count - 1)) // count
    defaults = [T_HISTORY, T_DIRECTORY, T_DND, T_NA]
    for i in range(count):
        x = left + i * (kw + gap)
        lay.spot("program", f"soft{i + 1}", (x, top, kw, 12), note("Soft"), defaults[i % 4], "soft",
                 key=f"Soft Key {i + 1}", index=i + 1, label=labels[i], label_at=f"screen:{screen_bottom}")


def keypad(lay, x0, y0, kw, kh, px, py, *, small=False):
    keys = [("1", ""), ("2", "ABC"), ("3", "DEF"), ("4", "GHI"), ("5", "JKL"), ("6", "MNO"),
            ("7", "PQRS"), ("8", "TUV"), ("9", "WXYZ"), ("*", ""), ("0", "OPER" if not small else ""), ("#", "SEND")]
    for i, (digit, letters) in enumerate(keys):
        r, c = divmod(i, 3)
        lay.draw("Key", left=x0 + c * px, top=y0 + r * py, width=kw, high=kh, caption=digit, sub=letters,
                 tone="pad")


def desk(m):
    L, M = m.lines, m.memory
    strip = L > 20 or M > 0
    W, H = (640 if strip else 580), 440
    lay = Layout(m, W, H)
    lay.draw("Body", left=14, top=10, width=W - 28, high=H - 22, radius=30)
    lay.draw("Cradle", left=28, top=26, width=106, high=H - 58)
    lay.draw("Handset", left=38, top=34, width=86, high=H - 74)
    lay.draw("Text", left=W - 40, top=H - 30, text=m.name, size=10, align="right", colour="#9aa0a8")
    lay.draw("Led", left=W - 44, top=18, width=16, high=6, colour="#d8322f")
    lay.draw("Text", left=81, top=150, text="NORVANE", size=8, align="center", colour="#8a9099")

    main_right = 600 if strip else 540
    per_side = L if L <= 4 else (min(L, 20) + 1) // 2
    rows = max(5, per_side)
    pitch = 24 if rows <= 6 else 22 if rows <= 8 else 19
    kh = max(12, pitch - 8)
    sh = 24 + rows * pitch + 20          # status line, key rows, soft-key bar
    sx, sy = 184, 30 + max(0, 242 - 30 - sh) // 2
    right_col = L > 4
    stx = main_right - 26 - 6 - 60      # left edge of the label strip of the outer key column
    sw = (stx - 8 - 26 - 6 - sx) if strip else (main_right - 26 - 6 - sx)
    lay.draw("Screen", left=sx, top=sy, width=sw, high=sh, status="2001", clock="10:08 AM",
             date="Mon Jun 9", rows=rows)

    top0 = sy + 24
    for n in range(1, min(L, 20) + 1):
        if right_col and n > per_side:
            col, r = 1, n - per_side - 1
        else:
            col, r = 0, n - 1
        y = top0 + r * pitch + (pitch - kh) // 2
        x = sx - 6 - 26 if col == 0 else sx + sw + 6
        lay.spot("line", f"line{n:02d}", (x, y, 26, kh), note("Line"), T_LINE, "line",
                 label=line_label(m, n), label_at="screen-left" if col == 0 else "screen-right")
    if strip:
        sty, stw = 30, 60
        count = L - 20 if L > 20 else M
        sp = 20
        lay.draw("Strip", left=stx, top=sty, width=stw, high=count * sp + 14,
                 lcd="1" if L > 20 else "0")
        for i in range(count):
            y = sty + 8 + i * sp + 2
            if L > 20:
                n = 21 + i
                lay.spot("line", f"line{n:02d}", (main_right - 26, y, 26, 14), note("LineKey"), T_LINE, "line",
                         label=line_label(m, n), label_at="strip")
            else:
                lay.spot("memory", f"memory{i + 1:02d}", (main_right - 26, y, 26, 14), note("Memory"), T_BLF,
                         "memory", label=f"M{i + 1}", label_at="strip")

    soft_keys(lay, sx + 6, sy + sh + 10, sw - 12, 4, ["History", "Directory", "DND", "Menu"], sy + sh)

    y0 = max(sy + sh + 34, 282)
    fx = 148
    bw, bh, bp = 54, 20, 29
    lay.spot("program", "hold", (fx, y0, bw, bh), note("Hold"), T_HOLD, "func", key="Hold", index=11,
             caption="HOLD")
    lay.draw("Key", left=fx + 62, top=y0, width=bw, high=bh, caption="CONF", tone="func")
    lay.spot("program", "transfer", (fx, y0 + bp, bw, bh), note("Transfer"), T_TRANSFER, "func",
             key="Transfer", index=12, caption="TRAN")
    lay.draw("Key", left=fx + 62, top=y0 + bp, width=bw, high=bh, caption="REDIAL", tone="func")
    if m.mute_key:
        lay.spot("program", "mute", (fx, y0 + 2 * bp, bw, bh), note("Mute"), T_NA, "func", key="Mute", index=13,
                 caption="MUTE")
    else:
        lay.draw("Key", left=fx, top=y0 + 2 * bp, width=bw, high=bh, caption="MUTE", tone="func")
    lay.draw("Key", left=fx + 62, top=y0 + 2 * bp, width=bw, high=bh, caption="HEADSET", tone="func")
    lay.draw("Key", left=fx, top=y0 + 3 * bp, width=bw, high=bh, caption="MSG", tone="red")
    lay.draw("Key", left=fx + 62, top=y0 + 3 * bp, width=bw, high=bh, caption="SPEAKER", tone="func")

    kx = main_right - 136
    keypad(lay, kx, y0, 40, 23, 48, 29)
    cx = (fx + 116 + kx) // 2 - 6
    cy = y0 + 52
    nav_cluster(lay, cx, cy, 46, 5)
    lay.draw("Key", left=cx - 44, top=cy + 60, width=88, high=13, caption="\u2212  VOL  +", tone="func")
    return lay


def conference(m):
    W, H = 600, 440
    lay = Layout(m, W, H)
    lay.draw("Trapezoid", top=14, bottom=H - 14, topleft=150, topright=W - 150, bottomleft=16,
             bottomright=W - 16)
    lay.draw("Grille", cx=W // 2, cy=102, r=72)
    for x, y in ((W // 2, 22), (120, 400), (W - 120, 400)):
        lay.draw("Led", left=x - 8, top=y - 3, width=16, high=6, colour="#29b34a")
    sx, sy, sw, sh = 190, 188, 220, 94
    lay.draw("Screen", left=sx, top=sy, width=sw, high=sh, status="2001", clock="10:08 AM", date="Mon Jun 9",
             rows=0)
    soft_keys(lay, sx + 4, sy + sh + 8, sw - 8, 4, ["History", "Directory", "DND", "Menu"], sy + sh)
    nav_cluster(lay, 226, 350, 40, 5)
    keypad(lay, 326, 306, 36, 20, 42, 25, small=True)
    if m.mute_key:
        lay.spot("program", "mute", (110, 318, 56, 22), note("Mute"), T_NA, "func-red", key="Mute", index=11,
                 caption="MUTE")
    lay.draw("Key", left=110, top=348, width=56, high=18, caption="VOL \u2212", tone="func")
    lay.draw("Key", left=110, top=372, width=56, high=18, caption="VOL +", tone="func")
    lay.draw("Key", left=W - 138, top=318, width=40, high=20, caption="\u260e", tone="green")
    lay.draw("Text", left=W // 2, top=H - 34, text="NORVANE", size=10, align="center", colour="#b8bec6")
    lay.draw("Text", left=W - 118, top=H - 62, text=m.name, size=10, align="center", colour="#9aa0a8")
    return lay


def dect(m):
    W, H = 520, 440
    lay = Layout(m, W, H)
    lay.draw("Charger", left=48, top=368, width=176, high=56)
    lay.draw("Phone", left=66, top=14, width=140, high=396, radius=34)
    lay.draw("Slot", left=116, top=28, width=40, high=5)
    sx, sy, sw, sh = 80, 44, 112, 100
    lay.draw("Screen", left=sx, top=sy, width=sw, high=sh, status="8", clock="10:08", date="Mon Jun 9", rows=0)
    lay.spot("program", "soft1", (sx, sy + sh + 8, 34, 12), note("Soft"), T_HISTORY, "soft", key="Soft Key 1",
             index=1, label="History", label_at=f"screen:{sy + sh}")
    lay.spot("program", "soft2", (sx + sw - 34, sy + sh + 8, 34, 12), note("Soft"), T_DIRECTORY, "soft",
             key="Soft Key 2", index=2, label="Menu", label_at=f"screen:{sy + sh}")
    cx, cy = 136, 200
    nav_cluster(lay, cx, cy, 34, 3, cancel=False)
    lay.draw("Key", left=78, top=240, width=34, high=16, caption="\u260e", tone="green")
    lay.draw("Key", left=160, top=240, width=34, high=16, caption="\u260e", tone="red")
    keypad(lay, 82, 266, 32, 20, 38, 27, small=True)
    lay.draw("Base", left=276, top=236, width=200, high=180)
    lay.draw("Text", left=376, top=352, text="NORVANE", size=11, align="center", colour="#e8ebef")
    lay.draw("Text", left=376, top=380, text=m.name, size=10, align="center", colour="#c8ccd2")
    lay.draw("Led", left=360, top=260, width=32, high=6, colour="#29b34a")
    lay.draw("Key", left=346, top=300, width=60, high=22, caption="PAGE", tone="func")
    return lay


def layout(m):
    return {"desk": desk, "conference": conference, "dect": dect}[m.style](m)


def phone_config():
    root = Element("phoneconfig", [("version", "1.0.0.6"), ("defaultDev", DEFAULT_DEVICE),
                                   ("commondir", IMAGE_DIR), ("commonpic", COMMON_PIC)])
    for m in MODELS:
        attrs = [("dev", m.name), ("version", "1.0"), ("dir", f"{IMAGE_DIR}{m.name}\\")]
        if m.own_pic:
            attrs.append(("pic", pic_name(m)))
        attrs += [("config", f"{m.name}.xml"), ("autopres", f"\\resource\\Config\\{m.family}.res"),
                  ("last", m.last)]
        root.add(Element("item", attrs))
    return root


def check_names():
    names = [m.name for m in MODELS]
    for i, a in enumerate(names):
        for b in names[:i] + names[i + 1:]:
            assert a not in b, f"{a} is part of {b}"
    for s, _ in SERIES:
        for n in names:
            assert s not in n and n not in s

"""Dsskey.xml: the series of every family and the key types of the four key kinds."""

from models import SERIES, series_members
from xmlout import Element

# Flags: l line list, b label, v value, x extension, a account button.
# Kinds: L line key, M memory key, P programmable key, E expansion-module key.
# (value, name, flags, kinds, dev_no_support, line_string, line_max_index)
TYPES = [
    (0, "N/A", "", "LMPE", "", "", 0),
    (15, "Line", "lba", "LME", "", "", 0),
    (13, "Speed Dial", "lbv", "LMPE", "", "", 0),
    (16, "BLF", "lbvx", "LME", "", "", 0),
    (31, "BLF List", "lb", "LME", "Alder-110,Elder Conference,Elder DECT", "", 0),
    (20, "Share Line", "lba", "LME", "Elder Conference,Elder DECT", "", 0),
    (10, "Call Park", "lbv", "LMPE", "Elder DECT", "", 0),
    (38, "Retrieve Park", "lbv", "LMPE", "Alder Classic,Elder DECT", "", 0),
    (9, "Pick Up", "lbv", "LMPE", "", "", 0),
    (22, "Group Pickup", "lbv", "LMPE", "", "", 0),
    (14, "Intercom", "lbv", "LMPE", "Elder Conference", "", 0),
    (23, "Paging", "bv", "LMPE", "", "", 0),
    (44, "Paging List", "b", "LMP", "Alder-110,Alder-120,Birch-112,Elder DECT", "", 0),
    (5, "DND", "b", "LMPE", "", "", 0),
    (2, "Forward", "bv", "LMPE", "", "", 0),
    (3, "Transfer", "bv", "LMPE", "", "", 0),
    (4, "Hold", "b", "LMPE", "", "", 0),
    (19, "Private Hold", "b", "LM", "Alder Classic,Elder Conference,Elder DECT", "", 0),
    (1, "Conference", "bv", "LMPE", "", "", 0),
    (12, "Voice Mail", "lbv", "LMPE", "", "", 0),
    (6, "Redial", "b", "LMPE", "", "", 0),
    (7, "Call Return", "b", "LMP", "", "", 0),
    (11, "DTMF", "bv", "LMPE", "", "", 0),
    (32, "Prefix", "bv", "LMPE", "", "", 0),
    (17, "URL", "bv", "LMPE", "Elder DECT", "", 0),
    (29, "URL Record", "bv", "LMP", "Alder Classic,Birch Office,Elder DECT", "", 0),
    (25, "XML Browser", "bv", "LMPE", "Elder DECT", "", 0),
    (21, "XML Group", "lb", "LMPE", "Alder-110", "XML Phonebook", 5),
    (34, "Local Group", "lb", "LMPE", "", "Local Phonebook", 10),
    (35, "Broadsoft Group", "lb", "LMP", "Damson Media,Elder DECT", "Broadsoft Phonebook", 6),
    (30, "LDAP", "b", "LMPE", "Alder-110", "", 0),
    (37, "Directory", "b", "LMPE", "", "", 0),
    (26, "Local History", "b", "LMPE", "", "Local History", 4),
    (46, "Network Calllog", "b", "LMP", "Alder Classic,Damson Media,Elder DECT", "Network Calllog", 4),
    (8, "SMS", "b", "LMP", "Elder Conference", "", 0),
    (36, "Phone Lock", "b", "LMP", "", "", 0),
    (18, "Group Listening", "b", "LMP", "Elder Conference,Elder DECT", "", 0),
    (24, "Record", "b", "LMP", "Alder Classic,Birch-112,Elder DECT", "", 0),
    (27, "Hoteling", "lb", "LMP", "Alder Classic,Damson Media,Elder DECT", "", 0),
    (28, "Hot Desking", "b", "LMP", "Alder-110,Alder-120,Elder DECT", "", 0),
    (39, "ACD Trace", "lb", "LM", "Alder Classic,Damson Media,Elder Conference,Elder DECT", "", 0),
    (40, "Disp Code", "lbv", "LM", "Alder Classic,Damson Media,Elder Conference,Elder DECT", "", 0),
    (41, "Emergency", "bv", "LMP", "Alder Classic", "", 0),
    (33, "Zero Touch", "b", "LMP", "All", "", 0),
    (42, "Buddies", "b", "LMP", "Alder Classic,Birch Office,Elder DECT", "", 0),
    (43, "My Status", "b", "LMP", "Alder Classic,Birch Office,Elder DECT", "", 0),
    (45, "Mobile Account", "b", "LMP", "Alder Classic,Alder Prime,Birch Office,Elder DECT", "", 0),
    (47, "Custom Key", "lbv", "LMPE", "Alder Classic", "", 0),
]

# The line keys of a memory bank cannot carry an account on the oldest models.
OVERRIDES = {
    ("M", 15): {"dev_no_support": "Alder Classic"},
    ("E", 21): {"dev_no_support": "Elder Conference,Elder DECT"},
}

# Phonebook-style and history-style types offer their Line list only where the
# dialog writes the matching key: history lists on programmable keys only.
HISTORY = {26, 46}

GROUPS = [("L", "LineKey"), ("M", "MemoryKey"), ("P", "ProgramKey"), ("E", "ExpKey")]


def type_element(kind, t):
    value, name, flags, _kinds, nsd, line_string, line_max = t
    o = OVERRIDES.get((kind, value), {})
    nsd = o.get("dev_no_support", nsd)
    uses_list = bool(line_string) and (value not in HISTORY or kind == "P")
    line_flag = ("l" in flags) or uses_list
    attrs = [("name", name), ("value", value),
             ("line_edit", int(line_flag)),
             ("label_edit", int("b" in flags)),
             ("value_edit", int("v" in flags)),
             ("extension_edit", int("x" in flags)),
             ("account_edit", int("a" in flags and kind == "L"))]
    if uses_list:
        attrs += [("line_string", line_string), ("line_max_index", line_max)]
    attrs.append(("dev_no_support", nsd))
    return Element("item", attrs)


def dsskey():
    root = Element("Dsskey", [("version", "1.0.2.5")])
    for series, _family in SERIES:
        root.add(Element("object", [("series", series), ("models", series_members(series))]))
    for kind, tag in GROUPS:
        group = root.add(Element(tag))
        for t in TYPES:
            if kind in t[3]:
                group.add(type_element(kind, t))
    return root


def check():
    for kind, _ in GROUPS:
        values = [t[0] for t in TYPES if kind in t[3]]
        assert len(values) == len(set(values)), kind
    assert any(t[0] == 15 and t[1] == "Line" for t in TYPES)
    assert any(t[0] == 13 and t[1] == "Speed Dial" for t in TYPES)

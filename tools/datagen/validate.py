#!/usr/bin/env python3
"""Quick checks of the committed data sources against the reading rules:
hot spots inside their pictures and apart, counts agreeing, default key
types offered on their model, names that the prefix lookups tell apart."""

import os
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "resource"))


def load(*parts):
    return ET.parse(os.path.join(ROOT, *parts)).getroot()


def unsupported(nsd, device, series):
    if not nsd:
        return False
    return device in nsd or "All" in nsd or bool(series and series in nsd)


def main():
    problems = []
    pc = load("Autop", "Image", "PhoneConfig.xml")
    dss = load("Autop", "Config", "Dsskey.xml")
    series = [(o.get("series", " "), o.get("models", "")) for o in dss.findall("object")]
    kinds = {g: list(dss.find(g)) for g in ("LineKey", "MemoryKey", "ProgramKey", "ExpKey")}
    names = []
    for item in pc.findall("item"):
        dev = item.get("dev")
        for earlier in names:
            if earlier.lower().startswith(dev.lower()):
                problems.append(f"{dev} is a prefix of the earlier {earlier}")
        names.append(dev)
        dir_ = item.get("dir", pc.get("commondir")).strip("\\").split("\\")[1:]
        layout = load(*dir_, item.get("config"))
        face = layout.find("Face")
        w, h = int(face.get("width")), int(face.get("height"))
        ser = next((s for s, m in series if dev in m), None)
        data = layout.find("data")
        rects = []
        for group, count, kind in (("LineKey", "LineKeyNum", "LineKey"), ("MemoryKey", "MemoryKeyNum", "MemoryKey"),
                                   ("ProgramKey", "ProgramableKeyNum", "ProgramKey")):
            spots = layout.find("object").find(group).findall("item")
            if int(data.get(count)) != len(spots):
                problems.append(f"{dev}: {count} {data.get(count)} but {len(spots)} hot spots")
            for s in spots:
                x, y, sw, sh = (int(s.get(k)) for k in ("left", "top", "width", "high"))
                if x < 0 or y < 0 or x + sw > w or y + sh > h:
                    problems.append(f"{dev}: hot spot {s.get('normalbmp')} outside the picture")
                for (ox, oy, ow, oh, on) in rects:
                    if x < ox + ow and ox < x + sw and y < oy + oh and oy < y + sh:
                        problems.append(f"{dev}: {s.get('normalbmp')} overlaps {on}")
                rects.append((x, y, sw, sh, s.get("normalbmp")))
                t = int(s.get("defaultType"))
                offered = [int(e.get("value")) for e in kinds[kind]
                           if not unsupported(e.get("dev_no_support", ""), dev, ser)]
                if t not in offered:
                    problems.append(f"{dev}: default type {t} not offered for {group}")
    for p in problems:
        print(p)
    print(f"{len(names)} models checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

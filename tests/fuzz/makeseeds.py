"""Writes the seed inputs of every fuzz harness: makeseeds.py <source root> <seed folder>.

Seeds are the files each reader is made for, taken from tests/fixtures and the
delivered data set (resource/), plus a few small inputs written here where
neither has one (a workbook, a helper row stream, server addresses).
"""
import glob
import io
import os
import shutil
import struct
import sys
import zipfile

root, out = sys.argv[1], sys.argv[2]


def files(*patterns):
    found = []
    for pattern in patterns:
        found += glob.glob(os.path.join(root, pattern), recursive=True)
    return sorted(set(p for p in found if os.path.isfile(p)))


def seed(harness, name, data):
    folder = os.path.join(out, harness)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def copy(harness, paths):
    for i, path in enumerate(paths):
        with open(path, "rb") as f:
            seed(harness, "%03d-%s" % (i, os.path.basename(path)), f.read())


device_list = "MAC,account,label,password\r\n00aa00bbccdd,1,\"Smith, John\",pw\r\n00aa00bbccde,2.0,Desk,\r\n"
csv_files = files("tests/fixtures/**/*.csv", "resource/**/*.csv")
cfg_files = files("tests/fixtures/**/*.cfg", "resource/**/*.cfg")
for harness in ("csvreader", "csvtable", "macfile"):
    copy(harness, csv_files)
    seed(harness, "devices.csv", device_list)
    seed(harness, "gb18030.csv", "MAC,label\n00aa00bbccdd,".encode() + "前台".encode("gb18030") + b"\n")
copy("cfgfile", cfg_files)
# The cfg checker: a model byte, then a cfg text (the fixtures' and lines of each kind it judges).
for i, path in enumerate(cfg_files):
    with open(path, "rb") as f:
        seed("cfgcheck", "%03d.cfg" % i, bytes([i % 3]) + f.read())
seed("cfgcheck", "lines.cfg",
     "\0#!version:1.0.0.1\naccount.1.label = Desk\naccount.4.label = x\nacount.1.enable = 1\n"
     "account.1.enable = 2\naccount.1.sip_server.3.address = h\naccount.1.codec.2.payload.7.type = 0\n"
     "wallpaper.url = x\nno equals sign\n = 1\naccount.1.label = again\n")
copy("profile", cfg_files)
copy("generator", files("tests/fixtures/**/Res.csv", "resource/**/Res.csv"))
copy("translator", files("tests/fixtures/translator/family.xml", "tests/fixtures/**/autopTranslator_*.xml",
                         "resource/Config/*.xml"))
copy("csvmodel", files("tests/fixtures/**/CSVcfg.xml", "tests/fixtures/translator/csvcolumns.xml",
                       "resource/**/CSVcfg.xml"))
copy("phonedata_phoneconfig", files("tests/fixtures/**/PhoneConfig.xml", "resource/**/PhoneConfig.xml"))
copy("phonedata_dsskey", files("tests/fixtures/**/Dsskey.xml", "resource/**/Dsskey.xml"))
copy("phonedata_autodst", files("tests/fixtures/**/AutoDST.xml", "resource/**/AutoDST.xml"))
copy("phonedata_phonesetting", files("tests/fixtures/**/phonesetting.cfg", "resource/**/phonesetting.cfg"))
copy("phonedata_layout", files("tests/fixtures/phonedata/**/t4*.xml", "resource/Autop/Image/**/*.xml")[:12])

for i, path in enumerate(files("tests/fixtures/**/*.cfg")):
    with open(path, "rb") as f:
        seed("conversiontemplate", "%03d.cfg" % i, f.read() + b"\0" + b"00aa00bbccdd,1,Desk,pw")
seed("conversiontemplate", "accounts.cfg",
     "#!version:1.0.0.1\naccount.1.label = one\nAccount.3.Label = x\naccount.1.sip_server.2.address = b\n"
     "\0mac,account,label,sip_server_host2")

seed("ftpserver", "plain", "192.168.1.20")
seed("ftpserver", "url", "ftp://files.example.net:2121/phones/cfg")
seed("ftpserver", "path", "\\Autop\\Config\\version.cfg")
seed("deciphertext", "blocks", bytes(range(1, 33)))
seed("deciphertext", "short", b"\x91\x22\x7f")


def sheet(rows):
    cells = "".join(
        "<row r=\"%d\">%s</row>" % (r + 1, "".join(
            "<c r=\"%s%d\" t=\"inlineStr\"><is><t>%s</t></is></c>" % (chr(65 + c), r + 1, v)
            for c, v in enumerate(row)))
        for r, row in enumerate(rows))
    return "<worksheet><sheetData>%s</sheetData></worksheet>" % cells


def xlsx(name, rows, shared=None):
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", "<Types/>")
        z.writestr("xl/workbook.xml", "<workbook><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\" "
                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"/>"
                   "</sheets></workbook>")
        z.writestr("xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"rId1\" "
                   "Target=\"worksheets/sheet1.xml\" Type=\"http://schemas.openxmlformats.org/"
                   "officeDocument/2006/relationships/worksheet\"/></Relationships>")
        z.writestr("xl/worksheets/sheet1.xml", sheet(rows))
        if shared:
            z.writestr("xl/sharedStrings.xml", "<sst>%s</sst>" % "".join("<si><t>%s</t></si>" % s for s in shared))
    seed("xlsx", name, data.getvalue())


xlsx("devices.xlsx", [["MAC", "account", "label"], ["00aa00bbccdd", "1", "Desk"]], ["MAC", "account"])
copy("xlsx", files("tests/fixtures/**/*.xlsx"))


def stream(rows, columns):
    out = b"OXR1" + b"S" + struct.pack("<III", 8, len(rows), columns)
    for row in rows:
        payload = b"".join(struct.pack("<I", len(c)) + c for c in (v.encode() for v in row))
        out += b"R" + struct.pack("<I", len(payload)) + payload
    return out + b"E" + struct.pack("<I", 0)


seed("xlsstream", "rows", stream([["MAC", "account"], ["00aa00bbccdd", "1"]], 2))
seed("xlsstream", "failure", b"OXR1F" + struct.pack("<I", 1) + b"\x03")

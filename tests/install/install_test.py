#!/usr/bin/env python3
"""The installation: `cmake --install` of the build into a temporary DESTDIR
under /usr, the tree it makes, and the installed programs run as a user whose
home and XDG folders are temporary folders.

Usage: install_test.py BUILD_DIR SOURCE_DIR [unittest arguments]
"""

import gzip
import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

BUILD = SOURCE = None
APP_ID = "org.ordalis.Ordalis"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def run(arguments, **options):
    options.setdefault("capture_output", True)
    options.setdefault("text", True)
    options.setdefault("timeout", 120)
    return subprocess.run(arguments, **options)


def snapshot(root):
    """Every file under root with its size, time and mode; every folder with its mode."""
    found = {}
    for folder, folders, files in os.walk(root):
        for name in folders:
            path = os.path.join(folder, name)
            found[os.path.relpath(path, root)] = (os.lstat(path).st_mode,)
        for name in files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            found[os.path.relpath(path, root)] = (info.st_size, info.st_mtime_ns, info.st_mode)
    return found


def changed(before, after):
    return sorted(path for path in after.keys() | before.keys() if before.get(path) != after.get(path))


class Installation:
    """One installation shared by every test: DESTDIR/usr."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="ordalis-install-")
        self.destdir = os.path.join(self.folder, "stage")
        environment = dict(os.environ, DESTDIR=self.destdir)
        done = run(["cmake", "--install", BUILD, "--prefix", "/usr"], env=environment, timeout=300)
        if done.returncode != 0:
            raise RuntimeError("cmake --install failed:\n" + done.stdout + done.stderr)
        self.usr = os.path.join(self.destdir, "usr")
        self.cli = os.path.join(self.usr, "bin", "ordalis-cli")
        self.data = os.path.join(self.usr, "share", "ordalis", "resource")

    def path(self, *parts):
        return os.path.join(self.usr, *parts)

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)


INSTALLED = None


def setUpModule():
    global INSTALLED
    INSTALLED = Installation()


def tearDownModule():
    if INSTALLED:
        INSTALLED.remove()


def devices(phone_config):
    """(name, layout file, picture) of every device of a PhoneConfig.xml."""
    root = ElementTree.parse(phone_config).getroot()
    return [(item.get("dev"), item.get("config"), item.get("pic", root.get("commonpic"))) for item in root.iter("item")]


def device_names(phone_config):
    return [name for name, _, _ in devices(phone_config)]


class TreeTest(unittest.TestCase):
    def test_programs_and_helper_are_executable_where_the_programs_look(self):
        for path in ("bin/ordalis", "bin/ordalis-cli", "libexec/ordalis/ordalis-xls-reader"):
            with self.subTest(path=path):
                full = INSTALLED.path(*path.split("/"))
                self.assertTrue(os.path.isfile(full), path)
                self.assertTrue(os.stat(full).st_mode & stat.S_IXOTH, path + " is not executable for every user")

    def test_nothing_outside_usr_and_no_state_in_bin(self):
        self.assertEqual(os.listdir(INSTALLED.destdir), ["usr"])
        self.assertEqual(sorted(os.listdir(INSTALLED.path("bin"))), ["ordalis", "ordalis-cli"])

    def test_data_set_is_the_built_one(self):
        built = os.path.join(BUILD, "bin", "resource")
        installed = {os.path.relpath(os.path.join(folder, name), INSTALLED.data)
                     for folder, _, files in os.walk(INSTALLED.data) for name in files}
        self.assertEqual([name for name in installed if not os.path.isfile(os.path.join(built, name))], [])
        # Every plain data file of the sources, every catalogue the device list names.
        sources = os.path.join(SOURCE, "resource")
        plain = {os.path.relpath(os.path.join(folder, name), sources)
                 for folder, _, files in os.walk(sources) for name in files
                 if os.sep in os.path.relpath(os.path.join(folder, name), sources)}
        # The plain catalogue sources stay out: the programs read the enciphered forms.
        enciphered = {name for name in plain if "autopTranslator_" in name or name.endswith("CSVcfg.xml")}
        self.assertTrue(enciphered)
        self.assertEqual(sorted(plain - enciphered - installed), [])
        self.assertEqual(sorted(enciphered & installed), [])
        root = ElementTree.parse(os.path.join(INSTALLED.data, "Autop", "Image", "PhoneConfig.xml")).getroot()
        catalogues = {item.get("autopres").replace("\\", "/").removeprefix("/resource/") for item in root.iter("item")}
        self.assertEqual(sorted(catalogues - installed), [])
        self.assertIn("Autop/Config/CSVcfg.res", installed)
        # The shipped device list is the source's, whatever a run in the build folder made of its copy.
        with open(os.path.join(sources, "Autop", "Image", "PhoneConfig.xml"), "rb") as source, \
                open(os.path.join(INSTALLED.data, "Autop", "Image", "PhoneConfig.xml"), "rb") as shipped:
            self.assertEqual(source.read(), shipped.read())

    def test_every_model_has_its_picture(self):
        found = devices(os.path.join(INSTALLED.data, "Autop", "Image", "PhoneConfig.xml"))
        self.assertTrue(found)
        for name, layout, picture in found:
            with self.subTest(model=name):
                folder = os.path.join(INSTALLED.data, "Autop", "Image", name)
                self.assertTrue(os.path.isfile(os.path.join(folder, layout)))
                self.assertTrue(os.path.isfile(os.path.join(folder, picture)))

    def test_every_file_is_readable_by_every_user(self):
        for folder, folders, files in os.walk(INSTALLED.usr):
            for name in folders + files:
                mode = os.stat(os.path.join(folder, name)).st_mode
                self.assertTrue(mode & stat.S_IROTH, os.path.join(folder, name))
                self.assertFalse(mode & stat.S_IWOTH, os.path.join(folder, name))

    def test_package_documents(self):
        doc = INSTALLED.path("share", "doc", "ordalis")
        self.assertTrue(os.path.isfile(os.path.join(doc, "copyright")))
        done = run(["gzip", "-dc", os.path.join(doc, "changelog.gz")])
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertRegex(done.stdout.splitlines()[0], r"^ordalis \([0-9.]+\) ")


class DesktopTest(unittest.TestCase):
    def test_desktop_entry_is_valid_and_starts_the_installed_program(self):
        entry = INSTALLED.path("share", "applications", APP_ID + ".desktop")
        done = run(["desktop-file-validate", entry])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(done.stdout.strip(), "", "desktop-file-validate has remarks")
        with open(entry, encoding="utf-8") as file:
            keys = dict(line.rstrip("\n").split("=", 1) for line in file if "=" in line)
        self.assertTrue(os.path.isfile(INSTALLED.path("bin", keys["Exec"].split()[0])))
        self.assertEqual(keys["Icon"], APP_ID)

    def test_icon_in_every_size(self):
        icons = INSTALLED.path("share", "icons", "hicolor")
        with open(os.path.join(icons, "scalable", "apps", APP_ID + ".svg"), encoding="utf-8") as file:
            ElementTree.fromstring(file.read())
        for size in ICON_SIZES:
            with self.subTest(size=size):
                with open(os.path.join(icons, f"{size}x{size}", "apps", APP_ID + ".png"), "rb") as file:
                    head = file.read(24)
                self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
                self.assertEqual(struct.unpack(">II", head[16:24]), (size, size))

    def test_appstream_metadata_is_valid(self):
        metainfo = INSTALLED.path("share", "metainfo", APP_ID + ".metainfo.xml")
        done = run(["appstreamcli", "validate", "--no-net", metainfo])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        # The whole tree: the metadata's desktop entry and icon are where it says.
        done = run(["appstreamcli", "validate-tree", "--no-net", INSTALLED.destdir])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)


class ManualPageTest(unittest.TestCase):
    def page(self, name):
        return INSTALLED.path("share", "man", "man1", name + ".1.gz")

    def test_pages_render_without_warnings(self):
        for name in ("ordalis", "ordalis-cli"):
            with self.subTest(page=name):
                with open(self.page(name), "rb") as file:
                    source = gzip.decompress(file.read())
                done = run(["groff", "-man", "-Tutf8", "-ww", "-z"], input=source, text=False)
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                done = run(["man", "--warnings", "-l", self.page(name)], env=dict(os.environ, MANWIDTH="80"))
                self.assertEqual((done.returncode, done.stderr), (0, ""))
                # The NAME line is what whatis and apropos read.
                done = run(["lexgrog", self.page(name)])
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                self.assertIn(f"{name} - ", done.stdout)

    def test_cli_page_documents_every_command_and_option(self):
        text = run(["man", "-l", self.page("ordalis-cli")], env=dict(os.environ, MANWIDTH="200")).stdout
        text = re.sub(".\b", "", text)
        for command in cli_commands():
            with self.subTest(command=command):
                self.assertRegex(text, rf"\n {{3,}}{re.escape(command)}\n")
                for option in cli_options(command):
                    self.assertIn(option, text)

    def test_desktop_program_page_documents_every_option(self):
        if not installed_layout_ready():
            self.skipTest("the programs do not take --help yet")
        done = run([INSTALLED.path("bin", "ordalis"), "--help"])
        self.assertEqual(done.returncode, 0, done.stderr)
        options = []
        for line in done.stdout.splitlines():
            found = re.match(r"^ {2,}(-[\w-]+)(?:, (-[\w-]+))?", line)
            if found:
                options += [name for name in found.groups() if name]
        self.assertIn("--home", options)
        text = re.sub(".\b", "", run(["man", "-l", self.page("ordalis")]).stdout)
        for option in options:
            self.assertIn(option, text)


def cli_help(*arguments):
    done = run([os.path.join(BUILD, "bin", "ordalis-cli"), *arguments, "--help"])
    if done.returncode != 0:
        raise RuntimeError(done.stderr)
    return done.stdout


def cli_commands():
    """The commands as the program's own --help lists them."""
    text = cli_help().split("Subcommands:\n", 1)[1]
    return [line.split()[0] for line in text.splitlines() if line.startswith("  ") and line.split()]


def cli_options(command=None):
    """The option names of a command's own --help ("-o,--output TEXT ..." gives -o and --output)."""
    names = []
    for line in cli_help(*([command] if command else [])).splitlines():
        found = re.match(r"^ {2,}(-[^ ]*)", line)
        if found:
            names += found.group(1).split(",")
    return names


class CompletionTest(unittest.TestCase):
    """The installed bash completion, loaded as bash-completion loads it."""

    def complete(self, *words, environment=None):
        script = INSTALLED.path("share", "bash-completion", "completions", "ordalis-cli")
        words = (INSTALLED.cli,) + words
        quoted = " ".join("'" + word.replace("'", "'\\''") + "'" for word in words)
        done = run(["bash", "--norc", "-c",
                    f'source "$0" && complete -p ordalis-cli >/dev/null && COMP_WORDS=({quoted}) && '
                    f'COMP_CWORD={len(words) - 1} && _ordalis_cli && printf "%s\\n" "${{COMPREPLY[@]}}"',
                    script], env=environment)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, "")
        return sorted(line for line in done.stdout.splitlines() if line)

    def test_commands(self):
        self.assertEqual(self.complete(""), sorted(cli_commands()))
        self.assertEqual(self.complete("csv-g"), ["csv-generate"])
        self.assertEqual(self.complete("--home", "/tmp", "mo"), ["models"])

    def test_every_option_of_every_command(self):
        self.assertEqual(self.complete("--"), sorted(o for o in cli_options() if o.startswith("--")))
        for command in cli_commands():
            with self.subTest(command=command):
                self.assertEqual(self.complete(command, "-"), sorted(cli_options(command)))

    def test_option_values(self):
        self.assertEqual(self.complete("generate", "--overwrite", ""), ["ask", "no", "yes"])
        # bash splits --format=j at the equals sign.
        self.assertEqual(self.complete("check", "--format", "=", "j"), ["json"])
        self.assertEqual(self.complete("check", "--format", "="), ["json", "text"])
        self.assertEqual(self.complete("encrypt", "--key", ""), [])
        with tempfile.TemporaryDirectory() as folder:
            os.mkdir(os.path.join(folder, "deploy"))
            open(os.path.join(folder, "deploy.cfg"), "w").close()
            self.assertEqual(self.complete("generate", "--out", os.path.join(folder, "dep")),
                             [os.path.join(folder, "deploy")])
            self.assertEqual(self.complete("generate", "--template", os.path.join(folder, "dep")),
                             [os.path.join(folder, "deploy"), os.path.join(folder, "deploy.cfg")])

    def test_models_from_a_program_folder(self):
        # --home names a portable program folder: the build's.
        home = os.path.join(BUILD, "bin")
        names = device_names(os.path.join(home, "resource", "Autop", "Image", "PhoneConfig.xml"))
        self.assertEqual(self.complete("--home", home, "columns", "--model", ""), sorted(names))
        self.assertEqual(self.complete("--home", home, "params", "--model", names[0][:3]),
                         sorted(n for n in names if n.startswith(names[0][:3])))


def installed_layout_ready():
    """The programs tell their layout with --version once they know an installed one."""
    return run([INSTALLED.cli, "--version"]).returncode == 0


class InstalledRunTest(unittest.TestCase):
    """The installed programs run by a user whose home and XDG folders are temporary."""

    def setUp(self):
        if not installed_layout_ready():
            self.skipTest("the programs do not know the installed layout yet")
        self.root = tempfile.mkdtemp(prefix="ordalis-user-")
        self.addCleanup(shutil.rmtree, self.root, True)
        for name in ("home", "config", "data", "runtime", "tmp", "work"):
            os.mkdir(self.folder(name), 0o700)
        self.environment = {key: value for key, value in os.environ.items() if not key.startswith("ORDALIS_")}
        self.environment.update(HOME=self.folder("home"), XDG_CONFIG_HOME=self.folder("config"),
                                XDG_DATA_HOME=self.folder("data"), XDG_RUNTIME_DIR=self.folder("runtime"),
                                TMPDIR=self.folder("tmp"), LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen")

    def folder(self, *parts):
        return os.path.join(self.root, *parts)

    def cli(self, *arguments, **environment):
        return run([INSTALLED.cli, *arguments], cwd=self.folder("work"), env=dict(self.environment, **environment))

    def snapshots(self):
        return snapshot(self.root), snapshot(INSTALLED.destdir)

    def assertWroteOnlyUnder(self, before, allowed):
        """Nothing changed but under the allowed folders; no temporary file is left."""
        user, installed = self.snapshots()
        self.assertEqual(changed(before[1], installed), [], "the installed tree changed")
        outside = [path for path in changed(before[0], user)
                   if not any(path == folder or path.startswith(folder + os.sep) for folder in allowed)]
        self.assertEqual(outside, [])
        self.assertEqual(os.listdir(self.folder("tmp")), [])
        self.assertEqual(os.listdir(self.folder("runtime")), [])

    def test_models_reads_the_shipped_data_and_writes_nothing(self):
        before = self.snapshots()
        done = self.cli("models")
        self.assertEqual(done.returncode, 0, done.stderr)
        names = [line.split("\t")[0] for line in done.stdout.splitlines()]
        self.assertEqual(names, device_names(os.path.join(INSTALLED.data, "Autop", "Image", "PhoneConfig.xml")))
        self.assertWroteOnlyUnder(before, [])

    def test_csv_generate_writes_only_the_output_and_the_user_folders(self):
        model = self.cli("models").stdout.splitlines()[0].split("\t")[0]
        columns = self.cli("columns", "--model", model).stdout.split()
        self.assertIn("label", columns)
        row = {"account": "1", "label": "Desk"}
        with open(self.folder("work", "phones.csv"), "w", encoding="utf-8") as table:
            table.write(",".join(["Mac"] + columns) + "\n")
            table.write(",".join(["001565aabbcc"] + [row.get(column, "") for column in columns]) + "\n")
        before = self.snapshots()
        done = self.cli("csv-generate", "--model", model, "--csv", "phones.csv", "--out", "out")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(os.listdir(self.folder("work", "out")), ["001565aabbcc.cfg"])
        with open(self.folder("work", "out", "001565aabbcc.cfg"), encoding="utf-8") as file:
            self.assertIn("account.1.label = Desk", file.read())
        self.assertWroteOnlyUnder(before, [os.path.join("work", "out"), "config", "data"])

    def test_generate_with_a_key_writes_only_the_output_and_the_user_folders(self):
        with open(self.folder("work", "base.cfg"), "w", encoding="utf-8") as template:
            template.write("#!version:1.0.0.1\naccount.1.label = Desk\n")
        before = self.snapshots()
        done = self.cli("generate", "--template", "base.cfg", "--range", "001565000001-001565000003",
                        "--out", "out", "--key", "0123456789abcdef")
        self.assertEqual(done.returncode, 0, done.stderr)
        files = sorted(os.listdir(self.folder("work", "out")))
        self.assertEqual(files, [f"00156500000{n}.cfg" for n in (1, 2, 3)])
        with open(self.folder("work", "out", files[0]), "rb") as file:
            self.assertNotIn(b"#!version", file.read())
        self.assertWroteOnlyUnder(before, [os.path.join("work", "out"), "config", "data"])

    def test_upload_remembers_the_server_in_the_config_folder_for_the_owner_only(self):
        os.mkdir(self.folder("served"))
        with open(self.folder("work", "001565000001.cfg"), "w", encoding="utf-8") as file:
            file.write("#!version:1.0.0.1\n")
        server = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(SOURCE, "tests", "fixtures", "ftp", "ftpserver.py"),
             "--root", self.folder("served"), "--user", "tester", "--password", "secret", "--lifetime", "120"],
            stdout=subprocess.PIPE, text=True)
        self.addCleanup(server.stdout.close)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)
        port = server.stdout.readline().split()[0]
        before = self.snapshots()
        done = self.cli("upload", "--server", f"127.0.0.1:{port}", "--user", "tester", "001565000001.cfg",
                        ORDALIS_FTP_PASSWORD="secret")
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(os.listdir(self.folder("served")), ["001565000001.cfg"])
        settings = self.folder("config", "ordalis", "FtpInfo.cfg")
        self.assertEqual(stat.S_IMODE(os.stat(settings).st_mode), 0o600)
        with open(settings, encoding="utf-8", errors="replace") as file:
            self.assertNotIn("secret", file.read())
        self.assertWroteOnlyUnder(before, ["config", "served"])

    def test_desktop_program_starts_from_the_installed_tree_and_finds_its_pictures(self):
        # The same window drawn by a portable copy of the tree (the program beside resource/)
        # shows what finding every picture looks like.
        portable = self.folder("portable")
        os.mkdir(portable)
        shutil.copy2(INSTALLED.path("bin", "ordalis"), portable)
        shutil.copytree(INSTALLED.data, os.path.join(portable, "resource"))
        shots = {}
        for name, program in (("installed", INSTALLED.path("bin", "ordalis")),
                              ("portable", os.path.join(portable, "ordalis"))):
            shots[name] = self.folder("work", name + ".png")
            done = run([program], cwd=self.folder("work"), env=dict(self.environment, ORDALIS_SCREENSHOT=shots[name]))
            self.assertEqual(done.returncode, 0, name + ": " + done.stderr)
        with open(shots["installed"], "rb") as installed, open(shots["portable"], "rb") as portable_shot:
            self.assertEqual(installed.read(), portable_shot.read(), "the installed program draws another window")


if __name__ == "__main__":
    BUILD, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])

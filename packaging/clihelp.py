#!/usr/bin/env python3
"""Turns the help of ordalis-cli into its manual page and its bash completion.

Both are made at build time from what the built program prints for --help-all,
so a command or option added to the program appears in both without an edit
here. Usage:

    clihelp.py manpage    ORDALIS_CLI TEMPLATE OUTPUT VERSION DATE
    clihelp.py completion ORDALIS_CLI TEMPLATE OUTPUT
    clihelp.py options    ORDALIS_CLI [COMMAND]   (the option names, one a line)

TEMPLATE holds the hand-written parts; the generated ones replace the
placeholders @PROJECT_VERSION@, @ORDALIS_RELEASE_DATE@, @GLOBAL_OPTIONS@ and @COMMANDS@ (manual page)
or @COMMANDS@ and @COMMAND_TABLE@ (completion).
"""

import re
import subprocess
import sys
from dataclasses import dataclass, field

# An item line of the help: two spaces of indent per level, the names and
# type, then (after two or more spaces, or on the next line) the description.
ITEM = re.compile(r"^(?P<indent> +)(?P<head>\S.*?)(?: {2,}(?P<text>\S.*))?$")


@dataclass
class Item:
    """An option (names begin with '-') or a positional argument."""

    names: list
    kind: str = ""  # TEXT, TEXT:KEY, TEXT:{no,yes,ask}, ... ("" for a flag)
    text: str = ""
    required: bool = False
    repeated: bool = False

    @property
    def is_option(self):
        return self.names[0].startswith("-")

    @property
    def takes_value(self):
        return bool(self.kind)

    @property
    def choices(self):
        found = re.search(r"\{([^}]*)\}", self.kind)
        return found.group(1).split(",") if found else []


@dataclass
class Command:
    name: str
    text: str = ""
    items: list = field(default_factory=list)


@dataclass
class Help:
    summary: str = ""
    options: list = field(default_factory=list)
    commands: list = field(default_factory=list)


# CLI11's names of value types, with a check's name after a colon (TEXT:FILE, TEXT:{no,yes,ask}).
KIND = re.compile(r"^(TEXT|INT|UINT|FLOAT|NUMBER|BOOLEAN)(:\S+)?$")


def parse_item(head, text):
    """One option or positional; a long head leaves one space before the description."""
    words = head.split()
    item = Item(names=words[0].split(","))
    rest = words[1:]
    if rest and KIND.match(rest[0]):
        item.kind = rest.pop(0)
    while rest and rest[0] in ("...", "REQUIRED"):
        item.repeated |= rest[0] == "..."
        item.required |= rest.pop(0) == "REQUIRED"
    item.text = " ".join(rest + ([text] if text else []))
    return item


def parse(help_text):
    """Reads CLI11's --help-all layout into a Help."""
    result = Help()
    lines = help_text.splitlines()
    if not lines or not lines[0].strip():
        raise ValueError("the help has no summary line")
    result.summary = lines[0].strip()
    section = None  # "options", "commands"
    command = None
    last = None
    for line in lines[1:]:
        if not line.strip():
            last = None
            continue
        if line == "Options:":
            section, command = "options", None
            continue
        if line == "Subcommands:":
            section = "commands"
            continue
        if line.startswith("Usage:"):
            continue
        if section == "commands" and not line.startswith(" "):
            command = Command(name=line.strip())
            result.commands.append(command)
            last = None
            continue
        match = ITEM.match(line)
        if not match or section is None:
            raise ValueError(f"unexpected help line: {line!r}")
        indent = len(match.group("indent"))
        head, text = match.group("head"), match.group("text")
        if command is not None and indent == 2 and head not in ("Positionals:", "Options:"):
            command.text = (command.text + " " + line.strip()).strip()
            continue
        if head in ("Positionals:", "Options:"):
            continue
        if last is not None and text is None and not head.startswith("-") and indent > 8:
            # A description that CLI11 put on the line below a long option.
            last.text = (last.text + " " + head).strip()
            continue
        item = parse_item(head, text)
        (command.items if command is not None else result.options).append(item)
        last = item
    if not result.commands:
        raise ValueError("the help lists no commands")
    # --help-all leaves out the help options every command inherits.
    inherited = [item for item in result.options if item.names[-1] in ("--help", "--help-all")]
    for command in result.commands:
        names = {name for item in command.items for name in item.names}
        command.items[:0] = [item for item in inherited if not names & set(item.names)]
    return result


def run_help(program, *arguments):
    done = subprocess.run([program, *arguments], capture_output=True, text=True, check=True)
    return done.stdout


# --- manual page -------------------------------------------------------------


def roff(text):
    """Escapes a help text for roff: backslashes, hyphens of options, leading dots."""
    text = text.replace("\\", "\\e")
    text = re.sub(r"(?<![\w])-", r"\\-", text)
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def placeholder(item):
    """The name a manual page gives an option's value: its choices, DIR, FILE, or the option's name."""
    kind = value_kind(item)
    if item.choices:
        return "|".join(item.choices)
    if kind in ("folder", "file"):
        return {"folder": "DIR", "file": "FILE"}[kind]
    return item.names[-1].lstrip("-").upper()


def roff_item(item):
    names = ", ".join(f"\\fB{roff(name)}\\fR" if item.is_option else f"\\fI{roff(name)}\\fR" for name in item.names)
    if item.kind and item.is_option:
        names += f" \\fI{roff(placeholder(item))}\\fR"
    if item.repeated:
        names += " ..."
    text = roff(item.text)
    if item.required:
        text += " (required)"
    return f".TP\n{names}\n{text}\n"


def synopsis(command):
    parts = [f"\\fBordalis\\-cli\\fR \\fB{roff(command.name)}\\fR"]
    for item in command.items:
        if item.is_option and item.required:
            parts.append(f"\\fB{roff(item.names[-1])}\\fR \\fI{roff(placeholder(item))}\\fR")
    if any(item.is_option and not item.required and item.names[-1] not in ("--help", "--help-all")
           for item in command.items):
        parts.append("[\\fIOPTIONS\\fR]")
    for item in command.items:
        if not item.is_option:
            parts.append(f"\\fI{roff(item.names[0])}\\fR" + (" ..." if item.repeated else ""))
    return " ".join(parts)


def manpage(help_, template, version, date):
    options = "".join(roff_item(item) for item in help_.options)
    sections = []
    for command in help_.commands:
        body = [f".SS {roff(command.name)}\n", f"{synopsis(command)}\n", ".PP\n", f"{roff(command.text)}\n"]
        body += [roff_item(item) for item in command.items if item.names[-1] not in ("--help", "--help-all")]
        sections.append("".join(body))
    return (template.replace("@PROJECT_VERSION@", version)
            .replace("@ORDALIS_RELEASE_DATE@", date)
            .replace("@GLOBAL_OPTIONS@", options.rstrip("\n"))
            .replace("@COMMANDS@", ".PP\n".join(sections).rstrip("\n")))


# --- bash completion -----------------------------------------------------------


# Options whose values are typed, never picked from a list or the file system.
TYPED = ("--server", "--user", "--range", "--mac", "--object")


def value_kind(item):
    """How the completion offers a value of an option: choices, a model, nothing, a folder or a file."""
    if item.choices:
        return "choices:" + " ".join(item.choices)
    name = item.names[-1]
    if name == "--model":
        return "model"
    if item.kind.endswith(":KEY") or name in TYPED:
        return "none"
    # "The folder the files go to", "into this folder"; not "(default: ... in the program folder)".
    meaning = re.sub(r"\([^)]*\)|\[[^]]*\]", "", item.text)
    if re.search(r"\bfolder\b", meaning, re.IGNORECASE):
        return "folder"
    return "file"


def completion(help_, template):
    names = " ".join(command.name for command in help_.commands)
    rows = []
    global_options = [name for item in help_.options for name in item.names]
    global_values = [f"{name}={value_kind(item)}" for item in help_.options if item.takes_value for name in item.names]
    rows.append(f"        '') options='{' '.join(global_options)}'; values='{';'.join(global_values)}' ;;")
    for command in help_.commands:
        options = [name for item in command.items if item.is_option for name in item.names]
        values = [f"{name}={value_kind(item)}" for item in command.items
                  if item.is_option and item.takes_value for name in item.names]
        positional = "file" if any(not item.is_option for item in command.items) else "none"
        rows.append(f"        {command.name}) options='{' '.join(options)}'; values='{';'.join(values)}';"
                    f" positional={positional} ;;")
    return template.replace("@COMMANDS@", names).replace("@COMMAND_TABLE@", "\n".join(rows))


def main(argv):
    if len(argv) >= 3 and argv[1] == "options":
        help_ = parse(run_help(argv[2], "--help-all"))
        if len(argv) == 3:
            items = help_.options
        else:
            items = next(command.items for command in help_.commands if command.name == argv[3])
        print("\n".join(name for item in items if item.is_option for name in item.names))
        return 0
    if len(argv) == 7 and argv[1] == "manpage":
        _, _, program, template, output, version, date = argv
        text = manpage(parse(run_help(program, "--help-all")), open(template, encoding="utf-8").read(), version, date)
    elif len(argv) == 5 and argv[1] == "completion":
        _, _, program, template, output = argv
        text = completion(parse(run_help(program, "--help-all")), open(template, encoding="utf-8").read())
    else:
        print(__doc__, file=sys.stderr)
        return 2
    with open(output, "w", encoding="utf-8") as file:
        file.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

"""A small deterministic XML writer: attributes in the order given, one tab per level."""

from xml.sax.saxutils import quoteattr, escape


class Element:
    def __init__(self, tag, attrs=None, text=None, children=None):
        self.tag = tag
        self.attrs = list(attrs.items()) if isinstance(attrs, dict) else list(attrs or [])
        self.text = text
        self.children = list(children or [])

    def add(self, child):
        self.children.append(child)
        return child

    def lines(self, level):
        pad = "\t" * level
        attrs = "".join(f" {k}={quoteattr(str(v))}" for k, v in self.attrs)
        if self.text is not None and not self.children:
            yield f"{pad}<{self.tag}{attrs}>{escape(self.text)}</{self.tag}>"
        elif not self.children:
            yield f"{pad}<{self.tag}{attrs} />"
        else:
            yield f"{pad}<{self.tag}{attrs}>"
            for child in self.children:
                yield from child.lines(level + 1)
            yield f"{pad}</{self.tag}>"


def write_document(path, root, comment=None):
    out = ['<?xml version="1.0" encoding="utf-8"?>']
    if comment:
        out.append(f"<!-- {comment} -->")
    out.extend(root.lines(0))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")

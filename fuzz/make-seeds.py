#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/<target>/corpus/).

The targets read length-prefixed fields (see fuzz/common/FuzzInput.h), so
seeds are generated rather than typed. Run from the repository root; files are
rewritten in place and only change when this script does."""
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent


def seg(data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    assert len(data) < 256
    return bytes([len(data)]) + data


def wide(chars):
    return bytes([len(chars)]) + b"".join(struct.pack(">I", c & 0xFFFFFFFF) for c in chars)


def uri_seed(flags, uri, directory, name, other):
    out = bytes([flags]) + seg(uri)
    for bit, field in ((0x02, directory), (0x04, name), (0x08, other)):
        out += wide(field) if flags & bit else seg(field)
    return out


URI_SEEDS = {
    "file-with-space": uri_seed(0, "file:///tmp/a%20b.txt", "/tmp", "a b.txt", "/tmpx"),
    "dotdot-name": uri_seed(0, "file:///home/user/doc.odt", "/home/user", "..", "/home"),
    "http-and-dots": uri_seed(0, "http://example.com/x?y#z", "/a/./b", "c", "/a/b/../c"),
    "localhost-root": uri_seed(0, "file://localhost/etc/passwd", "/", "etc", "//"),
    "invalid-utf8": uri_seed(0, b"file:///%E2%82%AC/%ff/\xff\xfe", b"/\xff\xfe", "x", "/"),
    "climb-out": uri_seed(0, "file:///a/b/../../../c", "/tmp/../etc", "passwd", "/etc"),
    "bare-file-schemes": uri_seed(1, "file:", "file://", "file:///", "relative/dir"),
    "raw-wide": uri_seed(0x0E, "file:///%00", [0x2F, 0xD800, 0x2F, 0x110000],
                         [0x61, -1, 0xDFFF], [0x2F, 0xD800]),
    "percent-slash": uri_seed(0, "file:///a%2Fb/%2e%2e/c", "/a%2Fb", "%2e%2e", "/a"),
    "empty": b"",
}


def text(mode, data):
    return bytes([mode]) + seg(data)


def state_seed(flags, store_max, store_entries, maximum, extra_keys, list_bytes):
    out = bytes([flags, store_max, store_entries]) + struct.pack(">I", maximum)
    out += bytes([len(extra_keys)]) + b"".join(extra_keys)
    return out + list_bytes


def entries(*texts):
    return bytes([len(texts)]) + b"".join(texts)


STATE_SEEDS = {
    "three-files": state_seed(0x0F, 4, 3, 7, [], entries(
        text(3, "tmp/a.txt"), text(3, "tmp/b.txt"), text(3, "tmp/c.txt"))),
    "largest-maximum-twelve-entries": state_seed(0x0F, 25, 14, 0xFFFFFFFF, [], entries(
        *[text(3, "home/u/file%d" % i) for i in range(12)])),
    "list-without-maximum-key": state_seed(0x0C, 4, 2, 5, [], entries(text(3, "x"))),
    "values-missing-oru-exception": state_seed(0x25, 4, 5, 3, [], entries()),
    "values-missing-exception": state_seed(0x15, 4, 5, 3, [], entries()),
    "huge-distinct-list": state_seed(0x4F, 10, 4, 10, [],
                                     bytes([0xFF, 1]) + text(3, "tmp/doc")),
    "huge-identical-invalid-utf8": state_seed(0x4F, 3, 2, 2, [],
                                              bytes([0xFF, 0]) + text(1, b"\xff\xc0\x80")),
    "arbitrary-wchar": state_seed(0x0F, 4, 1, 4, [], entries(
        bytes([2]) + wide([0xD800, 0x110000, -5, 0x2F]), text(0, b"\xed\xa0\x80"))),
    "oversized-store-nothing-to-restore": state_seed(0x00, 25, 14, 0, [], entries()),
    "maximum-zero-odd-keys": state_seed(0x0F, 4, 6, 0, [text(0, "maxhistoryitems"),
                                                         text(0, "maxHistoryItems ")],
                                        entries(text(0, ""), text(0, "http://x/y"))),
}


def elf_library(needed, dynamic=True):
    """A minimal 64-bit little-endian shared library naming `needed`: its
    dynamic segment listed first, then two loaded segments, the second
    starting where the dynamic section and its string table begin."""
    strings = b"\0" + b"".join(name.encode() + b"\0" for name in needed)
    offsets, at = [], 1
    for name in needed:
        offsets.append(at)
        at += len(name) + 1
    phnum = 3 if dynamic else 2
    dyn_at = 64 + 56 * phnum
    entries_ = [(1, o) for o in offsets] + [(5, 0), (10, len(strings)), (0, 0)]
    dyn_size = 16 * len(entries_)
    entries_[len(offsets)] = (5, dyn_at + dyn_size)
    total = dyn_at + dyn_size + len(strings)
    ident = b"\x7fELF" + bytes([2, 1, 1]) + bytes(9)
    out = struct.pack("<16sHHIQQQIHHHHHH", ident, 3, 62, 1, 0, 64, 0, 0, 64, 56, phnum, 64, 0, 0)

    def segment(kind, flags, start, size, align):
        return struct.pack("<IIQQQQQQ", kind, flags, start, start, start, size, size, align)

    if dynamic:
        out += segment(2, 6, dyn_at, dyn_size, 8)
    out += segment(1, 4, 0, dyn_at, 0x1000) + segment(1, 6, dyn_at, total - dyn_at, 0x1000)
    out += b"".join(struct.pack("<qQ", tag, value) for tag, value in entries_)
    return out + strings


ELF_SEEDS = {
    "qt5-module": elf_library(["libQt5Core.so.5", "libstdc++.so.6", "libc.so.6"]),
    "qt6-module": elf_library(["libQt6Widgets.so.6", "libQt6Core.so.6", "libc.so.6"]),
    "no-qt": elf_library(["libc.so.6"]),
    "nothing-needed": elf_library([]),
    "no-dynamic-section": elf_library(["libc.so.6"], dynamic=False),
    "cut-in-strings": elf_library(["libQt5Core.so.5"])[:-6],
    "empty": b"",
}


def write(target, seeds):
    folder = ROOT / "fuzz" / target / "corpus"
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


write("uri", URI_SEEDS)
write("state", STATE_SEEDS)
write("elf", ELF_SEEDS)

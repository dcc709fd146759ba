"""The UI text catalogue as the translation tools see it: every buffer's name and
capacity in catalogue order (from ui_texts.h) and the English text that
fill_ui_texts_english writes there (from english_texts.cpp)."""

import os
import re

_BUFFER = re.compile(r'^extern char (txt_[a-z0-9_]+)\[(\d+)\];', re.M)
_COPY = re.compile(r'copy_ui_text\((txt_[a-z0-9_]+),\s*(.*?)\);\s*$', re.M)
_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
_DEFINE = re.compile(r'^#define ([A-Z_][A-Z0-9_]*) (".*")\s*$', re.M)

_SIMPLE_ESCAPES = {'n': 0x0A, 't': 0x09, 'r': 0x0D, 'a': 0x07, 'b': 0x08, 'f': 0x0C,
                   'v': 0x0B, '\\': 0x5C, '"': 0x22, "'": 0x27, '?': 0x3F}


class CatalogueError(Exception):
    pass


class Buffer:
    def __init__(self, name, capacity, english):
        self.name = name
        self.capacity = capacity
        self.english = english  # bytes, without the NUL


def decode_c_literal(body):
    """The bytes of a C string literal's body (between its quotes), UTF-8 source."""
    out = bytearray()
    raw = body.encode('utf-8')
    i = 0
    while i < len(raw):
        c = raw[i]
        if c != 0x5C:
            out.append(c)
            i += 1
            continue
        e = chr(raw[i + 1])
        if e in _SIMPLE_ESCAPES:
            out.append(_SIMPLE_ESCAPES[e])
            i += 2
        elif e in '01234567':
            j = i + 1
            while j < len(raw) and j < i + 4 and chr(raw[j]) in '01234567':
                j += 1
            out.append(int(raw[i + 1:j], 8))
            i = j
        elif e == 'x':
            j = i + 2
            while j < len(raw) and chr(raw[j]) in '0123456789abcdefABCDEF':
                j += 1
            out.append(int(raw[i + 2:j], 16) & 0xFF)
            i = j
        else:
            raise CatalogueError('unknown escape \\%s in a C literal' % e)
    return bytes(out)


def _macros(text):
    return {name: decode_c_literal(value[1:-1]) for name, value in _DEFINE.findall(text)}


def _join_literals(expression, macros, where):
    """The bytes of adjacent literals and literal macros, as the compiler joins them."""
    out = b''
    rest = expression.strip()
    while rest:
        m = _LITERAL.match(rest)
        if m:
            out += decode_c_literal(m.group(1))
            rest = rest[m.end():].lstrip()
            continue
        m = re.match(r'[A-Z_][A-Z0-9_]*', rest)
        if m and m.group(0) in macros:
            out += macros[m.group(0)]
            rest = rest[m.end():].lstrip()
            continue
        raise CatalogueError('%s: cannot read the English text %r' % (where, expression))
    return out


def _read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def read_catalogue(texts_dir):
    """Every buffer in catalogue order, with its capacity and English text."""
    header = _read(os.path.join(texts_dir, 'ui_texts.h'))
    english_source = _read(os.path.join(texts_dir, 'english_texts.cpp'))
    macros = _macros(_read(os.path.join(texts_dir, 'maker_contact.h')))
    english = {}
    for name, expression in _COPY.findall(english_source):
        if name in english:
            raise CatalogueError('english_texts.cpp writes %s twice' % name)
        english[name] = _join_literals(expression, macros, name)
    buffers = []
    for name, capacity in _BUFFER.findall(header):
        if name not in english:
            raise CatalogueError('the English filler does not write %s' % name)
        buffers.append(Buffer(name, int(capacity), english.pop(name)))
    if english:
        raise CatalogueError('the English filler writes unknown buffers: %s'
                             % ', '.join(sorted(english)))
    return buffers


def maker_contact_address(texts_dir):
    return _macros(_read(os.path.join(texts_dir, 'maker_contact.h')))['TARNWELL_MAKER_CONTACT_ADDRESS']

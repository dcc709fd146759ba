"""Reading and writing the translation PO files: one entry per catalogue buffer, the
buffer's name as msgctxt, its English text as msgid and the translation as msgstr."""

import re

_KEYWORD = re.compile(r'^(msgctxt|msgid|msgid_plural|msgstr(?:\[\d+\])?)\s+"(.*)"\s*$')
_CONTINUATION = re.compile(r'^"(.*)"\s*$')
_PO_ESCAPES = {'n': 0x0A, 't': 0x09, 'r': 0x0D, 'a': 0x07, 'b': 0x08, 'f': 0x0C,
               'v': 0x0B, '\\': 0x5C, '"': 0x22}


class PoError(Exception):
    """Every fault found in one file, each on its own line."""


class Entry:
    def __init__(self, line):
        self.line = line
        self.translator_comments = []
        self.extracted_comments = []
        self.flags = []
        self.obsolete = False
        self.fields = {}  # keyword -> bytes

    @property
    def context(self):
        return self.fields.get('msgctxt')

    @property
    def msgid(self):
        return self.fields.get('msgid')

    @property
    def msgstr(self):
        return self.fields.get('msgstr')


def unescape(body, where):
    """The bytes a PO string stands for, its escapes undone."""
    raw = body.encode('utf-8')
    out = bytearray()
    i = 0
    while i < len(raw):
        c = raw[i]
        if c == 0x22:
            raise PoError('%s: unescaped quote inside a string' % where)
        if c != 0x5C:
            out.append(c)
            i += 1
            continue
        if i + 1 >= len(raw):
            raise PoError('%s: string ends in a lone backslash' % where)
        e = chr(raw[i + 1])
        if e in _PO_ESCAPES:
            out.append(_PO_ESCAPES[e])
            i += 2
        elif e in '01234567':
            j = i + 1
            while j < len(raw) and j < i + 4 and chr(raw[j]) in '01234567':
                j += 1
            out.append(int(raw[i + 1:j], 8) & 0xFF)
            i = j
        elif e == 'x':
            j = i + 2
            while j < len(raw) and chr(raw[j]) in '0123456789abcdefABCDEF':
                j += 1
            if j == i + 2:
                raise PoError('%s: \\x without hex digits' % where)
            out.append(int(raw[i + 2:j], 16) & 0xFF)
            i = j
        else:
            raise PoError('%s: unknown escape \\%s' % (where, e))
    return bytes(out)


def escape(data):
    """A PO string body for the bytes, UTF-8 left as it is."""
    text = data.decode('utf-8')
    return (text.replace('\\', '\\\\').replace('"', '\\"')
            .replace('\n', '\\n').replace('\t', '\\t').replace('\r', '\\r'))


def parse(path):
    """Every entry of the file, obsolete ones included (marked), in file order."""
    with open(path, 'rb') as f:
        data = f.read()
    try:
        text = data.decode('utf-8')
    except UnicodeDecodeError as e:
        raise PoError('%s: not valid UTF-8 at byte %d' % (path, e.start))
    entries = []
    errors = []
    entry = None
    last_keyword = None

    def start(line_number):
        nonlocal entry
        if entry is None:
            entry = Entry(line_number)
        return entry

    def finish():
        nonlocal entry, last_keyword
        if entry is not None and entry.fields:
            entries.append(entry)
        elif entry is not None:
            errors.append('%s:%d: comments without an entry' % (path, entry.line))
        entry = None
        last_keyword = None

    for number, line in enumerate(text.split('\n'), 1):
        where = '%s:%d' % (path, number)
        obsolete = line.startswith('#~')
        if obsolete:
            line = line[2:].lstrip(' ')
        if not line.strip():
            finish()
            continue
        if line.startswith('#'):
            if entry is not None and entry.fields:
                finish()
            e = start(number)
            if line.startswith('#.'):
                e.extracted_comments.append(line[2:].strip())
            elif line.startswith('#,'):
                e.flags.extend(f.strip() for f in line[2:].split(',') if f.strip())
            elif line.startswith('#:') or line.startswith('#|'):
                pass
            else:
                e.translator_comments.append(line[1:].strip())
            continue
        m = _KEYWORD.match(line)
        if m:
            keyword = m.group(1)
            if entry is not None and keyword in entry.fields:
                finish()
            if keyword in ('msgctxt', 'msgid') and entry is not None and \
                    'msgstr' in entry.fields:
                finish()
            e = start(number)
            e.obsolete = e.obsolete or obsolete
            try:
                e.fields[keyword] = unescape(m.group(2), where)
            except PoError as err:
                errors.append(str(err))
                e.fields[keyword] = b''
            last_keyword = keyword
            continue
        m = _CONTINUATION.match(line)
        if m and entry is not None and last_keyword is not None:
            try:
                entry.fields[last_keyword] += unescape(m.group(1), where)
            except PoError as err:
                errors.append(str(err))
            continue
        errors.append('%s: cannot read this line' % where)
    finish()
    if errors:
        raise PoError('\n'.join(errors))
    return entries


def header_fields(entry):
    fields = {}
    for line in entry.msgstr.decode('utf-8').split('\n'):
        if ':' in line:
            key, value = line.split(':', 1)
            fields[key.strip()] = value.strip()
    return fields


def read_translation(path, catalogue):
    """The translation of every buffer as {name: bytes} (empty: the buffer is left
    untouched), with the header fields. Refuses, naming each buffer concerned: fuzzy,
    obsolete and c-format entries, plural forms, unknown or repeated buffer names,
    a msgid that is not the buffer's English text, and buffers without an entry."""
    entries = parse(path)
    english = {b.name: b.english for b in catalogue}
    errors = []
    header = None
    translation = {}
    seen = set()
    for e in entries:
        name = e.context.decode('utf-8', 'replace') if e.context is not None else None
        where = '%s:%d' % (path, e.line)
        label = name if name is not None else '(no msgctxt)'
        if e.obsolete:
            errors.append('%s: %s: obsolete entry' % (where, label))
            continue
        if name is None and e.msgid == b'':
            if header is not None:
                errors.append('%s: second header entry' % where)
            header = e
            continue
        if 'fuzzy' in e.flags:
            errors.append('%s: %s: fuzzy entry' % (where, label))
        if 'c-format' in e.flags:
            errors.append('%s: %s: c-format flag on a text without placeholders' % (where, label))
        if 'msgid_plural' in e.fields or any(k.startswith('msgstr[') for k in e.fields):
            errors.append('%s: %s: plural forms' % (where, label))
            continue
        if name is None:
            errors.append('%s: entry without msgctxt (a buffer name)' % where)
            continue
        if name not in english:
            errors.append('%s: %s: unknown msgctxt, no such buffer' % (where, name))
            continue
        if name in seen:
            errors.append('%s: %s: second entry for this buffer' % (where, name))
            continue
        seen.add(name)
        if e.msgid is None or e.msgstr is None:
            errors.append('%s: %s: entry without msgid or msgstr' % (where, name))
            continue
        if e.msgid != english[name]:
            errors.append('%s: %s: stale msgid, the English text is now "%s"'
                          % (where, name, escape(english[name])))
            continue
        translation[name] = e.msgstr
    for b in catalogue:
        if b.name not in seen:
            errors.append('%s: %s: missing entry' % (path, b.name))
    fields = {}
    if header is None:
        errors.append('%s: no header entry' % path)
    else:
        fields = header_fields(header)
        if 'charset=UTF-8' not in fields.get('Content-Type', ''):
            errors.append('%s: the header does not declare charset=UTF-8' % path)
        if not fields.get('Language'):
            errors.append('%s: the header does not name the language' % path)
    if errors:
        raise PoError('\n'.join(errors))
    return translation, fields, entries

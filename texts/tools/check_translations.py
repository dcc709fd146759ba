#!/usr/bin/env python3
"""Checks every translation PO file against what is known of its language (a facts file
of the same name): which buffers it leaves untouched, which rows it keeps in English,
the texts quoted byte for byte, its longest text and fullest buffer, how many written
rows differ from English, the rows said to hold one another's text, and the rules every
text keeps. Reports each failure with the language and the buffer's name."""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from po_file import read_translation, PoError  # noqa: E402
from ui_catalogue import read_catalogue, maker_contact_address, CatalogueError  # noqa: E402

# The results CSV header and the statistics report's block titles are joined with
# semicolons, so one in a text would add a column.
SEMICOLON_FREE = ('txt_length', 'txt_material', 'txt_quantity', 'txt_waste', 'txt_cuts',
                  'txt_utilized_parts', 'txt_utilized_sheets', 'txt_reused_waste',
                  'txt_disposed_scrap', 'txt_other_statistics')
RESULTS_CSV_HEADER = ('txt_length', 'txt_material', 'txt_quantity', 'txt_waste', 'txt_cuts')
# Begins the default file names of saved parts lists.
FILE_NAME_PART = 'txt_pieces_2'
FILE_NAME_FORBIDDEN = b'<>:"/\\|?*'
CONTACT_BUFFER = 'txt_please_contact_us'


def load_facts(path):
    with open(path, 'rb') as f:
        return json.loads(f.read().decode('utf-8'))


def read_same_text(path):
    """{filler: [(key, key)]} from a table of rows that must read alike, one pair a line:
    the PO file's base name and the two buffers, tab-separated; '#' begins a comment.
    Returns the pairs and the lines that are no pair."""
    with open(path, 'rb') as f:
        text = f.read().decode('utf-8')
    pairs = {}
    faults = []
    for number, line in enumerate(text.split('\n'), 1):
        line = line.rstrip('\r')
        if not line.strip() or line.startswith('#'):
            continue
        columns = [c.strip() for c in line.split('\t')]
        where = '%s:%d' % (os.path.basename(path), number)
        if len(columns) != 3:
            faults.append('%s: %d tab-separated columns, a pair line has 3'
                          % (where, len(columns)))
            continue
        pairs.setdefault(columns[0], []).append((columns[1], columns[2]))
    return pairs, faults


def text_faults(name, text, capacity, quoted):
    """What is wrong with one written text, whatever its language."""
    faults = []
    try:
        text.decode('utf-8', 'strict')
    except UnicodeDecodeError as e:
        faults.append('not valid UTF-8 at byte %d' % e.start)
    if len(text) + 1 > capacity:
        faults.append('%d bytes with its NUL do not fit the capacity of %d'
                      % (len(text) + 1, capacity))
    if any(b < 0x20 or b == 0x7F for b in text):
        faults.append('holds a control character (tab, line break or other)')
    blanks = (b' ', b'\xc2\xa0')
    if not quoted and (text.startswith(blanks) or text.endswith(blanks)):
        faults.append('begins or ends with a blank')
    if name in SEMICOLON_FREE and b';' in text:
        faults.append('holds a semicolon, which would split its CSV cell')
    if name == FILE_NAME_PART and any(b in FILE_NAME_FORBIDDEN for b in text):
        faults.append('holds a character that a file name cannot carry')
    return faults


def check_language(po_path, facts, catalogue, contact, same_text=()):
    """Every failure of one language, each naming the buffer concerned; same_text holds
    further pairs of buffers that must read alike."""
    language = facts['language']
    failures = []

    def fail(buffer, message):
        failures.append('%s: %s: %s' % (language, buffer, message))

    try:
        translation, header, entries = read_translation(po_path, catalogue)
    except PoError as e:
        return ['%s: %s' % (language, line) for line in str(e).split('\n')]
    capacity = {b.name: b.capacity for b in catalogue}
    english = {b.name: b.english for b in catalogue}
    quoted = {k: v.encode('utf-8') for k, v in facts['quoted'].items()}
    comments = {e.context.decode('utf-8'): e.translator_comments
                for e in entries if e.context is not None}

    untouched = set(facts['untouched'])
    for b in catalogue:
        text = translation[b.name]
        if b.name in untouched:
            if text:
                fail(b.name, 'is left untouched by this language but has a text')
            continue
        if not text:
            fail(b.name, 'has no text but this language writes it')
            continue
        for fault in text_faults(b.name, text, b.capacity, b.name in quoted):
            fail(b.name, fault)

    for name, text in quoted.items():
        if name not in capacity:
            fail(name, 'quoted for a buffer the catalogue does not have')
        elif translation[name] != text:
            fail(name, 'differs from its quoted text "%s"' % text.decode('utf-8'))
    for name in facts.get('clipped', []):
        if not comments.get(name):
            fail(name, 'is quoted in a form that looks clipped but carries no translator '
                       'comment saying it stays so')

    exact = set(facts['english_exact'])
    for b in catalogue:
        text = translation[b.name]
        if b.name in exact and text != b.english:
            fail(b.name, 'should hold its English text letter for letter')
        elif b.name not in exact and text and text == b.english:
            fail(b.name, 'holds its English text, which this language keeps only in '
                         'the listed rows')

    written = [b for b in catalogue if translation[b.name]]
    longest = facts['longest']
    if len(translation[longest['buffer']]) != longest['bytes']:
        fail(longest['buffer'], 'should be the longest text at %d bytes, is %d'
             % (longest['bytes'], len(translation[longest['buffer']])))
    for b in written:
        if len(translation[b.name]) > longest['bytes']:
            fail(b.name, 'at %d bytes is longer than the longest text %s (%d bytes)'
                 % (len(translation[b.name]), longest['buffer'], longest['bytes']))

    fullest = facts['fullest']
    name = fullest['buffer']
    used = len(translation[name]) + 1
    if used != fullest['bytes_with_nul']:
        fail(name, 'should take %d bytes with its NUL, takes %d'
             % (fullest['bytes_with_nul'], used))
    for b in written:
        other = len(translation[b.name]) + 1
        if fullest['reading'] == 'share':
            fuller = other * capacity[name] > used * b.capacity
            what = 'fills a larger share of its buffer (%d of %d)' % (other, b.capacity)
        else:
            fuller = b.capacity - other < capacity[name] - used
            what = 'has fewer bytes to spare (%d of %d)' % (other, b.capacity)
        if fuller:
            fail(b.name, '%s than %s, which should be the fullest' % (what, name))

    differing = sum(1 for b in written if translation[b.name] != b.english)
    if differing != facts['differing_rows']:
        fail('(all)', '%d written rows differ from English, expected %d'
             % (differing, facts['differing_rows']))

    header_text = facts.get('results_csv_header')
    if header_text is not None:
        joined = b';'.join(translation[n] for n in RESULTS_CSV_HEADER)
        if joined != header_text.encode('utf-8'):
            fail('(results CSV header)', 'reads "%s"' % joined.decode('utf-8', 'replace'))
    for first, second in list(facts.get('same_text', [])) + list(same_text):
        unknown = [n for n in (first, second) if n not in translation]
        if unknown:
            fail(unknown[0], 'should read the same as another buffer but there is no such '
                             'buffer')
            continue
        if translation[first] != translation[second]:
            fail(second, 'should read the same as %s' % first)

    header_entry = next(e for e in entries if e.context is None and e.msgid == b'')
    if not any(line.startswith('Terms') for line in header_entry.translator_comments):
        fail('(header)', 'no comment listing the terms used throughout ("Terms ...")')

    if CONTACT_BUFFER in translation and translation[CONTACT_BUFFER] and \
            contact not in translation[CONTACT_BUFFER]:
        fail(CONTACT_BUFFER, 'lost the contact address %s' % contact.decode('ascii'))
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--texts', required=True, help='folder of ui_texts.h')
    parser.add_argument('--po-dir', required=True, help='folder of the PO files')
    parser.add_argument('--facts-dir', required=True, help='folder of the facts files')
    parser.add_argument('--same-text', help='table of rows that must read alike, '
                        'for all languages (filler, buffer, buffer)')
    args = parser.parse_args()
    try:
        catalogue = read_catalogue(args.texts)
        contact = maker_contact_address(args.texts)
    except CatalogueError as e:
        print(e, file=sys.stderr)
        return 1
    po_files = sorted(f for f in os.listdir(args.po_dir) if f.endswith('.po'))
    facts_files = sorted(f for f in os.listdir(args.facts_dir) if f.endswith('.json'))
    failures = []
    same_text = {}
    if args.same_text:
        same_text, table_faults = read_same_text(args.same_text)
        failures += table_faults
        for filler in sorted(same_text):
            if filler + '.po' not in po_files:
                failures.append('%s: pairs for a language without a PO file (%s.po)'
                                % (os.path.basename(args.same_text), filler))
    for f in facts_files:
        if f[:-5] + '.po' not in po_files:
            failures.append('%s: facts without a PO file' % f)
    for f in po_files:
        facts_name = f[:-3] + '.json'
        if facts_name not in facts_files:
            failures.append('%s: PO file without facts (%s)' % (f, facts_name))
            continue
        facts = load_facts(os.path.join(args.facts_dir, facts_name))
        failures += check_language(os.path.join(args.po_dir, f), facts, catalogue, contact,
                                   same_text.get(f[:-3], []))
        print('%s: checked %s' % (facts['language'], f))
    for line in failures:
        print(line, file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())

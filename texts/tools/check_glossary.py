#!/usr/bin/env python3
"""Checks every translation PO file that has a glossary (glossary/<filler>.tsv beside the
PO files) against it: no row written for the program, that is not quoted from elsewhere,
may use a word the glossary marks as wrong for one of the trade's concepts. Reports each
failure with the language, the buffer, the wrong word and the concept."""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from glossary import read_glossary, wrong_words, GlossaryError  # noqa: E402
from po_file import read_translation, PoError  # noqa: E402
from ui_catalogue import read_catalogue, CatalogueError  # noqa: E402


def check_language(po_path, glossary_path, facts, catalogue):
    language = facts['language']
    try:
        translation, _, _ = read_translation(po_path, catalogue)
        terms = read_glossary(glossary_path, [b.name for b in catalogue])
    except (PoError, GlossaryError) as e:
        return ['%s: %s' % (language, line) for line in str(e).split('\n')]
    return ['%s: %s: uses "%s", which the glossary marks as wrong for %s'
            % (language, key, word, concept)
            for key, word, concept in wrong_words(terms, translation, set(facts['quoted']))]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--texts', required=True, help='folder of ui_texts.h')
    parser.add_argument('--po-dir', required=True, help='folder of the PO files')
    parser.add_argument('--facts-dir', required=True, help='folder of the facts files')
    parser.add_argument('--glossary-dir', required=True, help='folder of the glossaries')
    parser.add_argument('--every-language', action='store_true',
                        help='a PO file without a glossary fails')
    args = parser.parse_args()
    try:
        catalogue = read_catalogue(args.texts)
    except CatalogueError as e:
        print(e, file=sys.stderr)
        return 1
    po_files = sorted(f[:-3] for f in os.listdir(args.po_dir) if f.endswith('.po'))
    glossaries = []
    if os.path.isdir(args.glossary_dir):
        glossaries = sorted(f[:-4] for f in os.listdir(args.glossary_dir)
                            if f.endswith('.tsv'))
    failures = ['%s.tsv: glossary without a PO file' % g
                for g in glossaries if g not in po_files]
    for name in po_files:
        if name not in glossaries:
            if args.every_language:
                failures.append('%s.po: no glossary (%s.tsv)' % (name, name))
            else:
                print('%s.po: no glossary yet, not checked' % name)
            continue
        facts_path = os.path.join(args.facts_dir, name + '.json')
        if not os.path.exists(facts_path):
            failures.append('%s.po: no facts file to tell its quoted rows' % name)
            continue
        with open(facts_path, 'rb') as f:
            facts = json.loads(f.read().decode('utf-8'))
        failures += check_language(os.path.join(args.po_dir, name + '.po'),
                                   os.path.join(args.glossary_dir, name + '.tsv'),
                                   facts, catalogue)
        print('%s: checked %s.po against its glossary' % (facts['language'], name))
    for line in failures:
        print(line, file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())

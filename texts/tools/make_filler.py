#!/usr/bin/env python3
"""Writes the C++ filler of one language from its PO file: one copy_ui_text per buffer
with a non-empty translation, so that the compiler checks every text against its
buffer's capacity."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from c_literal import c_literal  # noqa: E402
from po_file import read_translation, PoError  # noqa: E402
from ui_catalogue import read_catalogue, CatalogueError  # noqa: E402


def filler_source(language, po_name, catalogue, translation):
    lines = ['// Generated from texts/po/%s by texts/tools/make_filler.py: edit the PO file,'
             % po_name,
             '// not this file.',
             '#include "texts/ui_text_copy.h"',
             '#include "texts/ui_texts.h"',
             '',
             'void fill_ui_texts_%s()' % language,
             '{']
    for b in catalogue:
        text = translation[b.name]
        if text:
            lines.append('  copy_ui_text(%s, %s);' % (b.name, c_literal(text)))
    lines.append('}')
    return ('\n'.join(lines) + '\n').encode('ascii')


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--texts', required=True, help='folder of ui_texts.h')
    parser.add_argument('--po', required=True, help='the PO file, named after the filler')
    parser.add_argument('--output', required=True)
    args = parser.parse_args()
    language = os.path.splitext(os.path.basename(args.po))[0]
    try:
        catalogue = read_catalogue(args.texts)
        translation, _, _ = read_translation(args.po, catalogue)
    except (CatalogueError, PoError) as e:
        print(e, file=sys.stderr)
        return 1
    source = filler_source(language, os.path.basename(args.po), catalogue, translation)
    try:
        with open(args.output, 'rb') as f:
            if f.read() == source:
                return 0
    except OSError:
        pass
    with open(args.output, 'wb') as f:
        f.write(source)
    return 0


if __name__ == '__main__':
    sys.exit(main())

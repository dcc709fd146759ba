#!/usr/bin/env python3
"""The translation tools: the template follows the catalogue, the filler generator
refuses broken PO files by buffer name and writes literals that compile back to the
exact bytes, an overlong text stops the build, the checker names each failure, and the
glossary check finds a trade word marked as wrong in a written row."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ['TARNWELL_SOURCE_DIR']
CXX = os.environ.get('TARNWELL_CXX', 'c++')
TOOLS = os.path.join(SOURCE, 'texts', 'tools')
TEXTS = os.path.join(SOURCE, 'texts')
sys.path.insert(0, TOOLS)

from po_file import escape  # noqa: E402
from ui_catalogue import read_catalogue  # noqa: E402

CATALOGUE = read_catalogue(TEXTS)
HEADER = ('msgid ""\nmsgstr ""\n"Language: xx\\n"\n'
          '"Content-Type: text/plain; charset=UTF-8\\n"\n')


def run(tool, *args):
    return subprocess.run([sys.executable, '-B', os.path.join(TOOLS, tool)] + list(args),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def po_text(texts, header=HEADER, entry_prefix=None):
    """A complete PO file: each buffer's msgstr from texts (default its English text)."""
    parts = [header]
    for b in CATALOGUE:
        text = texts.get(b.name, b.english)
        prefix = entry_prefix.get(b.name, '') if entry_prefix else ''
        parts.append('\n%smsgctxt "%s"\nmsgid "%s"\nmsgstr "%s"\n'
                     % (prefix, b.name, escape(b.english), escape(text)))
    return ''.join(parts).encode('utf-8')


class Workspace(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix='tarnwell_po_')

    def tearDown(self):
        shutil.rmtree(self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        with open(self.path(name), 'wb') as f:
            f.write(data)
        return self.path(name)

    def generate(self, po_bytes, language='sample'):
        po = self.write(language + '.po', po_bytes)
        out = self.path('fill_ui_texts_%s.cpp' % language)
        return run('make_filler.py', '--texts', TEXTS, '--po', po, '--output', out), out


class TemplateTest(Workspace):
    def test_template_fails_after_a_new_buffer_until_regenerated(self):
        texts = self.path('texts')
        os.mkdir(texts)
        for name in ('ui_texts.h', 'english_texts.cpp', 'maker_contact.h'):
            shutil.copy(os.path.join(TEXTS, name), texts)
        template = self.path('ui_texts.pot')
        self.assertEqual(run('make_template.py', '--texts', texts, '--template', template)
                         .returncode, 0)
        check = ('make_template.py', '--check', '--texts', texts, '--template', template)
        self.assertEqual(run(*check).returncode, 0)

        header = os.path.join(texts, 'ui_texts.h')
        with open(header, encoding='utf-8') as f:
            text = f.read()
        with open(header, 'w', encoding='utf-8') as f:
            f.write(text.replace('extern char txt_about[352];',
                                 'extern char txt_about[352];\nextern char txt_added[64];'))
        english = os.path.join(texts, 'english_texts.cpp')
        with open(english, encoding='utf-8') as f:
            text = f.read()
        with open(english, 'w', encoding='utf-8') as f:
            f.write(text.replace('  copy_ui_text(txt_about, "About");',
                                 '  copy_ui_text(txt_about, "About");\n'
                                 '  copy_ui_text(txt_added, "Added");'))
        stale = run(*check)
        self.assertNotEqual(stale.returncode, 0)
        self.assertIn(b'out of date', stale.stderr)

        self.assertEqual(run('make_template.py', '--texts', texts, '--template', template)
                         .returncode, 0)
        self.assertEqual(run(*check).returncode, 0)
        with open(template, 'rb') as f:
            self.assertIn(b'#. capacity 64 bytes including the terminating NUL\n'
                          b'msgctxt "txt_added"\nmsgid "Added"\nmsgstr ""\n', f.read())

    def test_template_holds_every_buffer_with_its_capacity_and_escaped_english(self):
        with open(os.path.join(TEXTS, 'po', 'ui_texts.pot'), 'rb') as f:
            template = f.read().decode('utf-8')
        self.assertEqual(template.count('msgctxt "'), len(CATALOGUE))
        self.assertIn('#. capacity 608 bytes including the terminating NUL\n'
                      'msgctxt "txt_you_may_not_have_enough_rights"\n', template)
        self.assertIn('(for instance c:\\\\temp)."', template)
        self.assertIn('msgid "Please contact us at support@', template)
        self.assertNotIn('c-format', template)


class GeneratorRefusalTest(Workspace):
    def refusal(self, po_bytes):
        result, out = self.generate(po_bytes)
        self.assertNotEqual(result.returncode, 0)
        self.assertFalse(os.path.exists(out))
        return result.stderr.decode('utf-8')

    def test_broken_entries_are_refused_with_the_buffer_name(self):
        english = {b.name: b.english for b in CATALOGUE}
        good = po_text({})
        cases = [
            ('fuzzy', po_text({}, entry_prefix={'txt_about': '#, fuzzy\n'}),
             'txt_about: fuzzy entry'),
            ('c-format', po_text({}, entry_prefix={'txt_cuts': '#, c-format\n'}),
             'txt_cuts: c-format'),
            ('unknown msgctxt', good + b'\nmsgctxt "txt_no_such_buffer"\nmsgid "X"\nmsgstr "Y"\n',
             'txt_no_such_buffer: unknown msgctxt'),
            ('stale msgid', good.replace(b'msgctxt "txt_copy"\nmsgid "Copy"',
                                         b'msgctxt "txt_copy"\nmsgid "Copy it"'),
             'txt_copy: stale msgid'),
            ('obsolete', good + b'\n#~ msgctxt "txt_paste"\n#~ msgid "Paste"\n#~ msgstr "P"\n',
             'txt_paste: obsolete entry'),
            ('missing', re.sub(rb'\nmsgctxt "txt_stop"\nmsgid "[^"]*"\nmsgstr "[^"]*"\n', b'',
                               good), 'txt_stop: missing entry'),
            ('twice', good + b'\nmsgctxt "txt_start"\nmsgid "Start"\nmsgstr "S"\n',
             'txt_start: second entry'),
            ('no charset', po_text({}, header='msgid ""\nmsgstr ""\n"Language: xx\\n"\n'),
             'charset=UTF-8'),
        ]
        self.assertEqual(english['txt_copy'], b'Copy')
        for what, po, message in cases:
            with self.subTest(what):
                self.assertIn(message, self.refusal(po))


class GeneratedFillerTest(Workspace):
    def compile(self, sources, output=None):
        args = [CXX, '-std=c++17', '-Wall', '-Wextra', '-Werror', '-I', SOURCE]
        args += ['-fsyntax-only'] if output is None else ['-o', output]
        return subprocess.run(args + sources, stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def test_literals_compile_back_to_the_exact_bytes(self):
        tricky = {
            'txt_about': 'é1aF'.encode('utf-8'),  # hex digits after a multi-byte letter
            'txt_accept': b'a\\b "c" ??= ??/ ?',  # backslash, quotes, trigraph look-alikes
            'txt_you_may_not_have_enough_rights': b'c:\\temp',
            'txt_copy': '복사'.encode('utf-8'),
            'txt_paste': '\u1ec7\u0323'.encode('utf-8'),  # precomposed then combining
        }
        result, filler = self.generate(po_text(tricky))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(filler, encoding='ascii') as f:
            source = f.read()
        self.assertNotIn('\\x', source)
        main = self.write('main.cpp', b'''
#include "texts/ui_texts.h"
#include <cstdio>
#include <initializer_list>
void fill_ui_texts_sample();
int main()
{
  fill_ui_texts_sample();
  for (const char* text : {txt_about, txt_accept, txt_you_may_not_have_enough_rights, txt_copy, txt_paste})
    std::printf("%s\\n", text);
  return 0;
}
''')
        exe = self.path('sample')
        built = self.compile([filler, main, os.path.join(TEXTS, 'ui_texts.cpp')], exe)
        self.assertEqual(built.returncode, 0, built.stderr.decode('utf-8', 'replace'))
        shown = subprocess.run([exe], stdout=subprocess.PIPE).stdout
        expected = b''.join(tricky[n] + b'\n' for n in
                            ('txt_about', 'txt_accept', 'txt_you_may_not_have_enough_rights',
                             'txt_copy', 'txt_paste'))
        self.assertEqual(shown, expected)

    def test_an_overlong_text_stops_the_build(self):
        # txt_copy holds 32 bytes: 31 and the NUL fit, 32 do not.
        fits, filler = self.generate(po_text({'txt_copy': b'x' * 31}))
        self.assertEqual(fits.returncode, 0, fits.stderr)
        self.assertEqual(self.compile([filler]).returncode, 0)
        overlong, filler = self.generate(po_text({'txt_copy': ('x' * 30 + 'ë').encode('utf-8')}))
        self.assertEqual(overlong.returncode, 0, overlong.stderr)
        failed = self.compile([filler])
        self.assertNotEqual(failed.returncode, 0)
        self.assertIn(b'text does not fit its catalogue buffer', failed.stderr)

    def test_empty_translations_write_nothing(self):
        result, filler = self.generate(po_text({'txt_start': b'', 'txt_stop': b''}))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(filler, encoding='ascii') as f:
            source = f.read()
        self.assertNotIn('copy_ui_text(txt_start,', source)
        self.assertNotIn('copy_ui_text(txt_stop,', source)
        self.assertIn('copy_ui_text(txt_stock,', source)
        self.assertEqual(source.count('copy_ui_text('), len(CATALOGUE) - 2)


class ShippedLanguage(Workspace):
    """One shipped language copied into the workspace, to plant faults in."""

    def setUp(self):
        super().setUp()
        facts_dir = os.path.join(SOURCE, 'tests', 'texts', 'translations')
        self.language = sorted(f for f in os.listdir(facts_dir) if f.endswith('.json'))[0][:-5]
        with open(os.path.join(facts_dir, self.language + '.json'), 'rb') as f:
            self.facts = json.loads(f.read().decode('utf-8'))
        with open(os.path.join(TEXTS, 'po', self.language + '.po'), 'rb') as f:
            self.po = f.read()
        os.mkdir(self.path('po'))
        os.mkdir(self.path('facts'))
        shutil.copy(os.path.join(facts_dir, self.language + '.json'), self.path('facts'))

    def check(self, po_bytes):
        self.write(os.path.join('po', self.language + '.po'), po_bytes)
        return run('check_translations.py', '--texts', TEXTS, '--po-dir', self.path('po'),
                   '--facts-dir', self.path('facts'))

    def with_msgstr(self, buffer, text):
        pattern = re.compile(rb'(msgctxt "' + buffer.encode() + rb'"\nmsgid "(?:[^"\\]|\\.)*"\n'
                             rb'msgstr )"(?:[^"\\]|\\.)*"')
        changed, count = pattern.subn(lambda m: m.group(1) + b'"' + text + b'"', self.po)
        self.assertEqual(count, 1, buffer)
        return changed

    def unquoted_written_buffer(self, capacity=352):
        skip = set(self.facts['quoted']) | set(self.facts['untouched']) | \
            {self.facts['longest']['buffer'], self.facts['fullest']['buffer']}
        return next(b for b in CATALOGUE if b.name not in skip and b.capacity == capacity
                    and b.name != 'txt_please_contact_us')



class CheckerTest(ShippedLanguage):
    """The checker against one shipped language with one fault planted at a time."""

    def test_the_shipped_file_passes(self):
        result = self.check(self.po)
        self.assertEqual(result.returncode, 0, result.stderr.decode('utf-8'))

    def test_each_planted_fault_is_named_by_language_and_buffer(self):
        name = self.facts['language']
        free = self.unquoted_written_buffer()
        untouched = self.facts['untouched'][0]
        quoted = next(iter(self.facts['quoted']))
        clipped_po = self.po
        for buffer in self.facts.get('clipped', []):
            clipped_po = re.sub(rb'# [^\n]*\n(#\. [^\n]*\nmsgctxt "' + buffer.encode() + rb'")',
                                rb'\1', clipped_po)
        contact = 'txt_please_contact_us'
        cases = [
            ('untouched written', self.with_msgstr(untouched, b'Iets'),
             '%s: %s: is left untouched' % (name, untouched)),
            ('written left empty', self.with_msgstr(free.name, b''),
             '%s: %s: has no text' % (name, free.name)),
            ('quoted row changed', self.with_msgstr(quoted, b'Anders'),
             '%s: %s: differs from its quoted text' % (name, quoted)),
            ('unlisted English', self.with_msgstr(free.name, escape(free.english).encode()),
             '%s: %s: holds its English text' % (name, free.name)),
            ('tab', self.with_msgstr(free.name, b'een\\ttwee'),
             '%s: %s: holds a control character' % (name, free.name)),
            ('line break', self.with_msgstr(free.name, b'een\\ntwee'),
             '%s: %s: holds a control character' % (name, free.name)),
            ('leading blank', self.with_msgstr(free.name, b' voor'),
             '%s: %s: begins or ends with a blank' % (name, free.name)),
            ('broken UTF-8', self.with_msgstr(free.name, b'ab\\303'),
             '%s: %s: not valid UTF-8' % (name, free.name)),
            ('semicolon', self.with_msgstr('txt_other_statistics', b'Een;twee'),
             '%s: txt_other_statistics: holds a semicolon' % name),
            ('file name', self.with_msgstr('txt_pieces_2', b'A/B'),
             '%s: txt_pieces_2: holds a character that a file name' % name),
            ('too long', self.with_msgstr(free.name, b'y' * 400),
             '%s: %s: 401 bytes with its NUL do not fit' % (name, free.name)),
            ('longer than the longest', self.with_msgstr(
                self.unquoted_written_buffer(608 if free.capacity != 608 else 1008).name,
                b'z' * (self.facts['longest']['bytes'] + 1)), 'is longer than the longest'),
            ('no glossary', re.sub(rb'(?m)^# Terms', b'# Words', self.po),
             '%s: (header): no comment listing the terms' % name),
            ('contact address lost', self.with_msgstr(contact, b'Kontak ons'),
             '%s: %s: lost the contact address' % (name, contact)),
        ]
        if self.facts.get('clipped'):
            cases.append(('clipped without comment', clipped_po,
                          '%s: %s: is quoted in a form that looks clipped'
                          % (name, self.facts['clipped'][0])))
        for what, po, message in cases:
            with self.subTest(what):
                result = self.check(po)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr.decode('utf-8'))


class SameTextTest(ShippedLanguage):
    """Rows said to hold one another's text, read from one table for every language."""

    def check_with_table(self, po_bytes, table):
        self.write(os.path.join('po', self.language + '.po'), po_bytes)
        table_path = self.write('same_text.tsv', table.encode('utf-8'))
        return run('check_translations.py', '--texts', TEXTS, '--po-dir', self.path('po'),
                   '--facts-dir', self.path('facts'), '--same-text', table_path)

    def test_a_pair_that_differs_is_named_and_an_equal_one_passes(self):
        name = self.facts['language']
        first = self.unquoted_written_buffer()
        second = next(b for b in CATALOGUE if b.capacity == first.capacity and
                      b.name != first.name and b.name not in self.facts['quoted'] and
                      b.name not in self.facts['untouched'] and
                      b.name not in (self.facts['longest']['buffer'],
                                     self.facts['fullest']['buffer'],
                                     'txt_please_contact_us'))
        table = '# pairs\n%s\t%s\t%s\n' % (self.language, first.name, second.name)
        alike = self.with_msgstr(first.name, b'Dieselfde')
        self.po = alike
        alike = self.with_msgstr(second.name, b'Dieselfde')
        result = self.check_with_table(alike, table)
        self.assertEqual(result.returncode, 0, result.stderr.decode('utf-8'))

        self.po = alike
        cases = [
            ('differing pair', self.with_msgstr(second.name, b'Anders'), table,
             '%s: %s: should read the same as %s' % (name, second.name, first.name)),
            ('unknown buffer', alike, '%s\t%s\ttxt_no_such\n' % (self.language, first.name),
             '%s: txt_no_such: should read the same as another buffer' % name),
            ('two columns', alike, '%s\t%s\n' % (self.language, first.name),
             'same_text.tsv:1: 2 tab-separated columns'),
            ('no such language', alike, 'klingon\t%s\t%s\n' % (first.name, second.name),
             'pairs for a language without a PO file (klingon.po)'),
        ]
        for what, po, pairs, message in cases:
            with self.subTest(what):
                result = self.check_with_table(po, pairs)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr.decode('utf-8'))


class GlossaryTest(ShippedLanguage):
    """The glossary check on one shipped language with a glossary planted beside it."""

    REQUIRED = ('bar', 'stock', 'offcut', 'scrap', 'kerf', 'grain', 'cut', 'strip', 'sheet',
                'nesting')

    def glossary(self, extra_lines=(), skip=()):
        lines = ['# a comment', '']
        lines += ['%s\t%s\twoord\t\t*' % (c, c) for c in self.REQUIRED if c not in skip]
        return ('\n'.join(lines + list(extra_lines)) + '\n').encode('utf-8')

    def check_glossary(self, po_bytes, glossary, *flags):
        self.write(os.path.join('po', self.language + '.po'), po_bytes)
        os.makedirs(self.path('glossary'), exist_ok=True)
        if glossary is not None:
            self.write(os.path.join('glossary', self.language + '.tsv'), glossary)
        return run('check_glossary.py', '--texts', TEXTS, '--po-dir', self.path('po'),
                   '--facts-dir', self.path('facts'), '--glossary-dir', self.path('glossary'),
                   *flags)

    def test_a_wrong_word_in_a_written_row_is_named(self):
        name = self.facts['language']
        free = self.unquoted_written_buffer().name
        other = next(b.name for b in CATALOGUE if b.name not in self.facts['quoted'] and
                     b.name not in self.facts['untouched'] and b.name != free)
        quoted = next(iter(self.facts['quoted']))
        po = self.with_msgstr(free, b'Minimale Qqbreukqq')
        gap = 'minimal_gap\tminimal gap\tspeling\tqqbreukqq | qqfraktuurqq\t%s %s' % (free, other)
        everywhere = 'minimal_gap\tminimal gap\tspeling\tqqbreukqq\t*'
        elsewhere = 'minimal_gap\tminimal gap\tspeling\tqqbreukqq\t%s' % other

        result = self.check_glossary(po, self.glossary([gap]))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn('%s: %s: uses "qqbreukqq", which the glossary marks as wrong for '
                      'minimal_gap' % (name, free), result.stderr.decode('utf-8'))
        self.assertEqual(self.check_glossary(po, self.glossary([everywhere])).returncode, 1)

        self.po = self.with_msgstr(quoted, b'Qqbreukqq')
        quoted_po = self.po
        for what, po_bytes, line in [('other keys only', po, elsewhere),
                                     ('quoted rows are never checked', quoted_po, everywhere)]:
            with self.subTest(what):
                result = self.check_glossary(po_bytes, self.glossary([line]))
                # The glossary check reads the facts only for which rows are quoted.
                self.assertEqual(result.returncode, 0, result.stderr.decode('utf-8'))

    def test_a_malformed_or_missing_glossary_is_named(self):
        name = self.facts['language']
        cases = [
            ('four columns', self.glossary(['part\tpart\tdeel\tstuk']),
             '%s.tsv:13: 4 tab-separated columns' % self.language),
            ('concept not ASCII', self.glossary(['deel\u00e9\tpart\tdeel\t\t*']),
             'is not an ASCII identifier'),
            ('concept twice', self.glossary(['bar\tbar\tstaaf\t\t*']),
             'concept bar is listed twice'),
            ('unknown key', self.glossary(['part\tpart\tdeel\tstuk\ttxt_no_such']),
             'part: unknown key txt_no_such'),
            ('no chosen word', self.glossary(['part\tpart\t\tstuk\t*']),
             'part: no chosen word'),
            ('required concept missing', self.glossary(skip=('kerf',)),
             'the concept kerf is missing'),
        ]
        for what, glossary, message in cases:
            with self.subTest(what):
                result = self.check_glossary(self.po, glossary)
                self.assertNotEqual(result.returncode, 0)
                stderr = result.stderr.decode('utf-8')
                self.assertIn(name + ': ', stderr)
                self.assertIn(message, stderr)

        self.assertEqual(self.check_glossary(self.po, self.glossary()).returncode, 0)
        os.remove(self.path(os.path.join('glossary', self.language + '.tsv')))
        skipped = self.check_glossary(self.po, None)
        self.assertEqual(skipped.returncode, 0, skipped.stderr.decode('utf-8'))
        self.assertIn(b'no glossary yet, not checked', skipped.stdout)
        required = self.check_glossary(self.po, None, '--every-language')
        self.assertNotEqual(required.returncode, 0)
        self.assertIn('%s.po: no glossary' % self.language, required.stderr.decode('utf-8'))
        self.write(os.path.join('glossary', 'klingon.tsv'), self.glossary())
        stray = self.check_glossary(self.po, None)
        self.assertIn('klingon.tsv: glossary without a PO file', stray.stderr.decode('utf-8'))


if __name__ == '__main__':
    unittest.main(verbosity=2)

"""Reading a language's glossary of the cutting trade's terms (one tab-separated file per
language beside its PO file) and finding the written rows that use a word the glossary
marks as wrong."""

import re

# Every glossary names the word its language uses for each of these.
REQUIRED_CONCEPTS = ('bar', 'stock', 'offcut', 'scrap', 'kerf', 'grain', 'cut', 'strip',
                     'sheet', 'nesting')
COLUMNS = 5
_CONCEPT = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')


class GlossaryError(Exception):
    """Every fault found in one glossary file, each on its own line."""


class Term:
    def __init__(self, line, concept, english, chosen, wrong, keys):
        self.line = line
        self.concept = concept
        self.english = english
        self.chosen = chosen
        self.wrong = wrong
        self.keys = keys  # None: every written row

    def applies_to(self, key):
        return self.keys is None or key in self.keys


def _words(column):
    return [w.strip() for w in column.split(' | ') if w.strip()]


def read_glossary(path, known_keys):
    """The terms of one glossary file. Refuses, naming the line: a line without exactly
    five columns, a concept that is no ASCII identifier or comes twice, an empty chosen
    word, a key the catalogue does not have, and a file missing a required concept."""
    with open(path, 'rb') as f:
        data = f.read()
    try:
        text = data.decode('utf-8')
    except UnicodeDecodeError as e:
        raise GlossaryError('%s: not valid UTF-8 at byte %d' % (path, e.start))
    errors = []
    terms = []
    seen = set()
    for number, line in enumerate(text.split('\n'), 1):
        line = line.rstrip('\r')
        if not line.strip() or line.startswith('#'):
            continue
        where = '%s:%d' % (path, number)
        columns = line.split('\t')
        if len(columns) != COLUMNS:
            errors.append('%s: %d tab-separated columns, a term line has %d'
                          % (where, len(columns), COLUMNS))
            continue
        concept, english, chosen, wrong, keys = (c.strip() for c in columns)
        if not _CONCEPT.match(concept):
            errors.append('%s: concept "%s" is not an ASCII identifier' % (where, concept))
            continue
        if concept in seen:
            errors.append('%s: concept %s is listed twice' % (where, concept))
            continue
        seen.add(concept)
        if not _words(chosen):
            errors.append('%s: %s: no chosen word' % (where, concept))
        key_set = None
        if keys != '*':
            key_set = set(keys.split())
            if not key_set:
                errors.append('%s: %s: no keys (write * for every row)' % (where, concept))
            for key in sorted(key_set - set(known_keys)):
                errors.append('%s: %s: unknown key %s' % (where, concept, key))
        terms.append(Term(number, concept, english, _words(chosen), _words(wrong), key_set))
    for concept in REQUIRED_CONCEPTS:
        if concept not in seen:
            errors.append('%s: the concept %s is missing' % (path, concept))
    if errors:
        raise GlossaryError('\n'.join(errors))
    return terms


def wrong_words(terms, translation, quoted):
    """(key, wrong word, concept) for every written row, not quoted, whose text holds a
    word that a term applying to its key marks as wrong; case does not matter."""
    found = []
    for key in sorted(translation):
        text = translation[key]
        if not text or key in quoted:
            continue
        lowered = text.decode('utf-8', 'replace').lower()
        for term in terms:
            if not term.applies_to(key):
                continue
            for word in term.wrong:
                if word.lower() in lowered:
                    found.append((key, word, term.concept))
    return found

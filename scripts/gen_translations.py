#!/usr/bin/env python3
"""Writes translations/quorvex_zh_CN.ts and quorvex_en_US.ts from translations/source/*.tsv.

The sources are read in name order (strings.tsv holds the first screens; each later area keeps
its own file, so that areas built side by side do not edit the same lines). Each line holds a key (the simplified-Chinese source text), its Chinese value
and its English value, separated by tabs; "\\n" stands for a line break and "<absent>" for a
key that the table does not hold. Run it after editing the source:

    python3 scripts/gen_translations.py
"""
import os
import sys
from xml.sax.saxutils import escape

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_DIR = os.path.join(ROOT, 'translations', 'source')
CONTEXT = 'Quorvex'
ABSENT = '<absent>'


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == '\\' and i + 1 < len(text):
            out.append({'n': '\n', 't': '\t', '\\': '\\'}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return ''.join(out)


def read_rows():
    rows = []
    for name in sorted(os.listdir(SOURCE_DIR)):
        if not name.endswith('.tsv'):
            continue
        source = os.path.join(SOURCE_DIR, name)
        with open(source, encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                line = line.rstrip('\n')
                if not line or line.startswith('#'):
                    continue
                cells = line.split('\t')
                if len(cells) != 3:
                    sys.exit(f'{source}:{number}: expected 3 cells, found {len(cells)}')
                rows.append(tuple(cells))
    return rows


def xml_text(text):
    return escape(text, {'"': '&quot;', "'": '&apos;'})


def write_ts(path, language, entries):
    with open(path, 'w', encoding='utf-8') as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        f.write(f'<TS version="2.1" language="{language}" sourcelanguage="zh_CN">\n')
        f.write(f'<context>\n    <name>{CONTEXT}</name>\n')
        for key, value in entries:
            f.write('    <message>\n')
            f.write(f'        <source>{xml_text(key)}</source>\n')
            f.write(f'        <translation>{xml_text(value)}</translation>\n')
            f.write('    </message>\n')
        f.write('</context>\n</TS>\n')


def main():
    rows = read_rows()
    keys = [unescape(r[0]) for r in rows]
    if len(set(keys)) != len(keys):
        dups = sorted({k for k in keys if keys.count(k) > 1})
        sys.exit(f'duplicate keys in the sources: {dups[:10]}')
    tables = {'zh_CN': [], 'en_US': []}
    missing = []
    for raw_key, raw_zh, raw_en in rows:
        key = unescape(raw_key)
        if raw_zh != ABSENT:
            tables['zh_CN'].append((key, unescape(raw_zh)))
        if raw_en != ABSENT:
            if not raw_en:
                missing.append(key)
                continue
            tables['en_US'].append((key, unescape(raw_en)))
    for language, entries in tables.items():
        write_ts(os.path.join(ROOT, 'translations', f'quorvex_{language}.ts'), language, entries)
        print(f'quorvex_{language}.ts: {len(entries)} entries')
    if missing:
        print(f'warning: {len(missing)} keys have no English value yet', file=sys.stderr)


if __name__ == '__main__':
    main()

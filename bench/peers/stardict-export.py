#!/usr/bin/env python3
"""Writes a Lexorin dictionary folder as a StarDict dictionary, for the peers' side of the
benchmarks: stardict-export.py FOLDER OUT-FOLDER NAME

Reads index.lix, then each block's N.lix (headwords), N.idx (16-bit little-endian
offsets in UTF-16 bytes of N.dix's text) and N.dix (UTF-8 entries)."""
import functools
import os
import struct
import sys


def text_of(path):
    data = open(path, 'rb').read()
    if data.startswith(b'\xef\xbb\xbf'):
        data = data[3:]
    return data.decode('utf-8', 'replace').replace('\r', '')


def utf16_slice(text, start, end):
    units = text.encode('utf-16-le')
    return units[start:end].decode('utf-16-le', 'replace')


def entries(folder):
    blocks = len(text_of(os.path.join(folder, 'index.lix')).split(','))
    for block in range(blocks):
        words = text_of(os.path.join(folder, '%d.lix' % block)).split(',')
        table = open(os.path.join(folder, '%d.idx' % block), 'rb').read()
        offsets = [struct.unpack_from('<H', table, 2 * i)[0] for i in range(len(table) // 2)]
        text = text_of(os.path.join(folder, '%d.dix' % block))
        end = 2 * len(text)
        for k, word in enumerate(words):
            start = offsets[k]
            stop = offsets[k + 1] if k + 1 < len(offsets) else end
            yield word, utf16_slice(text, start, stop)


def stardict_order(a, b):
    la, lb = a[0].lower(), b[0].lower()
    if la != lb:
        return -1 if la < lb else 1
    return -1 if a[0] < b[0] else (1 if a[0] > b[0] else 0)


def main():
    folder, out, name = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    items = [(w.encode('utf-8'), e.encode('utf-8')) for w, e in entries(folder)]
    items.sort(key=functools.cmp_to_key(stardict_order))
    index = bytearray()
    with open(os.path.join(out, name + '.dict'), 'wb') as text:
        offset = 0
        for word, entry in items:
            text.write(entry)
            index += word + b'\0' + struct.pack('>II', offset, len(entry))
            offset += len(entry)
    open(os.path.join(out, name + '.idx'), 'wb').write(index)
    with open(os.path.join(out, name + '.ifo'), 'w', encoding='utf-8') as ifo:
        ifo.write("StarDict's dict ifo file\nversion=2.4.2\nwordcount=%d\nidxfilesize=%d\n"
                  "bookname=%s\nsametypesequence=m\n" % (len(items), len(index), name))


main()

#!/usr/bin/env python3
"""Reads a CSV file with Python's own csv module, as a spreadsheet reads it, and prints
every record's fields joined by the unit separator (0x1F), each record ended by the record
separator (0x1E), so a caller can split them whatever the fields hold.

    read_csv.py FILE [SEPARATOR]   (SEPARATOR defaults to ";")
"""
import csv
import sys


def main():
    separator = sys.argv[2] if len(sys.argv) > 2 else ";"
    out = sys.stdout.buffer
    with open(sys.argv[1], newline="", encoding="utf-8-sig") as file:
        for record in csv.reader(file, delimiter=separator, strict=True):
            out.write(("\x1f".join(record) + "\x1e").encode("utf-8"))


if __name__ == "__main__":
    main()

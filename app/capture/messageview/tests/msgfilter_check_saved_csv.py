"""Reads a saved-messages CSV file with Python's csv module and compares every
field of every row, header first, with the expected rows."""
import csv
import io
import json
import sys


def main():
    saved, expected_path = sys.argv[1], sys.argv[2]
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    with open(saved, "rb") as f:
        data = f.read()
    if not data.startswith(b"\xef\xbb\xbf"):
        raise SystemExit(f"FAIL: no UTF-8 byte-order mark, the file starts {data[:8]!r}")
    if not data.endswith(b"\r\n"):
        raise SystemExit(f"FAIL: the last line does not end in CR LF: {data[-8:]!r}")
    text = data.decode("utf-8-sig")
    rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    if rows[0] != expected[0]:
        raise SystemExit(f"FAIL: header is {rows[0]!r}, expected {expected[0]!r}")
    if len(rows) != len(expected):
        raise SystemExit(f"FAIL: {len(rows) - 1} records, expected {len(expected) - 1}")
    for index, (got, want) in enumerate(zip(rows, expected)):
        if got != want:
            raise SystemExit(f"FAIL: row {index} is {got!r}, expected {want!r}")
    # Every line of the file ends in CR LF: outside quoted fields, no bare LF.
    unquoted = "".join(part for number, part in enumerate(text.split('"')) if number % 2 == 0)
    if unquoted.count("\n") != unquoted.count("\r\n") or unquoted.count("\r\n") != len(expected):
        raise SystemExit("FAIL: lines are not all ended by CR LF")
    print(f"{len(rows) - 1} records read back field for field")


if __name__ == "__main__":
    main()

"""Reads a CSV file of a command-line capture with Python's csv module: the
header, then WM_USER+1 to WM_USER+5 each once as a sent message and once as a
return value, in order, numbered from 0."""
import csv
import io
import sys

HEADER = ["Sequence", "Time", "Window", "Message", "Name", "Type", "wParam", "lParam", "Result", "Decoded"]


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    if not data.startswith(b"\xef\xbb\xbf"):
        raise SystemExit(f"FAIL: no UTF-8 byte-order mark, the file starts {data[:8]!r}")
    rows = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline=""), strict=True))
    if rows[0] != HEADER:
        raise SystemExit(f"FAIL: header is {rows[0]!r}")
    records = rows[1:]
    for index, row in enumerate(records):
        if len(row) != len(HEADER):
            raise SystemExit(f"FAIL: row {index} has {len(row)} fields: {row!r}")
        if int(row[0]) != index:
            raise SystemExit(f"FAIL: row {index} is numbered {row[0]}")
    user = [(int(row[3], 16), row[5]) for row in records if 0x401 <= int(row[3], 16) <= 0x405]
    for number in range(0x401, 0x406):
        kinds = [kind for message, kind in user if message == number]
        if kinds != ["sent", "return"]:
            raise SystemExit(f"FAIL: message 0x{number:x} was saved as {kinds!r}, expected sent then return")
    print(f"{len(records)} records read back, the five sent messages and their return values among them")


if __name__ == "__main__":
    main()

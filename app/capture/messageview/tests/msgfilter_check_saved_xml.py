"""Reads a saved-messages XML file and compares it with the expected records."""
import json
import sys
import xml.etree.ElementTree as ET


def records_of(path):
    root = ET.parse(path).getroot()
    if root.tag != "messages" or root.get("created-by") != "Vistrel":
        raise SystemExit(f"FAIL: root is <{root.tag} {root.attrib}>")
    records = []
    for message in root:
        if message.tag != "message":
            raise SystemExit(f"FAIL: unexpected element <{message.tag}>")
        children = [child.tag for child in message]
        if children[0] != "name" or children[2:] != ["time", "parameters"] or children[1] not in ("posted", "sent"):
            raise SystemExit(f"FAIL: children of a message are {children}")
        records.append({
            "name": message.findtext("name"),
            "lines": [p.text or "" for p in message.find("parameters")],
            "return": message.get("return-value") == "1",
            "posted": children[1] == "posted",
            "time": message.findtext("time"),
        })
    return records


def main():
    saved, expected_path = sys.argv[1], sys.argv[2]
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    records = records_of(saved)
    if len(records) != len(expected):
        raise SystemExit(f"FAIL: {len(records)} records, expected {len(expected)}")
    for index, (got, want) in enumerate(zip(records, expected)):
        if got != want:
            raise SystemExit(f"FAIL: record {index} is {got!r}, expected {want!r}")
    print(f"{len(records)} records read back intact")


if __name__ == "__main__":
    main()

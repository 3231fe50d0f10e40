#!/usr/bin/env python3
"""The fields in which two editing-record files (ZelvioHost --save-record) differ.

    record-diff.py BEFORE AFTER

One line a changed field, "PATH: BEFORE -> AFTER" (PATH as clips[0].segments[1].begin,
values as JSON, "(none)" where one side lacks it). Exits 0 when the records are
the same, 1 when they differ, 2 when a file cannot be read as JSON.
"""
import json
import sys


def show(value):
    return json.dumps(value, ensure_ascii=False)


def diff(before, after, path, out):
    if isinstance(before, dict) and isinstance(after, dict):
        for key in list(before) + [k for k in after if k not in before]:
            where = f"{path}.{key}" if path else key
            if key not in after:
                out.append(f"{where}: {show(before[key])} -> (none)")
            elif key not in before:
                out.append(f"{where}: (none) -> {show(after[key])}")
            else:
                diff(before[key], after[key], where, out)
    elif isinstance(before, list) and isinstance(after, list) and not all(
            isinstance(v, (int, float)) for v in before + after):
        if len(before) != len(after):
            out.append(f"{path}: {len(before)} entries -> {len(after)} entries")
        for i in range(max(len(before), len(after))):
            where = f"{path}[{i}]"
            if i >= len(after):
                out.append(f"{where}: {show(before[i])} -> (none)")
            elif i >= len(before):
                out.append(f"{where}: (none) -> {show(after[i])}")
            else:
                diff(before[i], after[i], where, out)
    elif before != after or type(before) is not type(after):
        out.append(f"{path or '(the record)'}: {show(before)} -> {show(after)}")


def main():
    records = []
    for name in sys.argv[1:3]:
        try:
            with open(name, encoding="utf-8") as f:
                records.append(json.load(f))
        except (OSError, ValueError) as e:
            print(f"{name}: {e}")
            return 2
    if len(records) != 2:
        print(__doc__.strip().splitlines()[2].strip())
        return 2
    out = []
    diff(records[0], records[1], "", out)
    for line in out:
        print(line)
    return 1 if out else 0


if __name__ == "__main__":
    sys.exit(main())

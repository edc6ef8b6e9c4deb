"""Reads the running program through the accessibility bus, as a screen reader
would, and checks texts it must and must not show.

    e2e_read_texts.py [--has TEXT]... [--lacks TEXT]...
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'catalogue',
                                'main'))
from e2e_accessibility import find_program, texts, wait_for  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--has', action='append', default=[])
    parser.add_argument('--lacks', action='append', default=[])
    args = parser.parse_args()
    app = find_program()
    if app is None:
        print("the program is not on the accessibility bus")
        return 1
    shown = []

    def complete():
        shown[:] = texts(app)
        return all(text in shown for text in args.has)

    if not wait_for(complete, 10):
        missing = [text for text in args.has if text not in shown]
        print("not shown:", missing, "among", shown[:40])
        return 1
    wrong = [text for text in args.lacks if text in shown]
    if wrong:
        print("shown though it must not be:", wrong)
        return 1
    print("read through the accessibility bus:", ", ".join(args.has))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Reads every pick list of the running editor over AT-SPI, as a screen reader does, and checks
that each one gives both its caption (the label it is labelled by) and its current choice."""
import sys
import time

import pyatspi

EXPECTED = {"地位", "状態", "職業", "所属都市", "所属国", "所属国で絞り込む"}


def find_app(name, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def walk(node, found):
    if node is None:
        return
    if node.getRole() == pyatspi.ROLE_COMBO_BOX:
        found.append(node)
    for child in node:
        walk(child, found)


def show_page(app, title):
    """Selects the page tab `title` as a screen reader user would."""
    lists = []

    def find(node):
        if node is None:
            return
        if node.getRole() == pyatspi.ROLE_PAGE_TAB_LIST:
            lists.append(node)
        for child in node:
            find(child)

    find(app)
    for tabs in lists:
        for index, tab in enumerate(tabs):
            if tab is not None and tab.name == title:
                try:
                    tabs.querySelection().selectChild(index)
                except NotImplementedError:
                    tab.queryAction().doAction(0)  # a Qt page tab: its press action
                time.sleep(1)
                return True
    return False


def caption_of(combo):
    for relation in combo.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return ""


def choice_of(combo):
    # Orca reads a combo box's current choice from its name, else from its selected item.
    if combo.name:
        return combo.name
    for child in combo:
        try:
            selection = child.querySelection()
        except NotImplementedError:
            continue
        if selection.nSelectedChildren > 0:
            return selection.getSelectedChild(0).name
    return ""


def main():
    app = find_app("vn2edit")
    if app is None:
        print("vn2edit is not on the accessibility bus", file=sys.stderr)
        return 2
    if not show_page(app, "騎士データ"):
        print("no page tab 騎士データ", file=sys.stderr)
        return 2
    combos = []
    walk(app, combos)
    seen = {}
    for combo in combos:
        caption, choice = caption_of(combo), choice_of(combo)
        print(f"{caption or '(no caption)'}: {choice or '(no value)'}")
        if caption in EXPECTED:
            seen[caption] = choice
    missing = sorted(EXPECTED - seen.keys())
    empty = sorted(c for c, v in seen.items() if not v)
    if missing or empty:
        print(f"without caption: {missing}; without value: {empty}", file=sys.stderr)
        return 1
    print(f"every pick list of the knight page announces its caption and its value")
    return 0


if __name__ == "__main__":
    sys.exit(main())

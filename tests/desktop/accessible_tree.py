"""What a screen reader finds in the running program, through AT-SPI.

    accessible_tree.py APP_NAME

Waits for the application, then checks, in English and again after choosing Polish through the
accessibility interface as a screen reader user would: every control that can take the keyboard
and is on screen has a name; the list, the map and the minimap carry names in the interface
language. Prints what it found and exits 1 on the first language that fails.
"""
import sys
import time

import pyatspi


def find_app(name, seconds=90):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and name in (app.name or ""):
                return app
        time.sleep(0.2)
    return None


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def check(app, expected):
    focusable, unnamed, names = 0, [], set()
    for node in walk(app):
        state = node.getState()
        names.add(node.name or "")
        if state.contains(pyatspi.STATE_FOCUSABLE) and state.contains(pyatspi.STATE_SHOWING):
            focusable += 1
            if not (node.name or "").strip():
                unnamed.append(node.getRoleName())
    missing = [n for n in expected if n not in names]
    print(f"{focusable} focusable controls on screen; unnamed: {unnamed}; missing names: {missing}")
    return not unnamed and not missing and focusable > 10


def press(app, name):
    for node in walk(app):
        if node.name == name and node.getRoleName() == "radio button":
            action = node.queryAction()
            for i in range(action.nActions):
                if action.getName(i) in ("press", "Press", "click", "Click"):
                    return action.doAction(i)
            return action.doAction(0)
    return False


def main():
    app = find_app(sys.argv[1])
    if app is None:
        print("the application never appeared on the accessibility bus")
        return 1
    if not check(app, ["Map", "Minimap", "Locations", "Categories and options"]):
        return 1
    if not press(app, "Polski"):
        print("no radio button Polski to press")
        return 1
    for _ in range(50):
        if any(n.name == "Lokacje" for n in walk(app)):
            break
        time.sleep(0.1)
    if not check(app, ["Mapa", "Minimapa", "Lokacje", "Kategorie i opcje"]):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

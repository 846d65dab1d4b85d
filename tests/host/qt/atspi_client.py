# atspi_client.py: reads the running window over AT-SPI as a screen reader does: the 17 keys
# by name, POWER pressed by its action, the main menu in the display's text, then ENTER.
import sys
import time

import pyatspi

KEYS = ['POWER', 'F1', 'F2', 'F3', 'F4', 'PG UP / 4 ghi', '↑ / 5 jkl', 'PG DN / 6 mno', 'ESC',
        '← / 7 pqrs', '? / 8 tuv', '→ / 9 wxyz', 'ENTER', 'DEL', '↓ / 0 ␣', 'PRINT SCREEN',
        'START STOP']
MENU = ['MAIN MENU', 'CABLE PARAMETER TESTS', 'CABLE FAULT LOCATION', 'TEST SEQUENCES',
        'DMM TESTS', 'HELP MENU', 'USB STICK', 'WLAN', 'STORED RESULTS', 'CABLE LIBRARY',
        'SETTINGS', 'DEVICE STATUS']


def fail(message):
    print('atspi_client: ' + message)
    sys.exit(1)


def application(seconds):
    end = time.time() + seconds
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == 'trelan-demo':
                return app
        time.sleep(0.2)
    fail('no trelan-demo on the accessibility bus')


def descendants(node, found):
    found.append(node)
    for child in node:
        if child is not None:
            descendants(child, found)
    return found


def lines(display):
    text = display.queryText()
    return text.getText(0, text.characterCount).split('\n')


def wait_for(display, ready, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        if ready(lines(display)):
            return lines(display)
        time.sleep(0.1)
    fail('the display never read as expected: %r' % lines(display))


def main():
    nodes = descendants(application(30), [])
    buttons = {n.name: n for n in nodes if n.getRoleName() == 'push button'}
    missing = [k for k in KEYS if k not in buttons]
    if missing:
        fail('keys not found: %r (found %r)' % (missing, sorted(buttons)))
    displays = [n for n in nodes if n.name == 'Display']
    if not displays:
        fail('no display object')
    display = displays[0]
    if buttons['POWER'].queryAction().getKeyBinding(0) != 'F12':
        fail('POWER shortcut %r' % buttons['POWER'].queryAction().getKeyBinding(0))
    buttons['POWER'].queryAction().doAction(0)
    menu = wait_for(display, lambda ls: 'DEVICE STATUS' in ls)
    at = menu.index('MAIN MENU')
    if menu[at:at + len(MENU)] != MENU:
        fail('main menu read as %r' % menu)
    buttons['ENTER'].queryAction().doAction(0)
    screen = wait_for(display, lambda ls: 'MAIN MENU' not in ls and 'CAPACITANCE:' in ls)
    if screen[1] != 'CABLE PARAMETER TESTS':
        fail('after ENTER: %r' % screen)
    print('atspi_client: 17 keys, the main menu and the next screen read')


main()

#!/usr/bin/python3
"""Starts the game (the command given) once Orca is up and plays one deal by keys, as a blind player would, for
scripts/orca-deal.sh: Enter deals, 1 and 2 choose, Enter sends, each card of
the hand is laid by the key its description names, Enter presses Ok, and
Enter goes through the show. It reads the game over AT-SPI (after Orca has come up) only to know what
a player who listens would know: which button is shown, which cards are held, the count.
With --game first it plays deals until the game is over.
"""
import re
import subprocess
import sys
import time

import pyatspi

from atspi_check import children, fail, focused_table, key, named, pump, wait_for


def shown_buttons(table):
    return [c.name for c in children(table)
            if c.getRole() == pyatspi.ROLE_PUSH_BUTTON and c.getState().contains(pyatspi.STATE_SHOWING)]


VALUES = {"Ace": 1, "Two": 2, "Three": 3, "Four": 4, "Five": 5, "Six": 6, "Seven": 7, "Eight": 8, "Nine": 9}


def fitting(table):
    """The keys of the cards in hand that fit under 31, as a listener who knows the count would pick."""
    count = next((int(c.name.split()[-1]) for c in children(table) if re.match(r"^Count: \d+$", c.name)), 0)
    return [card.description.split()[-1] for card in children(named(table, "Your hand"))
            if card.description and count + VALUES.get(card.name.split()[0], 10) <= 31]


def game_over(table):
    log = named(table, "Messages")
    return log is not None and log.childCount > 0 and \
        log.getChildAtIndex(log.childCount - 1).name == "Review this game: Ctrl+R."


def press(*names):
    key(*names)
    time.sleep(1.5)  # time for the screen reader to speak
    pump()


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    wait_for("Orca on the accessibility bus",
             lambda: any(a is not None and a.name.lower() == "orca" for a in desktop), timeout=120)
    whole = sys.argv[1] == "--game"
    game = subprocess.Popen(sys.argv[2:] if whole else sys.argv[1:])
    try:
        play(desktop, whole)
    finally:
        game.terminate()
        game.wait(timeout=10)


def play(desktop, whole):
    table = focused_table(desktop)
    time.sleep(2)
    while True:
        play_deal(table)
        if not whole or game_over(table):
            break
    time.sleep(2)
    # Orca writes its log in blocks, and the block under way when it is
    # stopped is lost: keys that say nothing (Shift), which the game passes on
    # to it, make it log enough to write the game's last words first.
    for _ in range(20):
        key("shift")
    time.sleep(1)


def play_deal(table):
    for keys in (["Return"], ["1"], ["2"], ["Return"]):
        press(*keys)
    end = time.monotonic() + 90
    while not any(b.startswith("Score") for b in shown_buttons(table)):
        if time.monotonic() > end:
            fail("the play did not end")
        if game_over(table):
            return
        if "Ok" in shown_buttons(table):
            press("Return")
            continue
        # The first card that fits under 31 leaves the hand.
        keys = fitting(table)
        if keys:
            press(keys[0])
        else:
            time.sleep(0.5)
    while "Deal" not in shown_buttons(table):
        if time.monotonic() > end:
            fail("the show did not end")
        if game_over(table):
            return
        press("Return")


if __name__ == "__main__":
    main()

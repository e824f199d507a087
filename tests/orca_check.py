#!/usr/bin/python3
"""Listens to the player with the Orca screen reader, as a blind student does.

Run by test_orca.sh inside its own X server (with a window manager) and D-Bus
session, with speech-dispatcher's output silent:
    orca_check.py PLAYER LESSON_FOLDER WORK_FOLDER
Starts Orca with its debug log in WORK_FOLDER, then PLAYER in LESSON_FOLDER
(whose configuration gives short times), drives the player by keys and
checks what Orca says: an information section, a point's reading time and
its end, the closed tasks menu, the picture, the lists' current row, the
task's condition, its clock, the hint, the time-up with the solution, the
question box, the condition after a switch and "Консултант". Exit status 0
when everything was heard, 1 with what was not, 77 when Orca does not start.
"""
import os
import pty
import subprocess
import sys
import threading
import time
import tty

import pyatspi

from atspi_check import application, find, frame_with, named, press, wait_for

failures = []
# All waits end by then, so that what was not heard is still reported
# within the time test_orca.sh gives the check.
DEADLINE = time.monotonic() + 100
TAB, DOWN, F2, SPACE, ESCAPE = 0xFF09, 0xFF54, 0xFFBF, 0x0020, 0xFF1B  # X keysyms
CYRILLIC_ZE = 0x06FA  # "З", the underlined letter of "Задачи/Речник"
ALT_L = 64  # the left Alt's key code on the X server's own keyboard


class Speech:
    """What Orca said, read from its debug log as Orca writes it.

    Orca writes its log through an ordinary buffered file, whose lines would
    reach a file or a pipe in blocks of kilobytes, long after they were said.
    Opened on a terminal, a file writes each line at once: the log goes to a
    pseudo-terminal, and a thread here keeps its lines (and the whole log in
    `copy`).
    """

    def __init__(self, copy):
        self.master, slave = pty.openpty()
        tty.setraw(slave)
        self.terminal = os.ttyname(slave)
        self.slave = slave  # kept open so that the terminal lives until Orca opens it
        self.said = []
        self.mark = 0
        self.lock = threading.Lock()
        self.copy = open(copy, "wb")
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.copy.write(chunk)
            pending += chunk
            lines = pending.split(b"\n")
            pending = lines.pop()
            for line in lines:
                text = line.decode("utf-8", "replace")
                if "SPEECH OUTPUT: " in text:
                    with self.lock:
                        self.said.append(text.split("SPEECH OUTPUT: ", 1)[1].strip())

    def since_mark(self):
        with self.lock:
            return self.said[self.mark:]

    def set_mark(self):
        with self.lock:
            self.mark = len(self.said)

    def await_words(self, *words, seconds=15.0, opening=False):
        """The first utterance since the mark that holds all `words` (with
        `opening`, that begins with the first), or None."""
        end = min(time.monotonic() + seconds, DEADLINE)
        while True:
            for said in self.since_mark():
                if all(w in said for w in words) and (not opening or said.startswith("'" + words[0])):
                    return said
            if time.monotonic() > end:
                return None
            time.sleep(0.05)


def heard(speech, what, *words, seconds=15.0, opening=False):
    said = speech.await_words(*words, seconds=seconds, opening=opening)
    if said is None:
        recent = speech.since_mark()[-8:]
        failures.append("%s: nothing with %r was said; last said:\n      %s" % (what, words, "\n      ".join(recent)))
    return said


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def alt_key(keysym):
    pyatspi.Registry.generateKeyboardEvent(ALT_L, None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    pyatspi.Registry.generateKeyboardEvent(ALT_L, None, pyatspi.KEY_RELEASE)


def back_to(control, what):
    """Waits until `control` has the focus again. Alt pressed for a closed
    menu may leave the menu bar active on a busy machine: Escape leaves it."""
    focused = lambda: control.getState().contains(pyatspi.STATE_FOCUSED) or None
    if wait_for(focused, 5) or (key(ESCAPE) or wait_for(focused, 5)):
        return True
    failures.append("%s: the focus did not come back" % what)
    return False


def tab_to(speech, name, what):
    """Tab until Orca names the control `name` (at most ten times)."""
    for _ in range(10):
        speech.set_mark()
        key(TAB)
        if speech.await_words("tab", seconds=5) is None:
            break
        said = speech.await_words(name, seconds=1.5)
        if said is not None and said.startswith("'" + name):
            return True
    failures.append("%s: Tab never reached %r" % (what, name))
    return False


def main():
    player, folder, work = sys.argv[1], sys.argv[2], sys.argv[3]
    wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    speech = Speech(os.path.join(work, "orca.log"))
    orca = subprocess.Popen(["orca", "--user-prefs", os.path.join(work, "orca-prefs"), "--debug-file", speech.terminal],
                            stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "orca.err"), "w"))
    process = None
    try:
        if speech.await_words("Screen reader on", seconds=40) is None:
            print("SKIPPED: Orca did not start (exit status %s); its errors:" % orca.poll())
            with open(os.path.join(work, "orca.err"), errors="replace") as f:
                print(f.read()[-2000:])
            return 77
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        process = subprocess.Popen([player], cwd=folder, env=env)
        run_checks(speech, process)
    finally:
        for p in (process, orca, wm):
            if p is not None:
                p.kill()
                p.wait()
    if failures:
        print("Orca check failed:")
        for f in failures:
            print("  -", f)
        return 1
    print("Orca check passed")
    return 0


def run_checks(speech, process):
    app = wait_for(application, 30)
    if app is None:
        failures.append("the player did not appear on the accessibility bus (exit status %s)" % process.poll())
        return
    main_window = frame_with(app, "План на урока")
    heard(speech, "the main window as it opens", "Тема на урока")
    plan = find(main_window, named("План на урока", "list"))
    first_point = plan[0].name

    # An information section: what it puts in the content box, by its name.
    speech.set_mark()
    press(find(main_window, named("Допълнителен материал", "menu item")))
    heard(speech, "an information section", "Допълнителен материал:", opening=True)

    # The plan: Tab to it, Down selects the first point, whose reading time
    # is said with its name.
    speech.set_mark()
    key(TAB)
    heard(speech, "Tab to the content", "Съдържание")
    speech.set_mark()
    key(TAB)
    heard(speech, "Tab to the plan", "План на урока")
    speech.set_mark()
    key(DOWN)
    # An announcement is heard as its words alone, with no role's name.
    heard(speech, "the point's reading time as it starts", "Време за четене на точката", opening=True)
    speech.set_mark()
    key(F2)
    heard(speech, "F2 while a point is read", "за четене на точката.", "„Задачи/Речник“")

    # "Задачи/Речник" is closed while the point's time runs: its underlined
    # letter says why.
    tasks_menu = find(main_window, named("Задачи/Речник", "menu item"))
    if wait_for(lambda: not tasks_menu.getState().contains(pyatspi.STATE_ENABLED), 5):
        speech.set_mark()
        alt_key(CYRILLIC_ZE)
        heard(speech, "Alt+З while \"Задачи/Речник\" is closed", "„Задачи/Речник“ още не е достъпно")
    else:
        failures.append("\"Задачи/Речник\" was not closed while the point's time ran")
    speech.set_mark()
    heard(speech, "the end of the reading time", "Времето за четене на точката изтече",
          "„Задачи/Речник“ вече е достъпно", seconds=30)

    # The picture after the plan: read by its figure's caption and its keys.
    back_to(plan, "the plan after Alt+З")
    speech.set_mark()
    key(TAB)
    heard(speech, "the point's picture", "Фиг. 1.", "image")
    heard(speech, "the picture's keys", "Enter или интервал отваря изображението в пълен размер")

    # The plan list, left and found again, names its selected row.
    speech.set_mark()
    key(0xFE20)  # Shift+Tab (ISO_Left_Tab)
    said = heard(speech, "the plan list's current row on coming back", first_point)

    # The tasks window: its condition field reads the condition's first line,
    # the clock is said on F2, then the hint and the last seconds unasked.
    speech.set_mark()
    press(find(main_window, named("Задачи/Речник", "menu item")))
    tasks = wait_for(lambda: frame_with(app, "Речник"), 10)
    if tasks is None:
        failures.append("the tasks window did not open")
        return
    condition = find(tasks, named("Условие", "text"))
    first_line = [line for line in condition.queryText().getText(0, -1).splitlines() if line.strip()][0].strip()
    heard(speech, "the condition field as the window opens", first_line[:30])
    speech.set_mark()
    key(F2)
    heard(speech, "F2 in the tasks window", "за задачата")
    heard(speech, "the released hint", "Имате достъп до допълнително упътване за въпроса", opening=True)
    heard(speech, "the last ten seconds", "Остават 10 секунди за задачата", seconds=20)
    heard(speech, "the time-up", "Времето за задачата изтече", "Отговорът е заключен", "Решение:", seconds=20)

    # A switch to task 02: the question box, and after "Да" the new task's
    # condition with its time; the task list names its current row.
    task_list = find(tasks, named("Задачи", "list"))
    second_task = task_list[1].name
    if not tab_to(speech, "Задачи.", "the task list"):
        return
    speech.set_mark()
    key(DOWN)
    heard(speech, "the question box", "Да премина ли към друга задача?")
    # "Не" has the focus as the box opens; Tab goes to "Да", Space presses it.
    speech.set_mark()
    key(TAB)
    heard(speech, "Tab in the question box", "Да")
    speech.set_mark()
    key(SPACE)
    heard(speech, "the new task's condition and time", "Време за отговор")
    heard(speech, "the task list's current row after the box", second_task)

    # "Консултант" ends the task at once: the hint and the solution are said.
    speech.set_mark()
    press(find(tasks, named("Консултант", "menu item")))
    heard(speech, "\"Консултант\"", "Отговорът е заключен.", "Решение:", opening=True)


if __name__ == "__main__":
    sys.exit(main())

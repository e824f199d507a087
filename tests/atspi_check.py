#!/usr/bin/python3
"""Reads the running player through AT-SPI, as a screen reader does.

Run by test_atspi.sh inside its own X server and D-Bus session:
    atspi_check.py PLAYER LESSON_FOLDER
Starts PLAYER in LESSON_FOLDER (which holds the default configuration) and
checks the names, values and states a screen reader reads: the application
name, the pictures' names (their captions), the time gauge and the task clock
(remaining seconds), the progress ribbon (points read of all points), menu
mnemonics, read-only fields, the disabled plan list, that every window the
program opens is a frame or dialog named by its caption, and that a letter
typed into a question box does not answer it. Exit status 0 when everything
holds, 1 with a list of what does not.
"""
import os
import subprocess
import sys
import time

import pyatspi

APP_NAME = "Електронен урок"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def find(root, predicate):
    for child in root:
        if child is None:
            continue
        if predicate(child):
            return child
        found = find(child, predicate)
        if found is not None:
            return found
    return None


def find_all(root, predicate, into):
    for child in root:
        if child is None:
            continue
        if predicate(child):
            into.append(child)
        find_all(child, predicate, into)
    return into


def check_no_unnamed_images(window, when):
    unnamed = find_all(window, lambda a: a.getRoleName() == "image" and not a.name and has(a, pyatspi.STATE_SHOWING), [])
    check(not unnamed, "%d unnamed images show in the main window %s" % (len(unnamed), when))


def wait_for(get, seconds=10.0):
    end = time.monotonic() + seconds
    while True:
        value = get()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.1)


def has(acc, state):
    return acc.getState().contains(state)


def named(name, role=None):
    return lambda a: a.name == name and (role is None or a.getRoleName() == role)


def value_of(acc):
    try:
        v = acc.queryValue()
    except NotImplementedError:
        return None, None
    return v.currentValue, v.maximumValue


def text_of(acc):
    t = acc.queryText()
    return t.getText(0, t.characterCount)


def click(acc):
    x, y, w, h = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, "b1c")


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.childCount > 0 and find(app, named("План на урока")) is not None:
            return app
    return None


def frame_with(app, control_name):
    for frame in app:
        if frame is not None and has(frame, pyatspi.STATE_SHOWING) and find(frame, named(control_name)) is not None:
            return frame
    return None


# What a screen reader announces as a window when it opens.
WINDOW_ROLES = ("frame", "dialog")
ESCAPE = 0xFF1B          # X keysyms
CYRILLIC_DE = 0x06C4     # "д", the underlined letter of "Да"


def type_key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def window_named(app, caption):
    for window in app:
        if window is not None and window.name == caption and has(window, pyatspi.STATE_SHOWING):
            return window
    return None


def check_window(app, caption, roles=WINDOW_ROLES):
    """The window with this caption is on show as a frame or dialog."""
    window = wait_for(lambda: window_named(app, caption), 5)
    if check(window is not None, "the window %r is on show, named by its caption" % caption):
        check(window.getRoleName() in roles,
              "the window %r comes over as %s, not as one of %s" % (caption, window.getRoleName(), roles))
    return window


def close_with_escape(app, caption):
    type_key(ESCAPE)
    check(wait_for(lambda: window_named(app, caption) is None, 5), "Escape closes %r" % caption)


def main():
    player, folder = sys.argv[1], sys.argv[2]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([player], cwd=folder, env=env)
    try:
        run_checks(process)
    finally:
        process.kill()
        process.wait()
    if failures:
        print("AT-SPI check failed:")
        for f in failures:
            print("  -", f)
        return 1
    print("AT-SPI check passed")
    return 0


def run_checks(process):
    app = wait_for(application, 20)
    if app is None:
        failures.append("the player did not appear on the accessibility bus (exit status %s)" % process.poll())
        return
    check(app.name == APP_NAME, "application name %r, not %r" % (app.name, APP_NAME))
    main = frame_with(app, "План на урока")
    check(not main.name.endswith(APP_NAME) and main.name.startswith(APP_NAME),
          "the main window's caption is the lesson's own: %r" % main.name)
    check(main.getRoleName() in WINDOW_ROLES, "the main window comes over as %s" % main.getRoleName())

    # The topic's picture is read by the topic.
    topic = text_of(find(main, named("Тема на урока", "text"))).strip()
    picture = find(main, lambda a: a.getRoleName() == "image" and has(a, pyatspi.STATE_FOCUSABLE))
    if check(picture is not None, "a focusable picture in the main window"):
        # The lesson's pictures carry their figure's caption, and are read by it.
        check(picture.name.startswith("Фиг. "), "topic picture named %r, not by its caption (the topic is %r)"
              % (picture.name, topic))

    # The ribbon: points read of all points.
    plan = find(main, named("План на урока", "list"))
    points = plan.childCount
    ribbon = find(main, named("Прочетени точки"))
    if check(ribbon is not None, "the progress ribbon"):
        check(ribbon.getRoleName() == "progress bar", "ribbon role %s" % ribbon.getRoleName())
        check(value_of(ribbon) == (0.0, float(points)), "ribbon value %s, not 0 of %d" % (value_of(ribbon), points))

    # Each gauge is one progress bar: the parts that only fill the rest of it
    # are no images of their own.
    check_no_unnamed_images(main, "at the start")

    # Read-only fields take the focus and say they are read-only.
    content = find(main, named("Съдържание", "text"))
    check(has(content, pyatspi.STATE_READ_ONLY) and has(content, pyatspi.STATE_FOCUSABLE)
          and not has(content, pyatspi.STATE_EDITABLE), "the content field is read-only and focusable")

    # Menus: each entry of the menu bar has a mnemonic of its own.
    bar = find(main, lambda a: a.getRoleName() == "menu bar")
    keys = []
    for item in bar:
        if item is None:
            continue
        binding = item.queryAction().getKeyBinding(0)
        check(binding.startswith("Alt+"), "menu %r has mnemonic %r" % (item.name, binding))
        keys.append(binding.lower())
    check(len(keys) >= 5 and len(set(keys)) == len(keys), "menu mnemonics unique: %s" % keys)
    check(find(bar, named("Задачи/Речник")).queryAction().getKeyBinding(0) == "Alt+З",
          "the letters shown stay as they are")

    # The tasks window: its clock counts the task's seconds; the main
    # window's plan list is disabled meanwhile.
    press(find(bar, named("Задачи/Речник")))
    tasks = wait_for(lambda: frame_with(app, "Речник"))
    if check(tasks is not None, "the tasks window opens"):
        check(tasks.getRoleName() in WINDOW_ROLES, "the tasks window comes over as %s" % tasks.getRoleName())
        clock = find(tasks, named("Оставащо време"))
        first = wait_for(lambda: (value_of(clock)[0] or 0) > 0 and value_of(clock), 5)
        check(bool(first), "the task clock has a value: %s" % (value_of(clock),))
        if first:
            later = wait_for(lambda: value_of(clock)[0] < first[0] and value_of(clock), 3)
            check(bool(later), "the task clock counts down from %s" % (first,))
            check(first[1] >= first[0], "the clock's maximum is the task's full time: %s" % (first,))
        task_list = find(tasks, named("Задачи", "list"))
        task_picture = find(tasks, lambda a: a.getRoleName() == "image" and has(a, pyatspi.STATE_FOCUSABLE))
        if check(task_picture is not None and task_list is not None, "the task picture and list"):
            check(task_picture.name == task_list[0].name, "task picture named %r, not by the task %r"
                  % (task_picture.name, task_list[0].name))
        check(not has(plan, pyatspi.STATE_ENABLED), "the plan list reads disabled while the tasks window is open")
        press(find(tasks, named("Ниво/Вид на задачи", "menu item")))
        if check_window(app, "Тип и сложност на задачи"):
            close_with_escape(app, "Тип и сложност на задачи")
        press(find(tasks, lambda a: a.getRoleName() == "menu item" and a.name == "Връщане към урока"))
        check(wait_for(lambda: has(plan, pyatspi.STATE_ENABLED), 5), "the plan list enabled again")

    # A timed point: the picture is read by the point's title and the time
    # gauge counts the point's seconds down.
    click(plan[0])
    check(wait_for(lambda: picture.name.startswith("Фиг. "), 5),
          "point picture named %r, not by its caption (the point is %r)" % (picture.name, plan[0].name))
    gauge = find(main, named("Оставащо време"))
    start = wait_for(lambda: has(gauge, pyatspi.STATE_SHOWING) and value_of(gauge)[0] and value_of(gauge), 5)
    if check(bool(start), "the time gauge shows a value: %s" % (value_of(gauge),)):
        check(gauge.getRoleName() == "progress bar", "gauge role %s" % gauge.getRoleName())
        check(0 < start[0] <= start[1], "gauge value within its maximum: %s" % (start,))
        later = wait_for(lambda: value_of(gauge)[0] < start[0] and value_of(gauge), 3)
        check(bool(later), "the gauge counts down from %s" % (start,))
        check_no_unnamed_images(main, "while a point is timed")

    # Every other window the program opens comes over as a window.
    click(picture)
    if check_window(app, "Пълен размер на графиката"):
        close_with_escape(app, "Пълен размер на графиката")
    press(find(bar, named("Фокус")))
    if check_window(app, "Изберете желана стойност за размер на шрифта"):
        close_with_escape(app, "Изберете желана стойност за размер на шрифта")
    press(find(bar, named("Цвят/шрифт")))
    appearance = check_window(app, "Формиране на цвят/избор на шрифт")
    if appearance:
        press(find(appearance, named("Отказ", "menu item")))
        check(wait_for(lambda: window_named(app, "Формиране на цвят/избор на шрифт") is None, 5),
              "\"Отказ\" closes the appearance window")

    # The question box: a letter typed while it is open answers nothing;
    # Escape answers No, and the lesson goes on.
    # A click, not the action: the box holds the action's reply until it is answered.
    click(find(bar, named("Изход")))
    box = wait_for(lambda: find_question(app), 5)
    if check(box is not None, "\"Изход\" asks its question in a box on show"):
        check(box.getRoleName() in WINDOW_ROLES + ("alert",), "the question box comes over as %s" % box.getRoleName())
        type_key(CYRILLIC_DE)
        time.sleep(1)
        if not check(process.poll() is None, "a typed \"д\" answers nothing, but the player ended"):
            return
        check(has(box, pyatspi.STATE_SHOWING), "a typed \"д\" leaves the question open")
        type_key(ESCAPE)
        check(wait_for(lambda: find_question(app) is None, 5), "Escape answers the question")
        time.sleep(0.5)
        check(process.poll() is None, "Escape answers No: the lesson goes on")


def find_question(app):
    for window in app:
        if (window is not None and has(window, pyatspi.STATE_SHOWING)
                and find(window, named("Желаете ли изход от урока?")) is not None):
            return window
    return None


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Draws the state and control pictures of the main client: device tree states, tab icons, the throughput
digits, the PTZ panel and pad, the check box and radio button marks, the dock frames, the system setup tabs, the event and log kinds, the search window's
buttons and the plan a new E-map opens with (run once; the pictures are kept in the repository).

Every picture is several coloured shapes laid over each other, so that a state reads by shape and by colour."""
import math
import os
import subprocess
import tempfile

import make_icons as mi

HERE = os.path.dirname(os.path.abspath(__file__))
lines, ring, disc, triangle, either = mi.lines, mi.ring, mi.disc, mi.triangle, mi.either

WHITE, GREY, DARK = (230, 232, 235), (140, 146, 155), (30, 34, 40)
GREEN, RED, AMBER, BLUE, CYAN = (90, 200, 110), (225, 70, 65), (240, 190, 80), (110, 170, 245), (51, 254, 255)


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def outline(x0, y0, x1, y1, width):
    return lines([(x0, y0, x1, y0), (x1, y0, x1, y1), (x1, y1, x0, y1), (x0, y1, x0, y0)], width)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def layers(parts, width, height):
    """Each (shape, colour) drawn over the ones before it."""
    out = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for shape, colour in parts:
        top = mi.draw(shape, colour, width, height)
        for y in range(height):
            for x in range(width):
                (ur, ug, ub, ua), (orr, og, ob, oa) = out[y][x], top[y][x]
                a = oa / 255
                out_a = oa + ua * (1 - a)
                mix = lambda o, u: int((o * oa + u * ua * (1 - a)) / out_a) if out_a else 0
                out[y][x] = (mix(orr, ur), mix(og, ug), mix(ob, ub), int(out_a))
    return out


def save(folder, name, parts, width, height):
    out = os.path.join(HERE, "images", folder)
    os.makedirs(out, exist_ok=True)
    mi.png(os.path.join(out, name), layers(parts, width, height))


# --- Device tree (16 x 16) -----------------------------------------------------------------------------------

def folder_shape():
    return either(box(1, 4, 15, 14), box(1, 2.5, 7, 5))


def camera_shape(ox=0.0, oy=0.0, scale=1.0):
    s = scale
    body = box(ox + 1 * s, oy + 5 * s, ox + 10 * s, oy + 12 * s)
    lens = triangle((ox + 10 * s, oy + 8.5 * s), (ox + 15 * s, oy + 5 * s), (ox + 15 * s, oy + 12 * s))
    return either(body, lens)


def recorder_shape():
    return either(box(1, 4, 15, 12), box(2, 12, 4, 13.5), box(12, 12, 14, 13.5))


def recorder_leds():
    return either(disc(4, 8, 1.3), disc(7.5, 8, 1.3))


def bell_shape(cx=8.0):
    dome = lambda x, y: (y <= 11 and y >= 3 and abs(x - cx) <= 2 + (y - 3) * 0.55)
    return either(dome, box(cx - 6.5, 11, cx + 6.5, 12.5), disc(cx, 14, 1.6))


def sensor_shape():
    return either(ring(8, 8, 5.5, 1.6), disc(8, 8, 2.5))


def event_mark():
    """The small flag of event-view devices, bottom right."""
    return triangle((10, 16), (16, 10), (16, 16))


TREE = {
    "GroupIcon.png": [(folder_shape(), AMBER)],
    "Camera_GroupIcon.png": [(folder_shape(), (200, 160, 80)), (camera_shape(3, 3.5, 0.65), DARK)],
    "Sensor_GroupIcon.png": [(folder_shape(), (200, 160, 80)), (either(ring(8, 9.5, 3, 1.3), disc(8, 9.5, 1.2)),
                                                                 DARK)],
    "Alarm_GroupIcon.png": [(folder_shape(), (200, 160, 80)),
                            (either(lambda x, y: 6 <= y <= 11 and abs(x - 8) <= 1.3 + (y - 6) * 0.45,
                                    box(4.5, 11, 11.5, 12), disc(8, 13, 1)), DARK)],
    "CameraIcon.png": [(camera_shape(), WHITE)],
    "CameraIconEvent.png": [(camera_shape(), AMBER), (disc(5.5, 8.5, 2), RED)],
    "CameraIconVLoss.png": [(camera_shape(), GREY), (lines([(3, 3, 13, 14), (13, 3, 3, 14)], 2.2), RED)],
    "CameraIconDisable.png": [(camera_shape(), (95, 99, 106)), (lines([(2, 14, 14, 3)], 2), RED)],
    "SensorIcon.png": [(sensor_shape(), WHITE)],
    "SensorIconEvent.png": [(sensor_shape(), RED)],
    "AlarmIcon.png": [(bell_shape(), WHITE)],
    "AlarmIconEvent.png": [(bell_shape(), RED)],
}
for state, colour in (("Disconnect", GREY), ("Connecting", AMBER), ("Connect", GREEN)):
    device = [(recorder_shape(), colour), (recorder_leds(), DARK)]
    TREE["DeviceIcon_%s.png" % state] = device
    TREE["DeviceIcon_%s_E.png" % state] = device + [(event_mark(), RED)]
    TREE["IPCamIcon_%s.png" % state] = [(camera_shape(), colour), (disc(5.5, 8.5, 1.6), DARK)]

# --- Tab icons (22 x 22, shown at 25 x 22) --------------------------------------------------------------------

SCREEN = outline(2, 4, 20, 17, 1.6)
STAND = either(box(9, 17, 13, 19), box(6, 19, 16, 20.2))
PIN = either(lambda x, y: math.hypot(x - 11, y - 8) <= 5.5 or triangle((6.2, 10.5), (15.8, 10.5), (11, 20))(x, y))
BOLT = triangle((12, 2), (5, 13), (11, 12)), triangle((10, 10), (17, 9), (9, 20))
TABS = {
    "TabIconLive.png": [(either(SCREEN, STAND, lines([(11, 4, 11, 17), (2, 10.5, 20, 10.5)], 1.2)), (175, 200, 235))],
    "TabIconLiveSingle.png": [(either(SCREEN, STAND), (175, 200, 235)), (triangle((9, 7.5), (14.5, 10.5), (9, 13.5)),
                                                                          GREEN)],
    "TabIconEvent.png": [(either(*BOLT), AMBER)],
    "TabIconEvent_E.png": [(either(*BOLT), RED)],
    "TabIconEmap.png": [(minus(PIN, disc(11, 8, 2.2)), BLUE)],
    "TabIconEmap_E.png": [(minus(PIN, disc(11, 8, 2.2)), RED)],
    "TabIconBackup.png": [(either(box(3, 15, 19, 20), lines([(11, 2, 11, 11)], 2.6),
                                  triangle((6, 9), (16, 9), (11, 14.5))), GREEN), (disc(16.5, 17.5, 1), DARK)],
}

# --- Throughput digits (10 x 14), seven segments in the curve's colour ---------------------------------------

SEGMENTS = {"a": (2.5, 1.5, 7.5, 1.5), "b": (8, 2, 8, 6.5), "c": (8, 7.5, 8, 12), "d": (2.5, 12.5, 7.5, 12.5),
            "e": (2, 7.5, 2, 12), "f": (2, 2, 2, 6.5), "g": (2.5, 7, 7.5, 7)}
DIGITS = ["abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"]

# --- PTZ panel: arrows (63 x 63) and the ball (41 x 41) ------------------------------------------------------

ARROWS = {"Up": ((31.5, 14), (17, 40), (46, 40)), "Down": ((31.5, 49), (17, 23), (46, 23)),
          "Left": ((14, 31.5), (40, 17), (40, 46)), "Right": ((49, 31.5), (23, 17), (23, 46))}
BALLS = {"Normal": (150, 156, 165), "Press": (190, 196, 205), "Press_F": (230, 120, 60), "Disable": (85, 88, 94)}
# The four pad buttons at rest and disabled: a raised dark disc with a light arrow, the pressed look being the
# blue disc the joystick shows while it steers.
PAD = {"Normal": ((74, 80, 90), (53, 58, 66), WHITE), "Disable": ((53, 58, 66), (43, 47, 54), (100, 106, 115))}

# --- Check box and radio button marks (16 x 16): an empty dark field when off, a blue field with a white tick or
# dot when on, so that the two never read alike ---------------------------------------------------------------

FIELD, EDGE, ON = (31, 34, 39), (170, 176, 185), (61, 123, 217)
DIM_FIELD, DIM_EDGE, DIM_ON = (48, 52, 59), (95, 101, 110), (85, 92, 102)
TICK = lines([(4, 8.5, 7, 11.5), (7, 11.5, 12.5, 4.5)], 2.2)
DASH = lines([(4.5, 8, 11.5, 8)], 2.2)
BOX, BOX_INSIDE = box(1, 1, 15, 15), box(2.5, 2.5, 13.5, 13.5)
MARKS = {
    "CheckBox/BoxUnchecked.png": [(BOX, EDGE), (BOX_INSIDE, FIELD)],
    "CheckBox/BoxChecked.png": [(BOX, ON), (TICK, WHITE)],
    "CheckBox/BoxPartial.png": [(BOX, ON), (DASH, WHITE)],
    "CheckBox/BoxUncheckedDisabled.png": [(BOX, DIM_EDGE), (BOX_INSIDE, DIM_FIELD)],
    "CheckBox/BoxCheckedDisabled.png": [(BOX, DIM_ON), (TICK, (160, 166, 175))],
    "RadioButton/RadioUnchecked.png": [(disc(8, 8, 7), EDGE), (disc(8, 8, 5.6), FIELD)],
    "RadioButton/RadioChecked.png": [(disc(8, 8, 7), ON), (disc(8, 8, 3), WHITE)],
    "RadioButton/RadioUncheckedDisabled.png": [(disc(8, 8, 7), DIM_EDGE), (disc(8, 8, 5.6), DIM_FIELD)],
    "RadioButton/RadioCheckedDisabled.png": [(disc(8, 8, 7), DIM_ON), (disc(8, 8, 3), (160, 166, 175))],
}

# --- 20 x 20 pictures: system setup tabs, event and log kinds, search window buttons ------------------------

GEAR = either(minus(disc(10, 10, 6), disc(10, 10, 2.5)),
              *[lines([(10 + 5 * math.cos(a * math.pi / 4), 10 + 5 * math.sin(a * math.pi / 4),
                        10 + 8 * math.cos(a * math.pi / 4), 10 + 8 * math.sin(a * math.pi / 4))], 2.6)
                for a in range(8)])
PERSON = either(disc(10, 6.5, 3.5), lambda x, y: y >= 11 and y <= 18 and abs(x - 10) <= 3 + (y - 11) * 0.6)
DISK = either(outline(3, 4, 17, 16, 1.6), disc(13.5, 12.5, 1.3), lines([(5.5, 7, 14.5, 7)], 1.4))
SPEAKER = either(box(3, 7.5, 7, 12.5), triangle((6, 10), (12, 4), (12, 16)))
WAVES = either(lambda x, y: x > 13 and abs(math.hypot(x - 10, y - 10) - 4.5) <= 0.8,
               lambda x, y: x > 14 and abs(math.hypot(x - 10, y - 10) - 7.5) <= 0.8)
PHOTO = either(minus(box(2, 6, 18, 16), disc(10, 11, 3.8)), disc(10, 11, 2), box(6.5, 4, 11, 6))
CALENDAR = either(outline(3, 4, 17, 17, 1.4), box(3, 4, 17, 7.5), lines([(6.5, 2.5, 6.5, 5.5), (13.5, 2.5, 13.5, 5.5)],
                                                                         1.6),
                  *[disc(6 + 4 * (i % 3), 10.5 + 3.5 * (i // 3), 1) for i in range(6)])
SMALL = {
    # The system setup dialog's tabs.
    "SetupOption.png": ("MainFrame", [(GEAR, BLUE)]),
    "SetupAccount.png": ("MainFrame", [(PERSON, BLUE)]),
    "SetupStorage.png": ("MainFrame", [(DISK, BLUE)]),
    # Event list kinds: motion, sensor, alarm output, video loss.
    "motion_on.png": ("MainFrame", [(either(camera_shape(1, 1.5, 1.2)), AMBER),
                                    (lines([(3, 18, 6, 15.5, ), (6, 15.5, 9, 18), (9, 18, 12, 15.5)], 1.4), AMBER)]),
    "sensor_on.png": ("MainFrame", [(either(ring(10, 10, 7, 1.8), disc(10, 10, 3.2)), GREEN)]),
    "alarm_on.png": ("MainFrame", [(either(lambda x, y: 3 <= y <= 14 and abs(x - 10) <= 2.5 + (y - 3) * 0.55,
                                           box(2, 14, 18, 15.8), disc(10, 17.5, 2)), RED)]),
    "videoloss_on.png": ("MainFrame", [(camera_shape(1, 1.5, 1.2), GREY),
                                       (lines([(3, 3, 17, 17), (17, 3, 3, 17)], 2.2), RED)]),
    # Client log kinds: system, network, device.
    "system_on.png": ("MainFrame", [(either(outline(2, 3, 18, 14, 1.6), box(8, 14, 12, 16.5), box(5, 16.5, 15, 18)),
                                     WHITE)]),
    "network_on.png": ("MainFrame", [(either(ring(10, 10, 7.5, 1.4),
                                             lambda x, y: abs(abs(x - 10) - 3.2 * math.sqrt(max(0, 1 - ((y - 10) / 7.5)
                                                                                                   ** 2))) <= 0.7
                                             and abs(y - 10) <= 7.5,
                                             lines([(2.5, 10, 17.5, 10), (4, 6, 16, 6), (4, 14, 16, 14)], 1.2)), BLUE)]),
    "device_on.png": ("MainFrame", [(either(box(1.5, 5, 18.5, 14), box(3, 14, 5.5, 16), box(14.5, 14, 17, 16)), GREY),
                                    (either(disc(5, 9.5, 1.5), disc(9, 9.5, 1.5)), GREEN)]),
    # The search window's play buttons, left to right: step back, fast back, play back, pause, play,
    # fast forward, step forward.
    "SearchStepBackward.png": ("Control/Search", [(either(box(3, 4, 5.5, 16), triangle((16, 4), (16, 16), (6.5, 10))),
                                                   WHITE)]),
    "SearchFastBackward.png": ("Control/Search", [(either(triangle((10, 4), (10, 16), (2, 10)),
                                                          triangle((18, 4), (18, 16), (10, 10))), WHITE)]),
    "SearchPlayBackward.png": ("Control/Search", [(triangle((15, 4), (15, 16), (5, 10)), WHITE)]),
    "SearchPause.png": ("Control/Search", [(either(box(5, 4, 8.5, 16), box(11.5, 4, 15, 16)), WHITE)]),
    "SearchPlayForward.png": ("Control/Search", [(triangle((5, 4), (5, 16), (15, 10)), GREEN)]),
    "SearchFastForward.png": ("Control/Search", [(either(triangle((2, 4), (2, 16), (10, 10)),
                                                         triangle((10, 4), (10, 16), (18, 10))), WHITE)]),
    "SearchStepForward.png": ("Control/Search", [(either(box(14.5, 4, 17, 16), triangle((4, 4), (4, 16), (13.5, 10))),
                                                  WHITE)]),
    "SearchSound.png": ("Control/Search", [(either(SPEAKER, WAVES), WHITE)]),
    "SearchSaveImage.png": ("Control/Search", [(PHOTO, WHITE)]),
    "SearchCalendar.png": ("Control/Search", [(CALENDAR, WHITE)]),
    # The calendar's month buttons.
    "SearchPreviousMonth.png": ("Control/Search", [(triangle((13, 4), (13, 16), (6, 10)), WHITE)]),
    "SearchNextMonth.png": ("Control/Search", [(triangle((7, 4), (7, 16), (14, 10)), WHITE)]),
}
# The time table's zoom buttons are 22 x 10: one small triangle each.
SCALE = {"SearchScaleUp.png": triangle((11, 1.5), (16, 8.5), (6, 8.5)),
         "SearchScaleDown.png": triangle((11, 8.5), (16, 1.5), (6, 1.5))}


def write_jpeg(path, pixels):
    """A JPEG through ffmpeg, which every build of the suite has: a PPM goes in, the JPEG comes out."""
    height, width = len(pixels), len(pixels[0])
    with tempfile.TemporaryDirectory() as tmp:
        ppm = os.path.join(tmp, "plan.ppm")
        with open(ppm, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (width, height))
            f.write(bytes(c for row in pixels for px in row for c in px))
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-i", ppm, "-q:v", "3", path], check=True)


def default_plan(width=800, height=600):
    """The plan a new E-map starts with: a dark floor plan of rooms, doors and a corridor, on a grid that
    helps placing icons, plain enough that coloured icons stay visible on it; dark, because item names are
    written white with a thin black edge and must read on it."""
    paper, grid, wall, room = (56, 64, 76), (68, 77, 90), (150, 160, 175), (47, 54, 65)
    walls = [(40, 40, 760, 40), (760, 40, 760, 560), (760, 560, 40, 560), (40, 560, 40, 40),
             (40, 250, 330, 250), (390, 250, 760, 250), (40, 350, 200, 350), (260, 350, 760, 350),
             (300, 40, 300, 200), (520, 40, 520, 250), (330, 350, 330, 560), (560, 350, 560, 480)]
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            c = paper
            if x % 40 == 0 or y % 40 == 0:
                c = grid
            if 250 < y < 350 and 40 < x < 760:
                c = room
            for (x0, y0, x1, y1) in walls:
                if min(x0, x1) - 3 <= x <= max(x0, x1) + 3 and min(y0, y1) - 3 <= y <= max(y0, y1) + 3:
                    c = wall
                    break
            row.append(c)
        rows.append(row)
    return rows


if __name__ == "__main__":
    for name, parts in TREE.items():
        save(os.path.join("Control", "VMTree"), name, parts, 16, 16)
    for name, parts in TABS.items():
        save(os.path.join("Control", "TabControl"), name, parts, 22, 22)
    for digit, on in enumerate(DIGITS):
        save("MainFrame", "%d.png" % digit, [(lines([SEGMENTS[s] for s in on], 1.8), CYAN)], 10, 14)
    save("MainFrame", "point.png", [(disc(5, 12, 1.3), CYAN)], 10, 14)
    for direction, corners in ARROWS.items():
        save(os.path.join("Control", "PTZ"), "PTZ_%s_Press.png" % direction,
             [(disc(31.5, 31.5, 26), (61, 123, 217)), (triangle(*corners), WHITE)], 63, 63)
    for direction, corners in ARROWS.items():
        for state, (rim, face, arrow) in PAD.items():
            save(os.path.join("Control", "PTZ"), "PTZ_%s_%s.png" % (direction, state),
                 [(disc(31.5, 31.5, 26), rim), (disc(31.5, 31.5, 24), face), (triangle(*corners), arrow)], 63, 63)
    for name, parts in MARKS.items():
        folder, file = name.split("/")
        save(os.path.join("Control", folder), file, parts, 16, 16)
    for state, colour in BALLS.items():
        save(os.path.join("Control", "PTZ"), "PTZ_JoyBall_%s.png" % state,
             [(disc(20.5, 20.5, 19.5), DARK), (disc(20.5, 20.5, 18), colour),
              (disc(15, 15, 5), tuple(min(255, c + 45) for c in colour))], 41, 41)
    # The floating docks' title bar and frame: nine-slice pictures with a 2-pixel edge.
    save("MainFrame", "TitleBarBK.png", [(box(0, 0, 12, 12), (74, 80, 90)), (box(2, 2, 10, 10), (53, 58, 66))], 12, 12)
    save("MainFrame", "DockFrame.png", [(box(0, 0, 12, 12), (74, 80, 90)), (box(2, 2, 10, 10), (43, 47, 54))], 12, 12)
    for name, (folder, parts) in SMALL.items():
        save(folder, name, parts, 20, 20)
    # The arrows of the number fields (9 x 5).
    save(os.path.join("Control", "SpinBox"), "Up.png", [(triangle((4.5, 0), (9, 5), (0, 5)), WHITE)], 9, 5)
    save(os.path.join("Control", "SpinBox"), "Down.png", [(triangle((4.5, 5), (9, 0), (0, 0)), WHITE)], 9, 5)
    for name, shape in SCALE.items():
        save(os.path.join("Control", "Search"), name, [(shape, WHITE)], 22, 10)
    emap = os.path.join(HERE, "images", "ScreenWindow", "Emap")
    os.makedirs(emap, exist_ok=True)
    write_jpeg(os.path.join(emap, "Default_Image.jpg"), default_plan())

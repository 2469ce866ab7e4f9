#!/usr/bin/env bash
# Draws the tutorial's four pictures (our own artwork) with ImageMagick: a small main window with a device
# tree and a 2 x 2 live screen (493 x 325, before and after the camera is dropped) and an open and a pressing
# hand (36 x 44) whose fingertip is near the top left corner. Run it after changing a colour or a caption;
# the PNG files it writes are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")/images/MainFrame"
FONT=DejaVu-Sans
BOLD=DejaVu-Sans-Bold

window() { # file, extra drawing arguments...
  local file=$1
  shift
  convert -size 493x325 xc:'#1b1f27' \
    -fill '#2b3a55' -draw 'rectangle 0,0 492,23' \
    -font "$BOLD" -pointsize 12 -fill '#e6e8eb' -annotate +8+16 'Tessar' \
    -fill '#232833' -draw 'rectangle 0,24 170,324' \
    -fill '#34405a' -draw 'rectangle 0,24 170,44' \
    -font "$BOLD" -pointsize 11 -fill '#e6e8eb' -annotate +8+39 'Device' \
    -font "$FONT" -pointsize 11 -fill '#c9cdd3' \
    -annotate +12+80 'Address Book' \
    -fill '#3a5f9a' -draw 'rectangle 28,104 150,122' \
    -fill '#e6e8eb' -annotate +44+117 'Recorder 1' \
    -fill '#c9cdd3' -annotate +52+139 'Camera 1' -annotate +52+159 'Camera 2' \
    -annotate +52+179 'Camera 3' -annotate +52+199 'Camera 4' \
    -fill '#8a909a' -draw 'polygon 18,108 26,113 18,118' \
    -fill '#0b0d11' -draw 'rectangle 176,28 488,320' \
    -stroke '#3b4252' -strokewidth 2 -draw 'line 332,28 332,320' -draw 'line 176,174 488,174' \
    -fill none -draw 'rectangle 176,28 488,320' -stroke none \
    "$@" \
    -depth 8 "$file"
}

window tutorial_bg.png -fill '#8a909a' -draw 'circle 36,113 36,117'

# After the drop the recorder is connected and its first camera plays in the top left cell.
window tutorial_bg_end.png -fill '#5ac86e' -draw 'circle 36,113 36,117' \
  -fill '#6fa8dc' -draw 'rectangle 177,29 331,120' \
  -fill '#4f7a3a' -draw 'rectangle 177,121 331,173' \
  -fill '#d9c7a3' -draw 'rectangle 215,92 265,140' \
  -fill '#a0452f' -draw 'polygon 208,94 240,68 272,94' \
  -fill '#5a3b28' -draw 'rectangle 235,118 247,140' \
  -fill '#f2d15c' -draw 'circle 305,50 305,60' \
  -font "$BOLD" -pointsize 10 -fill white -annotate +182+42 'Camera 1' \
  -fill '#5ac86e' -draw 'rectangle 178,162 330,172' \
  -fill '#0b0d11' -font "$FONT" -pointsize 8 -annotate +182+170 'Recorder 1 - Live'

hand() { # file, extra drawing arguments...
  local file=$1
  shift
  convert -size 36x44 xc:none -fill '#fbe3c8' -stroke '#202020' -strokewidth 1.5 \
    -draw 'polygon 1,22 7,20 9,30 4,28' \
    -draw 'roundrectangle 6,2 13,26 3,3' \
    -draw 'roundrectangle 13,14 19,28 3,3' -draw 'roundrectangle 19,16 25,30 3,3' \
    -draw 'roundrectangle 25,18 31,32 3,3' \
    -draw 'roundrectangle 6,24 31,41 6,6' \
    -stroke none -draw 'rectangle 8,24 29,30' \
    "$@" \
    -depth 8 "$file"
}

hand tutorial_hand.png
# Pressing: short red rays around the fingertip show the click.
hand tutorial_hand_click.png \
  -stroke '#e04040' -strokewidth 2 -draw 'line 2,1 4,4' -draw 'line 17,1 15,4' -draw 'line 0,9 3,9'

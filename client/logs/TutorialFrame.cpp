#include "client/logs/TutorialFrame.h"

#include <QCoreApplication>

TutorialFrame TutorialFrame::At(int step)
{
    TutorialFrame f;
    f.endBackground = step > 100;
    if (step < 20) {
        f.hand = OpenHand;
        f.handAt = {50, 120};
    } else if (step < 40) {
        f.hand = PressingHand;
        f.handAt = {50, 120};
        f.label = QT_TRANSLATE_NOOP("DialogTutorial", "Click");
        f.labelAt = {90, 120};
    } else if (step < 90) {
        // The hand and its word move 5 pixels a step from the click place towards the drop place.
        f.hand = PressingHand;
        f.handAt = {5 * step - 150, 120};
        f.label = QT_TRANSLATE_NOOP("DialogTutorial", "Drag");
        f.labelAt = {5 * step - 110, 120};
    } else if (step < 100) {
        f.hand = OpenHand;
        f.handAt = {300, 120};
        f.label = QT_TRANSLATE_NOOP("DialogTutorial", "Drop");
        f.labelAt = {340, 120};
    }
    return f;
}
